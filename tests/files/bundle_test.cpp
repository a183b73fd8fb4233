/*
 * Tests that project files read through Bundle and saved again come back byte for byte, in text
 * (.pxa) and packed (.pxb) form, and that damaged, cut-short, nameless, duplicate or unknown
 * records are reported through the prompter instead of being loaded. Each BundleTest frees every
 * loaded project and template before and after, so the lists Common holds start empty, and the
 * answers a test expects to be asked for are queued on a ScriptedPrompter beforehand. The pxtool
 * tests run the program as a separate process and check its exit codes (0 done, 1 a solve stopped,
 * 2 a file missing or unreadable, 64 a wrong call) and that each error is a single line.
 */
#include "Bundle.h"
#include "Common.h"
#include "Guard.h"
#include "Pool.h"
#include "PxtoolRun.h"
#include "ScriptedPrompter.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Yfile.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The reference file: its bytes are the expected result of every resave, so any change to what the
// writer puts out shows up as a mismatch against it.
const QString kRoundTrip = QStringLiteral(PRAXEL_TEST_DATA "/roundtrip.pxa");

class BundleTest : public testing::Test {
 protected:
  void SetUp() override {
    // Clears the data folder first, so the files and folders one test leaves behind there cannot
    // change the next test's saves.
    testsupport::ClearProgramDataFolder();
    Common::FreeAllMemory();
  }
  void TearDown() override {
    Common::FreeAllMemory();
    // Puts the solve mode back to idle, so a test that leaves a solve running does not carry that
    // mode into the next test.
    Solve::SetSolveMode(Solve::ModeIdle);
    // Every queued answer must have been used: a test that expected a box that never came fails
    // here.
    EXPECT_TRUE(prompter.AllAnswered());
  }
  // Loads a file and makes its first template and project the active ones.
  void Load(const QString& path) {
    // OpenBundle reports the first template and project it read through this struct; ASSERT_TRUE
    // inside this void helper returns only from Load, not from the calling test.
    Bundle::FirstRecords first;
    ASSERT_TRUE(Bundle::OpenBundle(path, &first));
    Common::SetThisTemplate(first.templ);
    Common::SetThisProject(first.project);
  }
  QByteArray Resaved(const QString& name) {
    // The extension of name picks the format: the same loaded data saved as empty.pxb and
    // empty.pxa gives different bytes below.
    EXPECT_TRUE(Bundle::SaveAll(testsupport::DataFolderPath(name)));
    return testsupport::ReadFileBytes(testsupport::DataFolderPath(name));
  }

  testsupport::ScriptedPrompter prompter;
};

TEST_F(BundleTest, AFileReadAndSavedAgainIsByteForByteTheSame) {
  // Reading and resaving must reproduce the file exactly, field order and line endings included.
  Load(kRoundTrip);
  EXPECT_EQ(Resaved(QStringLiteral("again.pxa")), testsupport::ReadFileBytes(kRoundTrip));

  // The forward link: the Bridge task's dependency names a task of Approach, read later.
  const Ytask* ramp = Common::Projects().Find(QStringLiteral("Approach"))->TaskList.Find(QStringLiteral("3"));
  ASSERT_NE(ramp, nullptr);
  EXPECT_EQ(ramp->Description, QStringLiteral("Ramp"));

  // Packed and back.
  Resaved(QStringLiteral("packed.pxb"));
  // Everything is freed before the packed file is read, so the second text save can come only from
  // what the .pxb held.
  Common::FreeAllMemory();
  Load(testsupport::DataFolderPath(QStringLiteral("packed.pxb")));
  EXPECT_EQ(Resaved(QStringLiteral("unpacked.pxa")), testsupport::ReadFileBytes(kRoundTrip));
}

TEST_F(BundleTest, TheActiveTemplateAndProjectComeFirst) {
  Common::FindOrCreateTemplate(QStringLiteral("T1"));
  Ytemplate* t2 = Common::FindOrCreateTemplate(QStringLiteral("T2"));
  Common::FindOrCreateProject(QStringLiteral("P1"));
  Yproject* p2 = Common::FindOrCreateProject(QStringLiteral("P2"));
  // The active template and project are made the second ones created, so the save order below can
  // be told apart from creation order.
  Common::SetThisTemplate(t2);
  Common::SetThisProject(p2);
  const QString text = QString::fromLatin1(Resaved(QStringLiteral("order.pxa")));
  QStringList names;
  // Records are split on CRLF; only the indented name fields are kept, and section takes the text
  // after the first comma.
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    if (line.startsWith(QStringLiteral("  TemplateName,")) || line.startsWith(QStringLiteral("  ProjectName,"))) {
      names.append(line.section(QLatin1Char(','), 1));
    }
  }
  // The active template and project are written first, each before the others of its kind.
  EXPECT_EQ(names, (QStringList{"T2", "T1", "P2", "P1"}));
}

