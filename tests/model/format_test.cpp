/*
 * Tests the text formatting and reading helpers in Common: durations, effort estimates, numbers in
 * the user's form and the file's form, money, hours, day names, the date range of the active
 * project across journals, and minute arithmetic on OLE dates. Most cases are parameterised gtest
 * tables whose rows carry a name that CaseName and PrintTo use to label each case. A test that
 * expects an error scripts an answer on its ScriptedPrompter before the call, then checks the one
 * question the trap asked. LocaleScope sets the desktop locale for the rest of a block, and
 * ProjectFixture builds an active project with two journals before each test.
 */
#include "Format.h"

#include "Common.h"
#include "Currency.h"
#include "ErrTrap.h"
#include "OleDate.h"
#include "Pool.h"
#include "ScriptedPrompter.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Yproject.h"
#include "Ytask.h"

#include <gtest/gtest.h>

#include "CaseName.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

using praxel::AnswerAbort;
using praxel::AnswerIgnore;
using praxel::Currency;
using testsupport::LocaleScope;

namespace praxel {
// Declared in namespace praxel so gtest finds it by argument-dependent lookup when a Currency
// comparison fails; it prints the raw tick count instead of the object's bytes.
void PrintTo(const Currency& value, std::ostream* out) { *out << value.Ticks() << " ticks"; }
}  // namespace praxel

namespace {

// Every test runs with a scripted prompter, so a failure handed to the trap that a test did not
// expect fails it instead of waiting for an answer.
class TrappedTest : public testing::Test {
 protected:
  // Runs after the test body, so the check covers every call the test made, including answers
  // scripted with Answer that no trap took.
  void TearDown() override { EXPECT_TRUE(prompter.AllAnswered()); }

  // The one question asked: the trap's, with the error number and description.
  void ExpectTrapped(const QString& error) const {
    // ASSERT rather than EXPECT, so front() is never reached on an empty list; exactly one
    // question must have been asked.
    ASSERT_EQ(prompter.Asked().size(), 1);
    EXPECT_EQ(prompter.Asked().front().title, QStringLiteral("Internal Error"));
    // The question text is "Internal error " followed by the number and description passed in,
    // e.g. "6: Overflow" becomes "Internal error 6: Overflow".
    EXPECT_EQ(prompter.Asked().front().text, QStringLiteral("Internal error ") + error);
  }

  // gtest builds a new fixture object for each test, so scripted answers and recorded questions
  // never carry over from one test to the next.
  testsupport::ScriptedPrompter prompter;
};

// A table whose rows hand nothing to the trap: the prompter fails any question asked.
template <class Row>
class TableTest : public testing::TestWithParam<Row> {
 protected:
  // Unlike TrappedTest there is no TearDown check, because these rows script no answers at all.
  testsupport::ScriptedPrompter prompter;
};

// fromUtf8 keeps non-ASCII characters in the rows, such as the euro and pound signs and the narrow
// no-break space, intact for comparison.
QString Text(const char* text) { return QString::fromUtf8(text); }

// Durations are held as fractions of a day, so one minute is 1/1440; for example 90 * kMinute is
// 0.0625 days.
constexpr double kMinute = 1.0 / 1440;

// ---------------------------------------------------------------------------------------------
// FormatDuration

struct DurationRow {
  // Shown as the test case name and printed by PrintTo on failure.
  const char* name;
  // The duration passed in, in days.
  double days;
  const char* longForm;
  const char* shortForm;
};
// Prints only the row's name, so a failing case is reported by its label.
void PrintTo(const DurationRow& row, std::ostream* out) { *out << row.name; }

class FormatDurationTest : public TableTest<DurationRow> {};

// Each row checks both forms of the same duration: the long one with a spelled-out unit, the short
// one with the unit's code.
TEST_P(FormatDurationTest, WritesTheLargestUnitReached) {
  const DurationRow& row = GetParam();
  EXPECT_EQ(Common::FormatDuration(row.days, true), Text(row.longForm));
  EXPECT_EQ(Common::FormatDuration(row.days, false), Text(row.shortForm));
}

INSTANTIATE_TEST_SUITE_P(
    Durations, FormatDurationTest,
    testing::Values(DurationRow{"Zero", 0, "0", "0"},
                    DurationRow{"UnderHalfAMinute", 0.0003, "0", "0"},
                    DurationRow{"OneMinute", kMinute, "1 minute", "1mi"},
                    DurationRow{"ThirtyMinutes", 30 * kMinute, "30 minutes", "30mi"},
                    DurationRow{"FiftyNineMinutes", 59 * kMinute, "59 minutes", "59mi"},
                    DurationRow{"SixtyMinutes", 60 * kMinute, "1 hour", "1h"},
                    DurationRow{"NinetyMinutes", 90 * kMinute, "1.5 hours", "1.5h"},
                    DurationRow{"HundredMinutes", 100 * kMinute, "1.67 hours", "1.67h"},
                    DurationRow{"OneMinuteShortOfADay", 1439 * kMinute, "23.98 hours", "23.98h"},
                    DurationRow{"OneDay", 1, "1 day", "1d"},
                    DurationRow{"DayAndAHalf", 2.5, "2.5 days", "2.5d"},
                    DurationRow{"HalfHundredthRoundsUp", 1476 * kMinute, "1.03 days", "1.03d"},
                    DurationRow{"SevenDays", 7, "1 week", "1w"},
                    DurationRow{"TenDays", 10, "1.43 weeks", "1.43w"},
                    DurationRow{"TwentyNineDays", 29, "4.14 weeks", "4.14w"},
                    DurationRow{"ThirtyDays", 30, "1 month", "1mo"},
                    DurationRow{"FortyFiveDays", 45, "1.5 months", "1.5mo"},
                    DurationRow{"HundredDays", 100, "3.33 months", "3.33mo"},
                    DurationRow{"ThreeHundredDays", 300, "10 months", "10mo"},
                    DurationRow{"MinusOneDay", -1, "-1 day", "-1d"},
                    DurationRow{"MinusTwoDays", -2, "-2 days", "-2d"},
                    DurationRow{"MinusNinetyMinutes", -90 * kMinute, "-1.5 hours", "-1.5h"},
                    // Past the 32-bit range of minutes: the span of every date, the largest offset.
                    DurationRow{"FromTheFirstDateToTheLast", 3652058, "121735.27 months", "121735.27mo"},
                    DurationRow{"TheLargestOffset", -2147483647.0, "-71582788.23 months", "-71582788.23mo"},
                    // The most days whose minutes 64 bits hold, the longest offset a file gives.
                    DurationRow{"TheLongestDuration", Common::kLongestDuration, "213503982334601.27 months",
                                "213503982334601.27mo"},
                    DurationRow{"TheLongestDurationBack", -Common::kLongestDuration, "-213503982334601.27 months",
                                "-213503982334601.27mo"}),
    testsupport::CaseName());

using FormatDurationTrapTest = TrappedTest;

// Minutes past the 32-bit range are shown (2.88e9 minutes); only a duration no date or offset can
// reach is an overflow.
TEST_F(FormatDurationTrapTest, OnlyADurationPastAnyDateIsOverflow) {
  // 2e6 days divided by 30 gives 66666.666…, shown as 66666.67 months, even though that is 2.88e9
  // minutes.
  EXPECT_EQ(Common::FormatDuration(2e6, true), QStringLiteral("66666.67 months"));
  // The Ignore answer is scripted first, so the trap's question is answered and the call returns
  // instead of waiting.
  prompter.Answer(AnswerIgnore);
  // After an ignored overflow the result is empty text.
  EXPECT_EQ(Common::FormatDuration(1e300, true), QString());
  ExpectTrapped(QStringLiteral("6: Overflow"));
}

// ---------------------------------------------------------------------------------------------
// TextToDuration

struct ReadRow {
  // Labels the case.
  const char* name;
  const char* text;
  // The expected duration in minutes; the test multiplies the days read by 1440 before comparing.
  double minutes;
};
void PrintTo(const ReadRow& row, std::ostream* out) { *out << row.name; }

class TextToDurationTest : public TableTest<ReadRow> {};

TEST_P(TextToDurationTest, ReadsNumberAndUnit) {
  // TextToDuration returns days as a double, so the match to the minute allows 1e-6 for rounding.
  EXPECT_NEAR(Common::TextToDuration(Text(GetParam().text)) * 1440, GetParam().minutes, 1e-6);
}

// Rows to note: a bare number reads as hours ("4" gives 240 minutes); a lone "m" reads as months;
// units ignore case and blanks; a second point ends the number, so "1.5.5h" reads 1.5 hours, or 90
// minutes; empty text and a unit without a number both read 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToDurationTest,
    testing::Values(ReadRow{"DaysWord", "2 days", 2880},
                    ReadRow{"DaysCode", "2d", 2880},
                    ReadRow{"WeeksWithPoint", "1.5w", 15120},
                    ReadRow{"MinutesWord", "30 minutes", 30},
                    ReadRow{"MinutesCode", "30mi", 30},
                    ReadRow{"MinutesCodeUpperCase", "30 MI", 30},
                    ReadRow{"MonthsWord", "3 months", 129600},
                    ReadRow{"MonthsCode", "3mo", 129600},
                    ReadRow{"LoneM", "3m", 129600},
                    ReadRow{"NumberAloneIsHours", "4", 240},
                    ReadRow{"HoursWord", "4 hours", 240},
                    ReadRow{"BlanksAndCapitals", "  2  Days ", 2880},
                    ReadRow{"Negative", "-1 day", -1440},
                    ReadRow{"LeadingPoint", ".5h", 30},
                    ReadRow{"SecondPointEndsTheNumber", "1.5.5h", 90},
                    ReadRow{"Empty", "", 0},
                    ReadRow{"UnitWithoutNumber", "hours", 0}),
    testsupport::CaseName());

