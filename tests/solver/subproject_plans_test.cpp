// Random plans rich in subprojects: chains of subprojects up to six deep, subprojects without an
// included task, subproject tasks left out of the current journal, several journals solved one
// after another with plan journals, dependencies into and out of standing tasks, constraint dates
// and offsets of 15 minutes in both the forms a file holds. Each plan is solved and held to what
// the dates of every plan must satisfy, after a save and open too, and by the analyses.

#include "AnalysisFixture.h"
#include "Bundle.h"
#include "Common.h"
#include "AnalysisRun.h"
#include "CrashAnalysis.h"
#include "OleDate.h"
#include "RiskAnalysis.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

// Well below a minute: the passes' arithmetic on day numbers near 45,000.
constexpr double kTiny = 1e-6;

double Monday() { return praxel::ToOleDate(QDate(2024, 1, 1)); }

// Builds one random plan in the empty model: template "Staff" and projects "P1", "P2", ... on one
// to three weekly journals; P1 is a master. Every plan it makes passes the solve's checks: each
// project ends in one task that waits for all its others, a standing task is left out only where
// its subproject is empty or it is its master's only task, and every task has a start.
class PlanMaker {
 public:
  explicit PlanMaker(std::uint32_t seed) : random_(seed) {}

  void Make();
  // Makes the journal current in every project and template.
  void SetJournal(int index) const;

  std::vector<double> journals;
  int current = 0;
  std::vector<Yproject*> projects;

 private:
  struct Task {
    Ytask* task;
    int project;
    bool standing;
    bool close;
    std::vector<bool> in;  // per journal
  };
  struct Link {
    Ydependency* dependency;
    int task;
    int required;             // −1: a date
    std::vector<bool> wanted;  // per journal, where both tasks are in
  };

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  std::size_t At(int index) const { return static_cast<std::size_t>(index); }

  void MakeTemplate();
  void MakeProjects();
  void MakeTasks();
  void MakeLinks();
  void ChooseIncluded();
  void WriteJournals();
  int AddTask(Ytask* task, int project, bool standing, bool close);
  void AddLink(int task, int required, int fromPercent, int toPercent, double offset, double date);
  // Whether `to` waits, through dependencies and subprojects, for `from`.
  bool Reaches(int from, int to) const;

  std::mt19937 random_;
  std::vector<Yresource*> resources_;
  std::vector<int> parent_;      // per project: its parent's index, −1 at the top
  std::vector<int> standingOf_;  // per project: the task standing for it, −1
  std::vector<int> closeOf_;     // per project: its last task, −1 when it has none
  std::vector<std::vector<int>> members_;
  std::vector<Task> tasks_;
  std::vector<Link> links_;
  std::vector<std::vector<int>> waiting_;  // per task: the tasks that wait for it
};

void PlanMaker::Make() {
  const int count = 1 + Pick(3);
  for (int j = 0; j < count; ++j) journals.push_back(Monday() + 7 * j);
  current = Pick(count);
  MakeTemplate();
  MakeProjects();
  SetJournal(0);
  MakeTasks();
  MakeLinks();
  ChooseIncluded();
  WriteJournals();
  for (Yproject* project : projects) project->PlanIndex = Pick(count);
  SetJournal(current);
}

void PlanMaker::SetJournal(int index) const {
  for (Yproject* each : Common::Projects()) each->SetJournal(journals[At(index)]);
  for (Ytemplate* each : Common::Templates()) each->SetJournal(journals[At(index)]);
}

void PlanMaker::MakeTemplate() {
  auto* templ = Common::NewY<Ytemplate>(ytTemplate);
  templ->SetTemplateName(QStringLiteral("Staff"));
  for (const double date : journals) templ->AddJournal(date);
  templ->SetJournal(journals.front());
  templ->FindOrCreateShift(QStringLiteral("Day"));
  const int count = 1 + Pick(3);
  for (int id = 1; id <= count; ++id) {
    Yresource* resource = templ->FindOrCreateResource(id);
    resource->Description = QStringLiteral("Resource %1").arg(id);
    resource->SetBurdenedRate(praxel::Currency::FromDouble(40 + 10 * id));
    resource->SetOvertimeRate(praxel::Currency::FromDouble(60));
    resource->SetOffDayRate(praxel::Currency::FromDouble(80));
    resource->SetHolidayRate(praxel::Currency::FromDouble(120));
    resources_.push_back(resource);
  }
}

