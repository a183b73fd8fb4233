#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

namespace testsupport {

// Answers a Qt file dialog (its own widgets, not the desktop's) the way a user does at the
// keyboard: picks each type of `types` in turn in the type list, types `name` over the proposed
// name (an empty one keeps it) and presses Enter. A message the dialog shows then (a file not
// found, a file to be replaced) is answered with Escape and the dialog cancelled; the message's
// text is answered, empty when there was none.
QString ChooseInFileDialog(QFileDialog* dialog, const QStringList& types, const QString& name);

}  // namespace testsupport
