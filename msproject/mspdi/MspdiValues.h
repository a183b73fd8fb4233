#pragma once

#include "OleDate.h"

#include <QString>

#include <optional>

namespace MSProject {

// The working-time measures of a document, which turn working units (hours, days, weeks, months)
// into minutes. Elapsed units ("ed", "eh", ...) always count 24-hour days.
struct WorkingTime {
  int minutesPerDay = 480;
  int minutesPerWeek = 2400;
  double daysPerMonth = 20;  // TaskJuggler writes a month's share of a year's working days, 21.726...
};

// The longest duration a file holds, in minutes: the whole range of dates the program keeps
// (OleDate.h). A longer one reads as none.
inline constexpr double kLongestDurationMinutes = (praxel::kEndOfDates - praxel::kFirstDay) * 1440.0;

// An ISO 8601 duration as the interchange file writes it ("PT12H30M0S", "-PT1H", "P2DT4H",
// fractional seconds allowed) in minutes; nothing when the text is no duration. Days, months and
// years count 24 hours, 30 days and 365 days.
std::optional<double> ParseDuration(const QString& text);
// Minutes as an ISO 8601 duration of hours, minutes and seconds ("PT9H31M25.714S"); the seconds
// keep three decimals, so a duration read back differs by less than a millisecond.
QString FormatDuration(double minutes);

// A date and time "2024-01-08T08:00:00" or "2024-01-08T08:00" (an optional fraction of seconds or
// zone is ignored) as a day number, a date alone at midnight; nothing when the text is no date.
// A time of day that cannot be read is midnight.
std::optional<double> ParseDateTime(const QString& text);
// Whether the text is a date that ParseDateTime reads but whose time of day it cannot
// ("2024-01-08T25:00:00", "2024-01-08 08:00:00"), and so reads as midnight.
bool HasUnreadTime(const QString& text);
// A day number as "yyyy-MM-ddThh:mm:ss".
QString FormatDateTime(double day);

// A number in the file's invariant form; nothing when the text is none.
std::optional<double> ParseNumber(const QString& text);
// A number in the invariant form with up to 15 significant digits ("2", "0.6", "1e-05").
QString FormatNumber(double value);
// An amount of money in plain digits, with as many decimals as the text needs to read back as
// the same number and never an exponent ("63.375", "922337203685476.9").
QString FormatAmount(double amount);
// A cost as the file holds it, in hundredths: the digits of FormatAmount with the point moved two
// places, so that no multiplication changes the amount ("0.07" is written "7").
QString FormatCents(double amount);
// The amount that a cost in hundredths stands for, the point moved back exactly; nothing when the
// text is no number.
std::optional<double> ParseCents(const QString& text);
// "1" and "true" are True; everything else False.
bool ParseBoolean(const QString& text);

// A link lag: a length of time in minutes, working or elapsed, and the unit it is shown in (the
// file's LagFormat code: 3 m, 4 em, 5 h, 6 eh, 7 d, 8 ed, 9 w, 10 ew, 11 mo, 12 emo).
struct Lag {
  double minutes = 0.0;
  bool elapsed = false;
  int format = 7;
};

// The longest lag a link holds, either way: the file counts it in tenths of a minute, in 32 bits.
inline constexpr double kLongestLagTenths = 2147483647.0;

// The lag as a predecessor reference shows it: a sign, the number in the unit of `format` and the
// unit's letters ("+2d", "-16eh", "+1.5ed"); empty for no lag. `tenthsOfMinutes` is the file's
// LinkLag, always in tenths of a minute; the format only picks the unit. Formats the file marks as
// estimated (35 to 44) show like their plain forms; percentages and unknown codes show in days.
QString FormatLag(double tenthsOfMinutes, int format, const WorkingTime& time);
// Reads a lag as FormatLag writes it, and the long unit words Microsoft Project also accepts
// ("+3 days", "-2 ehrs"); a number without a unit is in days. Nothing when the text is no lag.
std::optional<Lag> ParseLag(const QString& text, const WorkingTime& time);
// The lag as a number of calendar days, the offset a dependency waits: elapsed minutes as they
// are, working minutes turned into calendar time as the durations of tasks without resources
// are (CalendarMinutesPerWorkingMinute: a working week of the measures is a calendar week).
double LagDays(const Lag& lag, const WorkingTime& time);

// How many minutes of calendar time one minute of working time stands for: a calendar week of 7
// days of 24 hours against the working week of the measures, minutesPerWeek / minutesPerDay days
// of minutesPerDay / 60 hours (7/5 x 24/8 = 4.2 for the standard 5 days of 8 hours).
double CalendarMinutesPerWorkingMinute(const WorkingTime& time);

}  // namespace MSProject
