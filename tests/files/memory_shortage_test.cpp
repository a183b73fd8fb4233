// Memory running out while a file is read: the reader stops with a message that names the file
// and the program goes on, in the program as in pxtool, never ending on an uncaught failure.

#include "Bundle.h"
#include "Common.h"
#include "ErrTrap.h"
#include "MemoryReserve.h"
#include "Pool.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "Yproject.h"
#include "Ytask.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <functional>

namespace {

class MemoryShortageTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::ClearProgramDataFolder();
    Common::FreeAllMemory();
  }
  void TearDown() override {
    Common::FreeAllMemory();
    EXPECT_TRUE(prompter.AllAnswered());
  }

  // A plan of `tasks` tasks saved as `name` in the data folder; the model is empty again after.
  static QString SavedPlan(const QString& name, int tasks) {
    Yproject* project = Common::FindOrCreateProject(QStringLiteral("Big"));
    project->AddJournal(46000.0);
    for (int id = 1; id <= tasks; ++id) {
      project->FindOrCreateTask(id)->Description = QStringLiteral("Task %1 of a plan too big for the memory").arg(id);
    }
    const QString path = testsupport::DataFolderPath(name);
    EXPECT_TRUE(Bundle::SaveAll(path));
    Common::FreeAllMemory();
    return path;
  }

  // Opens the file with `failing` run as an allocation that fails, at the reader's third call back.
  static bool OpenFailing(const QString& path, const std::function<void()>& failing) {
    int calls = 0;
    return Bundle::OpenBundle(path, nullptr, [&] {
      if (++calls == 3) failing();
    });
  }

  testsupport::ScriptedPrompter prompter;
};

// An allocation that fails while the file is read spends the reserve, so that it succeeds; the
// reader stops at its next line and names the file. The next file is read with the reserve held
// again.
TEST_F(MemoryShortageTest, ASpentReserveStopsTheReadingWithTheFileNamed) {
  const QString path = SavedPlan(QStringLiteral("big.pxa"), 400);
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(OpenFailing(path, MemoryReserve::OnAllocationFailure), ErrTrap::CallChain);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_TRUE(prompter.Asked()[0].text.startsWith(QStringLiteral("Internal error 10000: Error reading file ") + path +
                                                  QStringLiteral(", line ")));
  EXPECT_TRUE(prompter.Asked()[0].text.endsWith(QStringLiteral(": there is not enough memory to read the whole file.")));

  Common::FreeAllMemory();
  ASSERT_TRUE(Bundle::OpenBundle(path));
  EXPECT_EQ(Common::Projects().Find(QStringLiteral("Big"))->TaskList.Count(), 400);
  EXPECT_FALSE(MemoryReserve::Spent());
}

// A second failure with the reserve spent already is told as not enough memory to read the file,
// never as an internal error.
TEST_F(MemoryShortageTest, AFailureWithNoReserveLeftIsToldAsNotEnoughMemoryToReadTheFile) {
  const QString path = SavedPlan(QStringLiteral("big.pxa"), 400);
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(OpenFailing(path,
                           [] {
                             MemoryReserve::OnAllocationFailure();
                             MemoryReserve::OnAllocationFailure();
                           }),
               ErrTrap::CallChain);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].text, QStringLiteral("Not enough memory to read %1.").arg(path));
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Not Enough Memory"));
}

// pxtool reading a large plan in a process whose address space is too small for it, at several
// limits so that the shortage comes at different places: it ends with a message and exit code
// 2, never with an uncaught std::bad_alloc.
TEST_F(MemoryShortageTest, PxtoolUnderAnAddressSpaceLimitEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process on any allocation that fails";
#else
  if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty()) GTEST_SKIP() << "no prlimit";
  const QString path = SavedPlan(QStringLiteral("big.pxa"), 60000);
  for (const int megabytes : {64, 72, 80, 88}) {
    QProcess tool;
    tool.start(QStringLiteral("prlimit"), {QStringLiteral("--as=%1").arg(megabytes * 1000 * 1000), QStringLiteral(PRAXEL_PXTOOL),
                                           QStringLiteral("solve"), path});
    ASSERT_TRUE(tool.waitForFinished(testsupport::kProgramPatienceMilliseconds)) << megabytes;
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << megabytes << " MB: " << err.toStdString();
    EXPECT_EQ(tool.exitCode(), 2) << megabytes << " MB: " << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("there is not enough memory to read the whole file")) ||
                err.contains(QStringLiteral("Not enough memory to read ")))
        << megabytes << " MB: " << err.toStdString();
    EXPECT_TRUE(err.contains(path) && !err.contains(QStringLiteral("Internal error")))
        << megabytes << " MB: " << err.toStdString();
  }
#endif
}

}  // namespace
