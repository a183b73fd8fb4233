#include "ForwardPass.h"

#include "DateSpan.h"
#include "Format.h"
#include "Guard.h"
#include "Journals.h"
#include "NoWorkSubproject.h"
#include "OleDate.h"
#include "PassJournal.h"
#include "Poll.h"
#include "ResourceCalendar.h"
#include "Rounding.h"
#include "ShortDate.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TaskResults.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yslice.h"
#include "Yslot.h"
#include "Ytask.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace Solve {

namespace {

// Whether the assignment works on the kind of day (1 Sunday to 7 Saturday). Read straight from
// the per-journal field: the pass asks this for every assignment on every day.
bool WorksOn(Yassignment& assignment, int kind) {
  return ReadField(assignment.Project(), assignment.WorkDayField(kind));
}

// An assignment's hours a day in whole minutes, halves to even.
std::int32_t DayMinutes(const Yassignment& assignment) { return praxel::ToLong(assignment.Hours() * 60); }

ResourceTeam BuildTeam(const Ytask& task) {
  ResourceTeam team;
  team.reserve(task.AssignmentList.Count());
  for (const Yassignment* assignment : task.AssignmentList) {
    // Each resource once. Two resources of different templates may share an ID, so the team
    // tells them apart by object, not by ID. A resource out of its template's current journal
    // is no member: nothing books it.
    Yresource* resource = assignment->BookedResource();
    if (resource != nullptr && !team.contains(resource)) team.append(resource);
  }
  return team;
}

// A member's minutes on a kind of day from the task's included assignments, as SolveSomeMore adds
// them up: a resource's assignments may cancel out.
std::int64_t MemberDayMinutes(const Ytask& task, const Yresource& member, int kind) {
  std::int64_t minutes = 0;
  for (Yassignment* assignment : task.AssignmentList) {
    if (assignment->BookedResource() != &member || !WorksOn(*assignment, kind)) continue;
    minutes += DayMinutes(*assignment);
  }
  return minutes;
}

// Whether an effort slice of the task can ever book its work. A calendar beyond every booking is
// free, and there the first pass books the normal time of any member that has minutes for the
// day; the later passes serve only members that met booked time. So the slice books at last
// exactly when the rule runs the first pass and on some weekday a resource whose shift has normal
// time gets minutes from the task's included assignments: their sum, as SolveSomeMore adds them
// up, since a resource's assignments may cancel out. Otherwise it would go on day after day.
bool CanEverBook(const Ytask& task, const ResourceTeam& team) {
  if (task.Project()->SolveRules() < 0) return false;
  for (int kind = 1; kind <= 7; ++kind) {
    for (Yresource* member : team) {
      if (MemberDayMinutes(task, *member, kind) > 0 && CalendarOf(*member).HasNormalTime()) return true;
    }
  }
  return false;
}

// Why the team can never book: the hours a day of the task's included assignments when some are
// not 0 and every such one rounds to no whole minute, or else the resources' working time.
QString CannotBookReason(const Ytask& task) {
  const Yassignment* rounded = nullptr;
  for (const Yassignment* assignment : task.AssignmentList) {
    if (!assignment->Include() || assignment->BookedResource() == nullptr || assignment->Hours() == 0) continue;
    if (DayMinutes(*assignment) != 0) {
      rounded = nullptr;
      break;
    }
    if (rounded == nullptr) rounded = assignment;
  }
  if (rounded == nullptr) return QStringLiteral("its resources have no normal working time on its assigned days");
  return QStringLiteral("its Hours of %1 a day round to no minute (a day's hours are booked in whole minutes)")
      .arg(QString::number(rounded->Hours(), 'g', 15));
}

// A slice that would reach the end of the last day a solve can date (31 December 9999) stops the
// solve: the calendar counts days in an int, and a day loop towards a date far beyond it would not
// end in any useful time.
using praxel::kEndOfDates;

void DateOutOfRange(Ytask& task) {
  // The task keeps no finish past the last minute a file can hold, so the work stays savable.
  constexpr double kLastMinute = kEndOfDates - 1.0 / (24 * 60);
  if (task.EarlyFinish() > kLastMinute) StoreEarlyFinish(task, kLastMinute);
  SolveError(QStringLiteral("Date out of range: %1 would run %2.")
                 .arg(task.NamedWithProject(), praxel::OutsideSolveDaysText(kEndOfDates)),
             &task);
}

// The date of a task standing for a subproject none of whose tasks has a date: none when nothing
// waits for it; where it could start when something does, which must then be a date.
double StartWithoutWork(Ytask& task) {
  const Ytask* waiting = FirstWaitingTask(task);
  if (waiting == nullptr) return 0.0;
  const double start = CouldStartAt(task);
  if (start >= kEndOfDates) {
    DateOutOfRange(task);
    return 0.0;
  }
  if (start <= 0.0) SolveError(NoStartText(task, *waiting), &task);
  return std::max(start, 0.0);
}

// The first pass, and the later ones for members that met booked time, up to the rule's pass.
bool ServesInPass(const Yresource& member, int pass) {
  return member.MinutesLeft > 0 && (member.Interference || pass == 0);
}

}  // namespace

