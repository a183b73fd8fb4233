/*
 * Reads a PDF file's raw bytes, picks out the page content streams, inflates the Flate-packed ones
 * and walks each as tokens. A fill colour is carried through q and Q and the colour operators, and
 * recorded at every BT. ContentStreams feeds PdfTextColors, and Inflate and IsNumber serve them.
 */
#include "PdfTextColors.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <array>

namespace testsupport {

namespace {

// A Flate-packed stream unpacked: qUncompress wants the unpacked size in front, and grows its
// buffer when the guess is short.
QByteArray Inflate(const QByteArray& packed) {
  // qUncompress reads a 4-byte big-endian size ahead of the zlib data; four times the packed size
  // is the guess, so 1,000 packed bytes give 4,000.
  std::array<uchar, 4> guess{};
  qToBigEndian<quint32>(static_cast<quint32>(packed.size() * 4), guess.data());
  return qUncompress(QByteArray(reinterpret_cast<const char*>(guess.data()), 4) + packed);
}

// The page content streams: streams whose dictionary names no font program (/Length1..3) and
// no subtype (images, forms, fonts).
QList<QByteArray> ContentStreams(const QByteArray& file) {
  QList<QByteArray> streams;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = file.indexOf("stream", from);
    if (at < 0) break;
    from = at + 6;
    // A "stream" that ends "endstream" closes a stream; it is not one.
    if (at >= 3 && file.mid(at - 3, 3) == "end") continue;
    qsizetype begin = at + 6;
    // The keyword must be followed by CRLF or LF; anything else is a word that merely holds
    // "stream".
    if (file.mid(begin, 2) == "\r\n") {
      begin += 2;
    } else if (file.mid(begin, 1) == "\n") {
      begin += 1;
    } else {
      continue;
    }
    const qsizetype end = file.indexOf("endstream", begin);
    if (end < 0) break;
    // The dictionary is the text from the last " obj" before the keyword up to the keyword.
    const qsizetype object = file.lastIndexOf(" obj", at);
    const QByteArray dictionary = file.mid(object, at - object);
    // The search goes on past "endstream", so a packed body is never searched for the keyword.
    from = end + 9;
    if (dictionary.contains("/Length1") || dictionary.contains("/Length2") || dictionary.contains("/Subtype")) continue;
    const QByteArray body = file.mid(begin, end - begin);
    streams.append(dictionary.contains("/FlateDecode") ? Inflate(body) : body);
  }
  return streams;
}

bool IsNumber(const QByteArray& token) {
  bool ok = false;
  token.toDouble(&ok);
  return ok;
}

}  // namespace

QList<QColor> PdfTextColors(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QColor> colors;
  for (const QByteArray& stream : ContentStreams(file.readAll())) {
    QList<QColor> saved;
    QColor fill(Qt::black);  // the graphics state's first fill colour
    QList<double> operands;
    // simplified() folds line ends and runs of blanks to single spaces, so splitting on ' ' yields
    // the tokens; numbers pile up as operands for the operator that follows.
    for (const QByteArray& token : stream.simplified().split(' ')) {
      if (IsNumber(token)) {
        operands.append(token.toDouble());
        continue;
      }
      if (token == "q") {
        saved.append(fill);
      } else if (token == "Q") {
        if (!saved.isEmpty()) fill = saved.takeLast();
      } else if ((token == "rg" || token == "sc" || token == "scn") && operands.size() == 3) {
        // Three operands are red, green and blue in 0 to 1: "1 0 0 rg" makes red.
        fill = QColor::fromRgbF(operands.at(0), operands.at(1), operands.at(2));
      } else if ((token == "g" || token == "sc" || token == "scn") && operands.size() == 1) {
        fill = QColor::fromRgbF(operands.at(0), operands.at(0), operands.at(0));
      } else if (token == "BT") {
        // Each text object takes the colour in force at its BT, so colours come out in the order
        // the texts are written.
        colors.append(fill);
      }
      // Every operator clears the operands, so a number counts only for the operator right after
      // it.
      operands.clear();
    }
  }
  return colors;
}

}  // namespace testsupport
