#pragma once

#include "Currency.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// Iterations of an analysis spread over worker processes, one per core.
//
// Every iteration of the risk analysis starts from the same solved schedule and draws nothing at
// run time (its deviates are in the table built before the first one), so iterations do not
// depend on each other. The model, the calendars and the solve state are the window thread's
// alone, so the iterations are not run on threads of this process: each worker is a copy of it
// (fork), which dates its share of the iterations in its own copy of the model and sends back
// what each one ended with. The calling process gathers the outcomes and hands them on in
// iteration order, whatever worker sent them and whenever it did; while it waits it polls as a
// pass does, so its windows keep painting and no input reaches the model.
//
// A worker (PartnerProcess.h) never shows anything: when an iteration of a worker stops on a solve
// error or meets a failure that would ask the user, the worker ends, and the caller runs that
// iteration (and every later one) itself, as a run without workers would, so the user sees the
// same error at the same iteration.
namespace Solve {

// The number of processes over which an analysis spreads its work (the risk analysis its
// iterations; the detailed crash analysis takes a partner process when there are two or more):
// the value of the environment variable PRAXEL_WORKERS when it is a whole number from 1 to 256
// (1 runs everything in this process), else one per core (QThread::idealThreadCount).
int AnalysisWorkerCount();

// Each worker makes its calendars again in its passes, as much memory as the solved schedule's
// (a plan that runs for centuries takes gigabytes). The workers together take at most 2 GB, and
// at most half of the memory the machine has available when that is known (`available` 0: not
// known): answers how many of `workers`, each needing `memoryEach` bytes, may run; at least one.
int WorkersWithinMemory(int workers, std::size_t memoryEach, std::size_t available);
// What sets the bound of the memory available: the machine's memory, the limit of the memory
// group in a container, or the process's own limit of its address space (`ulimit -v`) or of its
// data (`ulimit -d`).
enum class MemoryBound { Unknown, Machine, MemoryGroup, AddressSpaceLimit, DataLimit };
struct MemoryRoom {
  std::size_t bytes = 0;  // 0: not known
  MemoryBound bound = MemoryBound::Unknown;
};
// The memory available (MemAvailable of /proc/meminfo, what the memory group's limit leaves in a
// container, its file cache that the kernel may free counted as free, and what the process's own
// limits of its address space and data leave it), the smallest of them and what it is; 0 bytes
// when none can be read.
MemoryRoom AvailableRoom();
std::size_t AvailableMemory();
// AnalysisWorkerCount within the memory of the schedule as it stands (CalendarMemory).
int AnalysisWorkerCountForSchedule();

// What an iteration ends with: the active project's finish and total cost.
struct IterationOutcome {
  double finish = 0.0;
  praxel::Currency cost;
};

// What a worker sends for each iteration it ran, as one answer (PartnerProcess::SendAnswer).
struct IterationRecord {
  std::int32_t iteration = 0;
  double finish = 0.0;
  std::int64_t costTicks = 0;
};

// Runs iterations `first` to `last` in `workers` worker processes (worker w takes every
// workers-th iteration from first + w). `iterate(k, outcome)` runs iteration k in a worker and
// answers False when it stopped short; `deliver(k, outcome)` receives the outcomes here, in
// order of k. A worker's answer that is torn or cannot be the outcome of its iteration (another
// iteration, a finish that names no date) counts as that worker's failure there.
// `keepWaiting()` is called between waits and answers False to give up;
// `startWorker()`, when given, runs in each worker before its first iteration. Answers the first
// iteration that was not delivered (last + 1 when all were): the caller runs it and the rest
// itself. With fewer than two workers or iterations, or when no worker can be started,
// nothing runs and the answer is `first`.
std::int32_t RunIterationsInWorkers(std::int32_t first, std::int32_t last, int workers,
                                    const std::function<bool(std::int32_t, IterationOutcome&)>& iterate,
                                    const std::function<void(std::int32_t, const IterationOutcome&)>& deliver,
                                    const std::function<bool()>& keepWaiting,
                                    const std::function<void()>& startWorker = {});

}  // namespace Solve
