/*
 * Packs a whole buffer in one pass, and unpacks one into its text, turning pack damage into a
 * message.
 */
#include "Packer.h"

namespace Packing {

QByteArray PackBytes(const QByteArray& text) {
  praxel::PackEncoder encoder;
  encoder.Write(text);
  encoder.Finish();
  return encoder.TakeOutput();
}

Unpacked UnpackBytes(const QByteArray& packed, const QString& fileName, qint64 largest) {
  praxel::PackDecoder decoder(packed, fileName);
  Unpacked result;
  try {
    result.data = decoder.ReadAll(largest);
  } catch (const praxel::PackDamageError& damage) {
    // A failed read leaves no partial text: data is empty whenever error is set.
    result.data.clear();
    result.error = damage.Description();
  }
  return result;
}

}  // namespace Packing