// Two to eight projects, most of them subprojects: often of the project before (long chains),
// never deeper than six.
void PlanMaker::MakeProjects() {
  const int count = 2 + Pick(7);
  std::vector<int> depth;
  for (int p = 0; p < count; ++p) {
    auto* project = Common::NewY<Yproject>(ytProject);
    project->SetProjectName(QStringLiteral("P%1").arg(p + 1));
    for (const double date : journals) project->AddJournal(date);
    project->SetJournal(journals.front());
    project->SetPriority(QString::number(1 + Pick(2)));
    static const int kExtendingRules[] = {1, 3, 5, 6};
    project->SetSolveRules(kExtendingRules[Pick(4)]);
    projects.push_back(project);
    int parent = -1;
    if (p > 0 && Chance(0.75)) {
      parent = Chance(0.5) ? p - 1 : Pick(p);
      if (depth[At(parent)] >= 5) parent = -1;
    }
    parent_.push_back(parent);
    depth.push_back(parent < 0 ? 0 : depth[At(parent)] + 1);
    standingOf_.push_back(-1);
    closeOf_.push_back(-1);
    members_.emplace_back();
  }
}

// Up to four plain tasks a project (none in a fifth of them), then the standing tasks, then each
// project's last task.
void PlanMaker::MakeTasks() {
  const int count = static_cast<int>(projects.size());
  for (int p = 0; p < count; ++p) {
    Yproject* project = projects[At(p)];
    const int plain = Chance(0.2) ? 0 : 1 + Pick(4);
    for (int k = 0; k < plain; ++k) {
      Ytask* task = project->FindOrCreateTask(project->HighestTaskID() + 1);
      task->Description = QStringLiteral("Task %1").arg(task->TaskID());
      static const int kUnits[] = {-60, -60, -60, -480, 1440, 0};
      const int units = kUnits[Pick(6)];
      task->SetEffortUnits(units);
      const int minutes = units == 0 ? 0 : 30 * Pick(65);
      task->SetMostLikely(minutes);
      task->SetOptimistic(minutes * 3 / 4);
      task->SetPessimistic(minutes * 3 / 2);
      task->SetEfficiency(0.7 + 0.05 * Pick(6));
      if (Chance(0.2)) task->SetMaterialCost(praxel::Currency::FromDouble(100 * Pick(5)));
      const int people = units < 0 ? 1 + Pick(2) : Pick(2);
      for (int a = 0; a < people; ++a) {
        auto* assignment = Common::NewY<Yassignment>(ytAssignment);
        assignment->SetTask(task);
        assignment->SetResourceRequired(resources_[At(Pick(static_cast<int>(resources_.size())))]);
        static const double kHours[] = {4, 6, 8, 8};
        assignment->SetHours(kHours[Pick(4)]);
      }
      AddTask(task, p, false, false);
    }
  }
  for (int p = 0; p < count; ++p) {
    const int parent = parent_[At(p)];
    if (parent < 0) continue;
    Yproject* owner = projects[At(parent)];
    Ytask* task = owner->FindOrCreateTask(owner->HighestTaskID() + 1);
    task->Description = QStringLiteral("Stands for P%1").arg(p + 1);
    task->SetSubproject(projects[At(p)]);
    standingOf_[At(p)] = AddTask(task, parent, true, false);
  }
  for (int p = 0; p < count; ++p) {
    if (members_[At(p)].empty()) continue;
    Yproject* project = projects[At(p)];
    Ytask* task = project->FindOrCreateTask(project->HighestTaskID() + 1);
    task->Description = QStringLiteral("Done");
    task->SetMostLikely(0);
    closeOf_[At(p)] = AddTask(task, p, false, true);
  }
}

