/*
 * Gives the analysis tests a solver host that records every text shown and can fail on one chosen
 * text, and a fixture that resets the analyses' globals before and after each test. The tests
 * build their plans with the helpers here: WorkTask for single tasks with three estimates, or
 * OpenHammockPlan and BuildHammocksAndSubproject for whole plans. Both plan builders empty the
 * model first and leave it unsolved.
 */
#include "AnalysisFixture.h"

#include "Bundle.h"
#include "Common.h"
#include "CrashAnalysis.h"
#include "Pool.h"
#include "ProjectGenerator.h"
#include "RiskAnalysis.h"
#include "RuntimeError.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"

void RecordingHost::SetSolveMessage(const QString& Text) {
  // The check comes before anything is kept, so the failing text is never stored, recorded or
  // passed to onMessage. An empty failOn_ never fails.
  if (!failOn_.isEmpty() && Text == failOn_) praxel::RaiseProgramError(QStringLiteral("The solve panel failed"));
  solveMessage_ = Text;
  messages_.append(Text);
  if (onMessage) onMessage(Text);
}

QStringList RecordingHost::Messages(const QString& prefix) const {
  QStringList shown;
  for (const QString& text : messages_) {
    // The default empty prefix matches every text, so Messages() gives them all.
    if (text.startsWith(prefix)) shown.append(text);
  }
  return shown;
}

void AnalysisTest::SetUp() {
  SolverTest::SetUp();
  // Crash items are cleared here and again in TearDown, so none carry over from one test to the
  // next.
  Solve::ClearCrashItems();
  Solve::SetTeamIncrement(0.25f);
  Solve::SetRiskIterations(0);
  // The analyses need a solve rule that extends rather than halts.
  project->SetSolveRules(1);
  // `worker` is resource 1 of "Staff", with the rates AddResource gives.
  worker = AddResource(1);
}

void AnalysisTest::TearDown() {
  Solve::ClearCrashItems();
  SolverTest::TearDown();
}

Ytask* AnalysisTest::WorkTask(int id, Yresource* resource, int minutes, int optimistic, int pessimistic) {
  Ytask* task = AddTask(id, minutes);
  // Only a negative value (the default -1) takes the most likely estimate; a 0 is kept as given.
  task->SetOptimistic(optimistic >= 0 ? optimistic : minutes);
  task->SetPessimistic(pessimistic >= 0 ? pessimistic : minutes);
  StartAt(task, At(0, 8));
  Assign(task, resource);
  return task;
}

void AnalysisTest::OpenHammockPlan() {
  Common::FreeAllMemory();
  Bundle::FirstRecords first;
  // On failure, ASSERT_TRUE returns from this function only, and the calling test goes on.
  ASSERT_TRUE(Bundle::OpenBundle(QStringLiteral(PRAXEL_SOLVER_DATA "/hammock.pxa"), &first));
  Common::SetThisProject(first.project);
  Common::SetThisTemplate(first.templ);
}

void AnalysisTest::BuildHammocksAndSubproject() {
  Common::FreeAllMemory();
  const generator::Workload workload = generator::GenerateWorkload({40, 3, 20, 5});
  const auto resource = [&](int id) { return workload.templ->FindOrCreateResource(id); };
  const auto work = [&](Yproject* owner, int id, int minutes, int resourceId) {
    // Each work task counts hours and takes half and double its minutes as the other two
    // estimates, e.g. 960 gives 480 and 1920.
    Ytask* task = AddTask(id, minutes, -60, owner);
    task->SetOptimistic(minutes / 2);
    task->SetPessimistic(minutes * 2);
    Assign(task, resource(resourceId));
    return task;
  };
  // Dated by its dependencies alone: from the start of `first` to the finish of `last`.
  const auto hammock = [&](Yproject* owner, int id, Ytask* first, Ytask* last) {
    // Zero minutes and effort units 0 leave the task to be dated by its two dependencies: the
    // start of `first` at 0/0 and the finish of `last` at 100/100.
    Ytask* task = AddTask(id, 0, 0, owner);
    Depend(task, first, 0, 0);
    Depend(task, last, 100, 100);
    return task;
  };
  const auto find = [](Yproject* owner, int id) { return owner->TaskList.Find(QString::number(id)); };
  QList<Ytask*> finishes;
  for (Yproject* generated : workload.projects) {
    // The hammock takes the next free id, tasks + 1, so it is numbered after the finish it feeds.
    const int tasks = generated->HighestTaskID();  // the last is the project's finish
    finishes.append(find(generated, tasks));
    Depend(finishes.last(), hammock(generated, tasks + 1, find(generated, 2), find(generated, tasks - 1)));
  }

  Yproject* main = workload.projects.first();
  Ytask* finish = finishes.first();
  Yproject* sub = AddProject(QStringLiteral("Sub"));
  sub->SetSolveRules(1);
  Ytask* survey = work(sub, 1, 960, 1);
  StartAt(survey, At(0, 8));
  Depend(work(sub, 2, 480, 2), survey);
  Ytask* fit = work(sub, 3, 600, 3);
  // With fromPercent 50, `fit` may start once `survey` is half done.
  Depend(fit, survey, 50);
  hammock(sub, 4, survey, fit);
  const int last = main->HighestTaskID();
  // A zero-length task of "Main" that stands for the subproject.
  Ytask* standing = AddTask(last + 1, 0, -60, main);
  standing->SetSubproject(sub);
  Ytask* alongside = work(main, last + 2, 720, 1);
  // With fromPercent 0, `alongside` waits only for the start of the standing task.
  Depend(alongside, standing, 0);
  Depend(finish, standing);
  Depend(finish, alongside);
}
