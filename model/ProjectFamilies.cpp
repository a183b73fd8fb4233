#include "ProjectFamilies.h"

#include "Common.h"
#include "Yproject.h"

#include <QList>
#include <QSet>

QStringList FirstParentLoop() {
  const QList<Yproject*> projects = Common::Projects().Items();
  // Each walk goes up until the links end or reach a project an earlier walk passed; a project
  // met twice on the same walk closes a loop.
  QHash<const Yproject*, int> walkOf;
  QSet<const Yproject*> onLoop;
  int walk = 0;
  for (const Yproject* start : projects) {
    ++walk;
    const Yproject* up = start;
    while (up != nullptr && !walkOf.contains(up)) {
      walkOf.insert(up, walk);
      up = up->Parent();
    }
    if (up == nullptr || walkOf.value(up) != walk) continue;
    const Yproject* member = up;
    do {
      onLoop.insert(member);
      member = member->Parent();
    } while (member != up);
  }
  for (const Yproject* project : projects) {
    if (onLoop.contains(project)) return project->ParentLoop();
  }
  return {};
}

Yproject* MasterCache::Of(const Yproject* project) {
  if (project == nullptr) return nullptr;
  QList<const Yproject*> path;
  QSet<const Yproject*> passed;
  const Yproject* up = project;
  Yproject* master = nullptr;
  for (;;) {
    const auto known = masters_.constFind(up);
    if (known != masters_.constEnd()) {
      master = *known;
      break;
    }
    // A chain that loops has no master: Yproject::Master says so as it always does.
    if (passed.contains(up)) return project->Master();
    passed.insert(up);
    path.append(up);
    if (up->Parent() == nullptr) {
      master = const_cast<Yproject*>(up);
      break;
    }
    up = up->Parent();
  }
  for (const Yproject* member : path) masters_.insert(member, master);
  return master;
}