// The order every solve keeps (a subproject's tasks before its standing task, a project's tasks
// before its last), then dependencies that keep the plan free of cycles.
void PlanMaker::MakeLinks() {
  const int count = static_cast<int>(tasks_.size());
  for (int t = 0; t < count; ++t) {
    const int standing = standingOf_[At(tasks_[At(t)].project)];
    if (standing >= 0) waiting_[At(t)].push_back(standing);
  }
  for (std::size_t p = 0; p < projects.size(); ++p) {
    const int close = closeOf_[p];
    for (const int t : members_[p]) {
      if (t == close) continue;
      AddLink(close, t, 100, 0, 0.0, 0.0);
      waiting_[At(t)].push_back(close);
    }
  }
  static const double kOffsets[] = {0.0, 0.0, 0.0, 0.5, -0.25, 1.0, 0.010416666666666666, 0.0104166666666667};
  for (int t = 0; t < count; ++t) {
    const Task& task = tasks_[At(t)];
    if (task.close) continue;
    if (task.standing) {
      // Not linked, but they cut the standing task's slices.
      static const int kTo[] = {0, 50, 100};
      if (Chance(0.15)) AddLink(t, -1, 100, kTo[Pick(3)], 0.0, Monday() + Pick(5));
      continue;
    }
    const bool dated = Chance(0.6);
    if (dated) AddLink(t, -1, 100, 0, 0.0, Monday() + Pick(5) + (8 + Pick(9)) / 24.0);
    bool started = false;
    for (int l = Pick(3); l > 0; --l) {
      const int required = Pick(count);
      if (required == t || tasks_[At(required)].close || Reaches(t, required)) continue;
      static const int kFromPlain[] = {100, 100, 100, 0, 50};
      const int from = tasks_[At(required)].standing ? (Chance(0.6) ? 100 : 0) : kFromPlain[Pick(5)];
      static const int kTo[] = {0, 0, 0, 50, 100};
      const int to = kTo[Pick(5)];
      AddLink(t, required, from, to, kOffsets[Pick(8)], 0.0);
      waiting_[At(required)].push_back(t);
      if (to == 0) started = true;
    }
    // A task without a constraint date of its own gets one where no task it starts after is in.
    if (!dated) {
      AddLink(t, -1, 100, 0, 0.0, Monday() + 8 / 24.0);
      if (started) links_.back().wanted.assign(journals.size(), false);
    }
  }
}

// Each journal leaves some projects empty (and every project below an empty one), some tasks out,
// and a standing task out where its subproject is empty or it is its master's only task.
void PlanMaker::ChooseIncluded() {
  const int count = static_cast<int>(projects.size());
  for (std::size_t j = 0; j < journals.size(); ++j) {
    std::vector<bool> empty(projects.size(), false);
    for (int p = 0; p < count; ++p) {
      const int parent = parent_[At(p)];
      empty[At(p)] = (parent >= 0 && empty[At(parent)]) || Chance(0.15);
    }
    for (Task& task : tasks_) {
      if (task.close) continue;
      if (empty[At(task.project)]) {
        task.in[j] = false;
      } else if (!task.standing) {
        task.in[j] = !Chance(0.15);
      }
    }
    for (int p = 0; p < count; ++p) {
      const int standing = standingOf_[At(p)];
      if (standing < 0 || empty[At(tasks_[At(standing)].project)]) continue;
      tasks_[At(standing)].in[j] = !(empty[At(p)] && Chance(0.3));
    }
    for (int p = 0; p < count; ++p) {
      if (parent_[At(p)] >= 0 || !Chance(0.3)) continue;
      int kept = 0;
      int standing = -1;
      for (const int t : members_[At(p)]) {
        if (tasks_[At(t)].close || !tasks_[At(t)].in[j]) continue;
        ++kept;
        if (tasks_[At(t)].standing) standing = t;
      }
      if (kept == 1 && standing >= 0) tasks_[At(standing)].in[j] = false;
    }
    for (int p = 0; p < count; ++p) {
      const int close = closeOf_[At(p)];
      if (close < 0) continue;
      const auto& members = members_[At(p)];
      tasks_[At(close)].in[j] =
          std::any_of(members.begin(), members.end(), [&](int t) { return t != close && tasks_[At(t)].in[j]; });
    }
  }
}

