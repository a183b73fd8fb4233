/*
 * Tests Yfile, the reader and writer of the program's text files: file kinds taken from the
 * extension, quoting, number and date layouts, token and field reading, per-journal values, text
 * encoding, writes that only take effect on close, and errors when a file cannot be opened. The
 * fixture writes raw bytes into the program data folder, opens a Yfile on them, and frees that
 * Yfile in TearDown. Reading errors go to a ScriptedPrompter, so each test queues its answer
 * before the faulty call. An Abort answer comes back as a thrown ErrTrap::CallChain, while an
 * Ignore answer lets the load go on.
 */
#include "Common.h"
#include "Guard.h"
#include "OleDate.h"
#include "Pool.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "TextEncoding.h"
#include "Yfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>

namespace {

class YfileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Emptying the data folder first keeps files from earlier tests out of the folder listings and
    // out of the read-backs.
    testsupport::ClearProgramDataFolder();
    Common::FreeAllMemory();
  }
  void TearDown() override {
    if (file != nullptr) Common::FreeY(file);
    Common::FreeAllMemory();
    // Every answer queued with prompter.Answer must have been asked for, so a reading error that
    // was expected but never raised fails the test.
    EXPECT_TRUE(prompter.AllAnswered());
  }
  // A file object reading `text` from a plain project file.
  Yfile& Reading(const QByteArray& text, const QString& name = QStringLiteral("in.pxa")) {
    // The bytes are written unchanged, so each test controls the line endings and the encoding
    // exactly.
    testsupport::WriteFileBytes(testsupport::DataFolderPath(name), text);
    file = NewYfile();
    file->SetFileName(testsupport::DataFolderPath(name));
    EXPECT_TRUE(file->OpenRead());
    return *file;
  }
  Yfile& Writing(const QString& name = QStringLiteral("out.pxa")) {
    file = NewYfile();
    file->SetFileName(testsupport::DataFolderPath(name));
    EXPECT_TRUE(file->OpenWrite());
    return *file;
  }
  // CloseFile is what puts the written file in place (the unfinished-write test shows that freeing
  // the object without it keeps the old contents), so the bytes are read only after it.
  QByteArray Close(const QString& name = QStringLiteral("out.pxa")) {
    file->CloseFile();
    return testsupport::ReadFileBytes(testsupport::DataFolderPath(name));
  }

  testsupport::ScriptedPrompter prompter;
  Yfile* file = nullptr;
};

// Matching ignores case ("A.PXA" gives 2). An unknown extension gives 0, and so does a bare "pxa"
// with no dot. Setting a new name on the same object updates FileType each time.
TEST(YfileFormat, KindsComeFromTheExtension) {
  Yfile* file = NewYfile();
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"a.pxb", 1}, {"A.PXA", 2}, {"Praxel.cfg", 3}, {"notes.txt", 0}, {"pxa", 0}};
  for (const auto& c : cases) {
    file->SetFileName(QLatin1String(c.name));
    EXPECT_EQ(file->FileType, c.kind) << c.name;
  }
  Common::FreeY(file);
}

// A value is written bare only when reading it back gives the same text. Empty text, a comma, a
// line break, or a leading or trailing blank forces quotes, as does a leading quote, and quotes
// inside quoted text are doubled. A quote in the middle of a bare value, as in "a\"b", stays bare.
TEST(YfileFormat, QuoteWritesBareOnlyWhatReadsBackAsItIs) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {{"", "\"\""},
               {"Pour the deck", "Pour the deck"},
               {"a\"b", "a\"b"},
               {"\"quoted\"", "\"\"\"quoted\"\"\""},
               {"one, two", "\"one, two\""},
               {"two\r\nlines", "\"two\r\nlines\""},
               {"trailing ", "\"trailing \""},
               {" leading", "\" leading\""}};
  for (const auto& c : cases) EXPECT_EQ(Yfile::Quote(QString::fromLatin1(c.text)), QLatin1String(c.written)) << c.text;
}

