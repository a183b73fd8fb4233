// Memory running out while a file is read: the reader stops with a message that names the file
// and the program goes on, in the program as in pxtool, never ending on an uncaught failure.

#include "Bundle.h"
#include "Common.h"
#include "ErrTrap.h"
#include "MemoryReserve.h"
#include "Pool.h"
#include "PxtoolRun.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "Yproject.h"
#include "Ytask.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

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

// The address space pxtool may take, as `ulimit -v` gives it in kilobytes.
constexpr std::size_t Kilobytes(std::size_t kilobytes) { return kilobytes * 1024; }

// pxtool reading a large plan in a process whose address space is too small for it, at several
// limits so that the shortage comes at different places: it ends with a message and exit code
// 2, never with an uncaught std::bad_alloc.
TEST_F(MemoryShortageTest, PxtoolUnderAnAddressSpaceLimitEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process on any allocation that fails";
#else
  const QString path = SavedPlan(QStringLiteral("big.pxa"), 60000);
  for (const int megabytes : {64, 72, 80, 88}) {
    const ToolRun run = RunPxtool({QStringLiteral("solve"), path}, static_cast<std::size_t>(megabytes) * 1000 * 1000);
    const std::string seen = std::to_string(megabytes) + " MB: " + run.err.toStdString();
    EXPECT_EQ(run.exitCode, 2) << seen;
    EXPECT_TRUE(run.err.contains(QStringLiteral("there is not enough memory to read the whole file")) ||
                run.err.contains(QStringLiteral("Not enough memory to read ")))
        << seen;
    EXPECT_TRUE(run.err.contains(path) && !run.err.contains(QStringLiteral("Internal error"))) << seen;
  }
#endif
}

// The risk analysis under `ulimit -v`: more iterations than the deviates and results can hold in
// what the limit leaves are refused before the run, naming the most that fit and the limit; exactly
// that many run to the end and are printed, the analysis and its printing within the limit. Where
// the limit leaves room for none, none is offered.
TEST_F(MemoryShortageTest, PxtoolRiskUnderAnAddressSpaceLimitRunsOnlyWhatFits) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process on any allocation that fails";
#else
  const QString plan = QStringLiteral(PRAXEL_EXAMPLES "/plant.pxa");
  const auto risk = [&](qint64 iterations, std::size_t limit) {
    return RunPxtool({QStringLiteral("risk"), plan, QStringLiteral("--iterations"), QString::number(iterations),
                      QStringLiteral("--quick")},
                     limit);
  };
  const QRegularExpression most(QStringLiteral("^pxtool: The number of iterations must be at most (\\d+): the deviates of "
                                               "this plan's 7 slices and the results of more iterations do not fit in the "
                                               "memory available \\((\\d+) MB left under this program's address "
                                               "space limit\\)\\.\n$"));
  // The machine's memory would hold them; the limit does not.
  const ToolRun refused = risk(14500000, Kilobytes(1000000));
  EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
  EXPECT_TRUE(most.match(refused.err).hasMatch()) << refused.err.toStdString();
  EXPECT_TRUE(refused.out.isEmpty());

  const ToolRun small = risk(14500000, Kilobytes(200000));
  const QRegularExpressionMatch named = most.match(small.err);
  ASSERT_TRUE(named.hasMatch()) << small.err.toStdString();
  const qint64 fitting = named.captured(1).toLongLong();
  EXPECT_GT(fitting, 10000) << "the limit leaves room for many";
  const ToolRun ran = risk(fitting, Kilobytes(200000));
  EXPECT_EQ(ran.exitCode, 0) << ran.err.toStdString();
  EXPECT_EQ(ran.Lines().size(), fitting + 1) << ran.err.toStdString();

  // The room named is what the limit leaves beside the program and the 32 MB it keeps for printing:
  // a limit 24 MB above the program leaves none.
  const std::size_t beside = Kilobytes(200000) - static_cast<std::size_t>(named.captured(2).toLongLong() + 32) * 1024 * 1024;
  const ToolRun none = risk(100, beside + (std::size_t{24} << 20));
  EXPECT_EQ(none.exitCode, 1) << none.err.toStdString();
  EXPECT_EQ(none.err, QStringLiteral("pxtool: Not enough memory to run the risk analysis.\n"));
#endif
}

}  // namespace
