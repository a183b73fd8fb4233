// A partner process: it works on its own copy of the caller's memory; a message larger than the
// socket holds goes whole while the partner is busy, the caller's wait gives way to the window
// all along, and a partner that is gone, a torn answer, a partner silent for the give-up time
// since its last work or a user who stops the wait ends it with False.

#include "PartnerProcess.h"
#include "StoppedPartners.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Solve::PartnerProcess;

constexpr std::size_t kLarge = 4 << 20;  // far more than a socket pair holds

// The partner waits a while before it reads the large message, then answers its sum.
void SumAfterAWhile(PartnerProcess& self) {
  ::usleep(100'000);
  std::vector<std::uint8_t> bytes(kLarge);
  if (!self.Receive(bytes.data(), bytes.size())) return;
  const std::uint64_t sum = std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{0});
  self.Send(&sum, sizeof sum);
}

std::vector<std::uint8_t> LargeMessage() {
  std::vector<std::uint8_t> bytes(kLarge);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

// The partner takes its own copy of the memory it may write before it starts: what it reads is
// what the caller had, large blocks and small ones alike, and what it writes stays its own.
TEST(PartnerProcess, WorksOnItsOwnCopyOfTheCallersMemory) {
  std::vector<std::uint64_t> large(std::size_t{1} << 21);  // a mapping of its own
  std::iota(large.begin(), large.end(), std::uint64_t{7});
  std::vector<std::unique_ptr<std::string>> small;  // on the heap
  for (int i = 0; i < 10000; ++i) small.push_back(std::make_unique<std::string>(std::to_string(i) + " of the heap"));
  PartnerProcess partner;
  ASSERT_TRUE(partner.Start([&](PartnerProcess& self) {
    bool same = true;
    for (std::size_t i = 0; i < large.size(); ++i) same = same && large[i] == i + 7;
    for (std::size_t i = 0; i < small.size(); ++i) same = same && *small[i] == std::to_string(i) + " of the heap";
    std::fill(large.begin(), large.end(), 0);
    for (auto& text : small) text->assign("written by the partner");
    const char answer = same ? 'y' : 'n';
    self.Send(&answer, 1);
  }));
  char answer = 0;
  ASSERT_TRUE(partner.Receive(&answer, 1, [] { return true; }));
  EXPECT_EQ(answer, 'y');
  partner.End();
  for (std::size_t i = 0; i < large.size(); ++i) ASSERT_EQ(large[i], i + 7) << i;
  for (std::size_t i = 0; i < small.size(); ++i) ASSERT_EQ(*small[i], std::to_string(i) + " of the heap") << i;
}

TEST(PartnerProcess, ALargeMessageGoesWholeWhileTheCallerKeepsAnswering) {
  PartnerProcess partner;
  ASSERT_TRUE(partner.Start(SumAfterAWhile));
  const std::vector<std::uint8_t> bytes = LargeMessage();
  int waits = 0;
  const auto keepWaiting = [&] {
    ++waits;
    return true;
  };
  ASSERT_TRUE(partner.Send(bytes.data(), bytes.size(), keepWaiting));
  EXPECT_GT(waits, 5) << "the caller waited for room without giving way";
  std::uint64_t sum = 0;
  ASSERT_TRUE(partner.Receive(&sum, sizeof sum, keepWaiting));
  EXPECT_EQ(sum, std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{0}));
}

TEST(PartnerProcess, AWaitEndsWhenTheUserStopsItOrThePartnerIsGone) {
  const std::vector<std::uint8_t> bytes = LargeMessage();
  {
    PartnerProcess partner;
    ASSERT_TRUE(partner.Start(SumAfterAWhile));
    int waits = 0;
    EXPECT_FALSE(partner.Send(bytes.data(), bytes.size(), [&] { return ++waits < 3; }));
    std::uint64_t sum = 0;
    EXPECT_FALSE(partner.Receive(&sum, sizeof sum, [] { return false; }));
  }
  PartnerProcess partner;
  ASSERT_TRUE(partner.Start([](PartnerProcess&) {}));  // ends at once
  const auto keepWaiting = [] { return true; };
  EXPECT_FALSE(partner.Send(bytes.data(), bytes.size(), keepWaiting));
  std::uint64_t sum = 0;
  EXPECT_FALSE(partner.Receive(&sum, sizeof sum, keepWaiting));
}

// A partner's answer comes whole or not at all: one cut short, whether the partner then ends or
// goes on with its next answer, fails the check.
TEST(PartnerProcess, AnAnswerCutShortIsNoAnswer) {
  const auto keepWaiting = [] { return true; };
  const auto answerTwice = [](PartnerProcess& self) {
    const std::uint64_t first = 0x1122334455667788;
    const std::uint64_t second = 0x99aabbccddeeff00;
    if (self.SendAnswer(&first, sizeof first)) self.SendAnswer(&second, sizeof second);
  };
  {
    PartnerProcess partner;
    ASSERT_TRUE(partner.Start(answerTwice));
    std::uint64_t answer = 0;
    ASSERT_TRUE(partner.ReceiveAnswer(&answer, sizeof answer, keepWaiting));
    EXPECT_EQ(answer, 0x1122334455667788u);
    ASSERT_TRUE(partner.ReceiveAnswer(&answer, sizeof answer, keepWaiting));
    EXPECT_EQ(answer, 0x99aabbccddeeff00u);
  }
  for (const std::size_t kept : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
    const LyingPartners lying([kept, answers = 0](std::vector<unsigned char>& answer) mutable {
      if (++answers == 1) answer.resize(kept);
    });
    PartnerProcess partner;
    ASSERT_TRUE(partner.Start(answerTwice));
    std::uint64_t answer = 0;
    EXPECT_FALSE(partner.ReceiveAnswer(&answer, sizeof answer, keepWaiting)) << kept << " bytes kept";
    EXPECT_EQ(answer, 0u) << "nothing of a torn answer reaches the caller";
  }
}

