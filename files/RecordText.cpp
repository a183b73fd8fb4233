#include "RecordText.h"

#include "OleDate.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace RecordText {

namespace {

QString TextOf(QByteArrayView value) { return QString::fromUtf8(value.data(), value.size()); }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Drops the zero before the decimal point, as the file writes numbers: ".85", "-.5".
void DropLeadingZero(Ascii& value) {
  const int at = value.text[0] == '-' ? 1 : 0;
  if (value.length > at + 1 && value.text[at] == '0' && value.text[at + 1] == '.') {
    std::memmove(value.text + at, value.text + at + 1, static_cast<std::size_t>(value.length - at - 1));
    --value.length;
  }
}

// Two digits of a number that fits them, with a leading zero.
char* TwoDigits(char* out, int number) {
  *out++ = static_cast<char>('0' + number / 10);
  *out++ = static_cast<char>('0' + number % 10);
  return out;
}

}  // namespace

// std::to_chars writes as printf("%.*g") does in the "C" locale, whatever the process's locale.
Ascii Significant(double value, int digits) {
  Ascii formatted;
  if (value == 0.0) {
    formatted.text[0] = '0';
    formatted.length = 1;
    return formatted;
  }
  const auto written = std::to_chars(formatted.text, formatted.text + sizeof formatted.text, value,
                                     std::chars_format::general, digits);
  formatted.length = static_cast<int>(written.ptr - formatted.text);
  for (int i = 0; i < formatted.length; ++i) {
    if (formatted.text[i] == 'e') formatted.text[i] = 'E';
  }
  DropLeadingZero(formatted);
  return formatted;
}

Ascii Integer(std::int64_t value) {
  Ascii formatted;
  formatted.length = static_cast<int>(std::to_chars(formatted.text, formatted.text + sizeof formatted.text, value).ptr -
                                      formatted.text);
  return formatted;
}

Ascii Amount(praxel::Currency value) {
  const std::int64_t ticks = value.Ticks();
  const bool negative = ticks < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  Ascii formatted;
  char* out = formatted.text;
  if (negative) *out++ = '-';
  out = std::to_chars(out, formatted.text + sizeof formatted.text, magnitude / 10000).ptr;
  unsigned fraction = static_cast<unsigned>(magnitude % 10000);
  if (fraction != 0) {
    *out++ = '.';
    for (unsigned unit = 1000; fraction != 0; unit /= 10) {
      *out++ = static_cast<char>('0' + fraction / unit);
      fraction %= unit;
    }
  }
  formatted.length = static_cast<int>(out - formatted.text);
  DropLeadingZero(formatted);
  return formatted;
}

Ascii Truth(bool value) {
  Ascii formatted;
  const QByteArrayView word = value ? QByteArrayView("True") : QByteArrayView("False");
  std::memcpy(formatted.text, word.data(), static_cast<std::size_t>(word.size()));
  formatted.length = static_cast<int>(word.size());
  return formatted;
}

// The year in four digits or more.
Ascii Date(double day) {
  const praxel::DayAndTime when = praxel::SplitOleDate(day);
  QDate date = when.date;
  int minuteOfDay = when.msecs / 60000 + (when.msecs % 60000 >= 30000 ? 1 : 0);
  if (minuteOfDay == 24 * 60) {
    date = date.addDays(1);
    minuteOfDay = 0;
  }
  const int hour = minuteOfDay / 60;
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  Ascii formatted;
  char* const end = formatted.text + sizeof formatted.text;
  char* out = TwoDigits(formatted.text, date.month());
  *out++ = '/';
  out = TwoDigits(out, date.day());
  *out++ = '/';
  const int year = date.year();
  if (year >= 0 && year < 1000) *out++ = '0';
  if (year >= 0 && year < 100) *out++ = '0';
  if (year >= 0 && year < 10) *out++ = '0';
  out = std::to_chars(out, end, year).ptr;
  *out++ = ' ';
  out = TwoDigits(out, hour12);
  *out++ = ':';
  out = TwoDigits(out, minuteOfDay % 60);
  *out++ = hour < 12 ? 'a' : 'p';
  *out++ = 'm';
  formatted.length = static_cast<int>(out - formatted.text);
  return formatted;
}