TEST_F(BundleTest, NothingLoadedGivesAnEmptyFile) {
  // With nothing loaded the packed form still writes four bytes, while the text form writes none.
  EXPECT_EQ(Resaved(QStringLiteral("empty.pxb")), QByteArray("\xFF\xFF\x00\x00", 4));
  EXPECT_EQ(Resaved(QStringLiteral("empty.pxa")), QByteArray());
}

// Dirty flags are cleared only once the file is safely in place.
TEST_F(BundleTest, AFailedSaveKeepsTheDirtyFlagsAndTheOldFile) {
  Yproject* project = Common::FindOrCreateProject(QStringLiteral("P"));
  project->SetDirty(true);
  // A folder at the target path makes opening it for writing fail, giving a save that fails at the
  // file itself.
  ASSERT_TRUE(QDir().mkpath(testsupport::DataFolderPath(QStringLiteral("taken.pxa"))));  // a folder stands where the file would go
  // Queued for the "File Open Error" box the failed save shows.
  prompter.Answer(praxel::AnswerOk);
  EXPECT_FALSE(Bundle::SaveAll(testsupport::DataFolderPath(QStringLiteral("taken.pxa"))));
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("File Open Error"));
  // The project keeps its dirty flag, so nothing unsaved is marked as saved.
  EXPECT_TRUE(project->Dirty());

  EXPECT_TRUE(Bundle::SaveAll(testsupport::DataFolderPath(QStringLiteral("good.pxa"))));
  // A save that succeeds clears the flag the failed one kept.
  EXPECT_FALSE(project->Dirty());
}

