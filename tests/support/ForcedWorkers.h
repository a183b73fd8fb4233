#pragma once

#include <QByteArray>

// The analyses spread their work over this many processes while it lives (PRAXEL_WORKERS).
class ForcedWorkers {
 public:
  explicit ForcedWorkers(const char* count);
  ~ForcedWorkers();
  ForcedWorkers(const ForcedWorkers&) = delete;
  ForcedWorkers& operator=(const ForcedWorkers&) = delete;

 private:
  QByteArray before_;
};