namespace {

// Whether an exact decimal number that std::from_chars found outside the range of a double lies
// beyond its largest value rather than below its least: whether its first digit other than 0,
// moved by the exponent, stands at the ones or further left. `mantissa` is the digits and the
// point, `exponent` the digits of the exponent with their sign (empty without one).
bool IsBeyondLargest(QByteArrayView mantissa, QByteArrayView exponent) {
  const qsizetype point = mantissa.indexOf('.');
  const qsizetype wholeDigits = point < 0 ? mantissa.size() : point;
  qsizetype place = 0;  // the power of ten of the first digit other than 0
  for (qsizetype i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.' || mantissa[i] == '0') continue;
    place = i < wholeDigits ? wholeDigits - 1 - i : wholeDigits - i;
    break;
  }
  // The exponent's size only matters up to far past either end of a double.
  constexpr qsizetype kFarPastEither = 100000;
  qsizetype power = 0;
  for (const char c : exponent) {
    if (IsAsciiDigit(c)) power = std::min<qsizetype>(power * 10 + (c - '0'), kFarPastEither);
  }
  if (!exponent.isEmpty() && exponent[0] == '-') power = -power;
  return place + power >= 0;
}

// The number `value` is, read exactly as the file writes numbers: blanks, an optional sign,
// ASCII digits with at most one point, an optional exponent ("E+20"), blanks; an empty value
// (or blanks alone) is 0. Nothing for any other text: digits of other scripts, a word after the
// number, a second point, an exponent without digits. A number past the largest double is
// infinite; one below the least is 0.
std::optional<double> NumberOf(QByteArrayView value) {
  const char* p = value.data();
  const char* end = p + value.size();
  while (p < end && *p == ' ') ++p;
  while (end > p && end[-1] == ' ') --end;
  if (p == end) return 0.0;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const char* const mantissa = p;  // std::from_chars takes no sign of +: the sign is put back below
  bool point = false;
  bool digits = false;
  for (; p < end; ++p) {
    if (IsAsciiDigit(*p)) {
      digits = true;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  const char* const mantissaEnd = p;
  const char* exponent = p;
  if (p < end && (*p == 'E' || *p == 'e')) {
    exponent = ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const exponentDigits = p;
    while (p < end && IsAsciiDigit(*p)) ++p;
    if (p == exponentDigits) return std::nullopt;
  }
  if (p != end) return std::nullopt;
  double magnitude = 0.0;
  const auto [stop, error] = std::from_chars(mantissa, end, magnitude);
  if (error == std::errc::result_out_of_range) {
    magnitude = IsBeyondLargest(QByteArrayView(mantissa, mantissaEnd), QByteArrayView(exponent, end))
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
  } else if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}

// The number of `value`, or Refused with what the field holds.
double NumberOrRefused(QByteArrayView value, const QString& expected) {
  const std::optional<double> number = NumberOf(value);
  if (!number) throw Refused{expected};
  return *number;
}

}  // namespace

double ToDouble(QByteArrayView value) {
  const QString expected = QStringLiteral("a number within the range of the file");
  const double number = NumberOrRefused(value, expected);
  if (!std::isfinite(number)) throw Refused{expected};
  return number;
}

float ToSingle(QByteArrayView value) {
  const QString expected = QStringLiteral("a number from -3.402823E+38 to 3.402823E+38");
  const double number = NumberOrRefused(value, expected);
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) throw Refused{expected};
  return static_cast<float>(number);
}

int ToLong(QByteArrayView value) {
  static const QString expected = QStringLiteral("a whole number from %1 to %2")
                                      .arg(std::numeric_limits<std::int32_t>::min())
                                      .arg(std::numeric_limits<std::int32_t>::max());
  const double number = std::nearbyint(NumberOrRefused(value, expected));
  if (!(number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())) {
    throw Refused{expected};
  }
  return static_cast<int>(number);
}

std::uint8_t ToPercent(QByteArrayView value) {
  const QString expected = QStringLiteral("a whole number from 0 to 100");
  const double number = std::nearbyint(NumberOrRefused(value, expected));
  if (!(number >= 0 && number <= 100)) throw Refused{expected};
  return static_cast<std::uint8_t>(number);
}

praxel::Currency ToAmount(QByteArrayView value) {
  const QString expected = QStringLiteral("an amount from -922337203685477 to 922337203685477");
  const double number = NumberOrRefused(value, expected);
  if (!(std::fabs(number) <= praxel::Currency::kLargestWhole)) throw Refused{expected};
  return praxel::Currency::FromDouble(number);
}

namespace {

// Whether `value` is `word` in any case: ASCII only.
bool IsWordInAnyCase(QByteArrayView value, QByteArrayView word) {
  if (value.size() != word.size()) return false;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c) != word[i]) return false;
  }
  return true;
}

}  // namespace

// The words as the program writes them are taken straight from the bytes; anything else (blanks
// around them, a number, a character past ASCII) is read as a text.
bool ToTruth(QByteArrayView value) {
  if (IsWordInAnyCase(value, "true")) return true;
  if (IsWordInAnyCase(value, "false")) return false;
  const QString t = TextOf(value).trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  // An empty value is no number here: it says neither True nor False.
  const std::optional<double> number = t.isEmpty() ? std::nullopt : NumberOf(value);
  if (!number) throw Refused{QStringLiteral("True or False")};
  return *number != 0.0;
}