// Every text FormatDuration writes reads back to its duration, to its two decimals: writing the
// value read gives the same text, and it lies within half a hundredth of the unit (which is never
// more than the duration itself).
TEST(TextToDurationRoundTrip, ReadsBackEveryTextFormatDurationWrites) {
  // A local prompter, since no fixture supplies one here; no answers are scripted, so a trap
  // question would not be answered.
  testsupport::ScriptedPrompter prompter;
  QList<std::int64_t> minutes;
  // Every count from 1 to 3000 minutes, both signs, covers minutes, hours and days one step at a
  // time; the step of 37 then reaches about 347 days, crossing into weeks and months.
  for (std::int64_t m = 1; m <= 3000; ++m) minutes << m << -m;
  for (std::int64_t m = 3000; m <= 500000; m += 37) minutes << m << -m;
  for (const std::int64_t m : minutes) {
    for (const bool longForm : {true, false}) {
      const QString text = Common::FormatDuration(double(m) / 1440, longForm);
      const double readBack = Common::TextToDuration(text);
      // The text must survive the round trip unchanged: formatting the value read gives the same
      // text back.
      ASSERT_EQ(Common::FormatDuration(readBack, longForm), text) << m << " minutes";
      // Bound in minutes: for 100 minutes the text is "1.67 hours", which reads back as 100.2
      // minutes. That is 0.2 off, within 0.005 * 100 = 0.5.
      ASSERT_LE(std::fabs(readBack * 1440 - double(m)), 0.005 * std::fabs(double(m))) << text.toStdString();
    }
  }
}

using TextToDurationTrapTest = TrappedTest;

TEST_F(TextToDurationTrapTest, UnknownUnitNamesWhatWasTypedAndReadsZero) {
  // The unknown unit makes the trap ask; Ignore lets the call return its value of zero.
  prompter.Answer(AnswerIgnore);
  EXPECT_EQ(Common::TextToDuration(QStringLiteral("2x")), 0.0);
  // Error 10000 quotes the whole typed text and lists the accepted unit codes.
  ExpectTrapped(QStringLiteral("10000: The unit of \"2x\" is not known: use mi, h, d, w or mo."));
}

TEST_F(TextToDurationTrapTest, TextWithoutDigitsIsAllUnit) {
  prompter.Answer(AnswerIgnore);
  // With no digits the whole word is taken as the unit, so the same unknown-unit error is raised.
  EXPECT_EQ(Common::TextToDuration(QStringLiteral("soon")), 0.0);
  ExpectTrapped(QStringLiteral("10000: The unit of \"soon\" is not known: use mi, h, d, w or mo."));
}

TEST_F(TextToDurationTrapTest, AbortPassesTheChainUp) {
  // Answering Abort makes the trap throw ErrTrap::CallChain instead of returning.
  prompter.Answer(AnswerAbort);
  try {
    Common::TextToDuration(QStringLiteral("3 fortnights"));
    // Reached only if the call returned normally, which fails the test.
    ADD_FAILURE() << "no call chain";
  } catch (const ErrTrap::CallChain& chain) {
    // The chain names the procedure the error came from, indented by two blanks.
    EXPECT_EQ(chain.Chain(), QStringLiteral("  Common:TextToDuration"));
  }
}

