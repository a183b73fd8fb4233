#include "StoppedPartners.h"

#include "PartnerProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <signal.h>
#include <unistd.h>

int SignalChildren(int signal) {
  int signalled = 0;
  const QByteArray parent = QByteArray::number(::getpid());
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // pid (name) state ppid ...: the name may hold blanks, so the fields are read after its ')'.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1 && fields.at(1) == parent && ::kill(entry.toInt(), signal) == 0) ++signalled;
  }
  return signalled;
}

ShortGiveUpTime::ShortGiveUpTime(std::chrono::milliseconds time) : before_(Solve::PartnerProcess::GiveUpTime()) {
  Solve::PartnerProcess::SetGiveUpTime(time);
}

ShortGiveUpTime::~ShortGiveUpTime() { Solve::PartnerProcess::SetGiveUpTime(before_); }

WakeStoppedChildren::WakeStoppedChildren(std::chrono::milliseconds patience) {
  watch_ = std::thread([this, patience] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (done_.wait_for(lock, patience, [this] { return ended_; })) return;
    woke_ = SignalChildren(SIGCONT) > 0;
  });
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
