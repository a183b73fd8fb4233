#include "MspdiValues.h"

#include "OleDate.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace MSProject {

namespace {

constexpr double kMinutesPerElapsedDay = 1440.0;

// One unit of a lag: its letters, whether it is elapsed time, and its file format code.
struct LagUnit {
  const char* letters;
  bool elapsed;
  int format;
};

constexpr std::array<LagUnit, 10> kLagUnits{{{"m", false, 3},
                                             {"em", true, 4},
                                             {"h", false, 5},
                                             {"eh", true, 6},
                                             {"d", false, 7},
                                             {"ed", true, 8},
                                             {"w", false, 9},
                                             {"ew", true, 10},
                                             {"mo", false, 11},
                                             {"emo", true, 12}}};

// The long unit words that mean the same as the letters.
struct UnitWord {
  const char* word;
  const char* letters;
};
constexpr std::array<UnitWord, 14> kUnitWords{{{"min", "m"},
                                               {"mins", "m"},
                                               {"minute", "m"},
                                               {"minutes", "m"},
                                               {"hr", "h"},
                                               {"hrs", "h"},
                                               {"hour", "h"},
                                               {"hours", "h"},
                                               {"day", "d"},
                                               {"days", "d"},
                                               {"wk", "w"},
                                               {"wks", "w"},
                                               {"week", "w"},
                                               {"weeks", "w"}}};

const LagUnit& UnitOfFormat(int format) {
  // The estimated forms (35 "m?" .. 44 "emo?") follow the plain ones 32 codes apart.
  const int plain = format >= 35 && format <= 44 ? format - 32 : format;
  for (const LagUnit& unit : kLagUnits) {
    if (unit.format == plain) return unit;
  }
  return kLagUnits[4];  // days
}

// Minutes in one of the unit.
double UnitMinutes(const LagUnit& unit, const WorkingTime& time) {
  switch (unit.format) {
    case 3:
    case 4:
      return 1.0;
    case 5:
    case 6:
      return 60.0;
    case 7:
      return time.minutesPerDay;
    case 8:
      return kMinutesPerElapsedDay;
    case 9:
      return time.minutesPerWeek;
    case 10:
      return 7 * kMinutesPerElapsedDay;
    case 11:
      return static_cast<double>(time.minutesPerDay) * time.daysPerMonth;
    default:
      return 30 * kMinutesPerElapsedDay;
  }
}

}  // namespace

std::optional<double> ParseDuration(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^\s*(-)?P(?:([\d.]+)Y)?(?:([\d.]+)M)?(?:([\d.]+)D)?(?:T(?:([\d.]+)H)?(?:([\d.]+)M)?(?:([\d.]+)S)?)?\s*$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  constexpr std::array<double, 6> kMinutes{365 * kMinutesPerElapsedDay, 30 * kMinutesPerElapsedDay,
                                           kMinutesPerElapsedDay,       60.0,
                                           1.0,                         1.0 / 60.0};
  double minutes = 0.0;
  bool any = false;
  for (int part = 0; part < 6; ++part) {
    const QString number = match.captured(part + 2);
    if (number.isEmpty()) continue;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    minutes += value * kMinutes[part];
    any = true;
  }
  // A duration longer than the whole range of dates the program keeps reads as none, as a date
  // outside it does.
  if (!any || !(minutes <= kLongestDurationMinutes)) return std::nullopt;
  return match.captured(1).isEmpty() ? minutes : -minutes;
}

QString FormatDuration(double minutes) {
  const bool negative = minutes < 0;
  const auto millis = static_cast<long long>(std::llround(std::fabs(minutes) * 60000.0));
  const long long hours = millis / 3600000;
  const long long wholeMinutes = millis / 60000 % 60;
  const long long secondMillis = millis % 60000;
  QString seconds = QString::number(secondMillis / 1000);
  if (secondMillis % 1000 != 0) {
    seconds += QLatin1Char('.') + QStringLiteral("%1").arg(secondMillis % 1000, 3, 10, QLatin1Char('0'));
    while (seconds.endsWith(QLatin1Char('0'))) seconds.chop(1);
  }
  return QStringLiteral("%1PT%2H%3M%4S")
      .arg(negative ? QStringLiteral("-") : QString())
      .arg(hours)
      .arg(wholeMinutes)
      .arg(seconds);
}