// On a desktop whose decimal separator is a comma, durations, estimates, hours and numbers are
// written with it, and a duration typed with it reads back as itself; a point there is no
// decimal separator. The file's form of a number is the same on every desktop.
TEST(UsersDecimalSeparator, WrittenAndReadInTheUsersForm) {
  // No answers are scripted, and the last check confirms that nothing in the loop asked a
  // question.
  testsupport::ScriptedPrompter prompter;
  for (const char* desktop : {"de_DE", "fr_FR"}) {
    SCOPED_TRACE(desktop);
    // The locale applies to every call in this loop pass and is put back when the pass ends.
    LocaleScope locale(desktop);
    EXPECT_EQ(Common::FormatDuration(1.5, true), QStringLiteral("1,5 days"));
    // -0.0625 days is -90 minutes, shown as -1,5 hours in the short form.
    EXPECT_EQ(Common::FormatDuration(-0.0625, false), QStringLiteral("-1,5h"));
    // Calendar hours (60 minutes each): 600, 750 and 900 minutes give 10, 12,5 and 15.
    EXPECT_EQ(Common::FormatEffortOf(60, 600, 750, 900, false, true), QStringLiteral("10;12,5;15 hours"));
    EXPECT_EQ(Common::FormatHours(7.5f, false), QStringLiteral("7,5"));
    EXPECT_EQ(Common::FormatNumber(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(Common::FormatNumber(12345.5), QStringLiteral("12345,5"));
    // "36" has no unit, so it reads as hours: 36 / 24 = 1.5 days.
    for (const char* typed : {"1,5 days", "1,5d", " 1,5 Days ", "36"}) {
      EXPECT_EQ(Common::ReadDuration(Text(typed)), 1.5) << typed;
    }
    EXPECT_EQ(Common::ReadDuration(Common::FormatDuration(2.25, true)), 2.25);
    EXPECT_EQ(Common::ReadDuration(QStringLiteral(",5 days")), 0.5);
    // Refused: a point, which is not the decimal separator here, a second comma, and text after
    // the unit.
    for (const char* refused : {"1.5 days", "1,5,5h", "1,5 days 2"}) {
      EXPECT_FALSE(Common::ReadDuration(Text(refused)).has_value()) << refused;
    }
    // TextToDuration also reads the comma: 1.5 weeks is 10.5 days.
    EXPECT_EQ(Common::TextToDuration(QStringLiteral("1,5w")), 10.5);
    // The file's form uses a point whatever the desktop locale.
    EXPECT_EQ(Common::FormatFileNumber(3.5), QStringLiteral("3.5"));
    EXPECT_EQ(Common::ReadFileNumber(QStringLiteral("3.5")), 3.5);
  }
  // Outside the loop, no LocaleScope is active; the file's form refuses a comma as either a
  // decimal separator or a group separator.
  EXPECT_EQ(Common::ReadFileNumber(QStringLiteral("3,5")), std::nullopt);
  EXPECT_EQ(Common::ReadFileNumber(QStringLiteral("1,234")), std::nullopt);
  EXPECT_EQ(Common::ReadFileNumber(QStringLiteral("three")), std::nullopt);
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// Numbers typed in the user's form, grouping included, and a point under a comma desktop never
// read as a grouped number ("1.5" is no 15 in de_DE). Each row: the desktop, the text, what
// ReadPlainNumber and ReadLeadingNumber give (NaN: nothing).
TEST(UsersDecimalSeparator, TypedNumbersAreReadWithTheUsersGrouping) {
  // NaN marks a row that must be refused. It is tested with isnan because NaN never compares equal
  // to anything.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* desktop;
    const char* typed;
    double plain;
    double leading;
  } cases[] = {
      {"de_DE", "1.000,5", 1000.5, 1000.5},   {"de_DE", "1.000", 1000, 1000},
      {"de_DE", "-0,25", -0.25, -0.25},       {"de_DE", "1.5", kNone, kNone},
      {"de_DE", "1,5 people", kNone, 1.5},    {"de_DE", "1.000 iterations", kNone, 1000},
      {"de_DE", "$5", kNone, kNone},          {"de_DE", "people", kNone, kNone},
      {"fr_FR", "1 000,5", 1000.5, 1000.5},   {"fr_FR", "1\u202f000", 1000, 1000},
      {"fr_FR", "1 000 fois", kNone, 1000},   {"fr_FR", "1.5", kNone, kNone},
      {"C", "1,000.5", 1000.5, 1000.5},       {"C", "1,5", kNone, kNone},
      {"C", " +2.5 ", 2.5, 2.5},              {"C", "1e3", kNone, kNone},
      {"C", "", kNone, kNone},                {"C", "(5)", kNone, kNone},
      {"C", "2 extra", kNone, 2},             {"C", "1E-50", kNone, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.desktop) + " \"" + c.typed + '"');
    LocaleScope locale(c.desktop);
    const QString typed = QString::fromUtf8(c.typed);
    const auto expect = [](std::optional<double> read, double wanted) {
      if (std::isnan(wanted)) {
        // The streamed message is evaluated only when the assertion fails, which is only when read
        // holds a value, so *read is never applied to an empty optional.
        EXPECT_FALSE(read.has_value()) << *read;
      } else {
        // Comparing an optional with a double succeeds only when the optional holds that exact
        // value.
        EXPECT_EQ(read, wanted);
      }
    };
    expect(Common::ReadPlainNumber(typed), c.plain);
    expect(Common::ReadLeadingNumber(typed), c.leading);
  }
}

// A stored number and a stored duration are shown to be typed over in full, never rounded and
// never in exponent form, and read back as themselves.
TEST(UsersDecimalSeparator, StoredValuesAreShownWhole) {
  for (const char* desktop : {"C", "de_DE", "fr_FR"}) {
    SCOPED_TRACE(desktop);
    LocaleScope locale(desktop);
    // Turns an expected text written with a point into the locale's decimal separator, so one
    // table serves all three desktops.
    const auto users = [](const char* text) { return Text(text).replace(QLatin1Char('.'), QLocale().decimalPoint()); };
    // Whole numbers carry the locale's grouping, as QLocale writes an integer.
    EXPECT_EQ(Common::FormatExactNumber(1e8), QLocale().toString(100000000));
    EXPECT_EQ(Common::FormatExactNumber(12345678.0F), QLocale().toString(12345678));
    EXPECT_EQ(Common::FormatExactNumber(1000.5), QLocale().toString(1000) + users(".5"));
    // A float shows as 0.1 rather than the longer decimal of its binary value.
    EXPECT_EQ(Common::FormatExactNumber(0.1F), users("0.1"));
    EXPECT_EQ(Common::FormatExactNumber(1.333), users("1.333"));
    // A small value is written in full, never in exponent form.
    EXPECT_EQ(Common::FormatExactNumber(1e-7), users("0.0000001"));
    // Each value must read back exactly, including 1e22 and a fraction such as .125.
    for (const double value : {1e8, 1.333, 0.85, 123456789.125, 1e-7, -2.5, 1e22}) {
      EXPECT_EQ(Common::ReadPlainNumber(Common::FormatExactNumber(value)), value) << value;
    }
    const struct {
      double days;
      const char* shown;
    } durations[] = {{1.333, "1.333 days"}, {1.5, "1.5 days"},     {10, "10 days"},    {14, "2 weeks"},
                     {0.0625, "1.5 hours"}, {80.0 / 1440, "80 minutes"}, {1.0 / 1440, "1 minute"}, {60, "2 months"}};
    for (const auto& d : durations) {
      EXPECT_EQ(Common::FormatExactDuration(d.days), users(d.shown)) << d.days;
      // value_or(-1) turns a refused read into a mismatch; EXPECT_DOUBLE_EQ tolerates the last
      // bits of rounding from the unit conversion.
      EXPECT_DOUBLE_EQ(Common::ReadDuration(Common::FormatExactDuration(d.days)).value_or(-1), d.days) << d.days;
    }
    // A group separator in a typed duration is accepted: 1000.5 hours is 1000.5 / 24 days.
    EXPECT_EQ(Common::ReadDuration(QStringLiteral("1") + QLocale().groupSeparator() + users("000.5 hours")), 1000.5 / 24);
  }
}

// ReadDuration reads what TextToDuration reads from a well-formed text, and refuses the rest
// without asking anything.
TEST(ReadDuration, ReadsAWellFormedDurationAndRefusesTheRest) {
  testsupport::ScriptedPrompter prompter;
  // On each well-formed text, ReadDuration must give exactly what TextToDuration gives; a leading
  // "+" is accepted.
  for (const char* text : {"2 days", "2d", "1.5w", "30mi", "3mo", "4", "  2  Days ", "-1 day", ".5h", "+3 hours"}) {
    const std::optional<double> read = Common::ReadDuration(Text(text));
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_DOUBLE_EQ(*read, Common::TextToDuration(Text(text))) << text;
  }
  // Empty or blank text reads as zero rather than being refused.
  EXPECT_EQ(Common::ReadDuration(QString()), 0.0);
  EXPECT_EQ(Common::ReadDuration(QStringLiteral("  ")), 0.0);
  // Refused without a question: two units, punctuation after the unit, a sign set apart by a
  // blank, an exponent, and every text TextToDuration would trap on.
  for (const char* text : {"2x", "soon", "hours", "2 days 3 hours", "1.5.5h", "2 d!", "- 2d", "1e3 days"}) {
    EXPECT_FALSE(Common::ReadDuration(Text(text)).has_value()) << text;
  }
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// FormatEffort

struct EffortRow {
  const char* name;
  // Going by the row names, a negative value means working units and a positive one calendar
  // units; its size is the unit's length in minutes (-480 is an 8-hour working day, 1440 a
  // calendar day). Zero means dated by dependencies alone.
  int effortUnits;
  // The three estimates, in minutes.
  std::int32_t optimistic, mostLikely, pessimistic;
  // A task that is a subproject shows no estimate at all.
  bool subproject;
  const char* longForm;
  const char* shortForm;
};
void PrintTo(const EffortRow& row, std::ostream* out) { *out << row.name; }

class FormatEffortTest : public TableTest<EffortRow> {};

TEST_P(FormatEffortTest, WritesTheEstimateInItsUnit) {
  const EffortRow& row = GetParam();
  // The same row is checked in the long form and then the short one.
  EXPECT_EQ(Common::FormatEffortOf(row.effortUnits, row.optimistic, row.mostLikely, row.pessimistic, row.subproject,
                                   true),
            Text(row.longForm));
  EXPECT_EQ(Common::FormatEffortOf(row.effortUnits, row.optimistic, row.mostLikely, row.pessimistic, row.subproject,
                                   false),
            Text(row.shortForm));
}

// Traces: a three-point estimate writes each figure, separated by ";" (480, 600 and 900 minutes in
// hours give 8;10;15). Equal or reversed bounds show the most likely value alone. 960/1440 =
// 0.666… is cut to 0.66, and -1/60 = -0.0166… is cut down to -0.02. A working week is 2400
// minutes, so 1272 minutes is 0.53 weeks.
INSTANTIATE_TEST_SUITE_P(
    Estimates, FormatEffortTest,
    testing::Values(
        EffortRow{"WorkingHours", -60, 0, 600, 0, false, "10 hours", "10h"},
        EffortRow{"ThreePoint", -60, 480, 600, 900, false, "8;10;15 hours", "8;10;15h"},
        EffortRow{"ThreePointNeverSingular", 60, 0, 60, 120, false, "0;1;2 hours", "0;1;2h"},
        EffortRow{"EqualBoundsShowMostLikely", -60, 600, 600, 600, false, "10 hours", "10h"},
        EffortRow{"ReversedBoundsShowMostLikely", -60, 900, 600, 480, false, "10 hours", "10h"},
        EffortRow{"Nothing", -60, 0, 0, 0, false, "0", "0"},
        EffortRow{"OneHour", 60, 0, 60, 0, false, "1 hour", "1h"},
        EffortRow{"Subproject", -60, 480, 600, 900, true, "", ""},
        EffortRow{"DatedByDependenciesAlone", 0, 480, 600, 900, false, "", ""},
        EffortRow{"WorkingDays", -480, 0, 960, 0, false, "2 days", "2d"},
        EffortRow{"CalendarDaysCutNotRounded", 1440, 0, 960, 0, false, "0.66 days", "0.66d"},
        EffortRow{"Minutes", -1, 0, 30, 0, false, "30 minutes", "30mi"},
        EffortRow{"WorkingWeeks", -2400, 0, 3600, 0, false, "1.5 weeks", "1.5w"},
        EffortRow{"CalendarWeek", 10080, 0, 10080, 0, false, "1 week", "1w"},
        EffortRow{"WorkingMonths", -9600, 0, 19200, 0, false, "2 months", "2mo"},
        EffortRow{"CalendarMonth", 43200, 0, 43200, 0, false, "1 month", "1mo"},
        EffortRow{"NegativeCutsDown", -60, 0, -1, 0, false, "-0.02 hours", "-0.02h"},
        // Exact hundredths that a single-precision quotient cuts one low.
        EffortRow{"SixtyNineMinutes", -60, 0, 69, 0, false, "1.15 hours", "1.15h"},
        EffortRow{"SixtyThreeMinutes", -60, 0, 63, 0, false, "1.05 hours", "1.05h"},
        EffortRow{"ExactInEveryPlace", -60, 21, 63, 69, false, "0.35;1.05;1.15 hours", "0.35;1.05;1.15h"},
        EffortRow{"ExactInDays", 1440, 0, 1512, 0, false, "1.05 days", "1.05d"},
        EffortRow{"ExactInWorkingWeeks", -2400, 0, 1272, 0, false, "0.53 weeks", "0.53w"}),
    testsupport::CaseName());

using FormatEffortTrapTest = TrappedTest;

TEST_F(FormatEffortTrapTest, UnknownUnitIsAnAssertionAndPrintsQuestionMarks) {
  // Unit 7 matches no known unit, so the trap is asked once and answered Ignore.
  prompter.Answer(AnswerIgnore);
  // After the assertion the figure is still written (630 / 7 = 90), followed by question marks in
  // place of the unit.
  EXPECT_EQ(Common::FormatEffortOf(7, 0, 630, 0, false, true), QStringLiteral("90 ???"));
  ExpectTrapped(QStringLiteral("10000: Assertion failed"));
}

// The active project "Bridge" with a plan journal (journal 0, day 1000) and a later current one
// (journal 1, day 2000).
class ProjectFixture : public TrappedTest {
 protected:
  void SetUp() override {
    // Clears every project left by earlier tests, so FindOrCreateProject starts fresh.
    Common::FreeAllMemory();
    Solve::SetSolveMode(Solve::ModeIdle);
    // Journals are added on days 1000 and 2000; PlanIndex 0 marks the first as the plan, and
    // SetThisProject makes the project the active one that GetDateRange and FormatEffort use.
    project = Common::FindOrCreateProject(QStringLiteral("Bridge"));
    project->AddJournal(1000.0);
    project->AddJournal(2000.0);
    project->PlanIndex = 0;
    Common::SetThisProject(project);
  }
  void TearDown() override {
    // Memory is freed before the base check, so teardown itself asks no question that check would
    // miss.
    Common::FreeAllMemory();
    Solve::SetSolveMode(Solve::ModeIdle);
    TrappedTest::TearDown();
  }
  // A task dated in the journal of that day and every later one.
  Ytask* Dated(int id, double journal, double start, double finish) {
    // Selects the journal that the setters below write to.
    project->SetJournal(journal);
    Ytask* task = project->FindOrCreateTask(id);
    task->SetEarlyStart(start);
    task->SetEarlyFinish(finish);
    return task;
  }

  // Owned by Common; it is released by FreeAllMemory, not here.
  Yproject* project = nullptr;
};

using FormatEffortOfTask = ProjectFixture;

TEST_F(FormatEffortOfTask, ReadsTheCurrentJournalsEstimate) {
  // The estimate is set in the first journal, then overwritten in the second; FormatEffort must
  // read whichever journal is current.
  project->SetJournal(1000.0);
  Ytask* task = project->FindOrCreateTask(1);
  task->SetEffortUnits(-60);
  task->SetMostLikely(600);
  project->SetJournal(2000.0);
  task->SetEffortUnits(-480);
  task->SetMostLikely(960);
  EXPECT_EQ(Common::FormatEffort(*task, true), QStringLiteral("2 days"));
  EXPECT_EQ(Common::FormatEffort(*task, false), QStringLiteral("2d"));
  project->SetJournal(1000.0);
  // Switching back to the first journal shows its own 10 hours again.
  EXPECT_EQ(Common::FormatEffort(*task, true), QStringLiteral("10 hours"));

  Yproject* child = Common::FindOrCreateProject(QStringLiteral("Deck"));
  // Once the task is a subproject, its estimate is shown as empty text.
  task->SetSubproject(child);
  EXPECT_EQ(Common::FormatEffort(*task, true), QString());
}

using GetDateRangeTest = ProjectFixture;

TEST_F(GetDateRangeTest, WidensToThePlanJournalAndSwitchesBack) {
  Dated(1, 1000.0, 45000.0, 45030.0);  // the plan journal and the current one
  Dated(1, 2000.0, 45002.0, 45008.0);  // the current journal only
  Dated(2, 2000.0, 45004.0, 45020.0);  // added in the current journal
  double start = 0, finish = 0;
  // With the plan included, the range spans both journals: the plan's 45000–45030 contains the
  // current journal's 45002–45020.
  Common::GetDateRange(start, finish, true);
  EXPECT_EQ(start, 45000.0);
  EXPECT_EQ(finish, 45030.0);
  // The call reads the plan journal but leaves journal 1 current afterwards.
  EXPECT_EQ(project->CurrentIndex, 1);

  // Current journal alone: the earliest start (task 1, 45002) and the latest finish (task 2,
  // 45020).
  Common::GetDateRange(start, finish, false);
  EXPECT_EQ(start, 45002.0);
  EXPECT_EQ(finish, 45020.0);
}

TEST_F(GetDateRangeTest, PlanJournalCurrentGivesItsDatesAlone) {
  Dated(1, 1000.0, 45000.0, 45010.0);
  Dated(1, 2000.0, 44990.0, 45030.0);
  // The plan journal is current, so the wider dates of the later journal play no part.
  project->SetJournal(1000.0);
  double start = 0, finish = 0;
  Common::GetDateRange(start, finish, true);
  EXPECT_EQ(start, 45000.0);
  EXPECT_EQ(finish, 45010.0);
}

TEST_F(GetDateRangeTest, UndatedPlanJournalLeavesTheRange) {
  // The plan journal holds no dated task, so including it leaves the current journal's range
  // unchanged.
  Dated(2, 2000.0, 45004.0, 45020.0);  // no task is dated in the plan journal
  double start = 0, finish = 0;
  Common::GetDateRange(start, finish, true);
  EXPECT_EQ(start, 45004.0);
  EXPECT_EQ(finish, 45020.0);
}

TEST_F(GetDateRangeTest, UndatedCurrentJournalTakesThePlans) {
  Dated(1, 1000.0, 45000.0, 45010.0);
  // Dates of 0 are no dates, so the plan journal's dates are used instead.
  Dated(1, 2000.0, 0.0, 0.0);  // not solved since the journal was made
  double start = 0, finish = 0;
  Common::GetDateRange(start, finish, true);
  EXPECT_EQ(start, 45000.0);
  EXPECT_EQ(finish, 45010.0);
}

// A date of 0 is no date in either journal: an end without a date is a day from the other end,
// and a project without any is charted on the day from its current journal's date, never from 30
// December 1899.
TEST_F(GetDateRangeTest, AnEndWithoutADateTakesTheOtherOrTheJournalsDay) {
  const struct {
    const char* name;
    double start, finish;  // of the only task, in the current journal
    double expectedStart, expectedFinish;
  } cases[] = {{"NoDatedTask", 0.0, 0.0, 2000.0, 2001.0}, {"NoStart", 0.0, 45010.5, 45009.5, 45010.5}};
  for (const auto& c : cases) {
    Dated(1, 2000.0, c.start, c.finish);
    for (const bool includePlan : {true, false}) {
      // Preset to -1 so a value the call failed to write shows up as a mismatch.
      double start = -1, finish = -1;
      Common::GetDateRange(start, finish, includePlan);
      EXPECT_EQ(start, c.expectedStart) << c.name << (includePlan ? " with the plan" : "");
      EXPECT_EQ(finish, c.expectedFinish) << c.name << (includePlan ? " with the plan" : "");
      EXPECT_EQ(project->CurrentIndex, 1) << c.name;
    }
  }
}

TEST_F(GetDateRangeTest, NoActiveProjectIsAnAssertion) {
  // With no active project, the call fails its assertion once, answered Ignore below.
  Common::SetThisProject(nullptr);
  prompter.Answer(AnswerIgnore);
  double start = 1, finish = 2;
  Common::GetDateRange(start, finish, true);
  // Both arguments keep the values they had before the call.
  EXPECT_EQ(start, 1.0);
  EXPECT_EQ(finish, 2.0);
  ExpectTrapped(QStringLiteral("10000: Assertion failed"));
}

// ---------------------------------------------------------------------------------------------
// FormatTwoDecimals (single-precision numbers)

TEST(FormatTwoDecimals, CutsDownToHundredthsInShortestForm) {
  testsupport::ScriptedPrompter prompter;
  const struct {
    float value;
    const char* text;
  } rows[] = {{1.5f, "1.5"},     {2.0f, "2"},        {0.01f, "0.01"}, {0.0f, "0"},
              {0.019f, "0.01"},  {-0.001f, "-0.01"}, {-2.5f, "-2.5"}, {1234.567f, "1234.56"}};
  // The value is cut down, not rounded, to hundredths, and trailing zeros are dropped. For
  // example, 0.019 gives 0.01, -0.001 gives -0.01 and 1234.567 gives 1234.56.
  for (const auto& row : rows) EXPECT_EQ(Common::FormatTwoDecimals(row.value), Text(row.text)) << row.value;
}

// ---------------------------------------------------------------------------------------------
// FormatUnitFigure (minutes shown in a unit)

TEST(FormatUnitFigure, RoundsToHundredthsHalfAwayFromZero) {
  const struct {
    std::int64_t minutes;
    std::int64_t unit;
    const char* text;
  } rows[] = {{100, 480, "0.21"},  {480, 1440, "0.33"},  {720, 60, "12"},     {90, 60, "1.5"},
              {0, 60, "0"},        {60, 480, "0.13"},    {-60, 480, "-0.13"}, {-1, 43200, "0"},
              {6, 2400, "0"},      {12, 2400, "0.01"},   {std::int64_t{1} << 53, 1, "9007199254740992"}};
  // Traces: 100/480 = 0.2083 gives 0.21. 60/480 = 0.125 gives 0.13, and -0.125 gives -0.13. 6/2400
  // = 0.0025 gives 0, while 12/2400 = 0.005 gives 0.01. -1/43200 shows as "0" without a sign. 2^53
  // minutes in unit 1 is written whole.
  for (const auto& row : rows) {
    EXPECT_EQ(Common::FormatUnitFigure(row.minutes, row.unit), Text(row.text)) << row.minutes << " / " << row.unit;
  }
}

// ---------------------------------------------------------------------------------------------
// FormatCurrency, TextToCurrency, TextToNumber

constexpr std::int64_t kLargestTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallestTicks = std::numeric_limits<std::int64_t>::min();

// One locale's texts for the same amounts.
struct LocaleMoneyRow {
  const char* name;
  const char* locale;
  // Each field holds the text the locale writes for the amount named in its note.
  const char* thousands;          // 1,234.50 and its negative
  const char* negativeThousands;
  const char* zero;               // also -0.0049, under half a cent
  const char* halfCent;           // 0.005, a half cent away from zero
  const char* negativeHalfCent;   // -0.125
  const char* largest;            // the largest and smallest money, 922,337,203,685,477.58 whole cents
  const char* smallest;
};
void PrintTo(const LocaleMoneyRow& row, std::ostream* out) { *out << row.name; }

class MoneyInLocaleTest : public TableTest<LocaleMoneyRow> {};

TEST_P(MoneyInLocaleTest, WritesTheLocalesFormAndReadsItBackToTheCent) {
  const LocaleMoneyRow& row = GetParam();
  // The row's locale applies to the formatting and to the reading.
  LocaleScope locale(row.locale);
  const struct {
    std::int64_t ticks;
    const char* text;
    std::int64_t readBack;  // the amount rounded to the cent
  } amounts[] = {{12345000, row.thousands, 12345000},
                 {-12345000, row.negativeThousands, -12345000},
                 {0, row.zero, 0},
                 {-49, row.zero, 0},
                 {50, row.halfCent, 100},
                 {-1250, row.negativeHalfCent, -1300},
                 {kLargestTicks, row.largest, 9223372036854775800},
                 {kSmallestTicks, row.smallest, -9223372036854775800}};
  for (const auto& amount : amounts) {
    EXPECT_EQ(Common::FormatCurrency(Currency::FromTicks(amount.ticks)), Text(amount.text)) << amount.ticks;
    // The amount shown, as the sheets add it, is the amount the text reads back.
    EXPECT_EQ(Common::ShownCurrency(Currency::FromTicks(amount.ticks)).Ticks(), amount.readBack) << amount.ticks;
    const std::optional<Currency> read = Common::TextToCurrency(Text(amount.text));
    ASSERT_TRUE(read.has_value()) << amount.text;
    EXPECT_EQ(read->Ticks(), amount.readBack) << amount.text;
  }
}

// The table fixes each locale's form for negatives: C writes a minus before the borrowed "$",
// en_US, en_GB and fr_FR use parentheses, and de_DE puts the minus first and the symbol last.
INSTANTIATE_TEST_SUITE_P(
    Locales, MoneyInLocaleTest,
    testing::Values(
        // A locale without a currency symbol: the borrowed "$" goes first.
        LocaleMoneyRow{"C", "C", "$1,234.50", "-$1,234.50", "$0.00", "$0.01", "-$0.13", "$922,337,203,685,477.58",
                       "-$922,337,203,685,477.58"},
        LocaleMoneyRow{"en_US", "en_US", "$1,234.50", "($1,234.50)", "$0.00", "$0.01", "($0.13)",
                       "$922,337,203,685,477.58", "($922,337,203,685,477.58)"},
        LocaleMoneyRow{"en_GB", "en_GB", "£1,234.50", "(£1,234.50)", "£0.00", "£0.01", "(£0.13)",
                       "£922,337,203,685,477.58", "(£922,337,203,685,477.58)"},
        LocaleMoneyRow{"de_DE", "de_DE", "1.234,50\u00a0€", "-1.234,50\u00a0€", "0,00\u00a0€", "0,01\u00a0€",
                       "-0,13\u00a0€", "922.337.203.685.477,58\u00a0€", "-922.337.203.685.477,58\u00a0€"},
        LocaleMoneyRow{"fr_FR", "fr_FR", "1\u202f234,50\u00a0€", "(1\u202f234,50\u00a0€)", "0,00\u00a0€",
                       "0,01\u00a0€", "(0,13\u00a0€)", "922\u202f337\u202f203\u202f685\u202f477,58\u00a0€",
                       "(922\u202f337\u202f203\u202f685\u202f477,58\u00a0€)"}),
    testsupport::CaseName());

// Whatever a locale writes reads back in it to the same cents, in every locale Qt knows: its own
// digits, marks around signs, symbols with dots and a sign after a leading symbol included.
TEST(MoneyInEveryLocale, ReadsBackWhatItWrites) {
  testsupport::ScriptedPrompter prompter;
  const std::int64_t amounts[] = {12345678912345, -12345678912345, -49, kLargestTicks, kSmallestTicks};
  // Every locale Qt has data for, so the checks cover digits, signs and symbols that no other row
  // in this file uses.
  for (const QLocale& each : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    LocaleScope locale(each);
    for (const std::int64_t ticks : amounts) {
      const QString text = Common::FormatCurrency(Currency::FromTicks(ticks));
      // Integer division cuts toward zero, and the remainder then rounds half away from zero. For
      // example, 12345678912345 ticks has remainder 45, giving 123456789123 cents; -49 has
      // remainder -49 and gives 0.
      const std::int64_t cents = ticks / 100 + (ticks % 100 >= 50 ? 1 : ticks % 100 <= -50 ? -1 : 0);
      EXPECT_EQ(Common::TextToCurrency(text), Currency::FromTicks(cents * 100)) << each.name().toStdString() << " " << text.toStdString();
    }
    // The double overload's text must also read back through TextToNumber in each locale.
    EXPECT_EQ(Common::TextToNumber(Common::FormatCurrency(-1234567.89)), -1234567.89) << each.name().toStdString();
  }
}

struct MoneyRow {
  const char* name;
  // The amount written, built from ticks.
  Currency value;
  const char* text;
};
void PrintTo(const MoneyRow& row, std::ostream* out) { *out << row.name; }

class FormatCurrencyTest : public TableTest<MoneyRow> {};

TEST_P(FormatCurrencyTest, SymbolGroupsAndCents) {
  EXPECT_EQ(Common::FormatCurrency(GetParam().value), Text(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatCurrencyTest,
    testing::Values(MoneyRow{"Billions", Currency::FromTicks(12345678901250), "$1,234,567,890.13"},
                    MoneyRow{"UnderHalfACent", Currency::FromTicks(49), "$0.00"},
                    MoneyRow{"CarryIntoANewGroup", Currency::FromTicks(9999950), "$1,000.00"}),
    testsupport::CaseName());

using FormatCurrencyTrapTest = TrappedTest;

TEST_F(FormatCurrencyTrapTest, NumbersAndTexts) {
  // Doubles and texts are written in the same form; a negative amount goes in parentheses.
  EXPECT_EQ(Common::FormatCurrency(1234.5), QStringLiteral("$1,234.50"));
  EXPECT_EQ(Common::FormatCurrency(-1234.5), QStringLiteral("($1,234.50)"));
  EXPECT_EQ(Common::FormatCurrency(0.125), QStringLiteral("$0.13"));
  // A null or empty text is written as zero.
  EXPECT_EQ(Common::FormatCurrency(QString()), QStringLiteral("$0.00"));
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("")), QStringLiteral("$0.00"));
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("1234.5")), QStringLiteral("$1,234.50"));
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("1,234.5")), QStringLiteral("$1,234.50"));
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("-7")), QStringLiteral("($7.00)"));
  // A sign after the symbol reads as negative.
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("$-7")), QStringLiteral("($7.00)"));
  // Read exactly, not through a double: 0.125 and 922,337,203,685,477.58 keep their last digit.
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("0.00005")), QStringLiteral("$0.00"));
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("922,337,203,685,477.58")), QStringLiteral("$922,337,203,685,477.58"));
}

