#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "JournalFiles.h"

#include <functional>
#include <optional>

#include <sys/types.h>

// Writing a file over in place, and telling whoever opens it that such a writing was cut short.
//
// When a save cannot put a new file in place of a plan, it writes the new text over the plan itself
// (SaveFile.cpp, WritingOver). That is not all or nothing, so:
// 1. the whole new text is on the disk first, as the save's journal (JournalFiles.h), given to
//    those who may read the plan;
// 2. then the plan's first bytes become a mark (WriteOverMark) that names the journal, and the new
//    text by its size and SHA-256 digest; from then on the plan holds no text of a plan;
// 3. the rest of the new text is written, the plan cut to its length, and, last, the mark written
//    over with the new text's first bytes;
// 4. the journal goes.
// An open of a file that begins with a mark, by any of its names, by anyone, never reads it as a
// plan: it reads the journal's text where it may and it is that save's, and else says whose save
// it was and where its text is.
//
// SaveProtocol.md, beside this file, is the protocol in full: the terms, the invariants, the mark's
// bytes, the sync order and what it assumes, the states on the disk after a kill at each step and
// what each opener finds, which road a save takes when, the clean-up and the locks. A change to any
// of them changes it too.
namespace praxel {

// What a plan holds at its start while it is written over. At most kLargest bytes, written with
// one write; its bytes, and how a mark cut short is read, are in SaveProtocol.md ("The mark's
// bytes"), which changes with them.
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
  bool held = false;   // another program holds the journal (a lease): it may be read once that ends
};

// What an open shows while it reads the text of a save cut short, as it does while it reads a
// file: `reading` is told the path of a journal before it is read, and `progress` called between
// the pieces read (a window keeps itself painted). Either may be empty.
struct JournalProgress {
  std::function<void(const QString& journal)> reading;
  std::function<void()> progress;
};

// A path that a file gave (a mark's, which anyone who may write the file wrote), as the program
// shows it: as data, not as words of its own: quoted, one line (what does not show as itself as
// "?"), and a path longer than a line cut in its middle ("..."). A message puts it on a line of its
// own.
QString PathAsData(const QString& path);

// Reads the text of the save that the mark at the start of `head`, the first bytes of the file at
// `path`, names: from its journal, a regular file opened once without following links, when it
// has the size and digest the mark gives and is no larger than `largest`. A mark cut before the
// journal's path (a text shorter than the mark) is matched with the journals beside the file of
// that size by its digest, a few of them at most. The saver and the time are as an open shows
// them (one line each). A journal another program holds is not waited for. `shown` is told what
// is read.
InterruptedSave FindInterruptedSave(const QString& path, QByteArrayView head, qint64 largest,
                                    const JournalProgress& shown = {});

// The title of the messages that tell a reader a save of the file was cut short.
inline constexpr char kSaveCutShortTitle[] = "Save Cut Short";

// What an open of the file at `path`, which begins with a mark, tells the user, and the text it
// reads in the file's place where there is one.
struct SaveCutShort {
  std::optional<QByteArray> text;
  QString message;
};
SaveCutShort ReadSaveCutShort(const QString& path, QByteArrayView head, qint64 largest,
                              const JournalProgress& shown = {});

// An earlier version of the program journalled a writing over as "<path>.saving" alone, and an open
// trusted that file by who made it; no mark told of it. Where such a file stands beside the file and
// differs from its `text`, or another program holds it (a lease) so that it cannot be compared,
// the message that warns of it (the file may be a mix); else empty.
QString EarlierProgramsJournal(const QString& path, QByteArrayView text);

}  // namespace praxel