// Numbers always use '.', drop the zero before a fraction (.85, -.5), use E+ for large values and
// give at most 15 significant digits (1/3 gives .333333333333333). A float prints its short form
// (.85), not the digits of its double value. Currency drops trailing zeros, and a bool prints
// True.
TEST(YfileFormat, NumbersAreInvariantWithoutALeadingZero) {
  EXPECT_EQ(Yfile::FormatNumber(0.85), QStringLiteral(".85"));
  EXPECT_EQ(Yfile::FormatNumber(-0.5), QStringLiteral("-.5"));
  EXPECT_EQ(Yfile::FormatNumber(1e20), QStringLiteral("1E+20"));
  EXPECT_EQ(Yfile::FormatNumber(0.0), QStringLiteral("0"));
  EXPECT_EQ(Yfile::FormatNumber(1.0 / 3.0), QStringLiteral(".333333333333333"));
  EXPECT_EQ(Yfile::FormatNumber(1.5f), QStringLiteral("1.5"));
  EXPECT_EQ(Yfile::FormatNumber(0.85f), QStringLiteral(".85"));
  EXPECT_EQ(Yfile::FormatNumber(std::int64_t{-42}), QStringLiteral("-42"));
  EXPECT_EQ(Yfile::FormatNumber(praxel::Currency::FromDouble(1234.5)), QStringLiteral("1234.5"));
  EXPECT_EQ(Yfile::FormatNumber(praxel::Currency::FromDouble(-0.25)), QStringLiteral("-.25"));
  EXPECT_EQ(Yfile::FormatNumber(praxel::Currency()), QStringLiteral("0"));
  EXPECT_EQ(Yfile::FormatNumber(true), QStringLiteral("True"));
}

// The layout is MM/DD/YYYY hh:mm with am or pm on a 12-hour clock: midnight is 12:00am and noon
// 12:00pm. Day 0 is 12/30/1899, the start of OLE dates. A fraction of 13.5/24 gives 01:30pm, and
// 8:59.6 rounds to the nearest minute, 09:00am.
TEST(YfileFormat, DatesUseTheFixedLayout) {
  const double day = praxel::ToOleDate(QDate(2026, 3, 1));
  EXPECT_EQ(Yfile::FormatDate(day), QStringLiteral("03/01/2026 12:00am"));
  EXPECT_EQ(Yfile::FormatDate(day + 0.5), QStringLiteral("03/01/2026 12:00pm"));
  EXPECT_EQ(Yfile::FormatDate(day + 13.5 / 24), QStringLiteral("03/01/2026 01:30pm"));
  EXPECT_EQ(Yfile::FormatDate(0.0), QStringLiteral("12/30/1899 12:00am"));
  EXPECT_EQ(Yfile::FormatDate(day + (8 * 60 + 59.6) / 1440), QStringLiteral("03/01/2026 09:00am"));  // nearest minute
}

// ReadToken returns keywords, field names and values in order across lines, and EndOfLine turns
// true after the last token of a line. The indent before a field name is dropped, but blanks
// inside a later value are kept. UnReadLine goes back to the start of the current line, so "Title"
// is read again. Both a quoted "" and the end of the data compare equal to an empty QString.
TEST_F(YfileTest, TokensLinesAndQuotes) {
  Yfile& in = Reading("TASK\r\n  Description,\"say \"\"hi\"\", then go\",x\r\n   Title,  spaced  ,\"\"\r\n");
  EXPECT_EQ(in.ReadToken(), QStringLiteral("TASK"));
  EXPECT_TRUE(in.EndOfLine());
  EXPECT_EQ(in.ReadToken(), QStringLiteral("Description"));
  EXPECT_EQ(in.ReadToken(), QStringLiteral("say \"hi\", then go"));
  EXPECT_FALSE(in.EndOfLine());
  EXPECT_EQ(in.ReadToken(), QStringLiteral("x"));
  EXPECT_EQ(in.ReadToken(), QStringLiteral("Title"));
  EXPECT_EQ(in.ReadToken(), QStringLiteral("  spaced  "));  // leading blanks of a later value stay
  in.UnReadLine();
  EXPECT_EQ(in.ReadToken(), QStringLiteral("Title"));
  in.ReadToken();
  EXPECT_EQ(in.ReadToken(), QString());
  EXPECT_TRUE(in.EndOfLine());
  EXPECT_EQ(in.ReadToken(), QString());  // end of the data
}