TEST_F(FormatCurrencyTrapTest, TextThatIsNoNumberIsATypeMismatch) {
  // "1e300" is refused as a text, like the others; it never reaches the range check.
  const QStringList texts{QStringLiteral("abc"), QStringLiteral("  "), QStringLiteral("12 dollars"),
                          QStringLiteral("1e300")};
  for (const QString& text : texts) {
    // One Ignore is scripted per text, since each text makes the trap ask once.
    prompter.Answer(AnswerIgnore);
    EXPECT_EQ(Common::FormatCurrency(text), QString()) << text.toStdString();
  }
  // ASSERT first, so the loop below checks a list of the expected length.
  ASSERT_EQ(prompter.Asked().size(), texts.size());
  for (const auto& asked : prompter.Asked()) EXPECT_EQ(asked.text, QStringLiteral("Internal error 13: Type mismatch"));
}

TEST_F(FormatCurrencyTrapTest, NumberBeyondCurrencyIsOverflow) {
  prompter.Answer(AnswerIgnore);
  EXPECT_EQ(Common::FormatCurrency(1e300), QString());
  prompter.Answer(AnswerIgnore);
  // The text reads exactly: .5808 is one tick past the largest amount, ...477.5807, so it
  // overflows instead of rounding back into range.
  EXPECT_EQ(Common::FormatCurrency(QStringLiteral("922,337,203,685,477.5808")), QString());
  ASSERT_EQ(prompter.Asked().size(), 2);
  for (const auto& asked : prompter.Asked()) EXPECT_EQ(asked.text, QStringLiteral("Internal error 6: Overflow"));
}