namespace {

// The time of day after the date of a trimmed date and time: "T08:00:00" or "T08:00" (a fraction
// of seconds or a zone after them is not kept, since the file's times are local and whole);
// midnight for a date alone; none for another text after the date.
std::optional<QTime> TimeAfterDate(QStringView text) {
  if (text.size() == 10) return QTime(0, 0);
  if (text.at(10) != QLatin1Char('T')) return std::nullopt;
  const QStringView rest = text.mid(11);
  // The time ends where its digits and colons do.
  const auto ended = [&rest](qsizetype length) {
    return rest.size() == length || (!rest.at(length).isDigit() && rest.at(length) != QLatin1Char(':'));
  };
  for (const qsizetype length : {8, 5}) {
    if (rest.size() < length || !ended(length)) continue;
    // The form of a time to the second, or its first five characters for one to the minute.
    const QTime time = QTime::fromString(rest.left(length), QStringLiteral("HH:mm:ss").left(length));
    if (time.isValid()) return time;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ParseDateTime(const QString& text) {
  const QString trimmed = text.trimmed();
  const QStringView view(trimmed);
  const QDate date = QDate::fromString(view.left(10), Qt::ISODate);
  if (!date.isValid()) return std::nullopt;
  // A time that cannot be read is midnight.
  const QTime time = TimeAfterDate(view).value_or(QTime(0, 0));
  // A date outside the years the program keeps (100 to 9999) reads as none given.
  const double day = praxel::ToOleDate(date, time);
  if (day < praxel::kFirstDay || day >= praxel::kEndOfDates) return std::nullopt;
  return day;
}

bool HasUnreadTime(const QString& text) {
  const QString trimmed = text.trimmed();
  return ParseDateTime(trimmed) && !TimeAfterDate(trimmed);
}

QString FormatDateTime(double day) {
  return praxel::FromOleDate(day).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

std::optional<double> ParseNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString FormatNumber(double value) { return QString::number(value, 'g', 15); }

namespace {

// The plain decimal `text` ("-12.5") with its point moved `places` places to the right (to the
// left for a negative count), digit for digit; nothing when the text is not digits with an
// optional sign and one point.
std::optional<QString> MovePoint(const QString& text, int places) {
  static const QRegularExpression plain(QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?\s*$)"));
  const QRegularExpressionMatch match = plain.match(text);
  if (!match.hasMatch() || match.capturedLength(2) + match.capturedLength(3) == 0) return std::nullopt;
  QString digits = match.captured(2) + match.captured(3);
  qsizetype point = match.capturedLength(2) + places;
  if (point < 0) {
    digits.prepend(QString(-point, QLatin1Char('0')));
    point = 0;
  }
  if (point > digits.size()) digits.append(QString(point - digits.size(), QLatin1Char('0')));
  QString whole = digits.left(point);
  QString fraction = digits.mid(point);
  while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  if (whole.isEmpty()) whole = QStringLiteral("0");
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  const bool zero = whole == QLatin1String("0") && fraction.isEmpty();
  const QString sign = match.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString();
  return sign + whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

}  // namespace

QString FormatAmount(double amount) { return QString::number(amount, 'f', QLocale::FloatingPointShortest); }

QString FormatCents(double amount) {
  return MovePoint(FormatAmount(amount), 2).value_or(FormatNumber(amount * 100.0));
}

std::optional<double> ParseCents(const QString& text) {
  if (const std::optional<QString> amount = MovePoint(text, -2)) return ParseNumber(*amount);
  const std::optional<double> cents = ParseNumber(text);
  if (!cents) return std::nullopt;
  return *cents / 100.0;
}

bool ParseBoolean(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed == QLatin1String("1") || trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString FormatLag(double tenthsOfMinutes, int format, const WorkingTime& time) {
  if (tenthsOfMinutes == 0.0) return QString();
  const LagUnit& unit = UnitOfFormat(format);
  const double value = tenthsOfMinutes / 10.0 / UnitMinutes(unit, time);
  return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + FormatNumber(std::fabs(value)) +
         QLatin1String(unit.letters);
}

std::optional<Lag> ParseLag(const QString& text, const WorkingTime& time) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-])?\s*((?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?)\s*([A-Za-z]*)\s*$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const double number = match.captured(2).toDouble();
  QString letters = match.captured(3).toLower();
  if (letters.isEmpty()) letters = QStringLiteral("d");
  // "e" in front of a word ("edays", "ehrs") is elapsed time, as in the letters.
  const bool elapsedWord = letters.size() > 2 && letters.startsWith(QLatin1Char('e'));
  const QString word = elapsedWord ? letters.mid(1) : letters;
  for (const UnitWord& entry : kUnitWords) {
    if (word == QLatin1String(entry.word)) {
      letters = (elapsedWord ? QStringLiteral("e") : QString()) + QLatin1String(entry.letters);
    }
  }
  for (const LagUnit& unit : kLagUnits) {
    if (letters != QLatin1String(unit.letters)) continue;
    Lag lag;
    lag.minutes = number * UnitMinutes(unit, time) * (match.captured(1) == QLatin1String("-") ? -1 : 1);
    lag.elapsed = unit.elapsed;
    lag.format = unit.format;
    return lag;
  }
  return std::nullopt;
}

double LagDays(const Lag& lag, const WorkingTime& time) {
  const double calendarMinutes = lag.elapsed ? lag.minutes : lag.minutes * CalendarMinutesPerWorkingMinute(time);
  return calendarMinutes / kMinutesPerElapsedDay;
}

double CalendarMinutesPerWorkingMinute(const WorkingTime& time) {
  const double daysPerWeek = static_cast<double>(time.minutesPerWeek) / time.minutesPerDay;
  const double hoursPerDay = time.minutesPerDay / 60.0;
  return 7.0 / daysPerWeek * (24.0 / hoursPerDay);
}

}  // namespace MSProject
