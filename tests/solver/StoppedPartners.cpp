#include "StoppedPartners.h"

#include "PartnerProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <signal.h>
#include <unistd.h>

#include <utility>

namespace {

// Sends `signal` to every process this one started that `wanted` takes by its state (the letter
// of /proc/PID/stat: R running, S asleep, T stopped...); answers how many took it.
template <class Wanted>
int SignalChildrenIn(int signal, Wanted wanted) {
  int signalled = 0;
  const QByteArray parent = QByteArray::number(::getpid());
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // pid (name) state ppid ...: the name may hold blanks, so the fields are read after its ')'.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1 && fields.at(1) == parent && wanted(fields.at(0)) && ::kill(entry.toInt(), signal) == 0) {
      ++signalled;
    }
  }
  return signalled;
}

bool IsStopped(const QByteArray& state) { return state == "T" || state == "t"; }

}  // namespace

int SignalChildren(int signal) {
  return SignalChildrenIn(signal, [](const QByteArray&) { return true; });
}

int StoppedChildren() { return SignalChildrenIn(0, IsStopped); }

LyingPartners::LyingPartners(Solve::PartnerProcess::AnswerSpoiler spoil) {
  Solve::PartnerProcess::SetAnswerSpoiler(std::move(spoil));
}

LyingPartners::~LyingPartners() { Solve::PartnerProcess::SetAnswerSpoiler({}); }

ShortGiveUpTime::ShortGiveUpTime(std::chrono::milliseconds time) : before_(Solve::PartnerProcess::GiveUpTime()) {
  Solve::PartnerProcess::SetGiveUpTime(time);
}

ShortGiveUpTime::~ShortGiveUpTime() { Solve::PartnerProcess::SetGiveUpTime(before_); }

WakeStoppedChildren::WakeStoppedChildren(std::chrono::milliseconds patience) {
  watch_ = std::thread([this, patience] {
    std::unique_lock<std::mutex> lock(mutex_);
    started_ = true;
    waiting_.notify_all();
    // The mutex is let go only inside the wait, so the constructor returns once the watch sleeps.
    if (done_.wait_for(lock, patience, [this] { return ended_; })) return;
    // Only a child still stopped was waited for: the others are at work, however slowly, or
    // asleep, and a sleeping one the caller gives up itself.
    woke_ = SignalChildrenIn(SIGCONT, IsStopped) > 0;
  });
  std::unique_lock<std::mutex> lock(mutex_);
  waiting_.wait(lock, [this] { return started_; });
}

WakeStoppedChildren::~WakeStoppedChildren() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }
  done_.notify_all();
  watch_.join();
}

bool WakeStoppedChildren::HadToWake() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return woke_;
}
