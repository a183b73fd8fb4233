/*
 * Drives a Qt file dialog through its own type list and name field with keystrokes, picking types
 * with ChooseWithArrowKeys and catching any message box with a ModalAnswer that is in place before
 * Enter is pressed.
 */
#include "FileDialogTyping.h"

#include "ListTyping.h"
#include "ModalAnswer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace testsupport {

QString ChooseInFileDialog(QFileDialog* dialog, const QStringList& types, const QString& name) {
  auto* list = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  // A dialog without these children (a desktop's own dialog) cannot be typed into, so the test
  // fails and the dialog is cancelled.
  if (list == nullptr || nameField == nullptr) {
    ADD_FAILURE() << "the file dialog has no type list or name field of its own";
    dialog->reject();
    return QString();
  }
  for (const QString& type : types) ChooseWithArrowKeys(list, type);
  if (!name.isEmpty()) {
    // Select-all and then Backspace clear the proposed name first.
    QTest::keyClick(nameField, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nameField, Qt::Key_Backspace);
    QTest::keyClicks(nameField, name);
  }
  QString message;
  // It has to exist before Return is pressed, because the message appears while that key is
  // handled.
  const ModalAnswer<QMessageBox> told([&message](QMessageBox* box) {
    message = box->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  QTest::keyClick(nameField, Qt::Key_Return);
  // A dialog still open after Enter is cancelled here.
  if (dialog->isVisible()) dialog->reject();
  return message;
}

}  // namespace testsupport
