// The Project and Template menus' Select and Delete, and the trees' popup menu: Delete, Expand
// all, Contract all and Set as active project. (New and Modify open the entry dialogs; they are
// in MainFormCommands.cpp and MainFormModify.cpp.)

#include "MainForm.h"

#include "Check.h"
#include "Common.h"
#include "FormHelpers.h"
#include "Forms.h"
#include "Guard.h"
#include "Notifications.h"
#include "PlanChanges.h"
#include "Pool.h"
#include "Prerequisites.h"
#include "ProjectFamilies.h"
#include "Prompter.h"
#include "ResourceUses.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "TreeDragDrop.h"
#include "TreeNodes.h"
#include "TreeView.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QAction>
#include <QHash>
#include <QSet>
#include <QTreeWidgetItemIterator>

#include <limits>

namespace {

// Asks whether to save the changes of a project or template about to be deleted ("project Site
// A"); True when the delete may go on: the changes were saved, or the user lets them go.
bool ChangesMayGo(const QString& what, const std::function<bool()>& save) {
  const int answer = praxel::CurrentPrompter().MsgBox(
      QStringLiteral("Changes have been made to ") + what +
          QStringLiteral(".  These changes exist only in memory and will be lost unless they are saved to disk.\n\n"
                         "Do you want to save all changes in memory to disk?"),
      praxel::MsgYesNoCancel | praxel::MsgExclamation, QStringLiteral("Save All Changes To Disk"));
  if (answer == praxel::AnswerYes) return save();
  return answer == praxel::AnswerNo;
}

// Whether a per-journal resource field names a resource of the template in any journal.
bool NamesResourceOf(const PerJournal<Yresource*>& field, const Ytemplate* templ) {
  const QList<Yresource*> values = field.IsArray() ? field.Values() : QList<Yresource*>{field.First()};
  for (const Yresource* resource : values) {
    if (resource != nullptr && resource->Template() == templ) return true;
  }
  return false;
}

// Why the template may not go: the first use of one of its resources by a loaded project, in any
// journal (a project's manager, a task's assignment); empty when none is used.
QString TemplateInUse(const Ytemplate* templ) {
  for (const Yproject* project : Common::Projects()) {
    if (NamesResourceOf(project->ManagerField(), templ)) {
      return QStringLiteral("it provides the manager of project ") + project->BuildNodeText();
    }
    for (const Ytask* task : project->TaskList) {
      for (const Yassignment* assignment : task->AssignmentList) {
        if (NamesResourceOf(assignment->ResourceRequiredField(), templ)) {
          return QStringLiteral("one of its resources is assigned to task ") + task->BuildNodeText() +
                 QStringLiteral(" of project ") + project->BuildNodeText();
        }
      }
    }
  }
  return QString();
}

// The template that holds a resource or shift; none for other objects.
Ytemplate* TemplateOf(const Ymodel* object) {
  if (const auto* resource = dynamic_cast<const Yresource*>(object)) return resource->Template();
  if (const auto* shift = dynamic_cast<const Yshift*>(object)) return shift->Template;
  return nullptr;
}

// Deletes the object of a tree node by its own Delete (which, for the objects that follow
// journals, removes it from the current journal on); True when it went. A shift that a resource
// still works is refused with the reason, and stays.
bool DeleteNodeObject(Ymodel* object) {
  if (auto* task = dynamic_cast<Ytask*>(object)) {
    task->Delete();
  } else if (auto* dependency = dynamic_cast<Ydependency*>(object)) {
    dependency->Delete();
  } else if (auto* assignment = dynamic_cast<Yassignment*>(object)) {
    assignment->Delete();
  } else if (auto* resource = dynamic_cast<Yresource*>(object)) {
    resource->Delete();
  } else if (auto* shift = dynamic_cast<Yshift*>(object)) {
    shift->Delete();
    if (!shift->ShiftName().isEmpty()) return false;
    Common::FreeY(shift);
  } else {
    TRAP_ASSERT(false, "the popup deletes tasks, dependencies, assignments, resources and shifts");
  }
  return true;
}

// What goes with a task or resource when it is deleted, from the current journal on: the
// dependencies of the tasks that wait for a task, the assignments of a resource; and what stays
// of it: the subproject that a task stands for becomes a project of its own, and the dependencies
// on that task wait for a date instead.
struct DeleteCompanions {
  QString told;                       // added to the question, so that the user sees it first
  QStringList nodeKeys;               // the project tree's nodes that leave with the object
  QList<const Ydependency*> redated;  // the dependencies whose nodes show a date from then on
  Yproject* detached = nullptr;       // the subproject that leaves its parent's tree
};

// A paragraph of the question: the heading and a line for each task as seen from `seenFrom`;
// nothing without tasks.
QString TaskParagraph(const char* heading, const QList<Ytask*>& tasks, const Yproject* seenFrom) {
  if (tasks.isEmpty()) return QString();
  QString text = QStringLiteral("\n\n") + QLatin1String(heading);
  for (const Ytask* task : tasks) text += QLatin1Char('\n') + Common::PrerequisiteCaption(*task, seenFrom);
  return text;
}

// The keys of the nodes of dependencies or assignments that leave the project tree when `named`,
// an object of `deletedIn` (present as `deleted` says), is deleted in its current journal: those
// that leave the journal their project is on (LeavesJournal). A project on an earlier journal, or
// on one where the child names another object, keeps the child there, and its node with it.
template <class Child, class Named>
QStringList NodesLeaving(const QList<Child*>& children, const Named& named, const JournalHolder& deletedIn,
                         const Presence& deleted) {
  QStringList keys;
  for (const Child* child : children) {
    if (Common::LeavesJournal(*child, child->Project()->CurrentIndex, named, deletedIn, deleted)) {
      keys.append(Common::MakeKey(child));
    }
  }
  return keys;
}

DeleteCompanions CompanionsOf(const QString& kind) {
  DeleteCompanions companions;
  const bool isTask = kind == QLatin1String("t") || kind == QLatin1String("s");
  if (!isTask && kind != QLatin1String("r")) return companions;
  const Ymodel* object = Common::DragObject();
  if (const auto* task = dynamic_cast<const Ytask*>(object); task != nullptr && isTask) {
    Yproject* project = task->Project();
    // What waits for a task that stands for a project keeps its date (Ytask::Delete).
    const bool standing = task->Subproject() != nullptr;
    const char* heading = standing ? "Tasks that wait for it, whose dependencies on it will name no task and keep "
                                     "their dates:"
                                   : "Tasks that wait for it, whose dependencies on it will be deleted with it:";
    companions.told = TaskParagraph(heading, Common::TasksWaitingFor(*task), project);
    const QList<Ydependency*> dependencies = Common::DependenciesOn(*task);
    if (standing) {
      companions.redated = QList<const Ydependency*>(dependencies.cbegin(), dependencies.cend());
    } else {
      companions.nodeKeys = NodesLeaving(dependencies, *task, *project, task->IncludeField());
    }
    if (Yproject* child = task->Subproject(); child != nullptr && child->Parent() == project) {
      companions.detached = child;
      companions.told += QStringLiteral("\n\nThe subproject %1 is not deleted: from this journal on it is a project of "
                                        "its own, no longer part of %2.")
                             .arg(child->ProjectName(), project->ProjectName());
    }
  } else if (const auto* resource = dynamic_cast<const Yresource*>(object)) {
    companions.told = TaskParagraph("Tasks it is assigned to, whose assignments of it will be deleted with it:",
                                    Common::TasksAssigned(*resource), Common::ThisProject());
    companions.nodeKeys =
        NodesLeaving(Common::AssignmentsOf(*resource), *resource, *resource->Template(), resource->IncludeField());
  }
  return companions;
}

// Where a subproject link of some journal crosses the border of `group`: a project outside it
// held by one of its projects, or one of its projects held by a project outside it. A line for
// each such pair, with the journals' dates; none when every link stays inside or outside.
QStringList LinksAcross(const QList<Yproject*>& group) {
  const QSet<const Yproject*> members(group.cbegin(), group.cend());
  QStringList lines;
  for (const Yproject* held : Common::Projects()) {
    QList<const Yproject*> holders;
    QHash<const Yproject*, QStringList> dates;
    for (int journal = 0; journal < held->NumJournals; ++journal) {
      const Yproject* holder = held->ParentField().Get(journal);
      if (holder == nullptr || members.contains(holder) == members.contains(held)) continue;
      if (!holders.contains(holder)) holders.append(holder);
      dates[holder].append(praxel::ShortDateText(held->JournalDates.at(journal)));
    }
    for (const Yproject* holder : holders) {
      lines.append(QStringLiteral("  %1, a subproject of %2 in the journal of %3")
                       .arg(held->ProjectName(), holder->ProjectName(), dates.value(holder).join(QStringLiteral(", "))));
    }
  }
  return lines;
}

// Where a task of a project that stays waits for a task of `group` in some journal (the task and
// its dependency included there): a line for each pair of projects, with the journals' dates.
QStringList WaitsAcross(const QList<Yproject*>& group) {
  const QSet<const Yproject*> members(group.cbegin(), group.cend());
  QStringList lines;
  for (const Yproject* waiting : Common::Projects()) {
    if (members.contains(waiting)) continue;
    QList<const Yproject*> awaited;
    QHash<const Yproject*, QStringList> dates;
    for (int journal = 0; journal < waiting->NumJournals; ++journal) {
      const QString date = praxel::ShortDateText(waiting->JournalDates.at(journal));
      for (const Ytask* task : waiting->TaskList) {
        if (!task->IncludeField().In(journal)) continue;
        for (const Ydependency* dependency : task->DependencyList) {
          const Ytask* required = dependency->TaskRequiredField().Get(journal);
          if (required == nullptr || !dependency->IncludeField().In(journal) || !members.contains(required->Project())) {
            continue;
          }
          const Yproject* project = required->Project();
          if (!awaited.contains(project)) awaited.append(project);
          if (!dates[project].contains(date)) dates[project].append(date);
        }
      }
    }
    for (const Yproject* project : awaited) {
      lines.append(QStringLiteral("  %1, whose tasks wait for tasks of %2 in the journal of %3")
                       .arg(waiting->ProjectName(), project->ProjectName(), dates.value(project).join(QStringLiteral(", "))));
    }
  }
  return lines;
}

// The tasks of projects that stay which stand for a project of `group` (in the journals where
// they hold it as a subproject): they go with the group, for they stand for nothing else.
QList<Ytask*> TasksStandingFor(const QList<Yproject*>& group) {
  const QSet<const Yproject*> members(group.cbegin(), group.cend());
  QList<Ytask*> standing;
  for (const Yproject* project : Common::Projects()) {
    if (members.contains(project)) continue;
    for (Ytask* task : project->TaskList) {
      if (members.contains(task->Subproject())) standing.append(task);
    }
  }
  return standing;
}

// Asks before a group goes that is linked in some journals with projects that stay, as a subproject
// or by tasks that wait for its tasks; True when the delete may go on.
bool MayDeleteLinkedGroup(const QList<Yproject*>& group) {
  const QStringList links = LinksAcross(group) + WaitsAcross(group);
  if (links.isEmpty()) return true;
  const QString text =
      QStringLiteral("In some journals a project to be deleted is linked with a project that stays:\n\n") +
      links.join(QLatin1Char('\n')) +
      QStringLiteral("\n\nDeleting it takes it out of those journals too: the tasks that stand for it there are "
                     "deleted with it, the projects it holds there will be projects of their own, and dependencies on "
                     "its tasks or on the tasks that stood for it will name no task.\n\nDo you want to delete it?");
  return praxel::CurrentPrompter().MsgBox(text, praxel::MsgYesNo | praxel::MsgExclamation,
                                          QStringLiteral("Confirm Delete Project")) == praxel::AnswerYes;
}

}  // namespace

