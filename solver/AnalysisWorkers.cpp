#include "AnalysisWorkers.h"

#include "OleDate.h"
#include "PartnerProcess.h"
#include "ResourceCalendar.h"

#include <QFile>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Solve {

namespace {

constexpr int kMostWorkers = 256;
constexpr std::size_t kMostWorkersMemory = std::size_t{2} << 30;

// The body of worker w of `count`: its iterations, one record each, until one stops short (the
// worker then ends, and the caller sees its end of the pair close).
void WorkerMain(PartnerProcess& self, std::int32_t first, std::int32_t last, int step,
                const std::function<bool(std::int32_t, IterationOutcome&)>& iterate,
                const std::function<void()>& startWorker) {
  if (startWorker) startWorker();
  for (std::int32_t iteration = first; iteration <= last; iteration += step) {
    IterationOutcome outcome;
    if (!iterate(iteration, outcome)) return;
    const IterationRecord record{iteration, outcome.finish, outcome.cost.Ticks()};
    if (!self.SendAnswer(&record, sizeof record)) return;
  }
}

// Whether a worker's record can be the outcome of iteration `next`: its own, with a finish that
// names a date. Any other is nonsense (and a NaN would break the order of the results): the
// caller runs the iteration itself, which gives its outcome, or meets its error, as a run without
// workers would.
bool CanBeTheOutcomeOf(const IterationRecord& record, std::int32_t next) {
  return record.iteration == next && record.finish >= praxel::kFirstDay && record.finish < praxel::kEndOfDates;
}

}  // namespace

int AnalysisWorkerCount() {
  const QByteArray forced = qgetenv("PRAXEL_WORKERS");
  bool number = false;
  const int count = forced.toInt(&number);
  if (number && count >= 1 && count <= kMostWorkers) return count;
  return std::max(1, QThread::idealThreadCount());
}

int WorkersWithinMemory(int workers, std::size_t memoryEach, std::size_t available) {
  std::size_t budget = kMostWorkersMemory;
  if (available > 0) budget = std::min(budget, available / 2);
  if (memoryEach == 0) return workers;
  const std::size_t fitting = budget / memoryEach;
  return static_cast<int>(std::clamp<std::size_t>(fitting, 1, static_cast<std::size_t>(std::max(workers, 1))));
}

namespace {

// The first line of a small system file as a number of bytes; none when it is not one ("max").
std::optional<std::size_t> BytesIn(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  bool number = false;
  const qulonglong bytes = file.readLine().trimmed().toULongLong(&number);
  if (!number) return std::nullopt;
  return static_cast<std::size_t>(bytes);
}

// The memory group's file cache that the kernel frees first when the group needs room
// (inactive_file of memory.stat), 0 when it cannot be read.
std::size_t ReclaimableCache() {
  QFile stat(QStringLiteral("/sys/fs/cgroup/memory.stat"));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : stat.readAll().split('\n')) {
    if (!line.startsWith("inactive_file ")) continue;
    bool number = false;
    const qulonglong bytes = line.mid(14).trimmed().toULongLong(&number);
    return number ? static_cast<std::size_t>(bytes) : 0;
  }
  return 0;
}

// What the process's own limits leave it (`ulimit -v`, `ulimit -d`): the limit of its address
// space less the address space it takes now, and the limit of its data less its data (VmSize and
// VmData of /proc/self/status); none when neither limit is set. An allocation past either fails,
// however much memory the machine has free.
std::optional<MemoryRoom> WithinProcessLimits() {
  std::optional<MemoryRoom> left;
  const auto leave = [&](int resource, const QByteArray& used, MemoryBound bound) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    std::size_t taken = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(used)) continue;
        bool number = false;
        const qulonglong kilobytes = line.mid(used.size()).trimmed().split(' ').value(0).toULongLong(&number);
        if (number) taken = static_cast<std::size_t>(kilobytes) * 1024;
      }
    }
    const auto cap = static_cast<std::size_t>(limit.rlim_cur);
    const std::size_t room = cap > taken ? cap - taken : 0;
    if (!left || room < left->bytes) left = MemoryRoom{room, bound};
  };
  leave(RLIMIT_AS, QByteArrayLiteral("VmSize:"), MemoryBound::AddressSpaceLimit);
  leave(RLIMIT_DATA, QByteArrayLiteral("VmData:"), MemoryBound::DataLimit);
  return left;
}

