// pxtool's last resort: whatever a command lets escape ends as a message and an exit code.

#include "CaseName.h"
#include "GuardedRun.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Pairs one command body that throws with the exact text the guard must print for it.
struct EscapeCase {
  const char* name;
  int (*run)(const QStringList& arguments);
  std::string message;  // what standard error must hold
};

int Overflows(const QStringList&) { throw praxel::RuntimeError(praxel::errOverflow, QStringLiteral("Overflow")); }
int RunsOutOfMemory(const QStringList&) { throw std::bad_alloc(); }
int FailsInTheLibrary(const QStringList&) { throw std::logic_error("vector::at"); }
// A thrown int matches no exception type, yet the guard must still catch it and print its generic
// message.
int ThrowsSomethingElse(const QStringList&) { throw 42; }

class PxtoolGuard : public testing::TestWithParam<EscapeCase> {};

TEST_P(PxtoolGuard, AnEscapingExceptionEndsTheCommandWithAMessage) {
  const EscapeCase& escape = GetParam();
  const pxtool::Command command{"solve", "FILE", "solve a project file", escape.run};
  testing::internal::CaptureStderr();
  // Each escape must end with kExitSolveError and a single line of "pxtool: " plus the case's
  // message. The out-of-memory text also names the command's description and argument, as in
  // "solve a project file (x.pxa)".
  const int exitCode = pxtool::RunGuarded(command, {QStringLiteral("x.pxa")});
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, pxtool::kExitSolveError);
  EXPECT_EQ(printed, "pxtool: " + escape.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, PxtoolGuard,
    testing::Values(EscapeCase{"RuntimeError", Overflows, "Internal error 6: Overflow"},
                    EscapeCase{"OutOfMemory", RunsOutOfMemory, "Not enough memory to solve a project file (x.pxa)."},
                    EscapeCase{"StandardException", FailsInTheLibrary, "Internal error: vector::at"},
                    EscapeCase{"AnythingElse", ThrowsSomethingElse, "Internal error: an unknown exception"}),
    testsupport::CaseName());

TEST(PxtoolGuard, AFinishedCommandKeepsItsExitCode) {
  // Given two arguments the body returns 3. RunGuarded must hand that back unchanged, and the test
  // expects it to equal kExitUnwritable.
  const pxtool::Command command{"pack", "IN OUT", "", [](const QStringList& arguments) { return arguments.size() == 2 ? 3 : 0; }};
  EXPECT_EQ(pxtool::RunGuarded(command, {QStringLiteral("a"), QStringLiteral("b")}), pxtool::kExitUnwritable);
}

}  // namespace
