/*
 * Creates, orders and looks up the nodes of the project and template trees. Insert stores each
 * node's key, tag and kind in the item's data roles and places it among its siblings through
 * ComesAfter; the look-ups read those roles back. FindObjectFromNode goes from node to object by
 * splitting the tag and walking up parent nodes to the owning project, template or task.
 * FindNodeFromObject goes the other way: it picks the tree by kind and scans it by key, then by
 * tag. Each step runs in an ErrTrap guard, and a failing step leaves its result null.
 */
#include "TreeNodes.h"

#include "Check.h"
#include "Common.h"
#include "FormHost.h"
#include "Forms.h"
#include "Guard.h"
#include "RuntimeError.h"
#include "TreeView.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

namespace Common {

namespace {

const QString kPlaceholderText = QStringLiteral("no dependencies/assignments");

// The result is the TreeView child named "Tree" of a loaded form, or none when the form is not
// loaded or holds no such child.
TreeView* TreeOf(const QString& formName) {
  QWidget* form = Forms::Find(formName);
  return form != nullptr ? form->findChild<TreeView*>(QStringLiteral("Tree")) : nullptr;
}

// The number the text starts with: its leading digits, 0 when it starts with none.
double LeadingDigits(const QString& text) {
  // The number is built up as a double, so long digit runs cannot overflow an int: "105 Pour"
  // gives 1, 10, then 105.
  double number = 0;
  for (const QChar c : text) {
    if (!c.isDigit()) break;
    number = number * 10 + c.digitValue();
  }
  return number;
}

// Whether a child comes after a new node of that kind and text; children that do not take part
// in the comparison (another kind where only one kind counts) never do.
bool ComesAfter(const QTreeWidgetItem* child, const QString& kind, const QString& text) {
  // Tasks, subproject tasks and resources compare by number against every child, whatever its
  // kind. A placeholder's caption gives 0, so a placeholder never comes after one of them.
  if (kind == QLatin1String("s") || kind == QLatin1String("t") || kind == QLatin1String("r")) {
    return LeadingDigits(child->text(0)) > LeadingDigits(text);
  }
  if (kind == QLatin1String("a")) {
    // A new assignment passes over every dependency and every assignment with a lower or equal
    // number. Among d1, d2, a3, a7, a new a5 goes before a7.
    return NodeKind(child) == QLatin1String("a") && LeadingDigits(child->text(0)) > LeadingDigits(text);
  }
  if (kind == QLatin1String("g") && NodeKind(child) != QLatin1String("g")) return false;
  // Captions are compared in upper case and strictly, so a child with an equal caption stays
  // before the new node.
  return child->text(0).toUpper() > text.toUpper();
}

QTreeWidgetItem* Insert(TreeView* tree, QTreeWidgetItem* parentNode, const QString& kind, const QString& key,
                        const QString& text, const QString& tag) {
  auto* node = new QTreeWidgetItem;
  node->setText(0, text);
  node->setData(0, TreeView::KeyRole, key);
  node->setData(0, TreeView::TagRole, tag);
  node->setData(0, TreeView::ImageRole, kind);
  // The picture comes from the host, keyed by the kind letter.
  node->setIcon(0, tree->Host().TreeImage(kind));
  if (parentNode == nullptr) {
    // Top-level nodes are appended unsorted.
    tree->addTopLevelItem(node);
    return node;
  }
  // Task and resource nodes share their parent with nodes of their own order only, and arrive
  // mostly in that order: a node that belongs after the last child is added at once rather than
  // compared with every child.
  const int count = parentNode->childCount();
  const bool numbered = kind == QLatin1String("s") || kind == QLatin1String("t") || kind == QLatin1String("r");
  int before = count;
  // For a numbered kind the scan runs only when the last child comes after the new node. With
  // children 1, 2, 5, a new 7 is appended at once, while a new 3 scans and lands at index 2. An
  // empty parent appends. Other kinds always scan.
  if (!numbered || (count > 0 && ComesAfter(parentNode->child(count - 1), kind, text))) {
    for (int index = 0; index < count; ++index) {
      if (ComesAfter(parentNode->child(index), kind, text)) {
        before = index;
        break;
      }
    }
  }
  // insertChild hands ownership of the item to the parent node.
  parentNode->insertChild(before, node);
  return node;
}

template <class List>
auto FindByTag(const List& list, const QString& tag) -> decltype(list.First()) {
  for (auto* member : list) {
    if (member->Tag() == tag) return member;
  }
  return nullptr;
}

// A failed collection look-up, as a collection reports it.
[[noreturn]] void RaiseMissingMember() {
  // A missing project, template, shift or resource template fails with the invalid-call error a
  // collection look-up gives.
  throw praxel::RuntimeError(praxel::errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
}

}  // namespace

QString NodeKey(const QTreeWidgetItem* node) {
  return node != nullptr ? node->data(0, TreeView::KeyRole).toString() : QString();
}

QString NodeTag(const QTreeWidgetItem* node) {
  return node != nullptr ? node->data(0, TreeView::TagRole).toString() : QString();
}

QString NodeImage(const QTreeWidgetItem* node) {
  return node != nullptr ? node->data(0, TreeView::ImageRole).toString() : QString();
}

// An empty tag or a null node gives an empty kind, which matches none of the letters tested
// elsewhere.
QString NodeKind(const QTreeWidgetItem* node) { return NodeTag(node).left(1); }

TreeView* ProjectTree() { return TreeOf(QStringLiteral("ProjectTreeForm")); }

TreeView* TemplateTree() { return TreeOf(QStringLiteral("TemplateTreeForm")); }

QString MakeKey(const Ymodel* item) {
  // Identity 42 gives "O42". A null item gives an empty key, which FindNodeFromKey never matches.
  return item != nullptr ? QStringLiteral("O") + QString::number(item->Identity()) : QString();
}

QString MakeKey(const QString& department) { return QStringLiteral("S") + department; }

QTreeWidgetItem* AddNode(TreeView* tree, QTreeWidgetItem* parentNode, const Ymodel* item) {
  QTreeWidgetItem* node = nullptr;
  ErrTrap::Guarded(QStringLiteral("Common:AddNode"), [&] {
    TRAP_ASSERT(tree != nullptr && item != nullptr, "an object's node is added to a tree");
    node = Insert(tree, parentNode, item->ImageType(), MakeKey(item), item->BuildNodeText(), item->Tag());
  });
  return node;
}

QTreeWidgetItem* AddNode(TreeView* tree, QTreeWidgetItem* parentNode, const QString& department) {
  QTreeWidgetItem* node = nullptr;
  ErrTrap::Guarded(QStringLiteral("Common:AddNode"), [&] {
    TRAP_ASSERT(tree != nullptr, "a department's node is added to a tree");
    const QString kind = QStringLiteral("g");
    // Every department's tag is the bare "g", so departments differ only by key and caption.
    node = Insert(tree, parentNode, kind, MakeKey(department), department, kind);
  });
  return node;
}

QTreeWidgetItem* AddTopNode(TreeView* tree, const Yproject* project) {
  QTreeWidgetItem* node = nullptr;
  ErrTrap::Guarded(QStringLiteral("Common:AddTopNode"), [&] {
    TRAP_ASSERT(tree != nullptr && project != nullptr, "a project's node is added to a tree");
    const QString kind = QStringLiteral("p");
    // The tag is "p" followed by the project's Key; FindObjectFromNode passes that rest to
    // Projects().Find.
    node = Insert(tree, nullptr, kind, MakeKey(project), project->BuildNodeText(), kind + project->Key());
  });
  return node;
}

QTreeWidgetItem* AddPlaceholder(TreeView* tree, QTreeWidgetItem* parentNode) {
  QTreeWidgetItem* node = nullptr;
  ErrTrap::Guarded(QStringLiteral("Common:AddPlaceholder"), [&] {
    TRAP_ASSERT(tree != nullptr, "a placeholder is added to a tree");
    const QString kind = QStringLiteral("n");
    // The placeholder has an empty key, so FindNodeFromKey never returns it. Its tag "n" is what
    // marks a node whose children are not built.
    node = Insert(tree, parentNode, kind, QString(), kPlaceholderText, kind);
  });
  return node;
}

QTreeWidgetItem* FindNodeFromKey(TreeView* tree, const QString& key) {
  if (tree == nullptr || key.isEmpty()) return nullptr;
  // This is a pre-order walk over every node, collapsed branches included; the first match wins.
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    if (NodeKey(*it) == key) return *it;
  }
  return nullptr;
}

QTreeWidgetItem* FindNodeFromObject(const Ymodel* object) {
  QTreeWidgetItem* found = nullptr;
  TreeView* tree = nullptr;
  ErrTrap::Guard guard(QStringLiteral("Common:FindNodeFromObject"));
  guard([&] {
    TRAP_ASSERT(object != nullptr, "a node is looked for by its object");
    const QString key = MakeKey(object);
    const QString kind = object->ImageType();
    if (kind == QLatin1String("p") || kind == QLatin1String("s") || kind == QLatin1String("t")) {
      tree = ProjectTree();
    } else if (kind == QLatin1String("d") || kind == QLatin1String("a")) {
      // The task's children are built when its node opens.
      const Ytask* task = kind == QLatin1String("d") ? static_cast<const Ydependency*>(object)->Task()
                                                     : static_cast<const Yassignment*>(object)->Task();
      // The task's node is found by this same function, recursively.
      if (QTreeWidgetItem* taskNode = FindNodeFromObject(task)) taskNode->setExpanded(true);
      tree = ProjectTree();
    } else if (kind == QLatin1String("l") || kind == QLatin1String("h") || kind == QLatin1String("g") ||
               kind == QLatin1String("r")) {
      tree = TemplateTree();
    } else {
      TRAP_ASSERT(false, "the trees show projects, tasks, dependencies, assignments, templates, shifts and resources");
    }
    TRAP_ASSERT(tree != nullptr, "the object's tree is open");
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      // A subproject matches by its own key or through an s node whose standing task leads to it.
      // Each s node costs one FindProjectFromNode, which decodes that node's object.
      const bool subprojectNode =
          kind == QLatin1String("s") && NodeImage(*it) == QLatin1String("s") && FindProjectFromNode(*it) == object;
      if (NodeKey(*it) == key || subprojectNode) {
        found = *it;
        return;
      }
    }
    TRAP_ASSERT(false, "an object of a tree has a node with its key");
  });
  // A null tree means the kind was unknown or its window is not loaded, so there is nothing to
  // search by tag.
  if (found != nullptr || tree == nullptr) return found;
  // The user ignored the failure: once more by tag.
  guard([&] {
    const QString tag = object->Tag();
    const auto* subproject = dynamic_cast<const Yproject*>(object);
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      const QString nodeTag = NodeTag(*it);
      // A subproject with an s tag matches any s-tagged node that stands for it; any other object
      // needs an exactly equal tag.
      const bool match = subproject != nullptr && tag.startsWith(QLatin1Char('s'))
                             ? nodeTag.startsWith(QLatin1Char('s')) && FindProjectFromNode(*it) == subproject
                             : nodeTag == tag;
      if (match) {
        found = *it;
        return;
      }
    }
    TRAP_ASSERT(false, "an object of a tree has a node with its tag");
  });
  return found;
}