// Journal by journal from the first (a value written in one journal goes to every later one):
// the tasks and dependencies each holds, and some estimates that change.
void PlanMaker::WriteJournals() {
  for (std::size_t j = 0; j < journals.size(); ++j) {
    SetJournal(static_cast<int>(j));
    for (Task& task : tasks_) task.task->SetInclude(task.in[j]);
    std::vector<bool> started(tasks_.size(), false);
    for (const Link& link : links_) {
      const bool in = tasks_[At(link.task)].in[j] && (link.required < 0 || tasks_[At(link.required)].in[j]) && link.wanted[j];
      link.dependency->SetInclude(in);
      if (in && link.dependency->ToPercent() == 0) started[At(link.task)] = true;
    }
    for (const Link& link : links_) {
      if (link.required >= 0 || link.wanted[j]) continue;
      const bool needed = tasks_[At(link.task)].in[j] && !started[At(link.task)];
      link.dependency->SetInclude(needed);
      if (needed) started[At(link.task)] = true;
    }
    if (j == 0) continue;
    for (Task& task : tasks_) {
      if (task.standing || task.close || !Chance(0.2)) continue;
      const int minutes = task.task->EffortUnits() == 0 ? 0 : 30 * Pick(65);
      task.task->SetMostLikely(minutes);
      task.task->SetOptimistic(minutes * 3 / 4);
      task.task->SetPessimistic(minutes * 3 / 2);
    }
  }
}

int PlanMaker::AddTask(Ytask* task, int project, bool standing, bool close) {
  tasks_.push_back({task, project, standing, close, std::vector<bool>(journals.size(), true)});
  waiting_.emplace_back();
  const int index = static_cast<int>(tasks_.size()) - 1;
  members_[At(project)].push_back(index);
  return index;
}

void PlanMaker::AddLink(int task, int required, int fromPercent, int toPercent, double offset, double date) {
  auto* dependency = Common::NewY<Ydependency>(ytDependency);
  dependency->SetTask(tasks_[At(task)].task);
  if (required >= 0) {
    dependency->SetTaskRequired(tasks_[At(required)].task);
    dependency->SetFromPercent(fromPercent);
  } else {
    dependency->SetDepDate(date);
  }
  dependency->SetToPercent(toPercent);
  dependency->SetOffset(offset);
  links_.push_back({dependency, task, required, std::vector<bool>(journals.size(), true)});
}

bool PlanMaker::Reaches(int from, int to) const {
  std::vector<bool> seen(tasks_.size(), false);
  std::vector<int> stack{from};
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    if (at == to) return true;
    if (seen[At(at)]) continue;
    seen[At(at)] = true;
    for (const int next : waiting_[At(at)]) stack.push_back(next);
  }
  return false;
}

// What a save and open must give again: the verdict and every task's dates.
QStringList Schedule(const QString& verdict) {
  QStringList lines{verdict};
  for (const Yproject* project : Common::Projects()) {
    for (const Ytask* task : project->TaskList) {
      lines << QStringLiteral("%1 %2: %3 %4 %5 %6")
                   .arg(project->ProjectName())
                   .arg(task->TaskID())
                   .arg(task->EarlyStart(), 0, 'f', 6)
                   .arg(task->EarlyFinish(), 0, 'f', 6)
                   .arg(task->LateStart(), 0, 'f', 6)
                   .arg(task->LateFinish(), 0, 'f', 6);
    }
  }
  return lines;
}

// The dates the included tasks of a project span: every task with a finish counts, with its start
// where it has one.
struct Span {
  double start = 0.0;
  double finish = 0.0;
};
Span SpanOf(const Yproject& project) {
  Span span;
  for (const Ytask* task : project.TaskList) {
    if (!task->Include() || task->EarlyFinish() == 0.0) continue;
    if (task->EarlyStart() != 0.0 && (span.start == 0.0 || task->EarlyStart() < span.start)) span.start = task->EarlyStart();
    span.finish = std::max(span.finish, task->EarlyFinish());
  }
  return span;
}

