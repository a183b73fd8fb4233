#pragma once

#include <cstdint>
#include <vector>

class Ydependency;
class Yslice;
class Ytask;

namespace Solve {

// A second schedule kept beside the one in use, so that an analysis can run two kinds of passes
// that each go on from where the last pass of their kind left the schedule. It holds what a pass
// writes: the calendars' days (ResourceCalendar's stashed days) and the early dates and costs of
// the slices and their tasks, the slices' minutes and the dates of the dependencies on tasks.
class ScheduleStash {
 public:
  // The stashed schedule is the one in use now, but with fresh calendars (every day unprepared):
  // the base that ResetPriorToPass leaves, when called right after it.
  void Begin();
  // The schedule in use and the stashed one change places.
  void Swap();
  // Forgets the stashed schedule: its calendar slots become spares.
  void End();

 private:
  struct SliceValues {
    Yslice* slice;
    double earlyStart;
    double earlyFinish;
    std::int64_t laborCost;
    std::int32_t useMinutes;
  };
  struct TaskValues {
    Ytask* task;
    double earlyStart;
    double earlyFinish;
    std::int64_t laborCost;
    std::int64_t materialCost;
  };
  struct DependencyValues {
    Ydependency* dependency;
    double date;
  };

  std::vector<SliceValues> slices_;
  std::vector<TaskValues> tasks_;
  std::vector<DependencyValues> dependencies_;
};

}  // namespace Solve