std::int64_t MostMinutesADay(const Ytask& task) {
  std::int64_t most = 0;
  ErrTrap::Guarded(QStringLiteral("Solve:MostMinutesADay"), [&] {
    most = 0;
    const ResourceTeam team = BuildTeam(task);
    for (int kind = 1; kind <= 7; ++kind) {
      std::int64_t day = 0;
      for (const Yresource* member : team) day += std::max<std::int64_t>(MemberDayMinutes(task, *member, kind), 0);
      most = std::max(most, day);
    }
  });
  return most;
}

void SolveAllSlices() {
  ErrTrap::Guarded(QStringLiteral("Solve:SolveAllSlices"), [&] {
    const QList<Yslice*> slices = SliceList();
    for (Yslice* slice : slices) {
      SolveOneSlice(*slice);
      if (PollAbort()) return;
    }
  });
}

void SolveOneSlice(Yslice& slice) {
  ErrTrap::Guard guard(QStringLiteral("Solve:SolveOneSlice"));
  Ytask* task = slice.Task;
  bool finished = false;
  guard([&] {
    if (SolveMode() == ModeAnalysis) return;
    SetSolveMessage(QStringLiteral("Solving ") + task->BuildNodeText() + QStringLiteral(" ..."));
  });
  guard([&] {
    if (task->Subproject() == nullptr) return;
    SolveSubproject(slice);
    finished = true;
  });
  if (finished) return;
  guard([&] {
    // Checked before the task takes it: a start past every date could not even be shown.
    slice.EarlyStart = FindLatestDate(*task, slice.FromPercent);
    if (slice.EarlyStart < kEndOfDates) return;
    DateOutOfRange(*task);
    finished = true;
  });
  if (finished) return;
  guard([&] {
    // The slice starts, and the task's booking cursor stands, at the later of its dependency date
    // and the task's finish so far.
    if (task->EarlyStart() != 0.0) {
      if (task->EarlyFinish() > slice.EarlyStart) {
        slice.EarlyStart = task->EarlyFinish();
      } else if (task->EarlyFinish() < slice.EarlyStart) {
        StoreEarlyFinish(*task, slice.EarlyStart);
      }
    } else {
      StoreEarlyStart(*task, slice.EarlyStart);
      StoreEarlyFinish(*task, slice.EarlyStart);
    }
  });
  std::int32_t Remaining = 0;
  double DontGoBeyond = 0.0;
  guard([&] {
    Remaining = 0;
    DontGoBeyond = 0.0;
    const int units = task->EffortUnits();
    if (units < 0) {
      Remaining = slice.UseMinutes;
    } else if (units == 0) {
      // Dates from the dependencies alone: to the latest of them, or through the whole of that
      // day when it is a bare date.
      DontGoBeyond = FindLatestDate(*task, 100);
      if (DontGoBeyond == std::floor(DontGoBeyond)) DontGoBeyond += 1.0;
    } else {
      DontGoBeyond = Common::AddMinutes(task->EarlyFinish(), slice.UseMinutes);
    }
  });
  guard([&] {
    if (DontGoBeyond < kEndOfDates) return;
    DateOutOfRange(*task);
    finished = true;
  });
  if (finished) return;
  ResourceTeam team;
  guard([&] { team = BuildTeam(*task); });
  guard([&] {
    if (Remaining <= 0 || CanEverBook(*task, team)) return;
    SolveError(QStringLiteral("Cannot book %1: %2").arg(task->NamedWithProject(), CannotBookReason(*task)),
               task);
    finished = true;
  });
  if (finished) return;
  guard([&] {
    for (;;) {
      if (task->EarlyFinish() >= kEndOfDates) {
        DateOutOfRange(*task);
        return;
      }
      if (task->EarlyFinish() >= DontGoBeyond && Remaining <= 0) {
        slice.EarlyFinish = task->EarlyFinish();
        return;
      }
      if (PollAbort()) return;
      SolveSomeMore(slice, team, Remaining, DontGoBeyond);
    }
  });
}

