#pragma once

#include "PartnerProcess.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Partner and worker processes stopped, ended or answering nonsense under a running analysis.

// Sends `signal` to every process this one started; answers how many took it.
int SignalChildren(int signal);
// How many of the processes this one started are stopped.
int StoppedChildren();

// While it lives, every answer of a partner passes through `spoil` (PartnerProcess::SetAnswerSpoiler).
class LyingPartners {
 public:
  explicit LyingPartners(Solve::PartnerProcess::AnswerSpoiler spoil);
  ~LyingPartners();
  LyingPartners(const LyingPartners&) = delete;
  LyingPartners& operator=(const LyingPartners&) = delete;
};

// While it lives, the caller gives up a partner that does nothing for `time` (PartnerProcess).
class ShortGiveUpTime {
 public:
  explicit ShortGiveUpTime(std::chrono::milliseconds time);
  ~ShortGiveUpTime();
  ShortGiveUpTime(const ShortGiveUpTime&) = delete;
  ShortGiveUpTime& operator=(const ShortGiveUpTime&) = delete;

 private:
  std::chrono::milliseconds before_;
};

// A stopped process waited for without end would hold the test for ever: once `patience` has
// passed, this watch lets every stopped process this one started go on again (SIGCONT), and says
// so. A caller gives a stopped partner up within a second: the patience is ample, so that a busy
// machine, where the partners start and work slowly, never looks like a caller that waited.
// The watch is asleep in its wait when the constructor returns: a partner forked while the
// watch's thread was still starting could find a lock of the sanitizer's allocator held for ever
// in its copy of this process, hang, and be given up.
class WakeStoppedChildren {
 public:
  explicit WakeStoppedChildren(std::chrono::milliseconds patience);
  ~WakeStoppedChildren();
  WakeStoppedChildren(const WakeStoppedChildren&) = delete;
  WakeStoppedChildren& operator=(const WakeStoppedChildren&) = delete;

  bool HadToWake() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable done_;
  std::condition_variable waiting_;
  bool started_ = false;
  bool ended_ = false;
  bool woke_ = false;
  std::thread watch_;
};