// What the user types, read (or refused) in the user's locale.
struct NumberTextRow {
  const char* name;
  const char* locale;
  const char* text;
  // An empty optional marks a text that must be refused.
  std::optional<double> number;
};
void PrintTo(const NumberTextRow& row, std::ostream* out) { *out << row.name; }

class TextToNumberTest : public TableTest<NumberTextRow> {};

TEST_P(TextToNumberTest, ReadsTypedNumbersAndMoneyTexts) {
  const NumberTextRow& row = GetParam();
  // The locale governs both readers in this case.
  LocaleScope locale(row.locale);
  EXPECT_EQ(Common::TextToNumber(Text(row.text)), row.number);
  // Money reads the same texts.
  const std::optional<Currency> money = Common::TextToCurrency(Text(row.text));
  // Money must accept and refuse exactly the texts that TextToNumber does.
  EXPECT_EQ(money.has_value(), row.number.has_value());
  if (money && row.number) {
    // Compared in ticks, against the number converted by FromDouble.
    EXPECT_EQ(money->Ticks(), Currency::FromDouble(*row.number).Ticks());
  }
}

// The rows set these rules: at most one sign, before or after the symbol but not on both sides;
// parentheses mean negative and take no sign inside or before them; only the locale's own symbol
// is accepted, once; groups must sit where the locale puts them ("12,50" is refused); and
// exponents, inf and nan are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumberTest,
    testing::Values(
        NumberTextRow{"Whole", "en_US", "15", 15.0}, NumberTextRow{"Decimal", "en_US", "6.66666", 6.66666},
        NumberTextRow{"BlanksAround", "en_US", "  1.5 ", 1.5}, NumberTextRow{"Grouped", "en_US", "1,250", 1250.0},
        NumberTextRow{"Negative", "en_US", "-3", -3.0}, NumberTextRow{"PlusSign", "en_US", "+2", 2.0},
        NumberTextRow{"MoneyFormat", "en_US", "$1,234.50", 1234.5},
        NumberTextRow{"NegativeMoneyFormat", "en_US", "($1,234.50)", -1234.5},
        NumberTextRow{"ParenthesesWithoutSymbol", "en_US", "( 5 )", -5.0},
        NumberTextRow{"SignBeforeSymbol", "en_US", "-$5", -5.0},
        NumberTextRow{"SignAfterSymbol", "en_US", "$-1,234.50", -1234.5},
        NumberTextRow{"SymbolAfter", "en_US", "5 $", 5.0}, NumberTextRow{"BlankAfterSymbol", "en_US", "$ 5", 5.0},
        NumberTextRow{"SymbolAlone", "en_US", "$", std::nullopt},
        NumberTextRow{"Empty", "en_US", "", std::nullopt}, NumberTextRow{"Blanks", "en_US", "   ", std::nullopt},
        NumberTextRow{"Word", "en_US", "double", std::nullopt},
        NumberTextRow{"TrailingWord", "en_US", "12 dollars", std::nullopt},
        NumberTextRow{"TwoSigns", "en_US", "--5", std::nullopt},
        NumberTextRow{"TwoSignsAroundSymbol", "en_US", "-$-5", std::nullopt},
        NumberTextRow{"SignInsideParentheses", "en_US", "($-5)", std::nullopt},
        NumberTextRow{"SignBeforeParentheses", "en_US", "-($5)", std::nullopt},
        NumberTextRow{"OpenParenthesis", "en_US", "($5", std::nullopt},
        NumberTextRow{"TwoSymbols", "en_US", "$5$", std::nullopt},
        NumberTextRow{"SignAfterNumber", "en_US", "5-", std::nullopt},
        NumberTextRow{"GroupInTheWrongPlace", "en_US", "12,50", std::nullopt},
        NumberTextRow{"BlankGroupWhereTheLocaleHasNone", "en_US", "1 250", std::nullopt},
        NumberTextRow{"AnotherCurrency", "en_US", "€5", std::nullopt},
        NumberTextRow{"Exponent", "en_US", "1e5", std::nullopt},
        NumberTextRow{"Infinity", "en_US", "inf", std::nullopt},
        NumberTextRow{"NotANumber", "en_US", "nan", std::nullopt},
        NumberTextRow{"BeyondDouble", "en_US", "1e400", std::nullopt},
        NumberTextRow{"CDecimal", "C", "12.5", 12.5}, NumberTextRow{"CGrouped", "C", "1,250", 1250.0},
        NumberTextRow{"CMoneyFormat", "C", "-$1,234.50", -1234.5},
        NumberTextRow{"CParentheses", "C", "($5)", -5.0},
        NumberTextRow{"CDecimalComma", "C", "12,5", std::nullopt},
        NumberTextRow{"GermanDecimal", "de_DE", "12,5", 12.5}, NumberTextRow{"GermanGrouped", "de_DE", "1.250", 1250.0},
        NumberTextRow{"GermanMoneyFormat", "de_DE", "-1.234,50\u00a0€", -1234.5},
        NumberTextRow{"GermanSymbolWithoutBlank", "de_DE", "1.234,50€", 1234.5},
        NumberTextRow{"GermanSymbolFirst", "de_DE", "€ -5", -5.0},
        NumberTextRow{"GermanPointAsDecimal", "de_DE", "12.5", std::nullopt},
        NumberTextRow{"GermanDollar", "de_DE", "$5", std::nullopt},
        NumberTextRow{"FrenchMoneyFormat", "fr_FR", "(1\u202f234,50\u00a0€)", -1234.5},
        NumberTextRow{"FrenchGroupedByABlank", "fr_FR", "1 234,5", 1234.5},
        NumberTextRow{"FrenchGroupedByANoBreakSpace", "fr_FR", "-1\u00a0234,5 €", -1234.5},
        NumberTextRow{"FrenchTwoSignsInParentheses", "fr_FR", "(-1 234 €)", std::nullopt},
        NumberTextRow{"BritishMoneyFormat", "en_GB", "(£1,234.50)", -1234.5},
        NumberTextRow{"BritishSignAfterSymbol", "en_GB", "£-5", -5.0},
        NumberTextRow{"BritishDollar", "en_GB", "$5", std::nullopt}),
    testsupport::CaseName());

