#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "JournalFiles.h"

#include <optional>

#include <sys/types.h>

// Writing a file over in place, and telling whoever opens it that such a writing was cut short.
//
// When a save cannot put a new file in place of a plan (another member's shared plan, a plan with
// more than one name, a plan in a folder the saver may not write), it writes the new text over the
// plan itself (SaveFile.cpp, WriteOver). That is not all or nothing, so:
//
// 1. The whole new text is on the disk first, as the save's journal: beside the plan, named for
//    the plan, the saver and the save ("plan.pxa.saving-1001-<token>"), or, where the plan's folder takes no new
//    file, in the saver's own program data folder. It is given to those who may read the plan
//    (the plan's group, mode bits for reading and access list, and its owner).
// 2. Then the plan's first bytes become a mark (WriteOverMark): it names the journal by its path,
//    and the new text by its size and its SHA-256 digest. Only someone who may write the plan can
//    put it there, and from then on the plan holds no text of a plan at all.
// 3. The rest of the new text is written after the mark, the plan cut to its length, and, as the
//    last step, the mark is written over with the new text's first bytes. The plan then holds the
//    new text exactly as a save that put a new file in its place would have left it.
// 4. The journal goes.
//
// An open of a file that begins with a mark (by any of its names, by anyone) knows that a writing
// over was cut short and never reads the file as a plan. The mark is anyone's who may write the
// plan, so what it names is looked at before it is opened: only a regular file of the mark's size
// is opened, once, without following a link, and its text is taken only when it has the mark's
// digest: a file that anyone planted, swapped or left from an older save is never taken, whoever
// owns it, and a device or a named pipe is never opened.
// Where the journal cannot be read (it is private to the saver, gone, or not that save's), the
// open says whose save it was and where its text is, and reads nothing. A journal that no mark
// names counts for nothing: a plan saved since, restored from a copy or replaced holds no mark. A
// save takes away only its saver's own journals: another's may hold a text its user was told is
// kept there. Each save's journal has a name of its own: a sticky folder never blocks another's
// save, and a new journal never replaces the one an earlier mark names.
//
// A writing over holds an exclusive lock on the plan and a read a shared one (FileLock.h), so that
// no open reads a plan while it is written over; a save that puts a new file in place needs none.
namespace praxel {

// What a plan holds at its start while it is written over. At most kLargest bytes, written with
// one write.
struct WriteOverMark {
  static constexpr qsizetype kLargest = 4096;
  static constexpr uid_t kNoUser = static_cast<uid_t>(-1);

  qint64 size = 0;      // of the new text
  QByteArray digest;    // SHA-256 of the new text
  uid_t saver = 0;      // who saves; kNoUser where the mark's number is no user's
  QString saverName;
  QString started;      // when, as the date and time in UTC (ISO 8601)
  QString journal;      // the absolute path of the journal

  QByteArray Bytes() const;
  // The mark at the start of `bytes`; none when they hold no whole mark.
  static std::optional<WriteOverMark> Read(QByteArrayView bytes);
};

// Whether a file that begins with `head` (its first WriteOverMark::kLargest bytes, or all of it)
// was being written over: it begins with a mark, or is all the first bytes of one (a mark cut to
// the length of a text shorter than itself).
bool BeginsWithMark(QByteArrayView head);

// What an open of a file that begins with a mark finds of the save that was cut short.
struct InterruptedSave {
  QString saver;       // the saver, as shown: the system's name for the mark's user number
  QString started;     // when the save began (UTC)
  QString journal;     // where its text is kept; empty when the mark does not say
  QByteArray text;     // the whole text of that save, when it could be read and is that save's
  QString unreadable;  // why it could not be, when it could not
};

// Reads the text of the save that the mark at the start of `head`, the first bytes of the file at
// `path`, names: from its journal, a regular file opened once without following links, when it
// has the size and digest the mark gives and is no larger than `largest`. A mark cut before the
// journal's path (a text shorter than the mark) is matched with the journals beside the file of
// that size by its digest, a few of them at most. The saver and the time are as an open shows
// them (one line each).
InterruptedSave FindInterruptedSave(const QString& path, QByteArrayView head, qint64 largest);

// The title of the messages that tell a reader a save of the file was cut short.
inline constexpr char kSaveCutShortTitle[] = "Save Cut Short";

// What an open of the file at `path`, which begins with a mark, tells the user, and the text it
// reads in the file's place where there is one.
struct SaveCutShort {
  std::optional<QByteArray> text;
  QString message;
};
SaveCutShort ReadSaveCutShort(const QString& path, QByteArrayView head, qint64 largest);

// An earlier version of the program journalled a writing over as "<path>.saving" alone, and an open
// trusted that file by who made it; no mark told of it. Where such a file stands beside the file and
// differs from its `text`, the message that warns of it (the file may be a mix); else empty.
QString EarlierProgramsJournal(const QString& path, QByteArrayView text);

}  // namespace praxel
