/*
 * Checks a record's journal fields before they are taken, raising a reading error through the file
 * for a negative count, a date count that differs from the journal count, dates that do not
 * strictly rise, and each index outside the journals.
 */
#include "JournalFields.h"

#include "Yfile.h"

void CheckJournalFields(const Yfile& file, const QString& holder, int numJournals, QList<double>& dates,
                        std::initializer_list<JournalIndexField> indexes) {
  if (numJournals < 0) file.RaiseReadError(QStringLiteral("\"NumJournals\" cannot be %1.").arg(numJournals));
  // A holder with no journals written with the single date 0 reads back with no dates, so the size
  // check below passes for it.
  if (numJournals == 0 && dates == QList<double>{0.0}) dates.clear();
  if (dates.size() != numJournals) {
    file.RaiseReadError(
        QStringLiteral("\"JournalDates\" holds %1 values for %2 journals.").arg(dates.size()).arg(numJournals));
  }
  // Each journal is later than the one before: a repeated date could not be chosen.
  for (qsizetype i = 1; i < dates.size(); ++i) {
    if (!(dates.at(i) > dates.at(i - 1))) {
      file.RaiseReadError(QStringLiteral("\"JournalDates\" holds %1 after %2: each journal's date is later than the one "
                                         "before.")
                              .arg(Yfile::FormatDate(dates.at(i)), Yfile::FormatDate(dates.at(i - 1))));
    }
  }
  // With no journals only index 0 passes; with 3 journals indexes 0 to 2 pass.
  const int lastIndex = numJournals > 0 ? numJournals - 1 : 0;
  for (const JournalIndexField& index : indexes) {
    if (index.value < 0 || index.value > lastIndex) {
      file.RaiseReadErrorAt(index.line, QStringLiteral("\"%1\" %2 is not one of the journals 0 to %3 of %4.")
                                            .arg(index.keyword)
                                            .arg(index.value)
                                            .arg(lastIndex)
                                            .arg(holder));
    }
  }
}
