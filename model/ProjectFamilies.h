#pragma once

#include <QHash>
#include <QStringList>

class Yproject;

// Walks over the Parent links of many projects at once, each link followed once however deep the
// subprojects nest (Yproject's own Master and ParentLoop walk a project's whole chain each time).

// The loop of projects that the first loaded project lying on one gives (Yproject::ParentLoop),
// or an empty list when the Parent links of the loaded projects close no loop.
QStringList FirstParentLoop();

// The masters of projects (Yproject::Master), each chain walked once and remembered.
class MasterCache {
 public:
  Yproject* Of(const Yproject* project);

 private:
  QHash<const Yproject*, Yproject*> masters_;
};
