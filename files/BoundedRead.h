#pragma once

#include "PackFormat.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <limits>

// Reading a whole input file with bounds, so that input that cannot be a plan (a stream that
// never ends, a disk image) is refused with a message instead of filling the memory.
namespace BoundedRead {

// The largest text that is read, plain or unpacked. The reader numbers a text's lines with an
// int, which a text shorter than this cannot overflow. Far beyond the plans a desktop holds: a
// million tasks come to about 1 GB.
inline constexpr qint64 kMaxTextBytes = std::numeric_limits<int>::max();
// The largest packed file that is read: the largest text packs to no more.
inline constexpr qint64 kMaxPackedBytes = praxel::LargestPackedSize(kMaxTextBytes);
// The largest text of a settings file, and the largest settings file: a few thousand settings
// come to a megabyte of text, and the file packs its text to no more than this.
inline constexpr qint64 kMaxSettingsTextBytes = qint64{8} << 20;
inline constexpr qint64 kMaxSettingsBytes = praxel::LargestPackedSize(kMaxSettingsTextBytes);
// A text file holds a line break within this many bytes from its start.
inline constexpr qint64 kLineBreakWithin = qint64{1} << 20;

// A plain project file, a packed one, or the packed settings file.
enum class Kind { Text, Packed, Settings };

// The largest file of a kind that is read.
qint64 LargestFile(Kind kind);

struct Content {
  QByteArray bytes;
  // Why the file was not read whole, as the end of a sentence about it ("is larger than ..."),
  // empty when it was.
  QString refused;
  // Refused as packed data without its end mark: a damaged file, as the unpacking tells it.
  bool damaged = false;
};

// The whole content of an open device, up to the largest of its kind, read in pieces of `piece`
// bytes with `hook` (when given) called after each. A file that says its size is refused before
// it is read when it is larger; its content is read into one buffer sized once. A text with no
// line break in its first kLineBreakWithin bytes is refused as soon as that is known. A packed
// file that can be read twice is measured first, without keeping it: one whose tags stand for
// more than the largest text of its kind, or that has no end mark, is refused before room is
// taken for it.
Content ReadAll(QIODevice& device, Kind kind, qint64 piece = kLineBreakWithin, const std::function<void()>& hook = {});

// "is larger than N MB, too large for a project file" (or "a settings file"), for the largest
// size `limit`.
QString TooLargeText(qint64 limit, Kind kind = Kind::Text);

}  // namespace BoundedRead