TEST_F(YfileTest, AMisorderedFieldNamesWhatWasReadAndWhatWasExpected) {
  Yfile& in = Reading("  Title,Engineer\r\n");
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(in.ExpectToken(QStringLiteral("Department")), ErrTrap::CallChain);
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("Internal error 10000: Error reading file ") + testsupport::DataFolderPath("in.pxa") +
                                             QStringLiteral(", line 1: read \"Title\" when expecting \"Department\""));
}

TEST_F(YfileTest, ACharacterAfterAClosingQuoteIsAReadingErrorNamingTheFieldAndValue) {
  Yfile& in = Reading("  Title,x\r\n  Description,\"a\"b,c\r\n");
  in.ReadToken();
  in.ReadToken();
  in.ReadToken();
  prompter.Answer(praxel::AnswerAbort);
  // The first three reads take "Title", "x" and "Description". The fourth meets "b" right after a
  // closing quote and raises an error for that value, rather than joining or splitting it.
  EXPECT_THROW(in.ReadToken(), ErrTrap::CallChain);
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("Internal error 10000: Error reading file ") +
                                             testsupport::DataFolderPath("in.pxa") +
                                             QStringLiteral(", line 2: the value \"a\"b of \"Description\" has more "
                                                            "after its closing quote."));
}

// A blank line used to end the data silently, dropping every record after it.
TEST_F(YfileTest, ABlankLineBeforeMoreDataIsReported) {
  Yfile& in = Reading("PROJECT\r\n  ProjectName,A\r\n\r\nPROJECT\r\n  ProjectName,B\r\n");
  in.ReadToken();
  in.ReadToken();
  in.ReadToken();
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(in.ReadToken(), ErrTrap::CallChain);
  EXPECT_TRUE(prompter.Asked().at(0).text.endsWith(QStringLiteral(", line 3: the line is empty, but more data follows it.")));

  Yfile& trailing = Reading("PROJECT\r\n\r\n \r\n", QStringLiteral("trailing.pxa"));
  EXPECT_EQ(trailing.ReadToken(), QStringLiteral("PROJECT"));
  // Lines that are empty or hold only blanks, with nothing after them, just end the data, so no
  // answer is queued for this file.
  EXPECT_EQ(trailing.ReadToken(), QString());  // blank lines at the end are just the end
}

// A description with line breaks used to break the file. Each break reads back as it was
// typed: the text boxes give bare line feeds, files from Windows CR LF.
TEST_F(YfileTest, TextsWithLineBreaksRoundTrip) {
  // The cases cover CR LF, bare LF, a bare CR, a break at the very end, and blanks on both sides
  // of a break. Each is written, then read back exactly, with a field after it to show that the
  // quoted value does not take in the next line.
  const QString texts[] = {
      QStringLiteral("First line,\r\n\r\n  \"third\" line "),
      QStringLiteral("typed\nin a text box\n\nhere"),
      QStringLiteral("ends in a break\n"),
      QStringLiteral("mixed\r\nbreaks\nand a\rreturn\r"),
      QStringLiteral("blanks before \r\n  a break  \n"),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    Yfile& out = Writing();
    out.WriteLine(QStringLiteral("TASK"));
    out.WriteField(QStringLiteral("Description"), text);
    out.WriteField(QStringLiteral("TaskID"), 7);
    const QByteArray bytes = Close();
    // The writer is freed before Reading creates a new object for the read.
    Common::FreeY(file);

    Yfile& in = Reading(bytes);
    EXPECT_EQ(in.ReadToken(), QStringLiteral("TASK"));
    QString description;
    in.LoadField(QStringLiteral("Description"), description);
    EXPECT_EQ(description, text);
    int id = 0;
    in.LoadField(QStringLiteral("TaskID"), id);
    EXPECT_EQ(id, 7);
    Common::FreeY(file);
  }
}

