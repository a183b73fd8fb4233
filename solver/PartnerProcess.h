#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <sys/types.h>

// One copy of this process (fork) that works beside it and talks with it through a socket pair.
//
// The model, the calendars and the solve state are the window thread's alone, so an analysis
// spreads its work over copies of the process rather than threads: the risk analysis its
// iterations (AnalysisWorkers.h), the detailed crash analysis its trial passes, each partner in
// its own copy of the model. A partner never shows anything: when it meets a failure that would
// ask the user, or anything thrown reaches it, it simply ends; this process then sees the
// partner's end of the pair close and does that work itself, meeting the same failure with the
// user's own prompter. The partner ends too when this process closes its side or dies.
namespace Solve {

// True while the process is running or runnable (waiting for a processor) or waits for the
// disk: it is not idle, whatever its processor time says. False when it sleeps, is stopped or
// cannot be looked at.
bool RunnableOrWaitingForTheDisk(pid_t pid);

class PartnerProcess {
 public:
  // How long a partner may go without answering and without working before the caller gives it
  // up (ten seconds unless set; the tests set a short one).
  static void SetGiveUpTime(std::chrono::milliseconds time);
  static std::chrono::milliseconds GiveUpTime();
  // The clock that silences are measured by: the steady clock unless set (a test sets its own,
  // to see after how much silence a partner is given up); an empty function sets it back.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static void SetClock(Clock clock);
  // For tests: a partner that answers nonsense. While set, every answer that SendAnswer is given
  // passes through `spoil`, which may change its bytes or cut it short, before its check is taken:
  // the answer arrives whole and checked, as a partner that computed nonsense would send it, or
  // torn. An empty function sets it back.
  using AnswerSpoiler = std::function<void(std::vector<unsigned char>& answer)>;
  static void SetAnswerSpoiler(AnswerSpoiler spoil);

  PartnerProcess() = default;
  PartnerProcess(const PartnerProcess&) = delete;
  PartnerProcess& operator=(const PartnerProcess&) = delete;
  ~PartnerProcess() { End(); }

  // Starts the partner running `body`, which talks through Send and Receive of its own copy of
  // this object; False (and nothing started) when no partner can be started.
  bool Start(const std::function<void(PartnerProcess&)>& body);

  // The partner's side: sends or waits for the whole of `size` bytes, asleep while it waits;
  // False when this process is gone.
  bool Send(const void* data, std::size_t size);
  bool Receive(void* data, std::size_t size);
  // This process's side: the same, calling `keepWaiting` before each short wait (for room to
  // send or for bytes to come); False when the partner ended, when it stopped answering (it
  // neither took nor sent a byte nor used any processor time for the give-up time, and is not
  // merely waiting for a processor or the disk: stopped, or stuck) or when `keepWaiting` answered
  // False. The caller then does the work itself.
  bool Send(const void* data, std::size_t size, const std::function<bool()>& keepWaiting);
  bool Receive(void* data, std::size_t size, const std::function<bool()>& keepWaiting);

  // An answer of the partner: `size` bytes followed by a check of them, sent by the partner and
  // received by this process as Receive does. ReceiveAnswer answers False too when the check
  // fails: the bytes are not those of one whole answer (cut short, or run into the next one).
  // What the bytes say is the caller's to check: a partner that answers nonsense is a partner
  // that failed.
  bool SendAnswer(const void* data, std::size_t size);
  bool ReceiveAnswer(void* data, std::size_t size, const std::function<bool()>& keepWaiting);

  // Ends the partner, if it still runs, and reaps it.
  void End();

 private:
  // How a wait of this side stands: since when the partner has neither answered nor worked, as
  // far as this side has seen.
  struct Silence {
    std::chrono::steady_clock::time_point since;
    std::int64_t cpuNanoseconds = -1;  // the partner's processor time when last looked at; -1 when unknown
  };

  // Waits a little for `events` on this side's end: True when they came or the wait was cut
  // short (the caller tries again), False when the wait failed, `keepWaiting` answered False or
  // the partner has been silent and idle for the give-up time. Each wait in which nothing came
  // looks at the partner's processor time, and the silence runs from the last look that saw it
  // grow: a partner that stops is given up one give-up time after its last work.
  bool WaitFor(short events, const std::function<bool()>& keepWaiting, Silence& silence) const;
  Silence Heard() const;
  // The partner's processor time so far, in nanoseconds; -1 when it cannot be read.
  std::int64_t PartnerCpuNanoseconds() const;

  pid_t pid_ = -1;
  int fd_ = -1;  // this side's end of the pair
};

}  // namespace Solve
