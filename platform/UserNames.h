#pragma once

#include <QString>

#include <sys/types.h>

// The names the system gives users and groups, for messages; the number where it has none.
namespace praxel {

QString UserName(uid_t user);
// The system's name for the user; empty where it has none.
QString KnownUserName(uid_t user);
QString GroupName(gid_t group);

}  // namespace praxel