Ymodel* FindObjectFromNode(const QTreeWidgetItem* node) {
  Ymodel* object = nullptr;
  ErrTrap::Guarded(QStringLiteral("Common:FindObjectFromNode"), [&] {
    TRAP_ASSERT(node != nullptr, "an object is looked for by its node");
    const QString tag = NodeTag(node);
    // The kind is the tag's first letter and the name is the rest: for a tag "pX", Projects().Find
    // gets "X".
    const QString kind = tag.left(1);
    const QString name = tag.mid(1);
    if (kind == QLatin1String("p")) {
      object = Projects().Find(name);
      if (object == nullptr) RaiseMissingMember();
    } else if (kind == QLatin1String("l")) {
      object = Templates().Find(name);
      if (object == nullptr) RaiseMissingMember();
    } else if (kind == QLatin1String("t") || kind == QLatin1String("s")) {
      TRAP_ASSERT(node->parent() != nullptr, "a task's node sits under its project's");
      // The parent is a p or s node. Under an s node, tasks are looked up in the subproject its
      // standing task holds, by the task's whole tag.
      const Yproject* project = FindProjectFromNode(node->parent());
      if (project != nullptr) object = FindByTag(project->TaskList, tag);
    } else if (kind == QLatin1String("h")) {
      const Ytemplate* templ = ThisTemplate();
      TRAP_ASSERT(templ != nullptr, "the shifts shown are the active template's");
      // Shifts are found by caption in the active template, not by tag.
      object = templ->ShiftList.Find(node->text(0));
      if (object == nullptr) RaiseMissingMember();
    } else if (kind == QLatin1String("r")) {
      // Resource node, department node, template node.
      const QTreeWidgetItem* templateNode = node->parent() != nullptr ? node->parent()->parent() : nullptr;
      TRAP_ASSERT(templateNode != nullptr, "a resource's node sits under its department's, under its template's");
      // The template node's caption names its template; the resource itself is then found by tag.
      const Ytemplate* templ = Templates().Find(templateNode->text(0));
      if (templ == nullptr) RaiseMissingMember();
      object = FindByTag(templ->ResourceList, tag);
    } else if (kind == QLatin1String("d") || kind == QLatin1String("a")) {
      const auto* task =
          dynamic_cast<const Ytask*>(node->parent() != nullptr ? FindObjectFromNode(node->parent()) : nullptr);
      if (task != nullptr) {
        object = kind == QLatin1String("d") ? static_cast<Ymodel*>(FindByTag(task->DependencyList, tag))
                                            : static_cast<Ymodel*>(FindByTag(task->AssignmentList, tag));
      }
    } else {
      TRAP_ASSERT(false, "a department is a name, not an object; a placeholder stands for nothing");
    }
    TRAP_ASSERT(object != nullptr, "a node's object is in memory");
  });
  return object;
}