TEST_F(YfileTest, PerJournalFieldsWriteOneValueWhenAllAgree) {
  PerJournal<int> same;
  same.SetValues({480, 480, 480});
  PerJournal<double> differ;
  differ.SetValues({0.5, 0.75, 0.75});
  PerJournal<QString> single(QStringLiteral("1"));
  Yfile& out = Writing();
  out.WriteField(QStringLiteral("MostLikely"), same);
  out.WriteField(QStringLiteral("Efficiency"), differ);
  out.WriteField(QStringLiteral("Priority"), single);
  const QByteArray bytes = Close();
  // Three equal journals give one value, and values that differ give one per journal, joined by
  // commas.
  EXPECT_EQ(bytes, QByteArray("  MostLikely,480\r\n  Efficiency,.5,.75,.75\r\n  Priority,1\r\n"));
  Common::FreeY(file);

  Yfile& in = Reading(bytes);
  PerJournal<int> mostLikely;
  PerJournal<double> efficiency;
  in.LoadField(QStringLiteral("MostLikely"), mostLikely, 3);
  in.LoadField(QStringLiteral("Efficiency"), efficiency, 3);
  // Loaded for 3 journals, a single value comes back as one shared value, not an array, while
  // three values come back one per journal.
  EXPECT_FALSE(mostLikely.IsArray());
  EXPECT_EQ(mostLikely.First(), 480);
  EXPECT_EQ(efficiency.Values(), (QList<double>{0.5, 0.75, 0.75}));
}

TEST_F(YfileTest, PerJournalValuesMustMatchTheJournals) {
  Yfile& in = Reading("  MostLikely,1,2\r\n");
  PerJournal<int> field(5);
  prompter.Answer(praxel::AnswerAbort);
  // Two values cannot be matched to 3 journals, so an error is raised and the field keeps its 5,
  // untouched rather than partly filled.
  EXPECT_THROW(in.LoadField(QStringLiteral("MostLikely"), field, 3), ErrTrap::CallChain);
  EXPECT_TRUE(prompter.Asked().at(0).text.endsWith(QStringLiteral(": \"MostLikely\" holds 2 values for 3 journals.")));
  EXPECT_EQ(field.First(), 5);  // unchanged
}

TEST_F(YfileTest, TypedValuesReadBack) {
  Yfile& in = Reading(
      "  A,.85\r\n  B,12\r\n  C,True\r\n  D,0\r\n  E,1234.5678\r\n  F,03/01/2026 01:30pm\r\n  G,\r\n  H,maybe\r\n");
  double a = 0;
  in.LoadField(QStringLiteral("A"), a);
  EXPECT_EQ(a, 0.85);
  int b = 0;
  in.LoadField(QStringLiteral("B"), b);
  EXPECT_EQ(b, 12);
  bool c = false;
  in.LoadField(QStringLiteral("C"), c);
  EXPECT_TRUE(c);
  PerJournal<bool> d(true);
  in.LoadField(QStringLiteral("D"), d, 1);
  EXPECT_FALSE(d.First());
  PerJournal<praxel::Currency> e;
  in.LoadField(QStringLiteral("E"), e, 1);
  // A currency value keeps four decimals as ticks: 1234.5678 gives 12345678.
  EXPECT_EQ(e.First().Ticks(), 12345678);
  PerJournal<double> f;
  in.LoadDateField(QStringLiteral("F"), f, 1);
  EXPECT_DOUBLE_EQ(f.First(), praxel::ToOleDate(QDate(2026, 3, 1)) + 13.5 / 24);
  int g = 9;
  in.LoadField(QStringLiteral("G"), g);
  // An empty value reads as 0 and overwrites the 9 the field held.
  EXPECT_EQ(g, 0);  // an empty value is 0
  bool h = false;
  prompter.Answer(praxel::AnswerIgnore);
  in.LoadField(QStringLiteral("H"), h);
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("Internal error 10000: Error reading file ") +
                                             testsupport::DataFolderPath("in.pxa") +
                                             QStringLiteral(", line 8: \"H\" value \"maybe\" is not True or False."));
}

