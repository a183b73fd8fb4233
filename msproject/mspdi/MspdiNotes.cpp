#include "MspdiNotes.h"

namespace MSProject {

QString TextShown(const QString& text, qsizetype longest) {
  if (text.size() <= longest) return text;
  // A character past the 16-bit range is two units: the cut comes before it, not between them.
  const qsizetype kept = text.at(longest - 1).isHighSurrogate() ? longest - 1 : longest;
  return text.left(kept) + QChar(0x2026);
}

QString FirstItems(const QStringList& first, qsizetype total, const QString& separator) {
  if (total <= kMostItemsNamed) return first.join(separator);
  return first.first(kMostItemsNamed).join(separator) + separator +
         QStringLiteral("and %1 more").arg(total - kMostItemsNamed);
}

void Notes::Add(const Notes& other, const QString& suffix) {
  for (const QString& note : other.named_) {
    if (named_.size() == kMostItemsNamed) break;
    named_.append(note + suffix);
  }
  count_ += other.count_;
}

}  // namespace MSProject
