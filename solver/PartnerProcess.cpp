#include "PartnerProcess.h"

#include "Prompter.h"
#include "SolverHost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Solve {

namespace {

constexpr int kWaitMilliseconds = 10;  // between two calls of keepWaiting
std::chrono::milliseconds giveUpTime{10'000};
PartnerProcess::Clock giveUpClock;            // empty: the steady clock
PartnerProcess::AnswerSpoiler answerSpoiler;  // empty: answers go as they are

std::chrono::steady_clock::time_point Now() { return giveUpClock ? giveUpClock() : std::chrono::steady_clock::now(); }

// The check sent after an answer's bytes (64-bit FNV-1a, started from their count): a torn answer
// (cut short, or its bytes run into the next answer's) fails it.
std::uint64_t AnswerCheck(const unsigned char* bytes, std::size_t size) {
  std::uint64_t check = 14695981039346656037ull ^ size;
  for (std::size_t i = 0; i < size; ++i) check = (check ^ bytes[i]) * 1099511628211ull;
  return check;
}

// The partner's answer to any question of the error trap: it ends, and this process does the
// work itself.
class EndingPrompter final : public praxel::Prompter {
 public:
  int MsgBox(const QString&, int, const QString&) override { ::_exit(0); }
  QString InputBox(const QString&, const QString&, const QString&) override { ::_exit(0); }
};

// Makes the pages of [At, At + Length) this process's own at once: a fresh mapping that the
// kernel fills with their bytes takes their place. Where that fails they stay as they are.
void TakeOwnCopy(std::uintptr_t At, std::size_t Length) {
  void* fresh = ::mmap(nullptr, Length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (fresh == MAP_FAILED) return;
  iovec to{fresh, Length};
  iovec from{reinterpret_cast<void*>(At), Length};
  // Nothing is written between the copy and the move: the bytes moved in are those copied.
  if (::process_vm_readv(::getpid(), &to, 1, &from, 1, 0) != static_cast<ssize_t>(Length) ||
      ::mremap(fresh, Length, Length, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(At)) == MAP_FAILED) {
    ::munmap(fresh, Length);
  }
}

// Calls `run(start, length)` for each run of resident pages in [Start, End).
template <class Run>
void ForEachResidentRun(std::uintptr_t Start, std::uintptr_t End, std::size_t PageSize, Run run) {
  constexpr std::size_t kPagesAtOnce = std::size_t{1} << 14;
  std::vector<unsigned char> resident(kPagesAtOnce);
  for (std::uintptr_t from = Start; from < End;) {
    const std::size_t pages = std::min<std::size_t>((End - from) / PageSize, kPagesAtOnce);
    if (::mincore(reinterpret_cast<void*>(from), pages * PageSize, resident.data()) != 0) return;
    for (std::size_t page = 0; page < pages;) {
      if ((resident[page] & 1) == 0) {
        ++page;
        continue;
      }
      const std::size_t first = page;
      while (page < pages && (resident[page] & 1) != 0) ++page;
      run(from + first * PageSize, (page - first) * PageSize);
    }
    from += pages * PageSize;
  }
}

// A partner's passes write much of the model (calendars, slices, tasks). After fork a page is
// copied at its first write, one fault each, and on a virtual machine such a fault costs many
// times the copy: so the partner takes its own copy of the resident pages of the heap and of the
// anonymous mappings at once, before its first pass. Only a matter of speed: where the kernel
// refuses, pages are copied as they are written. A process with more of those pages in memory
// than kLargestOwnCopy keeps them shared: each of its partners then copies only what it writes,
// and what it only reads (most of a large model) stays one copy for all of them.
constexpr std::size_t kLargestOwnCopy = std::size_t{256} << 20;

void TakeOwnCopyOfWritableMemory() {
  const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return;
  std::string text;
  char buffer[4096];
  for (ssize_t count; (count = ::read(maps, buffer, sizeof buffer)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(maps);
  // Larger mappings are reservations (a sanitizer's shadow), never the model's memory; the stack
  // in use stays, as it is written while it would be copied.
  constexpr std::uintptr_t kLargest = std::uintptr_t{1} << 32;
  const int onStack = 0;
  const auto here = reinterpret_cast<std::uintptr_t>(&onStack);
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> writable;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t lineEnd = text.find('\n', at);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    const std::string line = text.substr(at, lineEnd - at);
    at = lineEnd + 1;
    unsigned long start = 0;
    unsigned long end = 0;
    char perms[5] = {};
    int named = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &named) != 3) continue;
    const char* name = line.c_str() + named;
    const bool anonymous = *name == '\0' || std::strcmp(name, "[heap]") == 0;
    if (std::strcmp(perms, "rw-p") != 0 || !anonymous || end - start > kLargest || (here >= start && here < end)) continue;
    writable.emplace_back(start, end);
  }
  const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::size_t resident = 0;
  for (const auto& [start, end] : writable) {
    ForEachResidentRun(start, end, pageSize, [&](std::uintptr_t, std::size_t length) { resident += length; });
  }
  if (resident > kLargestOwnCopy) return;
  for (const auto& [start, end] : writable) ForEachResidentRun(start, end, pageSize, TakeOwnCopy);
}

}  // namespace

bool PartnerProcess::Start(const std::function<void(PartnerProcess&)>& body) {
  End();
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The partner ends with _exit, so none of this process's exit work (buffered output, files,
    // the window system's connection) runs twice.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::close(pair[0]);
    TakeOwnCopyOfWritableMemory();
    HeadlessSolverHost host;  // the polls of its passes pump nothing
    SetHost(&host);
    EndingPrompter prompter;
    praxel::SetPrompter(&prompter);
    PartnerProcess self;
    self.fd_ = pair[1];
    try {
      body(self);
    } catch (...) {
    }
    ::_exit(0);
  }
  ::close(pair[1]);
  if (pid < 0) {
    ::close(pair[0]);
    return false;
  }
  pid_ = pid;
  fd_ = pair[0];
  return true;
}

