#pragma once

#include "BoundedRead.h"

#include <QByteArray>
#include <QString>

// Whole-buffer packing for the file object: packed project files and the settings file hold the
// record text packed, followed by the end mark and the check value.
namespace Packing {

QByteArray PackBytes(const QByteArray& text);

// The text of a packed buffer, or the message that tells why it cannot be read: the buffer is
// damaged (a wrong check value, no end mark, cut short), or its text would be larger than
// `largest`, which is told before any room is taken for it. `fileName` names the file in the
// message ("The file "NAME" is damaged ..."); without one it speaks of "The packed data".
struct Unpacked {
  QByteArray data;
  QString error;
};
Unpacked UnpackBytes(const QByteArray& packed, const QString& fileName = QString(),
                     qint64 largest = BoundedRead::kMaxTextBytes);

}  // namespace Packing