// The start a plain task of one slice takes: the latest of its dependencies' dates, the zero date at
// the earliest. None where it is cut into slices or starts after the start of a task dated by its
// dependencies alone (that slice runs to the task's finish).
std::optional<double> StartOf(const Ytask& task) {
  double latest = 0.0;
  for (const Ydependency* dependency : task.DependencyList) {
    if (!dependency->Include()) continue;
    if (dependency->ToPercent() != 0) return std::nullopt;
    const Ytask* required = dependency->TaskRequired();
    double date = dependency->DepDate();
    if (required != nullptr) {
      if (dependency->FromPercent() == 100) {
        date = required->EarlyFinish();
      } else if (dependency->FromPercent() == 0 && (required->Subproject() != nullptr || required->EffortUnits() != 0)) {
        date = required->EarlyStart();
      } else {
        return std::nullopt;
      }
    }
    latest = std::max(latest, date + dependency->Offset());
  }
  return latest;
}

// A plan whose masters are measured against their own finish: no late date before an early one.
bool PlanJournalsCurrent() {
  for (const Yproject* project : Common::Projects()) {
    if (project->Parent() == nullptr && project->PlanIndex != project->CurrentIndex) return false;
  }
  return true;
}

void ExpectDated(std::uint32_t seed) {
  const bool ownFinish = PlanJournalsCurrent();
  for (const Yproject* project : Common::Projects()) {
    for (const Ytask* task : project->TaskList) {
      if (!task->Include()) continue;
      const std::string where = QStringLiteral("plan %1, %2 task %3").arg(seed).arg(project->ProjectName()).arg(task->TaskID()).toStdString();
      EXPECT_LE(task->EarlyStart(), task->EarlyFinish() + kTiny) << where;
      if (const Yproject* subproject = task->Subproject()) {
        const Span span = SpanOf(*subproject);
        if (span.finish == 0.0 && task->EarlyFinish() != 0.0) {
          // A subproject without a dated task takes no time: its task is dated where it could start.
          EXPECT_EQ(task->EarlyStart(), task->EarlyFinish()) << where;
          continue;
        }
        EXPECT_EQ(task->EarlyStart(), span.start) << where;
        EXPECT_EQ(task->EarlyFinish(), span.finish) << where;
        continue;
      }
      EXPECT_GT(task->EarlyStart(), 0.0) << where << ": no task is dated from the zero date";
      if (const std::optional<double> start = StartOf(*task)) {
        EXPECT_NEAR(task->EarlyStart(), *start, kTiny) << where;
      }
      if (ownFinish && task->LateFinish() != 0.0) {
        EXPECT_GE(task->LateFinish(), task->EarlyFinish() - kTiny) << where;
        EXPECT_GE(task->LateStart(), task->EarlyStart() - kTiny) << where;
      }
    }
    const Span span = SpanOf(*project);
    EXPECT_EQ(project->EarlyStart(), span.start) << "plan " << seed << ", " << project->ProjectName().toStdString();
    EXPECT_EQ(project->EarlyFinish(), span.finish) << "plan " << seed << ", " << project->ProjectName().toStdString();
  }
}

class SubprojectPlansTest : public AnalysisTest {};