void MainForm::BuildProjectCommands() {
  commands_.insert(QStringLiteral("ProjectSelectMenu"), [] { Common::DisplayHelpPage(QStringLiteral("Project Select")); });
  commands_.insert(QStringLiteral("TemplateSelectMenu"), [] { Common::DisplayHelpPage(QStringLiteral("Template Select")); });
  commands_.insert(QStringLiteral("ProjectDeleteMenu"), [this] { ProjectDeleteMenu_Click(); });
  commands_.insert(QStringLiteral("TemplateDeleteMenu"), [this] { TemplateDeleteMenu_Click(); });
  commands_.insert(QStringLiteral("PopupDeleteMenu"), [this] { PopupDeleteMenu_Click(); });
  commands_.insert(QStringLiteral("PopupExpandMenu"), [] { GlobalExpand(true); });
  commands_.insert(QStringLiteral("PopupContractMenu"), [] { GlobalExpand(false); });
  commands_.insert(QStringLiteral("PopupSetActiveMenu"), [] { PopupSetActiveMenu_Click(); });
}

void MainForm::ProjectDeleteMenu_Click() {
  if (!Common::ThisProjectSet()) return;
  Yproject* active = Common::ThisProject();
  // The whole group under the active project's master goes.
  const QList<Yproject*> group = ProjectGroup(active);
  if (!MayDeleteLinkedGroup(group)) return;
  if (active->Dirty() &&
      !ChangesMayGo(QStringLiteral("project ") + active->ProjectName(), [this] { return RequestPlanSave(); })) {
    return;
  }
  // A task that stood for the group in an earlier journal of another project goes with it: left
  // standing for no project, it would have no start, and that journal no longer solved. What
  // waited for it then waits for no task, as what waited for the group's own tasks does.
  QList<Ypooled*> freed(group.begin(), group.end());
  for (Ytask* standing : TasksStandingFor(group)) {
    standing->Project()->SetDirty(true);
    freed.append(standing);
  }
  // The group leaves every journal it was in: the plan journals of those dates no longer share
  // its people or wait for it.
  for (const Yproject* project : group) Common::MarkPlansChangedBy(*project, -std::numeric_limits<double>::infinity());
  for (Yproject* project : group) project->Delete();
  Common::FreeYobjects(freed);
  Common::SetThisProject(Common::Projects().IsEmpty() ? nullptr : Common::Projects().First());
  Common::BroadcastNewThisProject();
  Solve::RestartSolve();
}