// A number of more digits than a double can hold is no number; money keeps every digit up to its
// range.
TEST(TextToNumber, RefusesDigitsBeyondADouble) {
  // A 1 followed by 400 zeros is past the range of a double.
  EXPECT_EQ(Common::TextToNumber(QStringLiteral("1") + QString(400, QLatin1Char('0'))), std::nullopt);
  // 1e20 is past the largest amount of money, about 9.22e14, although a double holds it.
  EXPECT_EQ(Common::TextToCurrency(QStringLiteral("1") + QString(20, QLatin1Char('0'))), std::nullopt);
  // 0.12345 is 1234.5 ticks and reads as 1234, not 1235.
  EXPECT_EQ(Common::TextToCurrency(QStringLiteral("$0.12345")), Currency::FromTicks(1234));
}

TEST(FormatUnitFigure, UsesTheUsersDecimalSeparatorWithoutGrouping) {
  LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Common::FormatUnitFigure(100, 480), QStringLiteral("0,21"));
  // (123456 * 60 + 30) / 60 = 123456.5, written with a comma and no group separator.
  EXPECT_EQ(Common::FormatUnitFigure(123456 * 60 + 30, 60), QStringLiteral("123456,5"));
}

// ---------------------------------------------------------------------------------------------
// FormatHours, FormatHour, DayName

