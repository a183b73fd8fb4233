#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

class Yproject;

// Walks over the Parent links of many projects at once, each link followed once however deep the
// subprojects nest (Yproject's own Master and ParentLoop walk a project's whole chain each time).

// The loop of projects that the first loaded project lying on one gives (Yproject::ParentLoop),
// or an empty list when the Parent links of the loaded projects close no loop.
QStringList FirstParentLoop();

// The loaded projects under one master with `project` (itself included), as Master gives them in
// each project's current journal: the group that moves from journal to journal together. Where
// projects hold each other (a damaged file), the loop and every project under it.
QList<Yproject*> ProjectGroup(const Yproject* project);

// The loaded projects that go to the journal of `date` together with `project`: its group, and
// every project linked to one of them by Parent either in its current journal or in the journal
// it has in force on `date` (Yproject::JournalInForce), each link followed both ways until no
// more join. A subproject unlinked from a later journal on thus goes back to an earlier journal
// with the project it is still part of there.
QList<Yproject*> ProjectsMovingTo(const Yproject* project, double date);

// Lines `child`'s group up with the group of `parent`, which is about to take it as a subproject:
// every project of `child`'s group gets each journal date of `parent`'s group that it lacks and
// goes to `parent`'s current date; a project that gained a journal is marked changed. Every
// loaded template goes to that date too, given a journal of it where it has none, as a journal
// choice takes them. True when any of them went to another journal or was given one, which the
// open windows are to hear of as of a journal choice.
bool LineUpJournals(const Yproject* child, const Yproject* parent);

// The masters of projects (Yproject::Master), each chain walked once and remembered.
class MasterCache {
 public:
  Yproject* Of(const Yproject* project);

 private:
  QHash<const Yproject*, Yproject*> masters_;
};
