#include "MspdiDocument.h"
#include "PxtoolRun.h"
#include "TestSupport.h"
#include "TransferTestSupport.h"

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
  EXPECT_TRUE(text.contains(QLatin1String("ProjectName,pump"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("Description,Order steel")));
  EXPECT_TRUE(text.contains(QLatin1String("TemplateName,Resources")));
}

// The export is of the solved plan, as the window exports it: the sample's stored dates are those
// of an earlier solve, which ended its ground investigation on 8 March; solved, it ends on 10 March
// at 5 pm. A plan that does not solve writes no file, and the solve's message says why.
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

  // The exchange fixture has a task of effort that no one works on: it does not solve.
  const QString unsolvable = FixturePath(QStringLiteral("exchange.pxa"));
  const QString out = testsupport::DataFolderPath(QStringLiteral("unsolvable.xml"));
  const ToolRun refused = RunPxtool({QStringLiteral("resave"), unsolvable, out});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains(QLatin1String("does not solve (Effort without resources)"))) << refused.err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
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
