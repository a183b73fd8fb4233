#pragma once

#include <QString>

class Yproject;
class Yslice;
class Ytask;

// A subproject without work in the current journal: it has no included task, or only tasks that
// stand for such subprojects in turn. It takes no time. A task that waits for the task standing
// for it is dated where that task could start: after the standing task's own dependencies, else
// at its project's start in the journal (its dates, else the journal's date). Nothing is ever
// dated from the zero date for want of it.
namespace Solve {

// Whether the subproject has no task that takes time in the current journal.
bool HasNoWork(const Yproject& subproject);
// A task of another project that waits for the task through one of its dependencies (the task
// standing for the task's own project, which rolls it up, is none); none when nothing does.
const Ytask* FirstWaitingTask(const Ytask& task);
// The project's start in the current journal: the earliest date a to-start dependency on a date
// of one of its included tasks names; without one, its parent's, and so on up; without any, the
// date of the journal.
double PlannedStart(const Yproject& project);
// Where the task standing for a subproject none of whose tasks has a date could start: the latest
// date of its own dependencies (only those of a subproject without work are ordered before it),
// else its project's planned start; 0 when neither gives one.
double CouldStartAt(Ytask& standing);
// Whether the task stands for a subproject none of whose tasks has a date and was dated where it
// could start.
bool DatedWithoutWork(const Ytask& task);
// The refusal where nothing gives such a task a date and `waiting` waits for it: its project's
// journal lies before the days a solve can date.
QString NoStartText(const Ytask& standing, const Ytask& waiting);
// What "Solve complete" adds for the planner where a task stands for a subproject without a dated
// task and something waits for it: the subproject, the task and its date. Empty otherwise.
QString NoWorkNote();

}  // namespace Solve