TEST_F(BundleTest, ADamagedBundleIsReportedNotLoaded) {
  Load(kRoundTrip);
  Resaved(QStringLiteral("damaged.pxb"));
  QByteArray bytes = testsupport::ReadFileBytes(testsupport::DataFolderPath(QStringLiteral("damaged.pxb")));
  // Flips one bit of the middle byte, damaging the packed data without changing its length.
  bytes[bytes.size() / 2] = static_cast<char>(bytes.at(bytes.size() / 2) ^ 0x20);
  {
    QFile file(testsupport::DataFolderPath(QStringLiteral("damaged.pxb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  Common::FreeAllMemory();
  // Answering Abort to the error box makes OpenBundle throw CallChain, which the next line
  // expects.
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(Bundle::OpenBundle(testsupport::DataFolderPath(QStringLiteral("damaged.pxb"))), ErrTrap::CallChain);
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("Internal error 10000: The file \"") +
                                             testsupport::DataFolderPath(QStringLiteral("damaged.pxb")) +
                                             QStringLiteral("\" is damaged and cannot be read."));
  // Nothing from the damaged file stays loaded.
  EXPECT_EQ(Common::Projects().Count(), 0);
}

// The box that tells a damaged file waits for the user with the file's lock let go: a save of a
// good text over it, by another user, goes on meanwhile.
TEST_F(BundleTest, TheDamagedFilesBoxHoldsNoLockOnIt) {
  // Answers Abort, having looked whether a save could take the file now.
  class LockLookingPrompter final : public praxel::Prompter {
   public:
    // Installs itself as the prompter for its own lifetime and removes itself on destruction, so
    // it answers only within this test.
    explicit LockLookingPrompter(const QString& path) : path_(path) { praxel::SetPrompter(this); }
    ~LockLookingPrompter() override { praxel::SetPrompter(nullptr); }
    int MsgBox(const QString& text, int, const QString&) override {
      told = text;
      // A second open() gets its own open file description, so flock on it conflicts with any lock
      // OpenBundle still holds on the file, even from the same process.
      const int handle = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
      // free is true only when the exclusive lock is granted at once, that is when no lock is held
      // while the box is up.
      free = handle >= 0 && ::flock(handle, LOCK_EX | LOCK_NB) == 0;
      if (handle >= 0) ::close(handle);
      return praxel::AnswerAbort;
    }
    // Any input box takes its default text, so only MsgBox affects the outcome.
    QString InputBox(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
    QString told;
    bool free = false;

   private:
    QString path_;
  };

  Load(kRoundTrip);
  Resaved(QStringLiteral("damaged.pxb"));
  const QString damaged = testsupport::DataFolderPath(QStringLiteral("damaged.pxb"));
  // Keeping only the first 300 bytes cuts the packed file short, another way to damage it.
  testsupport::WriteFileBytes(damaged, testsupport::ReadFileBytes(damaged).left(300));
  Common::FreeAllMemory();
  LockLookingPrompter looking(damaged);
  EXPECT_THROW(Bundle::OpenBundle(damaged), ErrTrap::CallChain);
  EXPECT_TRUE(looking.told.contains(QStringLiteral("is damaged and cannot be read"))) << looking.told.toStdString();
  EXPECT_TRUE(looking.free);
}

// A big file lets its reader's caller keep the window painted as it goes.
TEST_F(BundleTest, ReadingABigFileCallsBackAsItGoes) {
  Yproject* project = Common::FindOrCreateProject(QStringLiteral("Big"));
  project->AddJournal(46000.0);
  // Two hundred tasks make the file long enough to need more than one progress call.
  for (int id = 1; id <= 200; ++id) project->FindOrCreateTask(id)->Description = QStringLiteral("Task");
  const QString path = testsupport::DataFolderPath(QStringLiteral("big.pxa"));
  ASSERT_TRUE(Bundle::SaveAll(path));
  Common::FreeAllMemory();
  int calls = 0;
  // The third argument is the progress callback; the count of its calls is checked against the
  // file size below.
  ASSERT_TRUE(Bundle::OpenBundle(path, nullptr, [&] { ++calls; }));
  const QByteArray bytes = testsupport::ReadFileBytes(path);
  // Ceiling division: one call per started piece of kBytesPerProgress bytes, so with pieces of 4
  // bytes a 10-byte file gives (10 + 3) / 4 = 3.
  const qint64 pieces = (bytes.size() + Yfile::kBytesPerProgress - 1) / Yfile::kBytesPerProgress;
  // On top of the byte pieces comes one call per full kLinesPerProgress lines, counted by CRLF
  // line ends.
  EXPECT_EQ(calls, pieces + bytes.count("\r\n") / Yfile::kLinesPerProgress);
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Big"))->TaskList.Count(), 200);
}

TEST_F(BundleTest, AnUnknownRecordIsNamed) {
  QFile file(testsupport::DataFolderPath(QStringLiteral("odd.pxa")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A record kind the reader does not know, on the file's first line.
  file.write("CALENDAR\r\n");
  file.close();
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(Bundle::OpenBundle(testsupport::DataFolderPath(QStringLiteral("odd.pxa"))), ErrTrap::CallChain);
  EXPECT_TRUE(prompter.Asked().at(0).text.endsWith(
      QStringLiteral(", line 1: read \"CALENDAR\" when expecting \"PROJECT\" or \"TEMPLATE\"")));
}

// A project or template is found by its name; a record without one is reported, not followed
// into an object that does not exist.
TEST_F(BundleTest, ARecordWithoutANameIsReported) {
  const std::pair<QByteArray, QString> records[] = {
      {"PROJECT\r\n  ProjectName,\"\"\r\n  Description,x\r\n", QStringLiteral("\"ProjectName\" cannot be empty.")},
      {"TEMPLATE\r\n  TemplateName,\"\"\r\n  Description,x\r\n", QStringLiteral("\"TemplateName\" cannot be empty.")},
  };
  for (const auto& [bytes, detail] : records) {
    const QString path = testsupport::DataFolderPath(QStringLiteral("nameless.pxa"));
    testsupport::WriteFileBytes(path, bytes);
    prompter.Answer(praxel::AnswerAbort);
    EXPECT_THROW(Bundle::OpenBundle(path), ErrTrap::CallChain);
    ASSERT_FALSE(prompter.Asked().isEmpty());
    EXPECT_EQ(prompter.Asked().last().text,
              QStringLiteral("Internal error 10000: Error reading file ") + path + QStringLiteral(", line 2: ") + detail);
    // A rejected record leaves neither a project nor a template loaded.
    EXPECT_EQ(Common::Projects().Count(), 0);
    EXPECT_EQ(Common::Templates().Count(), 0);
  }
}

// Within one file every project and template has one record: a second one is reported with both
// lines, not merged over the first. Opening another file into what is loaded still merges.
TEST_F(BundleTest, AProjectOrTemplateTwiceInOneFileIsReportedWithBothLines) {
  const QByteArray project = "PROJECT\r\n  ProjectName,Main\r\n  Description,x\r\n  ViewPassword,\"\"\r\n"
                             "  ModifyPassword,\"\"\r\n  PlanIndex,0\r\n  CurrentIndex,0\r\n  NumJournals,1\r\n"
                             "  JournalDates,03/02/2026 12:00am\r\n  Priority,1\r\n  SolveRules,0\r\n"
                             "  Parent,\"\"\r\n  Manager,\"\"\r\n";
  const QByteArray templ = "TEMPLATE\r\n  TemplateName,Staff\r\n  Description,x\r\n  ViewPassword,\"\"\r\n"
                           "  ModifyPassword,\"\"\r\n  CurrentIndex,0\r\n  NumJournals,1\r\n"
                           "  JournalDates,03/02/2026 12:00am\r\n";
  const std::pair<QByteArray, QString> files[] = {
      {project + project, QStringLiteral("line 15: Project \"Main\" is in the file twice, at line 2 and at line 15.")},
      {templ + templ, QStringLiteral("line 10: Template \"Staff\" is in the file twice, at line 2 and at line 10.")},
      {templ + QByteArray(templ).replace("Staff", "STAFF"),
       QStringLiteral("line 10: Template \"STAFF\" is in the file twice, at line 2 and at line 10.")},
  };
  for (const auto& [bytes, detail] : files) {
    SCOPED_TRACE(detail.toStdString());
    const QString path = testsupport::DataFolderPath(QStringLiteral("twice.pxa"));
    testsupport::WriteFileBytes(path, bytes);
    prompter.Answer(praxel::AnswerAbort);
    EXPECT_THROW(Bundle::OpenBundle(path), ErrTrap::CallChain);
    ASSERT_FALSE(prompter.Asked().isEmpty());
    EXPECT_EQ(prompter.Asked().last().text, QStringLiteral("Internal error 10000: Error reading file ") + path +
                                                QStringLiteral(", ") + detail);
    // Each file is read into an empty model.
    Common::FreeAllMemory();
  }

}

// Combining: a template read again takes the record's fields, and so does a project that links
// named before its own record came; a project loaded from its record is refused by name, so that
// its tasks never get their dependencies and assignments twice.
TEST_F(BundleTest, CombiningFillsPlaceholdersButRefusesAProjectLoadedAlready) {
  Load(kRoundTrip);
  const QString placeholderPath = testsupport::DataFolderPath(QStringLiteral("placeholder.pxa"));
  QByteArray text = testsupport::ReadFileBytes(kRoundTrip);
  const qsizetype project = text.indexOf("PROJECT\r\n");
  ASSERT_GT(project, 0);
  // Everything before the first PROJECT record: the templates alone, with no project.
  testsupport::WriteFileBytes(placeholderPath, text.left(project));  // the templates alone
  // Templates already loaded are read again without refusal.
  ASSERT_TRUE(Bundle::OpenBundle(placeholderPath));

  Yproject* loaded = Common::Projects().First();
  const qsizetype links = loaded->TaskList.First()->DependencyList.Count();
  // Unsaved changes of a template that the file holds too.
  Ytemplate* edited = Common::Templates().First();
  edited->Description = QStringLiteral("Edited, not saved");
  edited->SetDirty(true);
  prompter.Answer(praxel::AnswerOk);
  // The full file holds a project that is loaded already, so it is refused as a whole and
  // OpenBundle returns false after one box.
  EXPECT_FALSE(Bundle::OpenBundle(kRoundTrip));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Project Loaded Already"));
  EXPECT_EQ(prompter.Asked().last().text,
            QStringLiteral("The file %1 holds the project \"%2\", which is loaded already. Nothing was read from it.\n\n"
                           "Delete the project first, or open the file with nothing loaded.")
                .arg(kRoundTrip, loaded->ProjectName()));
  // Nothing was read: the task's dependency count and the unsaved template edit are as before.
  EXPECT_EQ(loaded->TaskList.First()->DependencyList.Count(), links);
  EXPECT_EQ(edited->Description, QStringLiteral("Edited, not saved"));
  EXPECT_TRUE(edited->Dirty());
  // A combine that reads the template into the edited one leaves it to be saved.
  ASSERT_TRUE(Bundle::OpenBundle(placeholderPath));
  // Reading the template's fields from the file over the edited one keeps its dirty flag, so the
  // result is still marked to be saved.
  EXPECT_TRUE(edited->Dirty());

  Common::FreeAllMemory();
  // Creates the project and task as a link would name them, before their record is read, to show
  // that such a placeholder is filled in, not refused.
  Common::FindOrCreateProject(QStringLiteral("Approach"))->FindOrCreateTask(3);  // named by a link
  ASSERT_TRUE(Bundle::OpenBundle(kRoundTrip));
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Approach"))->TaskList.Find(QStringLiteral("3"))->Description,
            QStringLiteral("Ramp"));
}

TEST(Bundle, RecoverPathKeepsTheFolder) {
  // The folder part keeps its trailing slash; a bare file name gives an empty string.
  EXPECT_EQ(Bundle::RecoverPath(QStringLiteral("/home/ann/plans/bridge.pxb")), QStringLiteral("/home/ann/plans/"));
  EXPECT_EQ(Bundle::RecoverPath(QStringLiteral("/bridge.pxb")), QStringLiteral("/"));
  EXPECT_EQ(Bundle::RecoverPath(QStringLiteral("bridge.pxb")), QString());
}

// The headless companion resaves the file unchanged, and says why it cannot read a bad one.
TEST(Pxtool, ResaveRoundTripsAndReportsUnreadableFiles) {
  const QString out = testsupport::DataFolderPath(QStringLiteral("pxtool.pxb"));
  const QString back = testsupport::DataFolderPath(QStringLiteral("pxtool.pxa"));
  // QProcess::execute waits for the program and returns its exit code; the file goes to packed
  // form and back to text.
  EXPECT_EQ(QProcess::execute(QStringLiteral(PRAXEL_PXTOOL), {QStringLiteral("resave"), kRoundTrip, out}), 0);
  EXPECT_EQ(QProcess::execute(QStringLiteral(PRAXEL_PXTOOL), {QStringLiteral("resave"), out, back}), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(back), testsupport::ReadFileBytes(kRoundTrip));

  QProcess missing;
  missing.start(QStringLiteral(PRAXEL_PXTOOL), {QStringLiteral("resave"), testsupport::DataFolderPath(QStringLiteral("none.pxa")), back});
  // Waits at most kProgramPatienceMilliseconds, so a program that hangs fails the test rather than
  // stalling it.
  ASSERT_TRUE(missing.waitForFinished(testsupport::kProgramPatienceMilliseconds));
  EXPECT_EQ(missing.exitCode(), 2);
  const QString error = QString::fromLocal8Bit(missing.readAllStandardError());
  EXPECT_TRUE(error.startsWith(QStringLiteral("pxtool: Attempting the read from the file "))) << error.toStdString();
  // The whole error is a single line.
  EXPECT_EQ(error.count(QLatin1Char('\n')), 1);
}

}  // namespace

namespace {

TEST(Pxtool, SolvePrintsTheMessageAndTheSchedule) {
  const ToolRun solved = RunPxtool({QStringLiteral("solve"), QStringLiteral(PRAXEL_EXAMPLES "/plant.pxa")});
  EXPECT_EQ(solved.exitCode, 0) << solved.err.toStdString();
  const QStringList lines = solved.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.first(), QStringLiteral("Solve complete"));
  // After the message line each schedule line has seven tab-separated fields.
  EXPECT_EQ(lines.at(1).split(QLatin1Char('\t')).size(), 7);

  // A task with effort and nobody to do it stops the solve.
  const QString unstaffed = testsupport::DataFolderPath(QStringLiteral("unstaffed.pxa"));
  // A project with one task carrying effort and no resources assigned to it.
  testsupport::WriteFileBytes(unstaffed,
                              "PROJECT\r\n  ProjectName,P\r\n  Description,\"\"\r\n  ViewPassword,\"\"\r\n"
                              "  ModifyPassword,\"\"\r\n  PlanIndex,0\r\n  CurrentIndex,0\r\n  NumJournals,1\r\n"
                              "  JournalDates,03/02/2026 12:00am\r\n  Priority,1\r\n  SolveRules,0\r\n  Parent,\"\"\r\n"
                              "  Manager,\"\"\r\nTASK\r\n  TaskID,1\r\n  Subproject,\"\"\r\n  Description,Dig\r\n"
                              "  Include,True\r\n  EffortUnits,-60\r\n  Optimistic,0\r\n  MostLikely,480\r\n"
                              "  Pessimistic,0\r\n  Efficiency,.85\r\n  MaterialCost,0\r\n  LaborCost,0\r\n"
                              "  EarlyStart,12/30/1899 12:00am\r\n  EarlyFinish,12/30/1899 12:00am\r\n"
                              "  LateStart,12/30/1899 12:00am\r\n  LateFinish,12/30/1899 12:00am\r\nDEPENDENCY\r\n"
                              "  Include,True\r\n  DepDate,03/02/2026 12:00am\r\n  TaskRequired,\"\"\r\n"
                              "  FromPercent,100\r\n  ToPercent,0\r\n  Offset,0\r\n");
  const ToolRun failed = RunPxtool({QStringLiteral("solve"), unstaffed});
  EXPECT_EQ(failed.exitCode, 1) << failed.out.toStdString() << failed.err.toStdString();
  // The solve stops with exit code 1 and the reason as the first output line.
  EXPECT_TRUE(failed.out.startsWith(QStringLiteral("Effort without resources\n"))) << failed.out.toStdString();

  const ToolRun missing = RunPxtool({QStringLiteral("solve"), testsupport::DataFolderPath(QStringLiteral("none.pxa"))});
  EXPECT_EQ(missing.exitCode, 2);
}

// The output's kind comes from its extension: one the program cannot write is a wrong call, told
// before anything is read or written.
TEST(Pxtool, ResaveRefusesAnOutputOfUnknownKind) {
  const QString out = testsupport::DataFolderPath(QStringLiteral("out.txt"));
  // Removed first, so the existence check at the end shows the call wrote nothing.
  QFile::remove(out);
  const ToolRun run = RunPxtool({QStringLiteral("resave"), kRoundTrip, out});
  // An output extension not among .pxa, .pxb and .xml is a wrong call, code 64, rather than a read
  // or write failure.
  EXPECT_EQ(run.exitCode, 64);
  EXPECT_TRUE(run.err.startsWith(QStringLiteral("pxtool: the kind of %1 is not known: a project file is saved as .pxa, .pxb or .xml\n").arg(out)))
      << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QStringLiteral("Internal error"))) << run.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out));
}

