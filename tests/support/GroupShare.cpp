/*
 * Reads and sets file ownership, and forks children that drop to another user, run work and pipe
 * back what it returns. Wait reads that pipe to its end before reaping the child, so the result
 * and the ending signal come together.
 */
#include "GroupShare.h"

#include <QFile>

#include <cerrno>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace groupshare {

void PrintTo(const Ownership& ownership, std::ostream* out) {
  *out << "owner " << ownership.owner << ", group " << ownership.group << ", mode " << std::oct << ownership.mode
       << std::dec;
}

Ownership OwnershipOf(const QString& path) {
  struct stat status {};
  // A path that cannot be examined gives an all-zero Ownership.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  // Masking with 07777 keeps the setuid, setgid, sticky and permission bits and drops the file
  // type, so a folder reads as 02770, like kSharedFolder.
  return {status.st_uid, status.st_gid, static_cast<mode_t>(status.st_mode & 07777)};
}

bool SetOwnership(const QString& path, const Ownership& ownership) {
  const QByteArray name = QFile::encodeName(path);
  return ::chown(name.constData(), ownership.owner, ownership.group) == 0 &&
         ::chmod(name.constData(), ownership.mode) == 0;
}

// The groups and group id are set first, because after setuid drops root the process can no longer
// change them.
bool Become(const Identity& identity) {
  return ::setgroups(identity.groups.size(), identity.groups.data()) == 0 && ::setgid(identity.group) == 0 &&
         ::setuid(identity.user) == 0;
}

bool BecomeTheOtherMember() { return Become(kMemberIdentity); }

MemberProcess::MemberProcess(const std::function<QByteArray()>& work, const Identity& identity) {
  int channel[2];
  if (::pipe(channel) != 0) return;
  // pid_ is 0 in the child, positive in the parent and negative when fork fails.
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(channel[0]);
    const QByteArray said = Become(identity) ? work() : QByteArray("cannot become another user");
    // A write may take only part of the bytes, hence the loop; a failed write stops it with what
    // was already sent.
    for (qsizetype done = 0; done < said.size();) {
      const ssize_t put = ::write(channel[1], said.constData() + done, static_cast<size_t>(said.size() - done));
      if (put <= 0) break;
      done += put;
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  // The parent keeps only the read end; after a failed fork it keeps no channel.
  channel_ = pid_ > 0 ? channel[0] : -1;
  if (pid_ <= 0) ::close(channel[0]);
}

bool MemberProcess::Ended() const {
  siginfo_t info{};
  // WNOWAIT leaves the child unreaped so Wait can still collect it; si_pid stays 0 while the child
  // runs.
  return pid_ <= 0 || (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0);
}

void MemberProcess::Wait() {
  if (channel_ >= 0) {
    char buffer[4096];
    // End of file comes once the child exits and its write end closes.
    for (ssize_t got; (got = ::read(channel_, buffer, sizeof buffer)) > 0;) said_.append(buffer, got);
    ::close(channel_);
    channel_ = -1;
  }
  if (pid_ > 0) {
    int status = 0;
    // Only an interrupted wait is retried.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    pid_ = -1;
  }
}

}  // namespace groupshare