TEST(FormatHours, OneDecimalOrBlank) {
  testsupport::ScriptedPrompter prompter;
  const struct {
    float hours;
    bool blankZero;
    const char* text;
  } rows[] = {{0, true, ""},        {0, false, "0.0"},     {7.5f, true, "7.5"},       {8, false, "8.0"},
              {0.45f, false, "0.5"}, {0.25f, false, "0.3"}, {9.95f, false, "10.0"},    {1234567, false, "1234567.0"},
              {-7.5f, false, "-7.5"}, {-0.04f, false, "0.0"}, {0.04f, true, "0.0"}};
  // One decimal is always written. -0.04 gives "0.0" without a sign, and blankZero blanks only an
  // exact zero, so 0.04 still gives "0.0".
  for (const auto& row : rows) {
    EXPECT_EQ(Common::FormatHours(row.hours, row.blankZero), Text(row.text)) << row.hours << " " << row.blankZero;
  }
}

TEST(FormatHour, TwelveHourLabels) {
  testsupport::ScriptedPrompter prompter;
  const struct {
    int hour;
    const char* plain;
    const char* padded;
  } rows[] = {{0, "12am", "12am"}, {1, "1am", "01am"},  {7, "7am", "07am"},   {9, "9am", "09am"},
              {10, "10am", "10am"}, {11, "11am", "11am"}, {12, "12pm", "12pm"}, {13, "1pm", "01pm"},
              {21, "9pm", "09pm"},  {22, "10pm", "10pm"}, {23, "11pm", "11pm"}, {24, "12am", "12am"},
              {25, "", "0"},        {-1, "", "0"}};
  // Hours 0 and 24 are both 12am; the padded form adds a leading zero to one-digit hours. An hour
  // outside 0–24 gives empty text, or "0" when padded.
  for (const auto& row : rows) {
    EXPECT_EQ(Common::FormatHour(row.hour, false), Text(row.plain)) << row.hour;
    EXPECT_EQ(Common::FormatHour(row.hour, true), Text(row.padded)) << row.hour;
  }
}

