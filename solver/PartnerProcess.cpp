#include "PartnerProcess.h"

#include "Prompter.h"
#include "SolverHost.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace Solve {

namespace {

constexpr int kWaitMilliseconds = 10;  // between two calls of keepWaiting

// The partner's answer to any question of the error trap: it ends, and this process does the
// work itself.
class EndingPrompter final : public praxel::Prompter {
 public:
  int MsgBox(const QString&, int, const QString&) override { ::_exit(0); }
  QString InputBox(const QString&, const QString&, const QString&) override { ::_exit(0); }
};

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

bool PartnerProcess::WaitFor(short events, const std::function<bool()>& keepWaiting) const {
  // Before every wait, however short: the window paints while its analysis waits for partners.
  if (!keepWaiting()) return false;
  pollfd watched{fd_, events, 0};
  return ::poll(&watched, 1, kWaitMilliseconds) >= 0 || errno == EINTR;
}

bool PartnerProcess::Send(const void* data, std::size_t size, const std::function<bool()>& keepWaiting) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    if (!WaitFor(POLLOUT, keepWaiting)) return false;
    // No SIGPIPE when the other side is gone: the answer says so.
    const ssize_t written = ::send(fd_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool PartnerProcess::Receive(void* data, std::size_t size, const std::function<bool()>& keepWaiting) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    if (!WaitFor(POLLIN, keepWaiting)) return false;
    const ssize_t count = ::recv(fd_, bytes, size, MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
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