// The give-up time is measured by a clock of the test's own that stands still until the partner
// is stopped (or, for one that works on, from the start), then moves a quarter of the give-up
// time at each short wait. The partner works for a while once the wait has begun: a stopped
// partner is given up one give-up time (four moves, five when the last look came just before it
// stopped) after its last work, never one give-up time after the wait began and again; one that
// works on is waited for however long it works.
TEST(PartnerProcess, ASilentPartnerIsGivenUpOneGiveUpTimeAfterItsLastWork) {
  using std::chrono::milliseconds;
  constexpr milliseconds kStep(250);
  const ShortGiveUpTime giveUp(4 * kStep);
  std::chrono::steady_clock::time_point now{};
  PartnerProcess::SetClock([&now] { return now; });
  struct ClockBack {
    ~ClockBack() { PartnerProcess::SetClock({}); }
  } clockBack;
  const WakeStoppedChildren wake(milliseconds(testsupport::kEventPatienceMilliseconds));

  for (const bool stops : {true, false}) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    PartnerProcess partner;
    // The partner waits for the first short wait, then uses a processor for a while (about ten
    // moves of the clock for the one that works on), then stops or answers.
    ASSERT_TRUE(partner.Start([&](PartnerProcess& self) {
      char byte = 0;
      if (::read(go[0], &byte, 1) != 1) return;
      const auto used = [] {
        timespec cpu{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        return cpu.tv_sec * 1'000'000'000LL + cpu.tv_nsec;
      };
      const long long until = used() + (stops ? 20'000'000LL : 100'000'000LL);
      while (used() < until) {
      }
      if (stops) ::raise(SIGSTOP);
      const char answer = 'y';
      self.Send(&answer, 1);
    }));
    bool told = false;
    int moves = 0;
    const auto patience = std::chrono::steady_clock::now() + milliseconds(testsupport::kEventPatienceMilliseconds);
    const auto keepWaiting = [&] {
      if (!told) {
        told = ::write(go[1], "g", 1) == 1;
        return told;
      }
      if (stops && StoppedChildren() == 0) return std::chrono::steady_clock::now() < patience;
      now += kStep;
      ++moves;
      return true;
    };
    char answer = 0;
    const bool answered = partner.Receive(&answer, 1, keepWaiting);
    partner.End();
    ::close(go[0]);
    ::close(go[1]);
    if (stops) {
      EXPECT_FALSE(answered);
      EXPECT_GE(moves, 4) << "given up before the give-up time";
      EXPECT_LE(moves, 5) << "the give-up time ran more than once";
    } else {
      EXPECT_TRUE(answered) << "a partner at work was given up";
      EXPECT_EQ(answer, 'y');
    }
  }
  EXPECT_FALSE(wake.HadToWake());
}

// Both sides waiting for each other (the partner for a message that never comes, after an answer
// cut short): the partner sleeps, and is given up like any idle one.
TEST(PartnerProcess, APartnerWaitingForAMessageThatNeverComesIsGivenUp) {
  const ShortGiveUpTime giveUp(std::chrono::milliseconds(300));
  PartnerProcess partner;
  ASSERT_TRUE(partner.Start([](PartnerProcess& self) {
    char message = 0;
    self.Receive(&message, 1);
  }));
  const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::kEventPatienceMilliseconds);
  bool patient = true;
  char answer = 0;
  EXPECT_FALSE(partner.Receive(&answer, 1, [&] { return patient = std::chrono::steady_clock::now() < patience; }));
  EXPECT_TRUE(patient) << "the partner was never given up";
}

// A partner silent for the give-up time is given up only when it is idle: one that is running or
// waits for a processor (a busy machine) is not, one asleep or stopped is.
TEST(PartnerProcess, OnlyAProcessRunningOrWaitingForTheSystemCountsAsBusy) {
  const auto child = [](void (*body)()) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // none outlives a case that stopped early
      body();
      ::_exit(0);
    }
    return pid;
  };
  const pid_t busy = child([] {
    for (volatile unsigned spin = 0;; spin = spin + 1) {
    }
  });
  const pid_t asleep = child([] {
    for (;;) ::pause();
  });
  const pid_t stopped = child([] {
    for (;;) ::pause();
  });
  ASSERT_GT(busy, 0);
  ASSERT_GT(asleep, 0);
  ASSERT_GT(stopped, 0);
  ::kill(stopped, SIGSTOP);
  int status = 0;
  ASSERT_EQ(::waitpid(stopped, &status, WUNTRACED), stopped);
  ASSERT_TRUE(WIFSTOPPED(status));
  // The sleeping child may still be on its way to pause(): wait until it sleeps.
  while (Solve::RunnableOrWaitingForTheDisk(asleep)) ::usleep(1000);

  EXPECT_TRUE(Solve::RunnableOrWaitingForTheDisk(busy));
  EXPECT_FALSE(Solve::RunnableOrWaitingForTheDisk(asleep));
  EXPECT_FALSE(Solve::RunnableOrWaitingForTheDisk(stopped));
  for (const pid_t pid : {busy, asleep, stopped}) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  EXPECT_FALSE(Solve::RunnableOrWaitingForTheDisk(busy)) << "a process that is gone";
}

}  // namespace
