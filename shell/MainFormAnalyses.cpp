// The Iterative menu: the quick and detailed crash and risk analyses. Each asks for its one figure
// (the team increment, the number of iterations) in the user's form, proposing the last one
// accepted; it refuses with a message what no analysis can use, and shows its results in its
// chart window. An analysis needs the active project solved with a finish date and no loaded
// project on a solve rule that halts; it runs with the busy message, and the window keeps
// painting while what the user types or clicks meanwhile is dropped.

#include "MainForm.h"

#include "AnalysisRun.h"
#include "Common.h"
#include "CrashAnalysis.h"
#include "FormHelpers.h"
#include "Format.h"
#include "Forms.h"
#include "Guard.h"
#include "Prompter.h"
#include "RiskAnalysis.h"
#include "Rounding.h"
#include "Yproject.h"

#include <QLocale>
#include <QMetaObject>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr float kFirstTeamIncrement = 0.25F;
constexpr std::int32_t kFirstRiskIterations = 100;
constexpr std::int32_t kMostRiskIterations = std::numeric_limits<std::int32_t>::max();

// The figure an analysis's input box was answered with, in the user's form ("1.000" is a thousand
// in de_DE), whatever follows the number ignored: 0 for a blank answer (also Cancel), which asks
// for no analysis; nothing for an answer that does not start with a number in that form.
std::optional<double> TypedFigure(const QString& answer) {
  if (answer.trimmed().isEmpty()) return 0.0;
  return Common::ReadLeadingNumber(answer);
}

// Whether the solved active project can be analysed; otherwise says why (a project without a
// finish date has nothing to measure).
bool Analysable(const QString& analysis) {
  const QString refusal = Solve::AnalysisRefusal(analysis);
  if (refusal.isEmpty()) return true;
  praxel::CurrentPrompter().MsgBox(refusal, praxel::MsgExclamation, analysis + QStringLiteral(" Cannot Run"));
  return false;
}

}  // namespace

void MainForm::BuildAnalysisCommands() {
  commands_.insert(QStringLiteral("IterativeQuickCrashSolveMenu"), [this] { CrashSolve(true); });
  commands_.insert(QStringLiteral("IterativeDetailedCrashSolveMenu"), [this] { CrashSolve(false); });
  commands_.insert(QStringLiteral("IterativeQuickRiskSolveMenu"), [this] { RiskSolve(true); });
  commands_.insert(QStringLiteral("IterativeDetailedRiskSolveMenu"), [this] { RiskSolve(false); });
}

bool MainForm::NoHaltingProject(const QString& Analysis) {
  Yproject* halting = Solve::FirstHaltingProject();
  if (halting == nullptr) return true;
  const int answer = praxel::CurrentPrompter().MsgBox(
      QStringLiteral("The project ") + halting->BuildNodeText() +
          QStringLiteral(" has a solve rule that halts on an error.  ") + Analysis +
          QStringLiteral(" requires that the rule be changed so that it will continue (extend) and not halt.\n\n"
                         "Do you want to change the solve rule?"),
      praxel::MsgYesNo | praxel::MsgQuestion, QStringLiteral("Halt Rule Must Be Changed"));
  if (answer == praxel::AnswerYes) {
    QWidget* dialog = Forms::Load(QStringLiteral("ProjectEntryForm"));
    if (dialog == nullptr) {
      Common::NotReadyYet();
    } else {
      QMetaObject::invokeMethod(dialog, "StartModify", Qt::DirectConnection, Q_ARG(Yproject*, halting));
    }
  }
  return false;
}

void MainForm::CrashSolve(bool Quick) {
  ErrTrap::Guarded(QStringLiteral("Main:CrashSolve"), [&] {
    if (!Common::ThisProjectSolved() || !NoHaltingProject(QStringLiteral("Crash")) ||
        !Analysable(QStringLiteral("Crash"))) {
      return;
    }
    if (Solve::TeamIncrement() == 0) Solve::SetTeamIncrement(kFirstTeamIncrement);
    const QString answer = praxel::CurrentPrompter().InputBox(
        QStringLiteral("Enter the team increment:"), QStringLiteral("Enter Team Increment"),
        Common::FormatExactNumber(Solve::TeamIncrement()));
    const std::optional<double> typed = TypedFigure(answer);
    if (typed == 0.0) return;
    // A team grows by a positive step; a smaller team is no crash. Any step above 0 serves: one
    // too large to make any team faster finds no step.
    // Held as a single: one too large for it, or too small to be told from 0, is no step.
    if (!typed || *typed < 0 || *typed > std::numeric_limits<float>::max() || static_cast<float>(*typed) == 0) {
      praxel::CurrentPrompter().MsgBox(QStringLiteral("The team increment must be a number above 0, such as %1.")
                                           .arg(Common::FormatExactNumber(0.5)),
                                       praxel::MsgExclamation, QStringLiteral("Invalid Team Increment"));
      return;
    }
    Solve::SetTeamIncrement(static_cast<float>(*typed));
    if (Quick) {
      Solve::QuickCrashSolve();
    } else {
      Solve::DetailedCrashSolve();
    }
    Forms::StartForm(QStringLiteral("CrashForm"), "Start");
  });
}

void MainForm::RiskSolve(bool Quick) {
  ErrTrap::Guarded(QStringLiteral("Main:RiskSolve"), [&] {
    if (!Common::ThisProjectSolved() || !NoHaltingProject(QStringLiteral("Risk analysis")) ||
        !Analysable(QStringLiteral("Risk analysis"))) {
      return;
    }
    if (Solve::RiskIterations() == 0) Solve::SetRiskIterations(kFirstRiskIterations);
    const QString answer = praxel::CurrentPrompter().InputBox(QStringLiteral("Enter the number of iterations to perform:"),
                                                              QStringLiteral("Enter Number of Iterations"),
                                                              QString::number(Solve::RiskIterations()));
    const std::optional<double> typed = TypedFigure(answer);
    if (typed == 0.0) return;
    // The results are kept one per iteration: a count below one is no analysis. A fraction ("1,5"
    // in de_DE) is no count either, and is refused as the message says rather than rounded.
    if (!typed || *typed < 1 || *typed != std::floor(*typed) || *typed > kMostRiskIterations) {
      praxel::CurrentPrompter().MsgBox(QStringLiteral("The number of iterations must be a whole number from 1 to %1.")
                                           .arg(QLocale().toString(kMostRiskIterations)),
                                       praxel::MsgExclamation, QStringLiteral("Invalid Number of Iterations"));
      return;
    }
    // As many as the table of deviates and the results hold, for this plan and in this memory.
    const QString tooMany = Solve::RiskIterationsRefusal(praxel::ToLong(*typed));
    if (!tooMany.isEmpty()) {
      praxel::CurrentPrompter().MsgBox(tooMany, praxel::MsgExclamation, QStringLiteral("Invalid Number of Iterations"));
      return;
    }
    Solve::SetRiskIterations(praxel::ToLong(*typed));
    Solve::RunRiskAnalysis(Quick);
    Forms::StartForm(QStringLiteral("RiskForm"), "Start");
  });
}
