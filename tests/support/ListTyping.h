#pragma once

#include <QString>

class QComboBox;

namespace testsupport {

// Moves `list` to the entry that reads `text` with the arrow keys, as a user does with the list in
// focus: each step is an activation, as a click in its popup is. A list without that entry fails
// the test and stays as it was.
void ChooseWithArrowKeys(QComboBox* list, const QString& text);

}  // namespace testsupport
