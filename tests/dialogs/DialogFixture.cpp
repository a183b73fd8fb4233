/*
 * Drives the real main window's dialogs as a user would: commands are triggered as actions, tree
 * nodes are double-clicked at their visible centre, boxes are typed over, and list entries are
 * picked with their activated signal. The solver is set idle last in SetUp, so SolveRequested
 * reports only requests made after setup. Saved copies are compared line by line to show what an
 * Ok changed.
 */
#include "DialogFixture.h"

#include "Bundle.h"
#include "EntryForm.h"
#include "Forms.h"
#include "MainForm.h"
#include "RegisterDialogs.h"
#include "SolveState.h"
#include "TreeView.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

void DialogTest::SetUp() {
  TreeTest::SetUp();
  Dialogs::RegisterForms();
  StartWithModel();
  Solve::SetSolveMode(Solve::ModeIdle);
}

void DialogTest::Click(const QString& control) {
  QAction* action = mainForm->Control(control);
  ASSERT_NE(action, nullptr) << control.toStdString();
  // A disabled command fails the test instead of being triggered, since the user could not reach
  // it.
  ASSERT_TRUE(action->isEnabled()) << control.toStdString();
  action->trigger();
}

void DialogTest::Modify() { Click(QStringLiteral("PopupModifyMenu")); }

void DialogTest::DoubleClick(QTreeWidgetItem* node) {
  auto* tree = static_cast<TreeView*>(node->treeWidget());
  // Scrolling first puts the node's rectangle inside the viewport, so the click lands on it.
  tree->scrollToItem(node);
  const QPoint at = tree->visualItemRect(node).center();
  Press(node);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

EntryForm* DialogTest::OpenDialog(const QString& name) {
  auto* form = qobject_cast<EntryForm*>(Forms::Find(name));
  // Gives null both when no form of that name exists and when it exists but is hidden.
  if (form == nullptr || !form->isVisible()) return nullptr;
  return form;
}

void DialogTest::Fill(QWidget* form, const char* box, const QString& text) {
  auto* edit = Field<QLineEdit>(form, box);
  ASSERT_NE(edit, nullptr) << box;
  edit->setFocus();
  // Selecting everything before inserting replaces the whole old text.
  edit->selectAll();
  edit->insert(text);
}

void DialogTest::Choose(QComboBox* list, const QString& entry) {
  const int index = list->findText(entry);
  ASSERT_GE(index, 0) << entry.toStdString();
  list->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, so it is emitted here to run the handlers a real pick
  // runs.
  emit list->activated(index);
}

void DialogTest::PressOk(EntryForm* form) { form->OkCommand()->click(); }

void DialogTest::PressCancel(EntryForm* form) { form->CancelCommand()->click(); }

bool DialogTest::SolveRequested() { return Solve::SolveMode() == Solve::ModeRequested; }

QStringList DialogTest::Messages() const {
  QStringList messages;
  for (const testsupport::AskedQuestion& question : prompter.Asked()) {
    messages.append(question.title + QStringLiteral(": ") + question.text);
  }
  return messages;
}

QStringList DialogTest::SavedLines(const QString& path) {
  EXPECT_TRUE(Bundle::SaveCopy(path));
  return testsupport::ReadTextFile(path).split(QStringLiteral("\r\n"));
}

QStringList DialogTest::ChangedLines(const QStringList& before, const QStringList& after) {
  QStringList changed;
  // value() gives an empty string past a list's end, so one extra line in after shows as " -> X".
  for (qsizetype line = 0; line < std::max(before.size(), after.size()); ++line) {
    if (before.value(line) != after.value(line)) changed.append(before.value(line) + QStringLiteral(" -> ") + after.value(line));
  }
  return changed;
}
