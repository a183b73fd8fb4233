/*
 * Passes every event delivery through the error trap, and turns the command-line project file into
 * an absolute path.
 */
#include "Application.h"

#include "Guard.h"

#include <QFileInfo>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // This stays false when delivery threw, because the assignment inside the lambda never ran.
  bool handled = false;
  ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("Main:Application_Notify")),
                   [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

QString Application::CommandLineFile(const QStringList& arguments) {
  const QString file = arguments.value(1);
  return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
}
