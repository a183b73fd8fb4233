#include "GroupShare.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace groupshare {

void PrintTo(const Ownership& ownership, std::ostream* out) {
  *out << "owner " << ownership.owner << ", group " << ownership.group << ", mode " << std::oct << ownership.mode
       << std::dec;
}

Ownership OwnershipOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {status.st_uid, status.st_gid, static_cast<mode_t>(status.st_mode & 07777)};
}

bool SetOwnership(const QString& path, const Ownership& ownership) {
  const QByteArray name = QFile::encodeName(path);
  return ::chown(name.constData(), ownership.owner, ownership.group) == 0 &&
         ::chmod(name.constData(), ownership.mode) == 0;
}

bool BecomeTheOtherMember() {
  const gid_t groups[] = {kProjectGroup};
  return ::setgroups(1, groups) == 0 && ::setgid(kMemberGroup) == 0 && ::setuid(kMember) == 0;
}

}  // namespace groupshare
