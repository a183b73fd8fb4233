#include "Bundle.h"
#include "Common.h"
#include "HeadlessSolve.h"
#include "MspdiDocument.h"
#include "Pool.h"
#include "SolveState.h"
#include "PxtoolRun.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QFile>

namespace {

// pxtool resave goes both ways by extension: a project file to Microsoft Project XML and back.
TEST(PxtoolTransfer, ResaveExportsAndImportsByExtension) {
  testsupport::ClearProgramDataFolder();
  const QString xml = testsupport::DataFolderPath(QStringLiteral("pump.xml"));
  const QString back = testsupport::DataFolderPath(QStringLiteral("pump.pxa"));
  const ToolRun exported = RunPxtool({QStringLiteral("resave"), QStringLiteral(PRAXEL_EXAMPLES "/plant.pxa"), xml});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  const ToolRun imported = RunPxtool({QStringLiteral("resave"), xml, back});
  ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  const QString text = testsupport::ReadTextFile(back);
  // The project's and the template's names and the journal's date come back from the file.
  EXPECT_TRUE(text.contains(QLatin1String("ProjectName,Plant"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("Description,Order steel")));
  EXPECT_TRUE(text.contains(QLatin1String("TemplateName,Staff")));
  EXPECT_EQ(text.count(QLatin1String("JournalDates,03/02/2026 12:00am")), 2);
}

// The export is of the solved plan, as the window exports it: the sample's stored dates are those
// of an earlier solve, which ended its ground investigation on 8 March; solved, it ends on 10 March
// at 5 pm.
TEST(PxtoolTransfer, TheExportIsOfTheSolvedPlan) {
  testsupport::ClearProgramDataFolder();
  const QString xml = testsupport::DataFolderPath(QStringLiteral("sample.xml"));
  const ToolRun exported = RunPxtool({QStringLiteral("resave"), QStringLiteral(PRAXEL_SAMPLE), xml});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  MSProject::Application app;
  QString error;
  ASSERT_TRUE(app.FileOpen(xml, &error)) << error.toStdString();
  bool found = false;
  for (const auto& task : app.ActiveProject()->tasks) {
    if (task->name != QLatin1String("Ground investigation")) continue;
    found = true;
    EXPECT_EQ(task->finish, testsupport::OleDay(2026, 3, 10) + 17.0 / 24);
  }
  EXPECT_TRUE(found);
}

// A plan that does not solve is exported as the window exports it, byte for byte, and the message
// says its schedule is not solved: plant with a second task that nothing waits for ("Dangling
// tasks", which the window offers to tie), and the exchange fixture, whose task of effort no one
// works on.
class PxtoolExport : public TransferTest {};

TEST_F(PxtoolExport, APlanThatDoesNotSolveIsExportedAsTheWindowDoes) {
  Bundle::FirstRecords first;
  ASSERT_TRUE(Bundle::OpenBundle(QStringLiteral(PRAXEL_EXAMPLES "/plant.pxa"), &first));
  auto* loose = Common::NewY<Ytask>(ytTask);
  loose->SetProject(first.project);
  loose->SetTaskID(first.project->HighestTaskID() + 1);
  loose->Description = QStringLiteral("Loose end");
  loose->SetEffortUnits(1440);
  loose->SetOptimistic(1440);
  loose->SetMostLikely(1440);
  loose->SetPessimistic(1440);
  auto* after = Common::NewY<Ydependency>(ytDependency);
  after->SetTask(loose);
  after->SetTaskRequired(first.project->TaskList.First());
  const QString dangling = OutputPath(QStringLiteral("dangling.pxa"));
  ASSERT_TRUE(Bundle::SaveAll(dangling));

  for (const auto& [plan, error] : {std::pair{dangling, QStringLiteral("Dangling tasks")},
                                    std::pair{FixturePath(QStringLiteral("exchange.pxa")),
                                              QStringLiteral("Effort without resources")}}) {
    SCOPED_TRACE(plan.toStdString());
    // The window: the plan opened, solved, exported.
    Common::FreeAllMemory();
    Bundle::FirstRecords opened;
    ASSERT_TRUE(Bundle::OpenBundle(plan, &opened));
    Common::SetThisProject(opened.project);
    Common::SetThisTemplate(opened.templ);
    const QString message = Solve::SolveHeadless();
    EXPECT_EQ(message, error);
    Solve::SetSolveMessage(message);  // as the window's solve panel shows it
    const QString window = OutputPath(QStringLiteral("window.xml"));
    prompter.Answer(praxel::AnswerOk);
    ASSERT_TRUE(Transfer::ExportToMSProject(window));
    EXPECT_TRUE(prompter.Asked().last().text.contains(
        QStringLiteral("\n- a solved schedule (the plan is not solved; the file holds the dates the solver left): ") + error))
        << prompter.Asked().last().text.toStdString();

    const QString tool = OutputPath(QStringLiteral("tool.xml"));
    const ToolRun run = RunPxtool({QStringLiteral("resave"), plan, tool});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("not solved; the file holds the dates the solver left): ") + error))
        << run.err.toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(tool), testsupport::ReadFileBytes(window));
  }
}

// A binary Microsoft Project file, or a file that is no project, is refused with its reason.
TEST(PxtoolTransfer, FilesThatCannotBeExchangedAreRefused) {
  testsupport::ClearProgramDataFolder();
  const QString out = testsupport::DataFolderPath(QStringLiteral("out.pxa"));
  struct Case {
    QString in;
    QString out;
    int exitCode;
    const char* message;
  };
  for (const Case& c : {Case{QStringLiteral("/plans/office.mpp"), out, 2, "save the project from Microsoft Project as"},
                        Case{FixturePath(QStringLiteral("exchange.pxa")), testsupport::DataFolderPath(QStringLiteral("o.MPP")),
                             3, "binary form"},
                        Case{FixturePath(QStringLiteral("notmspdi.xml")), out, 2, "is not a Microsoft Project XML file"}}) {
    SCOPED_TRACE(c.in.toStdString());
    const ToolRun run = RunPxtool({QStringLiteral("resave"), c.in, c.out});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(c.out));
  }
}

}  // namespace
