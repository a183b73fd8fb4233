#pragma once

// The dates that a set of tasks spans, as a project rolls up its own tasks and a task standing for
// a subproject rolls up the subproject's. A date of 0 is no date. A task counts when it has a
// finish: one standing for a subproject without a dated task has none and says nothing of the
// span. A counted task's start, when it has one, may make the span start earlier; a task that
// starts from a predecessor without a date still finishes at a date, and that finish counts.
struct DateSpan {
  double start = 0.0;
  double finish = 0.0;

  static bool Counts(double taskFinish) { return taskFinish != 0.0; }

  void Add(double taskStart, double taskFinish) {
    if (!Counts(taskFinish)) return;
    if (taskStart != 0.0 && (start == 0.0 || taskStart < start)) start = taskStart;
    if (finish == 0.0 || taskFinish > finish) finish = taskFinish;
  }
};
