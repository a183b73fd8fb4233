#include "UserNames.h"

#include <grp.h>
#include <pwd.h>

namespace praxel {

namespace {

// The name in the system's entry for the number (getpwuid_r with the user's entry, getgrgid_r
// with the group's); empty when the system has no name for it.
template <class Entry, class Number>
QString NameOf(Number number, int (*lookup)(Number, Entry*, char*, size_t, Entry**), char* Entry::*name) {
  Entry entry{};
  Entry* found = nullptr;
  char names[4096];
  if (lookup(number, &entry, names, sizeof names, &found) == 0 && found != nullptr) {
    return QString::fromLocal8Bit(found->*name);
  }
  return QString();
}

template <class Number>
QString OrNumber(const QString& name, Number number) {
  return name.isEmpty() ? QString::number(number) : name;
}

}  // namespace

QString KnownUserName(uid_t user) { return NameOf(user, ::getpwuid_r, &passwd::pw_name); }

QString UserName(uid_t user) { return OrNumber(KnownUserName(user), user); }

QString GroupName(gid_t group) { return OrNumber(NameOf(group, ::getgrgid_r, &group::gr_name), group); }

}  // namespace praxel
