#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe for the tests of readers that must refuse one at once. A reader that opens it all
// the same would wait for ever; so after `patience` the pipe frees it: it opens the pipe for
// writing and closes it again, every tenth of a second until the pipe goes, so that the reader
// finds an empty file and ends. The test then fails on ReaderFreed() instead of hanging.
//
//   NamedPipe pipe(testsupport::DataFolderPath(QStringLiteral("plan.pxa")));
//   EXPECT_FALSE(file.OpenRead());
//   EXPECT_FALSE(pipe.ReaderFreed());
class NamedPipe {
 public:
  explicit NamedPipe(QString path, std::chrono::milliseconds patience = std::chrono::seconds(10))
      : path_(std::move(path)), made_(::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0) {
    if (made_) watch_ = std::thread([this, patience] { Watch(patience); });
  }
  ~NamedPipe() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    woken_.notify_all();
    if (watch_.joinable()) watch_.join();
    if (made_) QFile::remove(path_);
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  const QString& Path() const { return path_; }
  // False when the pipe could not be made (check it before the test).
  bool Made() const { return made_; }
  // True once a reader that was waiting on the pipe had to be freed.
  bool ReaderFreed() const { return freed_; }

 private:
  void Watch(std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (woken_.wait_for(lock, patience, [this] { return stop_; })) return;
    while (!woken_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; })) {
      // Succeeds only while a reader has the pipe open (or waits in opening it).
      const int writer = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) {
        freed_ = true;
        ::close(writer);
      }
    }
  }

  QString path_;
  bool made_;
  std::atomic<bool> freed_{false};
  std::mutex mutex_;
  std::condition_variable woken_;
  bool stop_ = false;
  std::thread watch_;
};