// Keeps the smaller room. `bytes` is at least 1 (known, and none).
void Narrow(MemoryRoom& room, std::size_t bytes, MemoryBound bound) {
  if (room.bytes == 0 || bytes < room.bytes) room = {bytes, bound};
}

}  // namespace

MemoryRoom AvailableRoom() {
  MemoryRoom room;
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (meminfo.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
      if (!line.startsWith("MemAvailable:")) continue;
      bool number = false;
      const qulonglong kilobytes = line.mid(13).trimmed().split(' ').value(0).toULongLong(&number);
      if (number) room = {static_cast<std::size_t>(kilobytes) * 1024, MemoryBound::Machine};
    }
  }
  // In a container the limit of its memory group counts too. The group's use counts the files
  // it read lately (after a build, much of it), which the kernel gives back when needed.
  const std::optional<std::size_t> limit = BytesIn(QStringLiteral("/sys/fs/cgroup/memory.max"));
  std::optional<std::size_t> used = BytesIn(QStringLiteral("/sys/fs/cgroup/memory.current"));
  if (used) *used -= std::min(*used, ReclaimableCache());
  if (limit && used) Narrow(room, *limit > *used ? *limit - *used : 1, MemoryBound::MemoryGroup);
  if (const std::optional<MemoryRoom> within = WithinProcessLimits()) {
    Narrow(room, std::max<std::size_t>(within->bytes, 1), within->bound);
  }
  return room;
}

std::size_t AvailableMemory() { return AvailableRoom().bytes; }

int AnalysisWorkerCountForSchedule() {
  return WorkersWithinMemory(AnalysisWorkerCount(), CalendarMemory(), AvailableMemory());
}

std::int32_t RunIterationsInWorkers(std::int32_t first, std::int32_t last, int workers,
                                    const std::function<bool(std::int32_t, IterationOutcome&)>& iterate,
                                    const std::function<void(std::int32_t, const IterationOutcome&)>& deliver,
                                    const std::function<bool()>& keepWaiting,
                                    const std::function<void()>& startWorker) {
  if (workers < 2 || last <= first) return first;
  const auto iterations = static_cast<std::int64_t>(last) - first + 1;
  const int count = static_cast<int>(std::min<std::int64_t>(workers, iterations));
  // However the wait ends (a failure passed on by `deliver` too), no worker outlives it.
  std::vector<PartnerProcess> running(static_cast<std::size_t>(count));
  for (int w = 0; w < count; ++w) {
    const std::int32_t own = first + w;
    if (!running[static_cast<std::size_t>(w)].Start(
            [&](PartnerProcess& self) { WorkerMain(self, own, last, count, iterate, startWorker); })) {
      return first;
    }
  }
  // The outcomes are taken in iteration order, each from the worker that runs it; the others'
  // wait in their sockets meanwhile. A worker that ends without sending the next one stopped
  // short there, or failed on its own.
  std::int32_t next = first;
  for (; next <= last; ++next) {
    PartnerProcess& owner = running[static_cast<std::size_t>((next - first) % count)];
    IterationRecord record;
    if (!owner.ReceiveAnswer(&record, sizeof record, keepWaiting) || !CanBeTheOutcomeOf(record, next)) break;
    IterationOutcome outcome;
    outcome.finish = record.finish;
    outcome.cost = praxel::Currency::FromTicks(record.costTicks);
    deliver(next, outcome);
  }
  return next;
}

}  // namespace Solve