Yproject* FindProjectFromNode(const QTreeWidgetItem* node) {
  Yproject* project = nullptr;
  ErrTrap::Guarded(QStringLiteral("Common:FindProjectFromNode"), [&] {
    const QString kind = NodeKind(node);
    // A p node yields its project. An s node yields the subproject of its task, null when there is
    // none.
    if (kind == QLatin1String("p")) {
      project = dynamic_cast<Yproject*>(FindObjectFromNode(node));
    } else if (kind == QLatin1String("s")) {
      if (const auto* task = dynamic_cast<const Ytask*>(FindObjectFromNode(node))) project = task->Subproject();
    } else {
      TRAP_ASSERT(false, "only a project's or a subproject's node stands for a project");
    }
  });
  return project;
}

Yproject* ProjectFromNodeText(const QString& text) {
  // The first loaded project with exactly that caption wins.
  for (Yproject* candidate : Projects()) {
    if (candidate->BuildNodeText() == text) return candidate;
  }
  return nullptr;
}

Yproject* FindProjectFromNodeText(const QString& text) {
  Yproject* project = nullptr;
  ErrTrap::Guarded(QStringLiteral("Common:FindProjectFromNodeText"), [&] {
    project = ProjectFromNodeText(text);
    TRAP_ASSERT(project != nullptr, "the text is a project's node text");
  });
  return project;
}

void RemoveSubTree(TreeView* tree, QTreeWidgetItem* node) {
  ErrTrap::Guarded(QStringLiteral("Common:RemoveSubTree"), [&] {
    // A null tree or node changes nothing. Otherwise the node's children are taken out and
    // deleted, and the node keeps its place and caption.
    if (tree == nullptr || node == nullptr) return;
    // Removing a node removes its descendants with it.
    qDeleteAll(node->takeChildren());
  });
}

}  // namespace Common
