/*
 * Writes and reads solver times in the week of Monday 1 January 2024, and gives a fixture that
 * resets the solver's globals around each test. SetUp frees the model, installs the solver with
 * the headless host and creates "Staff" and "Main" on one journal. Each Add helper creates a model
 * object through Common::NewY and links it with setters. TearDown frees the model, puts the
 * globals back and fails the test if the prompter still holds answers.
 */
#include "SolverFixture.h"

#include "Common.h"
#include "HeadlessSolve.h"
#include "OleDate.h"
#include "Poll.h"
#include "Pool.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TrySolve.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace {

// An OLE date counts whole days, so a fraction of one is the time of day.
const double kMonday = praxel::ToOleDate(QDate(2024, 1, 1));

}  // namespace

// At(1, 10) is kMonday + 1 + 600 / 1440, about kMonday + 1.4167.
double At(int day, int hour, int minute) { return kMonday + day + (hour * 60 + minute) / 1440.0; }

QString When(double time) {
  // Only the zero date reads "none"; kMonday itself prints as "Mon 00:00".
  if (time == 0.0) return QStringLiteral("none");
  // To the nearest minute: the calendar's cell boundaries and the minute arithmetic may differ
  // in the last bit.
  const double minutes = std::round((time - kMonday) * 1440);
  const QDateTime when = praxel::FromOleDate(kMonday + minutes / 1440);
  const bool thisWeek = time >= kMonday && time < kMonday + 7;
  const QString format = thisWeek ? QStringLiteral("ddd hh:mm") : QStringLiteral("ddd dd MMM hh:mm");
  // A fixed English locale keeps day and month names the same on any machine.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(when, format);
}

QStringList ResultsIn(const Ytask* task, int journal) {
  // The costs are written as plain numbers, e.g. 400 becomes "400".
  return {When(task->EarlyStartField().Get(journal)),
          When(task->EarlyFinishField().Get(journal)),
          When(task->LateStartField().Get(journal)),
          When(task->LateFinishField().Get(journal)),
          QString::number(task->LaborCostField().Get(journal).ToDouble()),
          QString::number(task->MaterialCostField().Get(journal).ToDouble())};
}

void SolverTest::SetUp() {
  // The model is freed before the solver is installed and the host set, so nothing from the last
  // test is seen.
  Common::FreeAllMemory();
  Solve::InstallSolver();
  Solve::SetHost(&host);
  Solve::SetSolveMode(Solve::ModeIdle);
  Solve::ClearSolveErrorObject();
  // An interval of 0 makes the host pump at every poll; TearDown puts back 5.
  Solve::SetPumpInterval(0);
  staff = Common::NewY<Ytemplate>(ytTemplate);
  staff->SetTemplateName(QStringLiteral("Staff"));
  // The template and the project both get a journal on kMonday, so they share one journal.
  staff->AddJournal(kMonday);
  staff->FindOrCreateShift(QStringLiteral("Day"));
  project = AddProject(QStringLiteral("Main"));
  Common::SetThisProject(project);
  Common::SetThisTemplate(staff);
}

void SolverTest::TearDown() {
  Common::FreeAllMemory();
  Solve::SetSolveMode(Solve::ModeIdle);
  Solve::ClearSolveErrorObject();
  Solve::SetPumpInterval(5);
  Solve::SetTrySolve(nullptr);
  Solve::SetHost(nullptr);
  // A scripted answer that was never asked for fails the test here.
  EXPECT_TRUE(prompter.AllAnswered());
}

Yresource* SolverTest::AddResource(int id, Ytemplate* templ) {
  // A null template means "Staff".
  Yresource* resource = (templ != nullptr ? templ : staff)->FindOrCreateResource(id);
  resource->Description = QStringLiteral("Resource %1").arg(id);
  resource->SetBurdenedRate(praxel::Currency::FromDouble(40));
  resource->SetOvertimeRate(praxel::Currency::FromDouble(60));
  resource->SetOffDayRate(praxel::Currency::FromDouble(80));
  resource->SetHolidayRate(praxel::Currency::FromDouble(120));
  return resource;
}

Yproject* SolverTest::AddProject(const QString& name, const QString& priority) {
  auto* made = Common::NewY<Yproject>(ytProject);
  made->SetProjectName(name);
  made->AddJournal(kMonday);
  made->SetPriority(priority);
  return made;
}

Ytask* SolverTest::AddTask(int id, int minutes, int effortUnits, Yproject* owner) {
  // The task is taken by id from `owner`, or from "Main" when none is given.
  Ytask* task = (owner != nullptr ? owner : project)->FindOrCreateTask(id);
  task->Description = QStringLiteral("Task %1").arg(id);
  task->SetEffortUnits(effortUnits);
  task->SetMostLikely(minutes);
  return task;
}

// The defaults 100 and 0 make the task wait for the finish of `required` before it starts, with no
// offset.
Ydependency* SolverTest::Depend(Ytask* task, Ytask* required, int fromPercent, int toPercent, double offset) {
  auto* dependency = Common::NewY<Ydependency>(ytDependency);
  dependency->SetTask(task);
  dependency->SetTaskRequired(required);
  dependency->SetFromPercent(fromPercent);
  dependency->SetToPercent(toPercent);
  dependency->SetOffset(offset);
  return dependency;
}

// This dependency has a date and no required task.
Ydependency* SolverTest::StartAt(Ytask* task, double date) {
  auto* dependency = Common::NewY<Ydependency>(ytDependency);
  dependency->SetTask(task);
  dependency->SetDepDate(date);
  return dependency;
}

Yassignment* SolverTest::Assign(Ytask* task, Yresource* resource, double hours) {
  auto* assignment = Common::NewY<Yassignment>(ytAssignment);
  assignment->SetTask(task);
  assignment->SetResourceRequired(resource);
  assignment->SetHours(hours);
  return assignment;
}

Ytask* SolverTest::CloseProject(Yproject* owner) {
  Yproject* target = owner != nullptr ? owner : project;
  QList<Ytask*> ends = target->TaskList.Items();
  for (const Ytask* task : target->TaskList) {
    for (const Ydependency* dependency : task->DependencyList) {
      // A task that is only required at other percents stays among the ends.
      if (dependency->FromPercent() == 100) ends.removeOne(dependency->TaskRequired());
    }
  }
  // The finish is added only after the ends are collected, so it never waits for itself. It takes
  // the next free id and has zero minutes of hours.
  Ytask* finish = AddTask(target->HighestTaskID() + 1, 0, -60, target);
  for (Ytask* task : ends) Depend(finish, task);
  return finish;
}

QString SolverTest::SolveAll() { return Solve::SolveHeadless(host); }

void SolverTest::OrderOnly() {
  // The order is built in solving mode, and the mode goes back to idle afterwards.
  Solve::SetSolveMode(Solve::ModeSolving);
  Solve::ComputeOrder();
  Solve::SetSolveMode(Solve::ModeIdle);
}