using DayNameTest = TrappedTest;

TEST_F(DayNameTest, NamesEveryDayKind) {
  const char* names[] = {"Holiday",  "Sunday", "Monday",   "Tuesday", "Wednesday",
                         "Thursday", "Friday", "Saturday", "Shutdown"};
  // Kind 0 is a holiday, 1 to 7 run from Sunday to Saturday, and 8 is a shutdown.
  for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(Common::DayName(kind), Text(names[kind])) << kind;
}

TEST_F(DayNameTest, OtherKindIsAnAssertionAndGivesEmptyText) {
  // Each kind just outside 0–8 fails the assertion once; one Ignore is scripted per call.
  for (const int kind : {-1, 9}) {
    prompter.Answer(AnswerIgnore);
    EXPECT_EQ(Common::DayName(kind), QString()) << kind;
  }
  ASSERT_EQ(prompter.Asked().size(), 2);
  for (const auto& asked : prompter.Asked()) {
    EXPECT_EQ(asked.title, QStringLiteral("Internal Error"));
    EXPECT_EQ(asked.text, QStringLiteral("Internal error 10000: Assertion failed"));
  }
}

// ---------------------------------------------------------------------------------------------
// AddMinutes

struct MinutesRow {
  const char* name;
  QDateTime from;
  std::int32_t minutes;
  QDateTime to;
};
void PrintTo(const MinutesRow& row, std::ostream* out) { *out << row.name; }

// UTC, so no time-zone shift enters the conversion to and from OLE dates.
QDateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

class AddMinutesTest : public TableTest<MinutesRow> {};

TEST_P(AddMinutesTest, MovesByWholeMinutes) {
  const MinutesRow& row = GetParam();
  // The start is converted to an OLE date, moved, and converted back, so the comparison also
  // checks the conversions.
  EXPECT_EQ(praxel::FromOleDate(Common::AddMinutes(praxel::ToOleDate(row.from), row.minutes)), row.to);
}

// Seconds are rounded to the minute even when nothing is added (40 seconds rounds up). Dates
// before day zero follow the OLE rule: the day count is negative but the time of day still counts
// forward, so moving across day zero must handle both signs.
INSTANTIATE_TEST_SUITE_P(
    Dates, AddMinutesTest,
    testing::Values(MinutesRow{"SameDay", At(2024, 3, 14, 10, 0), 90, At(2024, 3, 14, 11, 30)},
                    MinutesRow{"IntoTheNextDay", At(2024, 3, 14, 23, 30), 60, At(2024, 3, 15, 0, 30)},
                    MinutesRow{"TimeRoundedToTheMinute", At(2024, 3, 14, 10, 0, 40), 0, At(2024, 3, 14, 10, 1)},
                    MinutesRow{"BackIntoThePreviousDay", At(2024, 3, 1, 0, 30), -60, At(2024, 2, 29, 23, 30)},
                    MinutesRow{"BackSeveralDays", At(2024, 3, 14, 10, 0), -3 * 1440 - 15, At(2024, 3, 11, 9, 45)},
                    MinutesRow{"BeforeDayZero", At(1899, 12, 29, 6, 0), 60, At(1899, 12, 29, 7, 0)},
                    MinutesRow{"BackBeforeDayZero", At(1899, 12, 30, 0, 30), -60, At(1899, 12, 29, 23, 30)},
                    MinutesRow{"ForwardOverDayZero", At(1899, 12, 29, 23, 30), 60, At(1899, 12, 30, 0, 30)},
                    MinutesRow{"FarBeforeDayZero", At(1850, 6, 1, 12, 0), 14 * 1440 + 30, At(1850, 6, 15, 12, 30)}),
    testsupport::CaseName());

using AddMinutesTrapTest = TrappedTest;

TEST_F(AddMinutesTrapTest, MinuteCountBeyondALongIsOverflow) {
  prompter.Answer(AnswerIgnore);
  // The returned date is not checked; only the overflow question, answered Ignore, is.
  Common::AddMinutes(praxel::ToOleDate(At(2024, 3, 14, 10, 0)), std::numeric_limits<std::int32_t>::max());
  ExpectTrapped(QStringLiteral("6: Overflow"));
}

}  // namespace
