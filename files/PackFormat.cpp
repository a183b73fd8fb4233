/*
 * Keeps the window both sides update after each tag, and measures the text length of packed data
 * arriving in pieces of any size.
 */
#include "PackFormat.h"

#include <cstring>

namespace praxel {

PackWindow::PackWindow() {
  for (int i = 0; i < kWindowSize; ++i) codes_[i] = static_cast<unsigned char>(i % 256);
}

void PackMeasure::Add(const unsigned char* bytes, long long size) {
  long long at = 0;
  // A tag split across pieces: the byte held from the last piece pairs with this piece's first.
  if (heldByte_ >= 0 && size > 0 && !ended_) {
    const PackTag tag = DecodeTag(static_cast<unsigned char>(heldByte_), bytes[0]);
    heldByte_ = -1;
    at = 1;
    ended_ = IsEndMark(tag);
    if (!ended_) textSize_ += tag.length;
  }
  for (; at + 1 < size && !ended_; at += 2) {
    const PackTag tag = DecodeTag(bytes[at], bytes[at + 1]);
    ended_ = IsEndMark(tag);
    if (!ended_) textSize_ += tag.length;
  }
  // An odd byte left over waits for the next piece.
  if (at < size && !ended_) heldByte_ = bytes[at];
}

int PackWindow::CopyDestination(int offset, int length) const {
  int destination = copyPosition_;
  // A position inside offset up to offset + 2*length is moved past it: offset 300, length 4,
  // position 302 gives 308.
  if (offset <= destination && destination < offset + 2 * length) destination = offset + 2 * length;
  if (destination + length > kWindowSize) destination = kFixedCodes;
  return destination;
}

int PackWindow::Record(int offset, int length) {
  const int destination = CopyDestination(offset, length);
  // The regions may overlap; memmove copies the piece as it stood before.
  std::memmove(codes_.data() + destination, codes_.data() + offset, static_cast<size_t>(length));
  copyPosition_ = destination + length;
  return destination;
}

}  // namespace praxel
