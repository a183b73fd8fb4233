#include "ProjectFamilies.h"

#include "Common.h"
#include "Yproject.h"
#include "Ytemplate.h"

#include <QList>
#include <QSet>

namespace {

// Sets of projects joined link by link (a union-find over the projects).
class ProjectSets {
 public:
  const Yproject* Root(const Yproject* project) {
    const Yproject* root = project;
    while (up_.contains(root)) root = up_.value(root);
    while (project != root) {
      const Yproject* next = up_.value(project);
      up_.insert(project, root);
      project = next;
    }
    return root;
  }
  void Join(const Yproject* a, const Yproject* b) {
    if (a == nullptr || b == nullptr) return;
    a = Root(a);
    b = Root(b);
    if (a != b) up_.insert(a, b);
  }

 private:
  QHash<const Yproject*, const Yproject*> up_;
};

}  // namespace

QList<Yproject*> ProjectGroup(const Yproject* project) {
  // Joined link by link: the projects under one master, and in a file whose projects hold each
  // other (which has no master) every project of the loop and under it.
  ProjectSets sets;
  for (const Yproject* member : Common::Projects()) sets.Join(member, member->Parent());
  const Yproject* root = sets.Root(project);
  QList<Yproject*> group;
  for (Yproject* member : Common::Projects()) {
    if (sets.Root(member) == root) group.append(member);
  }
  return group;
}

QList<Yproject*> ProjectsMovingTo(const Yproject* project, double date) {
  ProjectSets sets;
  for (const Yproject* member : Common::Projects()) {
    sets.Join(member, member->Parent());
    sets.Join(member, member->ParentOn(date));
  }
  const Yproject* root = sets.Root(project);
  QList<Yproject*> moving;
  for (Yproject* member : Common::Projects()) {
    if (sets.Root(member) == root) moving.append(member);
  }
  return moving;
}

bool LineUpJournals(const Yproject* child, const Yproject* parent) {
  if (parent->NumJournals == 0) return false;
  QList<double> dates;
  for (const Yproject* member : ProjectGroup(parent)) {
    for (const double date : member->JournalDates) {
      if (!dates.contains(date)) dates.append(date);
    }
  }
  bool moved = false;
  for (Yproject* member : ProjectGroup(child)) {
    const double before = member->Journal();
    bool gained = false;
    for (const double date : dates) {
      if (!member->JournalDefined(date) && member->AddJournal(date)) gained = true;
    }
    member->SetJournal(parent->Journal());
    if (gained) member->SetDirty(true);
    moved = moved || gained || member->Journal() != before;
  }
  for (Ytemplate* templ : Common::Templates()) {
    const double before = templ->Journal();
    if (templ->AddJournal(parent->Journal()) || templ->Journal() != before) moved = true;
  }
  return moved;
}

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
