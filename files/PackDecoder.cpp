/*
 * Unpacks packed data tag by tag, from a device read in chunks or from a buffer held whole. Each
 * tag's text is copied out of the window, added to the running check value, then recorded in the
 * window so the next tag sees the window the writer had. The end mark must be followed by exactly
 * two check bytes. Damage is remembered, so every later read raises the same error.
 */
#include "PackDecoder.h"

#include "Check.h"

#include <QIODevice>

#include <cstring>
#include <utility>

namespace praxel {

namespace {

// Bytes asked of the device on each refill once the buffer is used up.
constexpr qint64 kReadChunk = 64 * 1024;

}  // namespace

QString DamagedFileMessage(const QString& fileName) {
  if (fileName.isEmpty()) return QStringLiteral("The packed data is damaged and cannot be read.");
  return QStringLiteral("The file \"%1\" is damaged and cannot be read.").arg(fileName);
}

namespace {

QString PackDamageMessage(PackDamage damage, const QString& fileName, qint64 largest) {
  // Only a text too large gets its own sentence naming the limit; every other damage reads as a
  // damaged file.
  if (damage != PackDamage::TooLarge) return DamagedFileMessage(fileName);
  const QString what = fileName.isEmpty() ? QStringLiteral("The packed data") : QStringLiteral("The file \"%1\"").arg(fileName);
  return what + QStringLiteral(" holds a text that ") + BoundedRead::TooLargeText(largest) + QLatin1Char('.');
}

}  // namespace

PackDamageError::PackDamageError(PackDamage damage, const QString& fileName, qint64 largest)
    : InputError(PackDamageMessage(damage, fileName, largest)), damage_(damage) {}

PackDamageError::~PackDamageError() = default;

PackDecoder::PackDecoder(QIODevice& packed, QString fileName)
    : packed_(&packed), fileName_(std::move(fileName)) {}

PackDecoder::PackDecoder(const QByteArray& packed, QString fileName)
    : packed_(nullptr), fileName_(std::move(fileName)), buffer_(packed) {}

QByteArrayView PackDecoder::ReadTag() { return QByteArrayView(piece_.data(), ReadTagInto(piece_.data())); }

QByteArray PackDecoder::ReadAll(qint64 largest) {
  TRAP_ASSERT(packed_ == nullptr, "only data held in memory is read whole");
  largest_ = largest;
  // The length of the text: the lengths of the tags before the end mark. Data that has no end
  // mark, or whose tags stand for more text than any plan (each tag of two bytes stands for up to
  // 128 codes), is refused before its text is made.
  PackMeasure measure;
  // Measured from the unread bytes only, so tags already taken by ReadTag are not counted again.
  measure.Add(reinterpret_cast<const unsigned char*>(buffer_.constData()) + bufferPosition_, buffer_.size() - bufferPosition_);
  if (measure.TextSize() > largest) Fail(PackDamage::TooLarge);
  if (!measure.EndMarkSeen()) Fail(PackDamage::Truncated);
  const qsizetype size = measure.TextSize();
  QByteArray text(size, Qt::Uninitialized);
  char* out = text.data();
  // Each call writes straight into the text buffer, which has room because the measure summed the
  // lengths of these same tags.
  for (int length = ReadTagInto(out); length > 0; length = ReadTagInto(out)) out += length;
  TRAP_ASSERT(out == text.data() + size, "every tag was read");
  return text;
}

int PackDecoder::ReadTagInto(char* out) {
  if (damage_) throw PackDamageError(*damage_, fileName_, largest_);
  if (ended_) return 0;

  unsigned char first = 0;
  unsigned char second = 0;
  // Both bytes come from the buffer when they are there; otherwise ReadByte refills from the
  // device, which covers a tag split across two chunks.
  if (bufferPosition_ + 2 <= buffer_.size()) {
    first = static_cast<unsigned char>(buffer_[bufferPosition_]);
    second = static_cast<unsigned char>(buffer_[bufferPosition_ + 1]);
    bufferPosition_ += 2;
  } else if (!ReadByte(&first) || !ReadByte(&second)) {
    Fail(PackDamage::Truncated);
  }
  const PackTag tag = DecodeTag(first, second);

  if (IsEndMark(tag)) {
    unsigned char high = 0;
    unsigned char low = 0;
    if (!ReadByte(&high) || !ReadByte(&low)) Fail(PackDamage::Truncated);
    // The check value is stored high byte first: bytes 12 34 give 0x1234.
    if (((high << 8) | low) != check_.Value()) Fail(PackDamage::WrongCheckValue);
    unsigned char extra = 0;
    if (ReadByte(&extra)) Fail(PackDamage::DataAfterEnd);
    ended_ = true;
    return 0;
  }

  // The text is copied and added to the check before Record moves it in the window, the same order
  // both sides apply.
  const unsigned char* text = window_.Codes() + tag.offset;
  std::memcpy(out, text, static_cast<size_t>(tag.length));
  check_.Add(text, tag.length);
  window_.Record(tag.offset, tag.length);
  return tag.length;
}

// The next byte of the packed data; false at its end (or when the device fails).
bool PackDecoder::ReadByte(unsigned char* byte) {
  if (bufferPosition_ == buffer_.size()) {
    if (packed_ == nullptr) return false;
    buffer_ = packed_->read(kReadChunk);
    bufferPosition_ = 0;
    if (buffer_.isEmpty()) return false;
  }
  *byte = static_cast<unsigned char>(buffer_[bufferPosition_++]);
  return true;
}

void PackDecoder::Fail(PackDamage damage) {
  damage_ = damage;
  throw PackDamageError(damage, fileName_, largest_);
}

}  // namespace praxel
