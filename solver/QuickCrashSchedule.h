#pragma once

#include "Currency.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

class Yproject;
class Yslice;
class Ytask;

// The quick crash's schedule, kept from step to step. The quick variant books nothing: a slice's
// dates follow by arithmetic from the finishes of the slices it waits for, the dates of its date
// dependencies and its own multiplier. So a step that enlarges one slice's team changes only the
// slices that read, directly or through others, a date or cost that moved; they are dated again in
// solve order exactly as a pass over every slice from nothing dates them (a slice that the order
// reaches before a slice it reads reads that one's finish as none, as a fresh pass does), and their
// late dates likewise in reverse order. A step's work thus follows what the step moves rather than
// everything loaded.
//
// The schedule's dates are the slices' and tasks' own: the slices' EarlyStart, EarlyFinish,
// LaborCost, LateStart and LateFinish, and the tasks' early dates and labour cost in the model,
// which the project's dates and costs are derived from.
//
// Its rules are those of a quick pass (DateQuick, QuickStart, FindLatestDate, SolveSubproject) and
// of ReverseSolve, which the full passes still use (SetCrashPassReuse, and a plan of a shape this
// schedule cannot keep); the crash tests hold the two ways to the same rows.
namespace Solve {

// Runs the body; an overflow in it (a tiny Efficiency, an estimate or a cost near its limit) is
// told naming the task and those values.
void NamingTheCrashedTask(const Ytask& task, const std::function<void()>& body);

// Whether the task's work follows the crash model at all: an efficiency above 0 and below 1 (at 0
// or less its logarithm and power are undefined) and an estimate of working time that is not 0.
bool HasCrashModel(const Ytask& task);
// e^(m−1) for the efficiency e at the multiplier m, as the analysis scales by it (a float).
float CrashFactor(double efficiency, double m);

// The duration and labour cost of a slice of the quick variant at the multiplier m: the solved
// duration divided by m × e^(m−1), the solved cost by e^(m−1). An overflow is told with the task
// and its values.
double QuickDuration(const Yslice& slice, double m);
praxel::Currency QuickCost(const Yslice& slice, double m);

class QuickCrashSchedule {
 public:
  // Takes in the links, offsets and dates of the solve order as it stands, the slices at the
  // solve's dates. Usable() says whether the plan's shape is one it can keep (every task standing
  // for a subproject dated after all the subproject's tasks, as the solve order puts it, and none
  // standing for a subproject without work).
  explicit QuickCrashSchedule(const Yproject& active);

  bool Usable() const { return usable_; }

  // The slices of the active project's tree, in solve order: the only ones a step may crash.
  const std::vector<Yslice*>& Analysed() const { return analysed_; }

  // Every slice dated from nothing at its multiplier, as the first pass of a run.
  void DateAll();
  // The slice's team becomes m; what that moves is dated again, then its late dates (all of them
  // the first time, which follow the solve until then).
  void Raise(Yslice& slice, float m);

 private:
  enum class Kind : std::uint8_t { Plain, SubprojectStart, Subproject };
  // What a slice's start reads: the finish of an earlier slice (source ≥ 0) or a date (source −1),
  // plus the dependency's offset.
  struct Term {
    int source;
    double value;
  };
  struct Successor {
    int slice;
    double offset;
  };
  struct TaskState {
    double earlyStart = 0.0;
    double earlyFinish = 0.0;
    praxel::Currency laborCost;
    bool operator==(const TaskState &) const = default;
  };
  struct TaskInfo {
    Ytask* task = nullptr;
    std::vector<int> slices;   // in solve order
    std::vector<int> readers;  // the subproject slices that roll this task up
    int master = 0;
    TaskState state;
  };
  // A member of a subproject as its standing task's slice reads it: a task of the schedule, or one
  // without slices whose values no pass changes.
  struct Member {
    int task;  // −1: fixed
    TaskState fixed;
  };

  void Build(const Yproject& active);
  void DateForward();
  void DateSlice(int i);
  TaskState PlainTaskState(const TaskInfo& info) const;
  void SetTaskState(int t, const TaskState& state);
  void RetargetFamilies();
  void DateBackward();
  void DateLate(int i);
  void MarkForward(int i);
  void MarkBackward(int i);

  bool usable_ = true;
  bool lateDatesFresh_ = false;
  QHash<const Yslice *, int> position_;
  std::vector<Yslice*> order_;
  std::vector<Yslice*> analysed_;
  std::vector<Kind> kind_;
  std::vector<int> taskOf_;
  std::vector<int> previousOfTask_;  // −1 for a task's first slice
  std::vector<int> nextOfTask_;
  std::vector<double> taskStartAfter_;  // the task's running start once the slice is dated
  std::vector<int> termBegin_;          // the slice's terms (Plain) or first slices (SubprojectStart)
  std::vector<Term> terms_;
  std::vector<int> memberBegin_;  // the members a Subproject slice rolls up
  std::vector<Member> members_;
  std::vector<std::vector<int>> readers_;
  std::vector<std::vector<Successor>> successors_;
  std::vector<std::vector<int>> predecessors_;  // the positions of the slices in BackwardList
  std::vector<TaskInfo> tasks_;
  std::vector<Yproject *> masters_;
  std::vector<double> targets_;
  std::vector<std::vector<int>> familySlices_;
  std::vector<bool> masterChanged_;
  std::vector<bool> forwardDirty_;
  std::vector<bool> backwardDirty_;
  std::vector<bool> noLateDate_;  // the slice's family sets no target, and nothing asked a date of it
  std::priority_queue<int, std::vector<int>, std::greater<>> forward_;  // earliest in solve order first
  std::priority_queue<int> backward_;                                   // latest first
};

}  // namespace Solve
