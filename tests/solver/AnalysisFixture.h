#pragma once

#include "ForcedWorkers.h"
#include "SolverFixture.h"
#include "SolverHost.h"

#include <QStringList>

#include <functional>

// A host that keeps every text the solver and the analyses show, in order, and can fail when a
// chosen solve text is shown (a failure inside a running analysis).
class RecordingHost final : public Solve::SolverHost {
 public:
  QString SolveMessage() const override { return solveMessage_; }
  void SetSolveMessage(const QString& Text) override;
  bool SolveTimerEnabled() const override { return timerEnabled_; }
  void SetSolveTimerEnabled(bool Enabled) override { timerEnabled_ = Enabled; }
  void PumpMessages() override { ++pumps_; }
  void BroadcastNewSolution() override { ++broadcasts_; }
  void StatusMessage(const QString& Text) override { statusTexts_.append(Text); }

  // Showing this solve text raises error 10000.
  void FailOn(const QString& Text) { failOn_ = Text; }
  // Called with every solve text shown.
  std::function<void(const QString&)> onMessage;

  // Every solve text shown, in order; those that begin with `prefix`.
  QStringList Messages(const QString& prefix = QString()) const;
  // Every busy message, in order ("" clears it).
  const QStringList& StatusTexts() const { return statusTexts_; }
  int Pumps() const { return pumps_; }
  int Broadcasts() const { return broadcasts_; }

 private:
  QString solveMessage_;
  QStringList messages_;
  QStringList statusTexts_;
  QString failOn_;
  bool timerEnabled_ = false;
  int pumps_ = 0;
  int broadcasts_ = 0;
};

// A solver model for the analyses: project "Main" on the rule "Normal only, extend if more needed",
// resource 1 of "Staff" as `worker`, and the analyses' globals cleared. An analysis runs with
// `recorder` as the host (Analyse); the fixture's `host` solves before and after.
class AnalysisTest : public SolverTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // A task of `minutes` of work for `resource` at 8 hours a day from Monday 08:00, with the three
  // estimates given (the optimistic and pessimistic ones default to the most likely).
  Ytask* WorkTask(int id, Yresource* resource, int minutes, int optimistic = -1, int pessimistic = -1);

  // Plans whose analyses must date every pass as a fresh solve does. Each empties the model first
  // and leaves its plan unsolved, its first project and template active.
  // The file tests/solver/data/hammock.pxa: "Hammock" (dated by its dependencies alone) runs from
  // Monday 2 March 2026 at 08:00 until "Work" finishes, "Work" (16 hours, 8 to 32, for one
  // resource at 100 an hour) starts at the same time, and "Done" waits for the hammock. The
  // hammock comes before "Work" in the solve order, so it reads the finish of a task not dated yet.
  static void OpenHammockPlan();
  // Two generated projects sharing three resources, each with a hammock from the start of its
  // second task to the finish of its last; the first also has a subproject of three tasks and a
  // hammock, whose standing task a task waits for at its start and the finish at its finish.
  void BuildHammocksAndSubproject();

  // Runs an analysis with `recorder` as the host; the fixture's host is back afterwards.
  template <class Run>
  void Analyse(Run run) {
    Solve::SetHost(&recorder);
    struct Back {
      Solve::SolverHost* host;
      ~Back() { Solve::SetHost(host); }
    } back{&host};
    run();
  }

  RecordingHost recorder;
  Yresource* worker = nullptr;
};
