#include "BoundedRead.h"

#include <algorithm>

namespace BoundedRead {

qint64 LargestFile(Kind kind) {
  switch (kind) {
    case Kind::Text: return kMaxTextBytes;
    case Kind::Packed: return kMaxPackedBytes;
    case Kind::Settings: return kMaxSettingsBytes;
  }
  return 0;
}

namespace {

constexpr char kDamagedText[] = "is damaged and cannot be read";

// Why the packed data from the device's position on cannot be read (empty when it can, or when
// the device fails, which the reading then tells), found by counting what its tags stand for.
// The device is back at its position after.
QString PackedRefusal(QIODevice& device, Kind kind, qint64 piece, const std::function<void()>& hook) {
  const qint64 largestText = kind == Kind::Settings ? kMaxSettingsTextBytes : kMaxTextBytes;
  const qint64 start = device.pos();
  praxel::PackMeasure measure;
  QByteArray buffer(piece, Qt::Uninitialized);
  qint64 got = 0;
  while (!measure.EndMarkSeen() && measure.TextSize() <= largestText &&
         (got = device.read(buffer.data(), buffer.size())) > 0) {
    measure.Add(reinterpret_cast<const unsigned char*>(buffer.constData()), got);
    if (hook) hook();
  }
  if (!device.seek(start) || got < 0) return QString();
  if (measure.TextSize() > largestText) return QStringLiteral("holds a text that ") + TooLargeText(largestText, kind);
  if (!measure.EndMarkSeen()) return QLatin1String(kDamagedText);
  return QString();
}

}  // namespace

QString TooLargeText(qint64 limit, Kind kind) {
  return QStringLiteral("is larger than %1 MB, too large for a %2 file")
      .arg(limit >> 20)
      .arg(kind == Kind::Settings ? QLatin1String("settings") : QLatin1String("project"));
}

Content ReadAll(QIODevice& device, Kind kind, qint64 piece, const std::function<void()>& hook) {
  const qint64 limit = LargestFile(kind);
  Content content;
  // A regular file says its size; a pipe says none and is read until it ends.
  const qint64 size = device.isSequential() ? 0 : device.size();
  if (size > limit) {
    content.refused = TooLargeText(limit, kind);
    return content;
  }
  if (kind != Kind::Text && !device.isSequential()) {
    content.refused = PackedRefusal(device, kind, piece, hook);
    content.damaged = content.refused == QLatin1String(kDamagedText);
    if (!content.refused.isEmpty()) return content;
  }
  // Room for the whole file and the read that finds its end, so that it is never copied; for a
  // text, once its first line break shows that it may be one.
  bool lineBreakSeen = kind != Kind::Text;
  content.bytes.reserve((lineBreakSeen ? size : std::min(size, kLineBreakWithin)) + 1);
  for (;;) {
    const qint64 start = content.bytes.size();
    const qint64 room = content.bytes.capacity() - start;
    const qint64 wanted = std::min({room > 0 ? room : piece, piece, limit + 1 - start});
    content.bytes.resize(start + wanted);
    const qint64 got = device.read(content.bytes.data() + start, wanted);
    content.bytes.resize(start + std::max<qint64>(got, 0));
    if (got <= 0) break;
    if (hook) hook();
    if (content.bytes.size() > limit) {
      content.bytes = QByteArray();
      content.refused = TooLargeText(limit, kind);
      return content;
    }
    if (!lineBreakSeen) {
      const QByteArrayView head = QByteArrayView(content.bytes).first(std::min<qint64>(content.bytes.size(), kLineBreakWithin));
      lineBreakSeen = head.contains('\n');
      if (lineBreakSeen) content.bytes.reserve(size + 1);
      if (!lineBreakSeen && content.bytes.size() >= kLineBreakWithin) {
        content.bytes = QByteArray();
        content.refused = QStringLiteral("holds no line break in its first %1 MB: it is not a project file")
                              .arg(kLineBreakWithin >> 20);
        return content;
      }
    }
  }
  return content;
}

}  // namespace BoundedRead
