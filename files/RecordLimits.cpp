// Fields of the records that hold no value below 0.

#include "Records.h"

#include "RecordText.h"
#include "Yfile.h"

#include <limits>

namespace {

// Reads a per-journal field and refuses it if any value is below T{}; `expected` and `text` only
// shape the error message.
template <class T, class Text>
void LoadFromZero(Yfile& file, const QString& keyword, PerJournal<T>& target, int numJournals, const QString& expected,
                  Text text) {
  // The field is read into a copy, and `target` is assigned only after every value has been
  // checked.
  PerJournal<T> read = target;
  file.LoadField(keyword, read, numJournals);
  // A field holding one value is checked as that single value; an array checks each journal's
  // value.
  for (const T& value : read.IsArray() ? read.Values() : QList<T>{read.First()}) {
    if (value < T{}) {
      file.RaiseReadError(QStringLiteral("\"%1\" value \"%2\" is not %3.").arg(keyword, text(value), expected));
    }
  }
  target = read;
}

}  // namespace

void LoadFieldFromZero(Yfile& file, const QString& keyword, PerJournal<praxel::Currency>& target, int numJournals) {
  // The message's upper bound is Currency::kLargestWhole, printed with no decimals.
  LoadFromZero(file, keyword, target, numJournals,
               QStringLiteral("an amount from 0 to %1").arg(QString::number(praxel::Currency::kLargestWhole, 'f', 0)),
               [](praxel::Currency value) { return RecordText::Amount(value).Text(); });
}

void LoadFieldFromZero(Yfile& file, const QString& keyword, PerJournal<std::int32_t>& target, int numJournals) {
  // The message's upper bound is 2147483647.
  LoadFromZero(file, keyword, target, numJournals,
               QStringLiteral("a whole number from 0 to %1").arg(std::numeric_limits<std::int32_t>::max()),
               [](std::int32_t value) { return QString::number(value); });
}
