/*
 * Keeps a project's or template's journal dates in ascending order with one current index.
 * AddJournal, ChangeJournal and DeleteJournal keep the list sorted. When the count changes,
 * NumJournals and CurrentIndex are updated first, then ChangeNumJournals resizes the per-journal
 * fields at CurrentIndex, then the JournalInserted or JournalDeleted hook runs. Each procedure
 * reports its failures through ErrTrap under "<ModuleName>:<procedure>".
 */
#include "Journals.h"

#include "Guard.h"
#include "OleDate.h"
#include "ShortDate.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

JournalHolder::~JournalHolder() = default;

bool JournalHolder::AddJournal(double JournalDate) {
  bool added = false;
  ErrTrap::Guarded(ModuleName() + QStringLiteral(":AddJournal"), [&] {
    if (NumJournals == 0) {
      NumJournals = 1;
      CurrentIndex = 0;
      JournalDates = {JournalDate};
      added = true;
      return;
    }
    // Stops at the first later date. For dates {10, 20}, adding 15 stops at index 1 and inserts
    // there. A date equal to an existing one only makes that journal current and returns false.
    int index = 0;
    for (; index < NumJournals; ++index) {
      if (JournalDates.at(index) == JournalDate) {
        CurrentIndex = index;
        return;
      }
      if (JournalDates.at(index) > JournalDate) break;
    }
    // Both values are set before ChangeNumJournals, because the resize inserts at CurrentIndex.
    CurrentIndex = index;
    NumJournals += 1;
    JournalDates.insert(index, JournalDate);
    ChangeNumJournals();
    JournalInserted(index);
    added = true;
  });
  return added;
}

void JournalHolder::ChangeJournal(double NewDate) {
  ErrTrap::Guarded(ModuleName() + QStringLiteral(":ChangeJournal"), [&] {
    // The new date must lie strictly between its neighbours, so the list stays strictly ascending.
    if (CurrentIndex + 1 < NumJournals && NewDate >= JournalDates.at(CurrentIndex + 1)) {
      praxel::RaiseProgramError(QStringLiteral("The new date must be earlier than the next journal's date of ") +
                                praxel::DateTimeText(JournalDates.at(CurrentIndex + 1)) + QStringLiteral("."));
    }
    if (CurrentIndex >= 1 && NewDate <= JournalDates.at(CurrentIndex - 1)) {
      praxel::RaiseProgramError(QStringLiteral("The new date must be later than the previous journal's date of ") +
                                praxel::DateTimeText(JournalDates.at(CurrentIndex - 1)) + QStringLiteral("."));
    }
    if (NumJournals == 0) praxel::RaiseProgramError(QStringLiteral("The specified journal does not exist"));
    JournalDates[CurrentIndex] = NewDate;
  });
}

void JournalHolder::DeleteJournal() {
  ErrTrap::Guarded(ModuleName() + QStringLiteral(":DeleteJournal"), [&] {
    if (NumJournals < 2) praxel::RaiseProgramError(QStringLiteral("At least one journal must remain"));
    const int deleted = CurrentIndex;
    NumJournals -= 1;
    JournalDates.remove(deleted);
    // Fields are resized while CurrentIndex still names the removed journal.
    ChangeNumJournals();
    // The next journal slides into the removed index. Removing the last one moves back: with 3
    // journals, deleting index 2 leaves CurrentIndex 1.
    if (CurrentIndex >= NumJournals) CurrentIndex = NumJournals - 1;
    JournalDeleted(deleted);
  });
}

double JournalHolder::Journal() const { return JournalDates.isEmpty() ? 0.0 : JournalDates.at(CurrentIndex); }

void JournalHolder::SetJournal(double D) {
  ErrTrap::Guarded(ModuleName() + QStringLiteral(":Journal [Property Let]"), [&] {
    // With no journals Journal() is 0, so asking for day 0 returns here without an error.
    if (D == Journal()) return;
    const qsizetype index = JournalDates.indexOf(D);
    if (index < 0) praxel::RaiseProgramError(QStringLiteral("The specified journal does not exist"));
    CurrentIndex = static_cast<int>(index);
  });
}

bool JournalHolder::JournalDefined(double JournalDate) const { return JournalDates.contains(JournalDate); }

int JournalHolder::JournalInForce(double date) const {
  // For dates {10, 20}, date 15 finds 20 at index 1 and gives 0. Date 5 gives -1, which is raised
  // to 0, as is an empty list.
  const auto later = std::upper_bound(JournalDates.cbegin(), JournalDates.cend(), date);
  return std::max(0, static_cast<int>(later - JournalDates.cbegin()) - 1);
}

int JournalHolder::FirstJournalFrom(double date) const {
  // For dates {10, 20}, date 20 gives 1 and date 25 gives 2, which is the count.
  return static_cast<int>(std::lower_bound(JournalDates.cbegin(), JournalDates.cend(), date) - JournalDates.cbegin());
}

QString JournalHolder::JournalNodeText(int Index) const { return praxel::DateTimeText(JournalDates.value(Index)); }

void JournalHolder::JournalInserted(int) {}

void JournalHolder::JournalDeleted(int) {}

void JournalHolder::ResetJournals() {
  NumJournals = 0;
  CurrentIndex = 0;
  JournalDates.clear();
}

namespace Common {

double JDate(const QString& Entry) {
  // Strips a trailing bracketed mark and the blanks before it. Text that does not parse as a date
  // gives 0.
  static const QRegularExpression kMark(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  return praxel::ParseDateTime(QString(Entry).remove(kMark)).value_or(0.0);
}

}  // namespace Common