void MainForm::TemplateDeleteMenu_Click() {
  if (!Common::ThisTemplateSet()) return;
  Ytemplate* active = Common::ThisTemplate();
  // Its resources go with it: not while a project still works with them.
  if (const QString use = TemplateInUse(active); !use.isEmpty()) {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("The template ") + active->TemplateName() +
                                         QStringLiteral(" cannot be deleted because ") + use +
                                         QStringLiteral(".  Remove those uses first."),
                                     praxel::MsgExclamation, QStringLiteral("Template In Use"));
    return;
  }
  if (active->Dirty() &&
      !ChangesMayGo(QStringLiteral("template ") + active->TemplateName(), [this] { return RequestPlanSave(); })) {
    return;
  }
  active->Delete();
  Common::FreeY(active);
  Common::SetThisTemplate(Common::Templates().IsEmpty() ? nullptr : Common::Templates().First());
  Common::BroadcastNewThisTemplate();
}

void MainForm::PopupDeleteMenu_Click() {
  QTreeWidgetItem* node = Common::DragNode();
  const QString kind = Common::NodeKind(node);
  if (kind.isEmpty()) return;
  // The kind word after "Delete this ".
  const QString word = Control(QStringLiteral("PopupDeleteMenu"))->text().mid(12);
  const DeleteCompanions companions = CompanionsOf(kind);
  const QString question =
      QStringLiteral("Are you sure you want to delete this ") + word + QLatin1Char('?') + companions.told;
  const int answer = praxel::CurrentPrompter().MsgBox(question, praxel::MsgYesNo | praxel::MsgExclamation,
                                                      QStringLiteral("Confirm Delete ") + word);
  if (answer != praxel::AnswerYes) return;
  // A project or template goes as the menu deletes it, with everything that points at it.
  if (kind == QLatin1String("p")) {
    if (Yproject* project = Common::FindProjectFromNode(node); project != Common::ThisProject()) {
      Common::SetThisProject(project);
      Common::BroadcastNewThisProject();
    }
    ProjectDeleteMenu_Click();
    return;
  }
  if (kind == QLatin1String("l")) {
    if (auto* templ = dynamic_cast<Ytemplate*>(Common::DragObject()); templ != Common::ThisTemplate()) {
      Common::SetThisTemplate(templ);
      Common::BroadcastNewThisTemplate();
    }
    TemplateDeleteMenu_Click();
    return;
  }
  if (kind == QLatin1String("g")) {
    // A department is a name its resources share; it goes when no resource uses it.
    praxel::CurrentPrompter().MsgBox(
        QStringLiteral("A department cannot be deleted by itself.  It disappears when none of its resources uses it."),
        praxel::MsgInformation, QStringLiteral("Can't Delete Department"));
    return;
  }
  Ymodel* object = Common::DragObject();
  TRAP_ASSERT(object != nullptr, "the selected node stands for a model object");
  // The owner is marked changed, so the change is saved and solved, even when the object stays
  // in earlier journals.
  Yproject* project = object->Project();
  Ytemplate* templ = TemplateOf(object);
  if (!DeleteNodeObject(object)) return;
  if (project != nullptr) project->SetDirty(true);
  if (templ != nullptr) templ->SetDirty(true);
  // The node leaves its tree, and the selection with it; so do the nodes of the dependencies and
  // assignments that went with it.
  Common::SetDragNode(nullptr);
  delete node;
  for (const QString& key : companions.nodeKeys) delete Common::FindNodeFromKey(Common::ProjectTree(), key);
  for (const Ydependency* dependency : companions.redated) {
    QTreeWidgetItem* shown = Common::FindNodeFromKey(Common::ProjectTree(), Common::MakeKey(dependency));
    if (shown != nullptr) shown->setText(0, dependency->BuildNodeText());
  }
  if (companions.detached != nullptr) {
    // A top-level project now, listed with the others; the tree of a project inside it is built
    // again with the detached project at its top.
    UpdateProjectCombo();
    const Yproject* active = Common::ThisProject();
    if (active != nullptr && active->DescendsFrom(companions.detached) &&
        Forms::IsRegistered(QStringLiteral("ProjectTreeForm"))) {
      Forms::StartForm(QStringLiteral("ProjectTreeForm"), "Start");
    }
  }
  Solve::RestartSolve();
}

void MainForm::GlobalExpand(bool Expand) {
  ErrTrap::Guarded(QStringLiteral("Main:GlobalExpand"), [&] {
    if (Common::DragNode() == nullptr) return;
    TreeView* tree = Common::DragTree();
    // Expanding fills a node's children on demand, so the changes wait until the walk is over.
    QList<QTreeWidgetItem*> changes;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      QTreeWidgetItem* node = *it;
      if (node->parent() == nullptr) continue;
      if (!IsShown(node)) {
        node->setExpanded(false);
      } else if (node->isExpanded() != Expand) {
        changes.append(node);
      }
    }
    for (QTreeWidgetItem* node : changes) node->setExpanded(Expand);
  });
}

bool MainForm::IsShown(const QTreeWidgetItem* node) {
  for (const QTreeWidgetItem* above = node->parent(); above != nullptr; above = above->parent()) {
    if (!above->isExpanded()) return false;
  }
  return true;
}

void MainForm::PopupSetActiveMenu_Click() {
  if (Common::DragNode() == nullptr) return;
  Yproject* project = Common::FindProjectFromNode(Common::DragNode());
  if (project == nullptr || project == Common::ThisProject()) return;
  Common::SetThisProject(project);
  Common::BroadcastNewThisProject();
}
