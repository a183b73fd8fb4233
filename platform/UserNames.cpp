#include "UserNames.h"

#include <grp.h>
#include <pwd.h>

namespace praxel {

namespace {

// The name in the system's entry for the number (getpwuid_r with the user's entry, getgrgid_r
// with the group's); the number when the system has no name for it.
template <class Entry, class Number>
QString NameOf(Number number, int (*lookup)(Number, Entry*, char*, size_t, Entry**), char* Entry::*name) {
  Entry entry{};
  Entry* found = nullptr;
  char names[4096];
  if (lookup(number, &entry, names, sizeof names, &found) == 0 && found != nullptr) {
    return QString::fromLocal8Bit(found->*name);
  }
  return QString::number(number);
}

}  // namespace

QString UserName(uid_t user) { return NameOf(user, ::getpwuid_r, &passwd::pw_name); }

QString GroupName(gid_t group) { return NameOf(group, ::getgrgid_r, &group::gr_name); }

}  // namespace praxel