double FindLatestDate(Ytask& task, int percent) {
  double latest = 0.0;
  ErrTrap::Guarded(QStringLiteral("Solve:FindLatestDate"), [&] {
    latest = 0.0;
    for (Ydependency* dependency : task.DependencyList) {
      if (!dependency->Include() || dependency->ToPercent() > percent) continue;
      const Ytask* required = dependency->TaskRequired();
      if (required != nullptr) {
        // A required task without slices in this solve has no date to give (the checks report
        // such a dependency before the pass runs).
        const Yslice* predecessor = FindToSlice(required, dependency->FromPercent());
        if (predecessor == nullptr) continue;
        // A result of the solve, without the DepDate property's per-call error location.
        if (PassJournal* journal = ActiveJournal()) journal->DependencyDateChanging(*dependency);
        StoreDependencyDate(*dependency, predecessor->EarlyFinish);
      }
      const double candidate = dependency->DepDate() + dependency->Offset();
      if (candidate > latest) latest = candidate;
    }
  });
  return latest;
}

void SolveSomeMore(Yslice& slice, const ResourceTeam& team, std::int32_t& Remaining, double& DontGoBeyond) {
  ErrTrap::Guarded(QStringLiteral("Solve:SolveSomeMore"), [&] {
    Ytask* task = slice.Task;
    const double begin = task->EarlyFinish();
    const double day = std::floor(begin);
    const int kind = praxel::Weekday(day);

    for (Yresource* member : team) {
      member->MinutesLeft = 0;
      member->Interference = false;
    }
    std::int32_t TeamMinutes = 0;
    for (Yassignment* assignment : task->AssignmentList) {
      Yresource* resource = assignment->BookedResource();
      if (resource == nullptr || !WorksOn(*assignment, kind)) continue;
      const std::int32_t minutes = DayMinutes(*assignment);
      resource->MinutesLeft = praxel::AddChecked(resource->MinutesLeft, minutes);
      TeamMinutes = praxel::AddChecked(TeamMinutes, minutes);
    }

    if (!team.isEmpty()) {
      if (Remaining > TeamMinutes) {
        TeamSolve(slice, Remaining, DontGoBeyond, team, TeamMinutes);
      } else {
        PiecemealSolve(slice, Remaining, DontGoBeyond, team, TeamMinutes);
      }
    }

    // Not finished today: on to the next midnight, or to DontGoBeyond when that comes first. An
    // effort slice that finished today keeps the end of its last booked slot.
    if (!(Remaining <= 0 && task->EarlyFinish() >= DontGoBeyond)) {
      StoreEarlyFinish(*task, day + 1.0);
      if (DontGoBeyond != 0.0 && task->EarlyFinish() > DontGoBeyond) StoreEarlyFinish(*task, DontGoBeyond);
    }
    if (TeamMinutes <= 0) return;

    QString message;
    switch (task->Project()->SolveRules()) {
      case 0: message = QStringLiteral("Overtime needed"); break;
      case 2: message = QStringLiteral("Overload detected"); break;
      case 4: message = QStringLiteral("Overload > 24 hours"); break;
      case 6:
        // Minutes that met booked time count as done: nothing is booked or priced for them.
        for (const Yresource* member : team) {
          if (member->Interference) Remaining -= member->MinutesLeft;
        }
        return;
      default: return;  // the unbooked work waits for the next day
    }

    const Yresource* overloaded = nullptr;
    for (const Yresource* member : team) {
      if (member->Interference && member->MinutesLeft > 0) {
        overloaded = member;
        break;
      }
    }
    if (overloaded == nullptr) return;  // short of allowed time, but nothing booked in the way

    double requested = 0.0;
    Yassignment* errorObject = nullptr;
    for (Yassignment* assignment : task->AssignmentList) {
      if (assignment->BookedResource() == overloaded && WorksOn(*assignment, kind)) {
        requested += assignment->Hours();
        errorObject = assignment;
      }
    }
    SetOverageHoursRequested(requested);
    SetOverageHoursExcess(requested - overloaded->MinutesLeft / 60.0);
    SolveError(message, errorObject);
    SetOverageDay(begin);
  });
}

void TeamSolve(Yslice& slice, std::int32_t& Remaining, double DontGoBeyond, const ResourceTeam& team,
               std::int32_t& TeamMinutes) {
  ErrTrap::Guarded(QStringLiteral("Solve:TeamSolve"), [&] {
    Ytask* task = slice.Task;
    const double start = task->EarlyFinish();
    for (int pass = 0; pass <= 4; pass += 2) {
      if (pass > task->Project()->SolveRules()) return;
      for (Yresource* member : team) {
        if (!ServesInPass(*member, pass)) continue;
        const std::int32_t booked = Allocate(*member, slice, start, DontGoBeyond, member->MinutesLeft, pass);
        member->MinutesLeft -= booked;
        Remaining -= booked;
        TeamMinutes -= booked;
      }
      if (TeamMinutes <= 0) return;
    }
  });
}

