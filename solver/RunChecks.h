#pragma once

#include <QString>

#include <cstdint>
#include <limits>

class Ytask;

// The checks of a solve run. Each reports the first fault it finds as a solve error (the state
// becomes "error" and the run's next poll stops it); the first word of a message tells the main
// window's solve panel how to explain it.
namespace Solve {

// The date of the journal a solve solves: the active project's, or without one the active
// template's; 0 with neither.
double SolveJournalDate();
// Every loaded project must be on the journal of the active project (or, without one, of the
// active template): else "Journal sync error". Then every template gets a journal of that date,
// which becomes its current one.
void VerifyJournalSync();
// CheckOneTask for every included task, polling before each task.
void CheckAllTasks();
// The checks of one included task, in this order:
//  - a task standing for a subproject must be that subproject's parent's own task;
//  - a dependency on a task standing for a subproject must start at its 0 % or 100 %;
//  - a dependency's required task must be scheduled in this solve: included in its project's
//    current journal, in a loaded project;
//  - an included dependency must say when the task may start ("Missing to-start dependency");
//  - an effort estimate needs an included assignment with hours ("Effort without resources");
//  - a dependency date or offset must date the task between 12/30/1899 and 12/31/9999, the
//    assignments' hours a day and a calendar-time estimate must be minutes a solve counts
//    (kCountableMinutes), and no estimate may date the task past the last day even at the team's
//    full hours every day ("Task 3 (Foundations) of Plant: its ... dates it ...").
void CheckOneTask(Ytask& task);
// The most minutes a solve counts from a time of day: a day's booking and a calendar-time slice
// are added to the time they start at, in a Long of minutes (Common::AddMinutes).
inline constexpr std::int32_t kCountableMinutes = std::numeric_limits<std::int32_t>::max() - 24 * 60;
// "Task 3 (Foundations) of Plant: ", as the messages about a task's values begin.
QString ValueOwnerText(const Ytask& task);
// After ordering: a slice that a dependency cycle kept out of the solve order is a solve error on
// its task (the cycle would leave those tasks with the dates of an older solve).
void CheckSliceOrder();
// Every project family must end in exactly one slice: the slices of families that end in more
// go to DanglingList, and the first one's task is the error's object ("Dangling tasks").
void BuildDanglingList();

}  // namespace Solve