namespace {

// "hh:mm[:ss]am" or "pm", as written after the date, or in 24 hours.
bool ParseTime(const QString& text, int& minutesOfDay, double& seconds) {
  const QString t = text.trimmed().toLower();
  if (t.isEmpty()) {
    minutesOfDay = 0;
    seconds = 0;
    return true;
  }
  const bool pm = t.endsWith(QStringLiteral("pm"));
  const bool am = t.endsWith(QStringLiteral("am"));
  const QStringList parts = (am || pm ? t.chopped(2) : t).trimmed().split(QLatin1Char(':'));
  if (parts.size() < 2 || parts.size() > 3) return false;
  bool ok1 = false;
  bool ok2 = false;
  int hour = parts.at(0).toInt(&ok1);
  const int minute = parts.at(1).toInt(&ok2);
  bool ok3 = true;
  seconds = parts.size() == 3 ? parts.at(2).toDouble(&ok3) : 0.0;
  if (!ok1 || !ok2 || !ok3 || minute < 0 || minute > 59 || hour < 0 || hour > 23 || !(seconds >= 0 && seconds < 60)) {
    return false;
  }
  if (am || pm) {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (pm ? 12 : 0);
  }
  minutesOfDay = hour * 60 + minute;
  return true;
}

// A number of the date layout: digits only, else -1.
int LayoutNumber(const QString& text) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  return ok && number >= 0 ? number : -1;
}

// Only the dates the writer can write back are dates of the file: from the year 100 to the year
// 9999, and not so late on its last day that rounding to the minute would carry it into the year
// 10000.
const QString& DateExpected() {
  static const QString expected = QStringLiteral("a date from ") + QLatin1String(kDateRange);
  return expected;
}

// The day of `date` and `minutes` and `seconds` into it; a day the writer cannot write back is
// refused.
double DayOf(const QDate& date, int minutes, double seconds) {
  if (!date.isValid() || date.year() < 100) throw Refused{DateExpected()};
  const double whole = praxel::ToOleDate(date);
  const double fraction = (minutes * 60.0 + seconds) / 86400.0;
  const double day = whole < 0 ? whole - fraction : whole + fraction;
  if (day + 30.0 / 86400.0 >= praxel::kEndOfDates) throw Refused{DateExpected()};
  return day;
}

// The fixed layout: month from characters 1-2, day from 4-5, year from 7-10, the time of day
// from character 12 on.
double DateOfText(const QString& text) {
  // The year is four digits: a fifth one where the time's blank stands is no year of the file.
  if (text.size() < 10 || (text.size() > 10 && text.at(10).isDigit())) throw Refused{DateExpected()};
  const QDate date(LayoutNumber(text.mid(6, 4)), LayoutNumber(text.mid(0, 2)), LayoutNumber(text.mid(3, 2)));
  int minutes = 0;
  double seconds = 0;
  if (!date.isValid() || !ParseTime(text.mid(11), minutes, seconds)) throw Refused{DateExpected()};
  return DayOf(date, minutes, seconds);
}

// The number of the digits at `at` in `text`, or -1 when one of them is not a digit.
int DigitsAt(QByteArrayView text, qsizetype at, qsizetype count) {
  int number = 0;
  for (qsizetype i = at; i < at + count; ++i) {
    if (!IsAsciiDigit(text[i])) return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

}  // namespace

// The layout exactly as the writer writes it, "mm/dd/yyyy hh:mmam", is taken straight from the
// bytes; any other form is read as a text.
double ToDate(QByteArrayView value) {
  constexpr qsizetype kWritten = 18;
  if (value.size() == kWritten && value[2] == '/' && value[5] == '/' && value[10] == ' ' && value[13] == ':' &&
      (value[16] == 'a' || value[16] == 'p') && value[17] == 'm') {
    const int month = DigitsAt(value, 0, 2);
    const int day = DigitsAt(value, 3, 2);
    const int year = DigitsAt(value, 6, 4);
    const int hour = DigitsAt(value, 11, 2);
    const int minute = DigitsAt(value, 14, 2);
    if (month >= 0 && day >= 0 && year >= 0 && hour >= 1 && hour <= 12 && minute >= 0 && minute <= 59) {
      return DayOf(QDate(year, month, day), (hour % 12 + (value[16] == 'p' ? 12 : 0)) * 60 + minute, 0.0);
    }
  }
  return DateOfText(TextOf(value));
}

}  // namespace RecordText