void PiecemealSolve(Yslice& slice, std::int32_t& Remaining, double DontGoBeyond, const ResourceTeam& team,
                    std::int32_t& TeamMinutes) {
  ErrTrap::Guarded(QStringLiteral("Solve:PiecemealSolve"), [&] {
    Ytask* task = slice.Task;
    const double start = task->EarlyFinish();
    const double midnight = std::floor(start) + 1.0;
    // The members' calendars, and those free at t, kept on the stack: this runs for every piece
    // of every day.
    QVarLengthArray<ResourceCalendar*, 8> calendars;
    for (Yresource* member : team) calendars.append(&CalendarOf(*member));
    QVarLengthArray<qsizetype, 8> ready;
    for (int pass = 0; pass <= 2; pass += 2) {
      if (pass > task->Project()->SolveRules()) return;
      double t = start;
      for (;;) {
        double limit = midnight;
        ready.clear();
        for (qsizetype i = 0; i < team.size(); ++i) {
          const Yresource* member = team.at(i);
          if (!ServesInPass(*member, pass)) continue;
          const Yslot* slot = calendars[i]->FindOrCreateSlot(t);
          if (slot->EndTime < limit) limit = slot->EndTime;
          if (slot->Allowed(pass) && slot->TaskRequired() == nullptr) {
            ready.append(i);
            const double runsOut = Common::AddMinutes(t, member->MinutesLeft);
            if (runsOut < limit) limit = runsOut;
          }
        }
        if (DontGoBeyond != 0.0 && limit > DontGoBeyond) limit = DontGoBeyond;
        if (!ready.isEmpty()) {
          const auto count = static_cast<std::int32_t>(ready.size());
          std::int32_t share = praxel::ToLong((limit - t) * 1440);
          // Rounding the share up may book a minute per member more than is left.
          if (static_cast<std::int64_t>(share) * count > Remaining) share = (Remaining + count - 1) / count;
          for (const qsizetype i : ready) {
            Yresource* member = team.at(i);
            const std::int32_t booked = calendars[i]->Allocate(slice, t, DontGoBeyond, share, pass);
            member->MinutesLeft -= booked;
            Remaining -= booked;
            TeamMinutes -= booked;
          }
        }
        t = limit;
        if (Remaining <= 0 || t == DontGoBeyond || std::floor(t) > start) break;
      }
      if (Remaining <= 0) return;
    }
  });
}

void SolveSubproject(Yslice& slice) {
  ErrTrap::Guarded(QStringLiteral("Solve:SolveSubproject"), [&] {
    Ytask* task = slice.Task;
    if (slice.ToPercent == 0) {
      // The empty slice that a task waiting for the standing task's start cut off: the start of
      // the subproject, the earliest of its tasks' starts (their first slices come before it); a
      // task without a start gives none. The task is rolled up by its next slice, once the
      // subproject's tasks have finished.
      DateSpan starts;
      for (const Ytask* member : task->Subproject()->TaskList) {
        const Yslice* first = member->Include() ? FirstSlice(member) : nullptr;
        if (first != nullptr) starts.Add(first->EarlyStart, first->EarlyFinish);
      }
      slice.EarlyStart = starts.start != 0.0 ? starts.start : StartWithoutWork(*task);
      slice.EarlyFinish = slice.EarlyStart;
      return;
    }
    // The costs of every included task; the dates of those that have dates (DateSpan).
    bool first = true;
    DateSpan span;
    for (const Ytask* member : task->Subproject()->TaskList) {
      if (!member->Include()) continue;
      span.Add(member->EarlyStart(), member->EarlyFinish());
      if (first) {
        StoreLaborCost(*task, member->LaborCost());
        StoreMaterialCost(*task, member->MaterialCost());
        first = false;
      } else {
        StoreLaborCost(*task, task->LaborCost() + member->LaborCost());
        StoreMaterialCost(*task, task->MaterialCost() + member->MaterialCost());
      }
    }
    if (!first) {
      StoreEarlyStart(*task, span.start);
      StoreEarlyFinish(*task, span.finish);
    }
    if (span.finish == 0.0) {
      // No task of the subproject has a date: it takes no time, where the task could start.
      const double start = StartWithoutWork(*task);
      if (start != 0.0) {
        StoreEarlyStart(*task, start);
        StoreEarlyFinish(*task, start);
      }
    }
    slice.EarlyStart = task->EarlyStart();
    slice.EarlyFinish = task->EarlyFinish();
  });
}

}  // namespace Solve