// A damaged file is the file's fault, not the program's: every command that reads one names the
// file, the line and what was wrong, without calling it an internal error.
TEST(Pxtool, ADamagedFileIsNamedWithItsLineNotAsAnInternalError) {
  QByteArray bytes = testsupport::ReadFileBytes(QStringLiteral(PRAXEL_EXAMPLES "/sample.pxa"));
  QList<QByteArray> lines = bytes.split('\n');
  ASSERT_GT(lines.size(), 90);
  lines[89] = "Garbage,x\r";
  const QString damaged = testsupport::DataFolderPath(QStringLiteral("damaged.pxa"));
  testsupport::WriteFileBytes(damaged, lines.join('\n'));
  const QString expected = QStringLiteral("pxtool: %1, line 90: read \"Garbage\" when expecting ").arg(damaged);
  for (const QStringList& command : {QStringList{QStringLiteral("solve"), damaged},
                                     QStringList{QStringLiteral("resave"), damaged, damaged + QStringLiteral(".pxb")},
                                     QStringList{QStringLiteral("crash"), damaged}}) {
    const ToolRun run = RunPxtool(command);
    // The same damage gives the same exit code and message from every command that reads the file.
    EXPECT_EQ(run.exitCode, 2) << command.first().toStdString();
    EXPECT_TRUE(run.err.startsWith(expected)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Internal error"))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
  }

  // A packed file cut short.
  const QString packed = testsupport::DataFolderPath(QStringLiteral("damaged.pxb"));
  // pack writes the sample in packed form, which is then cut to 300 bytes.
  ASSERT_EQ(RunPxtool({QStringLiteral("pack"), QStringLiteral(PRAXEL_EXAMPLES "/sample.pxa"), packed}).exitCode, 0);
  testsupport::WriteFileBytes(packed, testsupport::ReadFileBytes(packed).left(300));
  const ToolRun run = RunPxtool({QStringLiteral("solve"), packed});
  EXPECT_EQ(run.exitCode, 2);
  // For a packed file cut short, pxtool prints the damaged-file message alone, without the
  // "Internal error" prefix the box text carries above.
  EXPECT_EQ(run.err, QStringLiteral("pxtool: The file \"%1\" is damaged and cannot be read.\n").arg(packed));
}

}  // namespace
