#pragma once

#include "Journals.h"

#include <QList>
#include <QString>

#include <initializer_list>

class Yfile;

// A journal index that a record gives ("CurrentIndex", "PlanIndex"), and the line it stands on.
struct JournalIndexField {
  QString keyword;
  int value = 0;
  int line = 0;
};

// The journal fields of a project or template record must describe journals that exist: as
// many dates as journals, each later than the one before, and every journal index the record
// gives among them. A holder that never had a journal (a placeholder whose record never came,
// which earlier versions wrote with no journals and the single date 0) reads back without dates.
// A bad value is a reading error; an index out of range is told at its own line, naming the
// record's holder as `holder` gives it ("project \"Main\"").
void CheckJournalFields(const Yfile& file, const QString& holder, int numJournals, QList<double>& dates,
                        std::initializer_list<JournalIndexField> indexes);

// While a record's nested records are read, the holder's first journal is current, so that
// attaching what they create changes none of its Include values; the current journal comes
// back however the reading ends, a reading stopped through the error trap included.
class FirstJournalWhileReading {
 public:
  explicit FirstJournalWhileReading(JournalHolder& holder) : holder_(holder), kept_(holder.CurrentIndex) {
    holder_.CurrentIndex = 0;
  }
  ~FirstJournalWhileReading() { holder_.CurrentIndex = kept_; }
  FirstJournalWhileReading(const FirstJournalWhileReading&) = delete;
  FirstJournalWhileReading& operator=(const FirstJournalWhileReading&) = delete;

 private:
  JournalHolder& holder_;
  int kept_;
};
