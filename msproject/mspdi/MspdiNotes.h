#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// What a read, an import or an export tells the user in lists that a message names the first few
// items of and counts the rest of, so that what a large plan or a hostile file left behind fits a
// message, and the texts of the items it does not name are neither built nor kept.
namespace MSProject {

// How many items of a list a message names; the rest are counted.
inline constexpr qsizetype kMostItemsNamed = 10;

// The most characters of a text that a message quotes: a name (of a task, a resource, a calendar,
// an exception) or a value the file gives that cannot be read. A longer one is cut there, "…"
// behind it, never within a character.
inline constexpr qsizetype kLongestTextShown = 100;

// The text as a message quotes it: at most `longest` characters, a longer one cut with "…".
QString TextShown(const QString& text, qsizetype longest = kLongestTextShown);

// The first kMostItemsNamed of `first` joined by the separator, and the rest of a list of `total`
// items counted ("and 12 more"). `first` holds at least the first kMostItemsNamed items.
QString FirstItems(const QStringList& first, qsizetype total, const QString& separator);

// A list of notes for the user: all of them counted, only those a message names kept.
class Notes {
 public:
  // Adds a note: `note()` gives its text, called only when the note is one that is named.
  template <typename Build>
  void Add(Build&& note) {
    if (named_.size() < kMostItemsNamed) named_.append(std::forward<Build>(note)());
    ++count_;
  }
  // Adds the notes of another list after these, each with `suffix` behind it.
  void Add(const Notes& other, const QString& suffix = QString());

  qsizetype Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  // The notes named, in the order they were added.
  const QStringList& Named() const { return named_; }
  // The notes named joined by the separator, the rest counted.
  QString Joined(const QString& separator) const { return FirstItems(named_, count_, separator); }

 private:
  QStringList named_;
  qsizetype count_ = 0;
};

}  // namespace MSProject