// The reader takes values in the forms the program writes straight from the bytes; every other
// form it accepts must read as it always has, and a number it cannot read exactly (a letter or a
// digit of another script after it) is refused rather than read as the digits before it or as 0.
TEST_F(YfileTest, ValuesInOtherFormsReadAsBefore) {
  // Accepted date forms are an upper-case PM, seconds, a date with no time (midnight), and a blank
  // in place of a leading zero. A day that does not exist and hours outside 1 to 12 on the 12-hour
  // clock are refused.
  const double march1 = praxel::ToOleDate(QDate(2026, 3, 1));
  const struct {
    const char* value;
    double date;  // -1: refused
  } dates[] = {
      {"03/01/2026 01:30pm", march1 + 13.5 / 24},
      {"03/01/2026 12:00am", march1},
      {"03/01/2026 01:30PM", march1 + 13.5 / 24},
      {"03/01/2026 01:30:30pm", march1 + (13.5 * 3600 + 30) / 86400},
      {"03/01/2026", march1},
      {" 3/01/2026 01:30pm", march1 + 13.5 / 24},
      {"02/30/2026 01:30pm", -1},
      {"03/01/2026 13:30pm", -1},
      {"03/01/2026 00:30am", -1},
  };
  for (const auto& c : dates) {
    SCOPED_TRACE(c.value);
    Yfile& in = Reading(QByteArray("  Start,") + c.value + "\r\n");
    // Starting at -1 marks a refusal, since a refused date leaves the field as it was.
    PerJournal<double> date(-1.0);
    if (c.date < 0) prompter.Answer(praxel::AnswerIgnore);
    in.LoadDateField(QStringLiteral("Start"), date, 1);
    EXPECT_DOUBLE_EQ(date.First(), c.date);
    Common::FreeY(file);
  }
  const struct {
    const char* value;
    std::optional<double> number;  // none: refused, the field keeps what it held
  } numbers[] = {{"-.5", -0.5}, {"1.5E+3", 1500},        {"+7", 7},          {"  -2.5", -2.5}, {"7\xC3\xA9", {}},
                 {"\xD9\xA3", {}}, {"12\xD9\xA3", {}}, {"1e", {}}, {"", 0}};
  // Accepted number forms are a leading sign, an exponent and leading blanks, and an empty value
  // reads as 0. An entry with bytes outside ASCII, alone or after digits, and an exponent with no
  // digits are refused, and the field keeps its 99.
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.value);
    Yfile& in = Reading(QByteArray("  Efficiency,") + c.value + "\r\n");
    double number = 99;
    if (!c.number) prompter.Answer(praxel::AnswerIgnore);
    in.LoadField(QStringLiteral("Efficiency"), number);
    EXPECT_EQ(number, c.number.value_or(99));
    Common::FreeY(file);
  }
  const struct {
    const char* value;
    bool truth;
  } booleans[] = {{"TRUE", true}, {"false", false}, {"  False", false}, {"-1", true}, {"0.0", false}};
  // True and False match in any case and after blanks. A number is true when nonzero (-1) and
  // false when zero (0.0).
  for (const auto& c : booleans) {
    SCOPED_TRACE(c.value);
    Yfile& in = Reading(QByteArray("  Include,") + c.value + "\r\n");
    bool truth = !c.truth;
    in.LoadField(QStringLiteral("Include"), truth);
    EXPECT_EQ(truth, c.truth);
    Common::FreeY(file);
  }
}

TEST_F(YfileTest, FilesFromTheOriginalPlatformAreWindows1252) {
  // "Café – “done”" in Windows-1252.
  Yfile& in = Reading(QByteArray("  Description,Caf\xE9 \x96 \x93" "done\x94\r\n"));
  QString description;
  in.LoadField(QStringLiteral("Description"), description);
  // These bytes are not valid UTF-8, so the description is read as Windows-1252.
  EXPECT_EQ(description, QStringLiteral(u"Café – “done”"));

  EXPECT_EQ(TextEncoding::Encode(QStringLiteral(u"Café – “done”")), QByteArray("Caf\xE9 \x96 \x93" "done\x94"));
  // Text with a character that Windows-1252 cannot hold is encoded as UTF-8 instead.
  EXPECT_EQ(TextEncoding::Encode(QStringLiteral(u"Brücke 橋")), QStringLiteral(u"Brücke 橋").toUtf8());
  EXPECT_EQ(TextEncoding::Decode(QStringLiteral(u"Brücke 橋").toUtf8()), QStringLiteral(u"Brücke 橋"));
  // All 256 byte values must come back unchanged through a Windows-1252 decode and encode, each
  // reported as fitting.
  for (int code = 0; code < 256; ++code) {
    const QByteArray byte(1, static_cast<char>(code));
    bool fits = false;
    EXPECT_EQ(TextEncoding::EncodeWindows1252(TextEncoding::DecodeWindows1252(byte), &fits), byte) << code;
    EXPECT_TRUE(fits);
  }
}

