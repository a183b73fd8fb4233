/*
 * Sets the workers variable while the object lives, then restores the earlier value or removes it.
 */
#include "ForcedWorkers.h"

ForcedWorkers::ForcedWorkers(const char* count) : before_(qgetenv("PRAXEL_WORKERS")) { qputenv("PRAXEL_WORKERS", count); }

ForcedWorkers::~ForcedWorkers() {
  if (before_.isNull()) {
    qunsetenv("PRAXEL_WORKERS");
  } else {
    qputenv("PRAXEL_WORKERS", before_);
  }
}
