#include "BoundedRead.h"

#include <algorithm>

namespace BoundedRead {

QString TooLargeText(qint64 limit) {
  return QStringLiteral("is larger than %1 MB, too large for a project file").arg(limit >> 20);
}

Content ReadAll(QIODevice& device, Kind kind, qint64 piece, const std::function<void()>& hook) {
  const qint64 limit = kind == Kind::Text ? kMaxTextBytes : kMaxPackedBytes;
  Content content;
  // A regular file says its size; a pipe says none and is read until it ends.
  const qint64 size = device.isSequential() ? 0 : device.size();
  if (size > limit) {
    content.refused = TooLargeText(limit);
    return content;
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
      content.refused = TooLargeText(limit);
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
