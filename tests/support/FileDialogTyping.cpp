#include "FileDialogTyping.h"

#include "ModalAnswer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace testsupport {

namespace {

// Moves the type list to `type` with the arrow keys, as a user does with the list in focus.
void ChooseType(QComboBox* list, const QString& type) {
  const int wanted = list->findText(type);
  if (wanted < 0) {
    ADD_FAILURE() << "the type list has no " << type.toStdString();
    return;
  }
  while (list->currentIndex() != wanted) {
    QTest::keyClick(list, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
  }
}

}  // namespace

QString ChooseInFileDialog(QFileDialog* dialog, const QStringList& types, const QString& name) {
  auto* list = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (list == nullptr || nameField == nullptr) {
    ADD_FAILURE() << "the file dialog has no type list or name field of its own";
    dialog->reject();
    return QString();
  }
  for (const QString& type : types) ChooseType(list, type);
  if (!name.isEmpty()) {
    QTest::keyClick(nameField, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nameField, Qt::Key_Backspace);
    QTest::keyClicks(nameField, name);
  }
  QString message;
  const ModalAnswer<QMessageBox> told([&message](QMessageBox* box) {
    message = box->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  QTest::keyClick(nameField, Qt::Key_Return);
  if (dialog->isVisible()) dialog->reject();
  return message;
}

}  // namespace testsupport