// Whatever is written reads back as it was typed, also a text whose Windows-1252 bytes happen to
// be valid UTF-8 ("Ã©" is C3 A9 there, which UTF-8 reads as "é").
TEST_F(YfileTest, EveryTextReadsBackInTheEncodingItWasWrittenIn) {
  const QString texts[] = {
      QStringLiteral(u"plain"),
      QStringLiteral(u"Café – “done”"),
      QStringLiteral(u"Brücke 橋"),
      QStringLiteral(u"SÃ©bastien"),
      QStringLiteral(u"Â« dit »"),
      QStringLiteral(u"â€™"),
  };
  // The round trip must hold even when the Windows-1252 bytes of a text could also be read as
  // UTF-8.
  for (const QString& text : texts) {
    EXPECT_EQ(TextEncoding::Decode(TextEncoding::Encode(text)), text) << text.toStdString();
    // A file is encoded as a whole, however much plain ASCII comes before such a text.
    Yfile& out = Writing();
    out.WriteLine(QStringLiteral("PROJECT"));
    out.WriteField(QStringLiteral("Description"), text);
    out.WriteField(QStringLiteral("NumJournals"), 1);
    // The written bytes must equal Encode applied to the whole file's text, not to each line on
    // its own.
    EXPECT_EQ(Close(), TextEncoding::Encode(QStringLiteral("PROJECT\r\n  Description,") + text +
                                            QStringLiteral("\r\n  NumJournals,1\r\n")))
        << text.toStdString();
    Common::FreeY(file);
  }
}

// A save that does not finish leaves the old file as it was.
TEST_F(YfileTest, AnUnfinishedWriteLeavesTheOldFile) {
  testsupport::WriteFileBytes(testsupport::DataFolderPath("out.pxa"), "old contents\r\n");
  Yfile& out = Writing();
  out.WriteLine(QStringLiteral("PROJECT"));
  Common::FreeY(file);  // given up before CloseFile
  // Freeing the writer before CloseFile keeps the old bytes, and the folder listing shows no other
  // file left behind.
  EXPECT_EQ(testsupport::ReadFileBytes(testsupport::DataFolderPath("out.pxa")), QByteArray("old contents\r\n"));
  EXPECT_EQ(QDir(testsupport::ProgramDataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("out.pxa")});
}

TEST_F(YfileTest, FilesThatCannotBeOpenedAreReported) {
  file = NewYfile();
  file->SetFileName(testsupport::DataFolderPath("missing.pxa"));
  prompter.Answer(praxel::AnswerOk);
  // A missing project file fails to open and is reported under the title "File Open Error",
  // answered here with Ok.
  EXPECT_FALSE(file->OpenRead());
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("File Open Error"));
  EXPECT_TRUE(prompter.Asked().at(0).text.startsWith(QStringLiteral("Attempting the read from the file ") +
                                                      testsupport::DataFolderPath("missing.pxa") +
                                                      QStringLiteral(" caused the following error: \r\n")));
  file->SetFileName(testsupport::DataFolderPath("missing.cfg"));
  // No answer is queued for this call, so a missing .cfg file fails without asking anything.
  EXPECT_FALSE(file->OpenRead());  // the settings file is missing silently

  ASSERT_TRUE(QDir().mkpath(testsupport::DataFolderPath("folder.pxa")));
  file->SetFileName(testsupport::DataFolderPath("folder.pxa"));
  prompter.Answer(praxel::AnswerOk);
  // Opening a path that is a directory for writing fails and raises a second report, worded for
  // writing.
  EXPECT_FALSE(file->OpenWrite());
  EXPECT_TRUE(prompter.Asked().at(1).text.startsWith(QStringLiteral("Attempting the write to the file ")));
}

}  // namespace
