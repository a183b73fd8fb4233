#include "OleDate.h"
#include "RecordText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cstdint>
#include <optional>

namespace {

// The desktops the values are tried on: a fresh machine's, and two whose decimal separator is the
// comma that also separates a line's values.
const char* const kDesktopLocales[] = {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};

double Day(int year, int month, int day, int minutes = 0) {
  return praxel::ToOleDate(QDate(year, month, day)) + minutes / 1440.0;
}

// Each value as it is written, and read back.
struct NumberCase {
  double value;
  int digits;
  const char* written;
};

const NumberCase kNumbers[] = {
    {0.85, 15, ".85"},          {-0.5, 15, "-.5"},        {1.5, 7, "1.5"},
    {2.5, 15, "2.5"},           {1e20, 15, "1E+20"},      {1.5e-7, 15, "1.5E-07"},
    {0.0, 15, "0"},             {1.0 / 3.0, 15, ".333333333333333"},
    {1234567.25, 15, "1234567.25"}, {0.85f, 7, ".85"},    {-1234.5, 7, "-1234.5"},
};

TEST(RecordText, NumbersAreWrittenWithAPointOnEveryDesktop) {
  for (const char* locale : kDesktopLocales) {
    testsupport::CLibraryLocaleScope desktop(locale);
    for (const NumberCase& c : kNumbers) {
      const RecordText::Ascii text = RecordText::Significant(c.value, c.digits);
      EXPECT_EQ(text.Text(), QLatin1String(c.written)) << locale << " " << c.value;
      EXPECT_EQ(RecordText::Significant(RecordText::ToDouble(text), c.digits).Text(), text.Text()) << locale;  // reads back
    }
    EXPECT_EQ(RecordText::Amount(praxel::Currency::FromDouble(63.375)).Text(), QStringLiteral("63.375")) << locale;
    EXPECT_EQ(RecordText::ToAmount("63.375"), praxel::Currency::FromDouble(63.375)) << locale;
    EXPECT_EQ(RecordText::Date(Day(2026, 3, 2, 13 * 60 + 30)).Text(), QStringLiteral("03/02/2026 01:30pm")) << locale;
    EXPECT_NEAR(RecordText::ToDate("03/02/2026 13:30:30"), Day(2026, 3, 2, 13 * 60 + 30) + 30.0 / 86400, 1e-9) << locale;
    EXPECT_EQ(RecordText::ToSingle("1.5E+2"), 150.0f) << locale;
  }
}

TEST(RecordText, ValuesWrittenAsTheyAreStored) {
  const struct {
    RecordText::Ascii text;
    const char* written;
  } cases[] = {
      {RecordText::Integer(-42), "-42"},
      {RecordText::Integer(std::int64_t{1} << 40), "1099511627776"},
      {RecordText::Amount(praxel::Currency::FromDouble(1234.5)), "1234.5"},
      {RecordText::Amount(praxel::Currency::FromDouble(-0.25)), "-.25"},
      {RecordText::Amount(praxel::Currency::FromDouble(0.0001)), ".0001"},
      {RecordText::Amount(praxel::Currency()), "0"},
      {RecordText::Truth(true), "True"},
      {RecordText::Truth(false), "False"},
      {RecordText::Date(0.0), "12/30/1899 12:00am"},
      {RecordText::Date(Day(100, 1, 1)), "01/01/0100 12:00am"},
      {RecordText::Date(Day(2026, 3, 1, 12 * 60)), "03/01/2026 12:00pm"},
      {RecordText::Date(Day(2026, 3, 1) + (8 * 60 + 59.6) / 1440), "03/01/2026 09:00am"},  // to the nearest minute
      {RecordText::Date(Day(2026, 3, 1) + (23 * 60 + 59.6) / 1440), "03/02/2026 12:00am"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text.Text(), QLatin1String(c.written));
}

// What a reader throws for a text: the field it expected, or nothing when it read the text.
template <class Read>
std::optional<QString> Refusal(Read read, QByteArrayView text) {
  try {
    read(text);
  } catch (const RecordText::Refused& refusal) {
    return refusal.expected;
  }
  return std::nullopt;
}

// The digit table: a number is read exactly as the file writes numbers, or refused by every reader
// of numbers. A digit of another script, a word or a second point after a number is never read as
// the number before it, nor as 0.
TEST(RecordText, ANumberIsReadExactlyOrRefused) {
  const struct {
    const char* text;
    std::optional<double> value;  // none: refused
  } cases[] = {
      {".85", 0.85},
      {"-.5", -0.5},
      {"  -2.5", -2.5},  // a later value keeps its leading blanks
      {"8 ", 8.0},
      {"+3", 3.0},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E+20", 1e20},
      {"1.5E-07", 1.5e-7},
      {"1E-999", 0.0},  // below the least double
      {"", 0.0},
      {"8\u0661", std::nullopt},       // Arabic-Indic one after an 8
      {"\u0668", std::nullopt},        // Arabic-Indic eight
      {"\u06F8", std::nullopt},        // Extended Arabic-Indic eight
      {"\u096E", std::nullopt},        // Devanagari eight
      {"\uFF18", std::nullopt},        // fullwidth eight
      {"8\u00B2", std::nullopt},       // superscript two
      {"\u2078", std::nullopt},        // superscript eight
      {"1\u0665.5", std::nullopt},     // Arabic-Indic five among ASCII digits
      {"1E\u0662", std::nullopt},      // in the exponent
      {"8\u00A0", std::nullopt},       // a no-break space after it
      {"12abc", std::nullopt},
      {"8h", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1 2", std::nullopt},
      {"7e", std::nullopt},
      {"1e+", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"--1", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"\t8", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QByteArrayView text(c.text);
    if (c.value) {
      EXPECT_EQ(RecordText::ToDouble(text), *c.value);
      continue;
    }
    EXPECT_EQ(Refusal(RecordText::ToDouble, text), QStringLiteral("a number within the range of the file"));
    EXPECT_EQ(Refusal(RecordText::ToSingle, text), QStringLiteral("a number from -3.402823E+38 to 3.402823E+38"));
    EXPECT_EQ(Refusal(RecordText::ToLong, text), QStringLiteral("a whole number from -2147483648 to 2147483647"));
    EXPECT_EQ(Refusal(RecordText::ToPercent, text), QStringLiteral("a whole number from 0 to 100"));
    EXPECT_EQ(Refusal(RecordText::ToAmount, text), QStringLiteral("an amount from -922337203685477 to 922337203685477"));
    EXPECT_EQ(Refusal(RecordText::ToTruth, text), QStringLiteral("True or False"));
  }
  // A date's fields are digits 0 to 9 too.
  for (const char* date : {"03/0\u0662/2026 12:00am", "\u0660\u0663/02/2026", "03/02/2026 \u0660\u0668:00am",
                           "03/02/\uFF12\uFF10\uFF12\uFF16"}) {
    EXPECT_TRUE(Refusal(RecordText::ToDate, QByteArrayView(date))) << date;
  }
}

TEST(RecordText, ValuesAFieldCannotHoldAreRefused) {
  const auto refused = [](auto read, const char* text) { return Refusal(read, QByteArrayView(text)).value_or(QString()); };
  EXPECT_EQ(refused(RecordText::ToLong, "2147483648"), QStringLiteral("a whole number from -2147483648 to 2147483647"));
  EXPECT_EQ(refused(RecordText::ToPercent, "101"), QStringLiteral("a whole number from 0 to 100"));
  EXPECT_EQ(refused(RecordText::ToSingle, "1e39"), QStringLiteral("a number from -3.402823E+38 to 3.402823E+38"));
  EXPECT_EQ(refused(RecordText::ToDouble, "1e999"), QStringLiteral("a number within the range of the file"));
  EXPECT_EQ(refused(RecordText::ToAmount, "1e15"), QStringLiteral("an amount from -922337203685477 to 922337203685477"));
  EXPECT_EQ(refused(RecordText::ToTruth, "maybe"), QStringLiteral("True or False"));
  EXPECT_EQ(refused(RecordText::ToTruth, ""), QStringLiteral("True or False"));
  for (const char* date : {"02/30/2026", "13/01/2026", "01/01/0099", "12/31/99999", "01/01/2026 13:00pm"}) {
    EXPECT_EQ(refused(RecordText::ToDate, date), QStringLiteral("a date from 01/01/0100 12:00am to 12/31/9999 11:59pm"))
        << date;
  }
  EXPECT_EQ(RecordText::ToLong("2.5"), 2);  // to even
  EXPECT_EQ(RecordText::ToLong("3.5"), 4);
  EXPECT_TRUE(RecordText::ToTruth(" TRUE "));
  EXPECT_TRUE(RecordText::ToTruth("-1"));
  EXPECT_FALSE(RecordText::ToTruth("0"));
}

}  // namespace
