// Links to objects that no file loaded holds: reading makes a placeholder for each, which the
// solve reports as not loaded; saving writes the links as they were read and never a record for a
// placeholder, so the saved file is the file that was read.

#include "Bundle.h"
#include "Common.h"
#include "Pool.h"
#include "PxtoolRun.h"
#include "TestSupport.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <gtest/gtest.h>

namespace {

// The round-trip plan, its links changed to name what it does not hold: a template, a resource of
// its own template, a project and a task of one of its own projects.
QByteArray PlanNamingMissingObjects() {
  QByteArray text = testsupport::ReadFileBytes(QStringLiteral(PRAXEL_TEST_DATA "/roundtrip.pxa"));
  const std::pair<QByteArray, QByteArray> changes[] = {
      {"  Manager,Crew,7\r\n", "  Manager,Plant,4\r\n"},
      {"  ResourceRequired,Crew,7\r\n", "  ResourceRequired,Crew,9\r\n"},
      {"  TaskRequired,Bridge,1,Approach,3\r\n", "  TaskRequired,Bridge,1,Gone,3\r\n"},
      {"  TaskRequired,Bridge,1\r\n", "  TaskRequired,Bridge,99\r\n"},
  };
  for (const auto& [line, replacement] : changes) {
    EXPECT_EQ(text.count(line), 1) << line.toStdString();
    text.replace(line, replacement);
  }
  return text;
}

class PlaceholderSave : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::WriteFileBytes(path, plan);
    Common::FreeAllMemory();
  }
  void TearDown() override { Common::FreeAllMemory(); }

  const QByteArray plan = PlanNamingMissingObjects();
  const QString path = testsupport::DataFolderPath(QStringLiteral("missing.pxa"));
  const QString saved = testsupport::DataFolderPath(QStringLiteral("saved.pxa"));
};

TEST_F(PlaceholderSave, PxtoolResaveWritesTheLinksAndNoPlaceholder) {
  const ToolRun run = RunPxtool({QStringLiteral("resave"), path, saved});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QByteArray written = testsupport::ReadFileBytes(saved);
  EXPECT_FALSE(written.contains("<stub>"));
  EXPECT_EQ(written, plan);
  // Opened again, the saved plan is reported as the plan that was read.
  const ToolRun before = RunPxtool({QStringLiteral("solve"), path});
  const ToolRun after = RunPxtool({QStringLiteral("solve"), saved});
  EXPECT_EQ(before.exitCode, 1);
  EXPECT_TRUE(before.out.contains(QStringLiteral("Project Gone is not loaded"))) << before.out.toStdString();
  EXPECT_EQ(after.exitCode, before.exitCode);
  EXPECT_EQ(after.out + after.err, before.out + before.err);
}

// The window's Save writes through the same SaveAll: the placeholders stay loaded, standing for
// what the links name, and none of them becomes a record.
TEST_F(PlaceholderSave, TheWindowsSaveWritesTheLinksAndNoPlaceholder) {
  ASSERT_TRUE(Bundle::OpenBundle(path));
  const Ytemplate* crew = Common::Templates().Find(QStringLiteral("Crew"));
  const Yproject* bridge = Common::Projects().Find(QStringLiteral("Bridge"));
  const Ytemplate* plant = Common::Templates().Find(QStringLiteral("Plant"));
  const Yproject* gone = Common::Projects().Find(QStringLiteral("Gone"));
  ASSERT_TRUE(crew != nullptr && bridge != nullptr && plant != nullptr && gone != nullptr);
  const Ymodel* const placeholders[] = {plant, plant->ResourceList.Find(QStringLiteral("4")),
                                        crew->ResourceList.Find(QStringLiteral("9")), gone,
                                        gone->TaskList.Find(QStringLiteral("3")), bridge->TaskList.Find(QStringLiteral("99"))};
  for (const Ymodel* placeholder : placeholders) {
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->IsPlaceholder()) << placeholder->Tag().toStdString();
  }
  const Ymodel* const read[] = {crew, crew->ResourceList.Find(QStringLiteral("7")), bridge,
                                bridge->TaskList.Find(QStringLiteral("1"))};
  for (const Ymodel* object : read) EXPECT_FALSE(object->IsPlaceholder()) << object->Tag().toStdString();
  ASSERT_TRUE(Bundle::SaveAll(saved));
  EXPECT_EQ(testsupport::ReadFileBytes(saved), plan);
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Gone")), gone);
}

}  // namespace