bool PartnerProcess::Send(const void* data, std::size_t size) {
  return Send(data, size, [] { return true; });
}

bool PartnerProcess::Receive(void* data, std::size_t size) {
  return Receive(data, size, [] { return true; });
}

void PartnerProcess::SetGiveUpTime(std::chrono::milliseconds time) { giveUpTime = time; }

std::chrono::milliseconds PartnerProcess::GiveUpTime() { return giveUpTime; }

void PartnerProcess::SetClock(Clock clock) { giveUpClock = std::move(clock); }

void PartnerProcess::SetAnswerSpoiler(AnswerSpoiler spoil) { answerSpoiler = std::move(spoil); }

std::int64_t PartnerProcess::PartnerCpuNanoseconds() const {
  clockid_t clock = 0;
  timespec used{};
  if (pid_ <= 0 || ::clock_getcpuclockid(pid_, &clock) != 0 || ::clock_gettime(clock, &used) != 0) return -1;
  return std::int64_t{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

PartnerProcess::Silence PartnerProcess::Heard() const {
  return Silence{Now(), PartnerCpuNanoseconds()};
}

bool PartnerProcess::WaitFor(short events, const std::function<bool()>& keepWaiting, Silence& silence) const {
  // Before every wait, however short: the window paints while its analysis waits for partners.
  if (!keepWaiting()) return false;
  // The partner's side (no partner of its own) sleeps until the bytes can go or come or this
  // process is gone: a partner waiting for a message that never comes uses no processor time,
  // so this process sees it idle and gives it up.
  const bool partnersSide = pid_ <= 0;
  pollfd watched{fd_, events, 0};
  const int ready = ::poll(&watched, 1, partnersSide ? -1 : kWaitMilliseconds);
  if (ready < 0) return errno == EINTR;
  if (ready > 0 || partnersSide) return true;
  // Nothing came. A partner that worked since the last look is still at work: its silence starts
  // again now. So a partner that stops is given up one give-up time after its last work, never
  // later because it worked a little after the wait began.
  const std::int64_t cpu = PartnerCpuNanoseconds();
  const auto now = Now();
  if (cpu != silence.cpuNanoseconds) {
    silence = Silence{now, cpu};
    return true;
  }
  if (now - silence.since < giveUpTime) return true;
  // Silent for the give-up time: a partner that only waits for its turn on a processor or for the
  // disk (a busy machine, a partner just started) is waited for; one that did nothing in all that
  // time, asleep or stopped (stuck on a lock, or stopped by a signal), is given up.
  if (cpu < 0 || !RunnableOrWaitingForTheDisk(pid_)) return false;
  silence.since = now;
  return true;
}

bool RunnableOrWaitingForTheDisk(pid_t pid) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  const int stat = ::open(path, O_RDONLY | O_CLOEXEC);
  if (stat < 0) return false;
  char text[512];
  ssize_t count;
  while ((count = ::read(stat, text, sizeof text - 1)) < 0 && errno == EINTR) {
  }
  ::close(stat);
  if (count <= 0) return false;
  text[count] = '\0';
  // "pid (name) state ...": the name may hold anything, so the state follows its last ')'.
  const char* close = std::strrchr(text, ')');
  if (close == nullptr || close[1] != ' ') return false;
  return close[2] == 'R' || close[2] == 'D';
}

bool PartnerProcess::Send(const void* data, std::size_t size, const std::function<bool()>& keepWaiting) {
  const char* bytes = static_cast<const char*>(data);
  Silence silence = Heard();
  while (size > 0) {
    if (!WaitFor(POLLOUT, keepWaiting, silence)) return false;
    // No SIGPIPE when the other side is gone: the answer says so.
    const ssize_t written = ::send(fd_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
    silence = Heard();
  }
  return true;
}

bool PartnerProcess::Receive(void* data, std::size_t size, const std::function<bool()>& keepWaiting) {
  char* bytes = static_cast<char*>(data);
  Silence silence = Heard();
  while (size > 0) {
    if (!WaitFor(POLLIN, keepWaiting, silence)) return false;
    const ssize_t count = ::recv(fd_, bytes, size, MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<std::size_t>(count);
    silence = Heard();
  }
  return true;
}

bool PartnerProcess::SendAnswer(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::vector<unsigned char> answer(bytes, bytes + size);
  if (answerSpoiler) answerSpoiler(answer);
  const std::uint64_t check = AnswerCheck(answer.data(), answer.size());
  answer.insert(answer.end(), reinterpret_cast<const unsigned char*>(&check),
                reinterpret_cast<const unsigned char*>(&check) + sizeof check);
  return Send(answer.data(), answer.size());
}

bool PartnerProcess::ReceiveAnswer(void* data, std::size_t size, const std::function<bool()>& keepWaiting) {
  std::vector<unsigned char> answer(size + sizeof(std::uint64_t));
  if (!Receive(answer.data(), answer.size(), keepWaiting)) return false;
  std::uint64_t check = 0;
  std::memcpy(&check, answer.data() + size, sizeof check);
  if (check != AnswerCheck(answer.data(), size)) return false;
  std::memcpy(data, answer.data(), size);
  return true;
}

void PartnerProcess::End() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace Solve
