/*
 * Steps a combo box to a named entry one arrow key at a time, as a keyboard user would.
 */
#include "ListTyping.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

namespace testsupport {

void ChooseWithArrowKeys(QComboBox* list, const QString& text) {
  const int wanted = list->findText(text);
  if (wanted < 0) {
    ADD_FAILURE() << "the list has no " << text.toStdString();
    return;
  }
  // Each press moves one entry toward wanted: down from below it, up from above.
  while (list->currentIndex() != wanted) {
    QTest::keyClick(list, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
  }
}

}  // namespace testsupport