TEST_F(SubprojectPlansTest, EveryPlanIsDatedTheSameAfterASaveAndByTheAnalyses) {
  const ForcedWorkers here("1");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("plan.pxa"));
  // The plans in which a task waits for a subproject without a dated task (the solve names it).
  QStringList withoutWork;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Common::FreeAllMemory();
    PlanMaker maker(seed);
    maker.Make();
    Common::SetThisProject(maker.projects.front());
    Common::SetThisTemplate(Common::Templates().Items().front());
    // Solved in some earlier journals first, as a planner goes along.
    std::bernoulli_distribution solvedBefore(0.7);
    std::mt19937 planner(seed);
    for (int j = 0; j < maker.current; ++j) {
      if (!solvedBefore(planner)) continue;
      maker.SetJournal(j);
      SolveAll();
    }
    maker.SetJournal(maker.current);
    maker.projects.front()->SetDirty(true);
    const QString verdict = SolveAll();
    ASSERT_TRUE(verdict.startsWith(kComplete)) << "plan " << seed << ": " << verdict.toStdString();
    ExpectDated(seed);
    if (verdict != kComplete) withoutWork << QString::number(seed);

    const QStringList solved = Schedule(verdict);
    ASSERT_TRUE(Bundle::SaveAll(path)) << seed;
    Common::FreeAllMemory();
    Bundle::FirstRecords first;
    ASSERT_TRUE(Bundle::OpenBundle(path, &first)) << seed;
    Yproject* active = Common::Projects().Find(QStringLiteral("P1"));
    ASSERT_NE(active, nullptr);
    Common::SetThisProject(active);
    Common::SetThisTemplate(first.templ);
    active->SetDirty(true);
    EXPECT_EQ(Schedule(SolveAll()), solved) << "plan " << seed << " saved and opened";

    // The crash starts from the solved finish (and, first after the solve, its cost); the quick
    // variant kept from step to step gives the dates of fresh passes.
    const double finish = active->EarlyFinish();
    const praxel::Currency cost = active->TotalCost();
    // A master whose tasks are all without a date has no finish: every analysis says so instead.
    const QString refusal = Solve::AnalysisRefusal(QStringLiteral("Crash"));
    EXPECT_EQ(refusal.isEmpty(), finish != 0.0) << "plan " << seed << ": " << refusal.toStdString();
    if (!refusal.isEmpty()) continue;
    QList<QStringList> quickWays;
    for (const int way : {0, 1, 2}) {
      Solve::SetCrashPassReuse(way != 2);
      Analyse([&] {
        if (way == 0) {
          Solve::DetailedCrashSolve();
        } else {
          Solve::QuickCrashSolve();
        }
      });
      Solve::SetCrashPassReuse(true);
      const QList<Ycrash>* rows = Solve::CrashItems();
      ASSERT_TRUE(rows != nullptr && !rows->isEmpty()) << seed;
      EXPECT_EQ(rows->front().EndDate, finish) << "plan " << seed << ", crash " << way;
      if (way == 0) {
        EXPECT_EQ(rows->front().TotalCost, cost) << "plan " << seed;
      }
      QStringList dates;
      for (const Ycrash& row : *rows) dates << QStringLiteral("x%1 %2").arg(row.Multiplier).arg(row.EndDate, 0, 'g', 17);
      if (way > 0) quickWays << dates;
      ASSERT_EQ(SolveAll(), verdict) << seed;
    }
    EXPECT_EQ(quickWays[0], quickWays[1]) << "plan " << seed;

    // With every estimate at its most likely, the detailed risk samples the solved finish each
    // time. The quick variant places each slice by its dependencies alone: a slice that waited for
    // a resource or for its task's earlier slice may come earlier there.
    for (Yproject* project : Common::Projects()) {
      for (Ytask* task : project->TaskList) {
        task->SetOptimistic(task->MostLikely());
        task->SetPessimistic(task->MostLikely());
      }
    }
    ASSERT_EQ(SolveAll(), verdict) << seed;
    for (const bool quick : {false, true}) {
      Solve::SetRiskIterations(2);
      Analyse([&] { Solve::RunRiskAnalysis(quick); });
      const std::vector<double>& entries = Solve::RiskFinishDates();
      ASSERT_EQ(entries.size(), 3u) << seed;
      EXPECT_EQ(entries.front(), finish) << "plan " << seed;
      for (const double entry : entries) {
        if (!quick) {
          EXPECT_NEAR(entry, finish, kTiny) << "plan " << seed;
        } else if (finish != 0.0) {
          EXPECT_NE(entry, 0.0) << "plan " << seed;
        }
      }
      ASSERT_EQ(SolveAll(), verdict) << seed;
    }
  }
  RecordProperty("PlansWaitingForASubprojectWithoutWork", withoutWork.join(QLatin1Char(' ')).toStdString());
  EXPECT_FALSE(withoutWork.isEmpty()) << "the plans reach a task that waits for a subproject without work";
}

}  // namespace
