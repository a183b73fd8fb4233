#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <ostream>
#include <vector>

#include <sys/types.h>

// A plan in a folder shared by a project's group, for the tests that run as root: the file of
// one member (daemon), in the group (users), writable by the group, saved by another member
// (nobody), who is in the group but may not give a file to another user. Numbers, so that the
// tests need no names on the machine.
namespace groupshare {

inline constexpr uid_t kOwner = 1;
inline constexpr gid_t kProjectGroup = 100;
inline constexpr uid_t kMember = 65534;
inline constexpr gid_t kMemberGroup = 65534;

// The owner, group and permission bits of a file or folder.
struct Ownership {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  bool operator==(const Ownership&) const = default;
};

void PrintTo(const Ownership& ownership, std::ostream* out);

// Those of the file or folder (all 0 when it does not exist).
Ownership OwnershipOf(const QString& path);
// Gives them to the file or folder. False when they cannot be given.
bool SetOwnership(const QString& path, const Ownership& ownership);

// The plan's file and its folder, as the group shares them.
inline constexpr Ownership kSharedPlan{kOwner, kProjectGroup, 0660};
inline constexpr Ownership kSharedFolder{0, kProjectGroup, 02770};

// A user a child process becomes: its number, its own group and the groups it is in besides.
struct Identity {
  uid_t user = 0;
  gid_t group = 0;
  std::vector<gid_t> groups;
};

// The owner of the plan and the other member, both in the project group, and a third member.
inline const Identity kOwnerIdentity{kOwner, kOwner, {kProjectGroup}};
inline const Identity kMemberIdentity{kMember, kMemberGroup, {kProjectGroup}};
inline constexpr uid_t kThirdMember = 2;
inline const Identity kThirdIdentity{kThirdMember, kThirdMember, {kProjectGroup}};

// Makes the calling process the user, with no privilege. For a child process. False when it
// cannot be made so.
bool Become(const Identity& identity);

// Makes the calling process the other member: in the project group, with no privilege. For a
// child process, before it saves. False when it cannot be made so.
bool BecomeTheOtherMember();

// A child process that runs `work` as the other member (or the user given), started at once. What
// `work` returns is handed back; a child that cannot become the user says so instead.
class MemberProcess {
 public:
  explicit MemberProcess(const std::function<QByteArray()>& work, const Identity& identity = kMemberIdentity);
  ~MemberProcess() { Wait(); }
  MemberProcess(const MemberProcess&) = delete;
  MemberProcess& operator=(const MemberProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Whether the child has ended (it is not reaped yet).
  bool Ended() const;
  // Waits for the child's end: what `work` returned (nothing when it did not return), and the
  // signal that ended the child (0 when none did).
  QByteArray Said() {
    Wait();
    return said_;
  }
  int Signal() {
    Wait();
    return signal_;
  }

 private:
  void Wait();

  pid_t pid_ = -1;
  int channel_ = -1;
  QByteArray said_;
  int signal_ = 0;
};

}  // namespace groupshare
