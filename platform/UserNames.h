#pragma once

#include <QString>

#include <sys/types.h>

// The names the system gives users and groups, for messages; the number where it has none.
namespace praxel {

QString UserName(uid_t user);
QString GroupName(gid_t group);

}  // namespace praxel
