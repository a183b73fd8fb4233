#pragma once

#include "Currency.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>

// The values of the record line format as text, both ways: numbers, amounts, truth values and
// dates. A file reads the same on every desktop, so nothing here follows a locale: numbers are
// written and read with "." as their decimal point whatever the user's regional settings or the
// C library's locale say.
namespace RecordText {

// The dates the file holds: those the reader takes and the writer writes.
inline constexpr char kDateRange[] = "01/01/0100 12:00am to 12/31/9999 11:59pm";

// A value formatted in ASCII, without a text object.
struct Ascii {
  char text[40];
  int length = 0;
  operator QByteArrayView() const { return {text, length}; }
  QString Text() const { return QString::fromLatin1(text, length); }
  bool operator==(const Ascii& other) const {
    return length == other.length && std::memcmp(text, other.text, static_cast<std::size_t>(length)) == 0;
  }
};

// Writing. A number has at most `digits` significant digits, an exponent in capitals ("1E+20")
// and no zero before its decimal point (".85", "-.5").
Ascii Significant(double value, int digits);
Ascii Integer(std::int64_t value);
// Whole units, then the ten-thousandths without their trailing zeros ("1234.5").
Ascii Amount(praxel::Currency value);
// "True" or "False".
Ascii Truth(bool value);
// "mm/dd/yyyy hh:mmam", rounded to the minute.
Ascii Date(double day);

// A value that the receiving field cannot hold; `expected` says what it can ("a whole number
// from 0 to 100").
struct Refused {
  QString expected;
};

// Reading: the bytes of one value in UTF-8. A number is read only as the file writes numbers:
// blanks, an optional sign, the digits 0 to 9 with at most one point, an optional exponent
// ("1E+20"), blanks; an empty value reads 0. Any other text (digits of another script, "8h",
// "1.2.3") and a value the field cannot hold throw Refused rather than being guessed at, cut down
// or wrapped.
double ToDouble(QByteArrayView value);
float ToSingle(QByteArrayView value);
int ToLong(QByteArrayView value);  // rounded to even
std::uint8_t ToPercent(QByteArrayView value);
praxel::Currency ToAmount(QByteArrayView value);
// True or False in any case, or a number (not 0 reads True).
bool ToTruth(QByteArrayView value);
// The fixed layout "mm/dd/yyyy hh:mm[:ss]am", also without the time or in 24 hours; only dates
// the writer can write back.
double ToDate(QByteArrayView value);

}  // namespace RecordText
