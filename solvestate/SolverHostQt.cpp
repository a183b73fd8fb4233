#include "SolverHostQt.h"

#include "SolveState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace Solve {

namespace {

// While it lives, the user's clicks, keys, wheel turns, drops and the window system's requests to
// close a window are dropped on their way to any window. Left waiting, they would all reach the
// windows once the analysis ends (a close request made meanwhile closing the result window as it
// opens). A modal loop started meanwhile (a question of the error trap) takes its input as usual.
class InputDropper final : public QObject {
 public:
  InputDropper() : loopLevel_(QThread::currentThread()->loopLevel()) {
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
  }
  ~InputDropper() override {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
  }
  InputDropper(const InputDropper&) = delete;
  InputDropper& operator=(const InputDropper&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (QThread::currentThread()->loopLevel() > loopLevel_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::InputMethod:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return true;
      case QEvent::Close:
        return event->spontaneous();
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  int loopLevel_;
};

}  // namespace

QtSolverHost::QtSolverHost(QObject* parent) : QObject(parent) {
  solveTimer_.setInterval(1);
  connect(&solveTimer_, &QTimer::timeout, this, &QtSolverHost::OnSolveTimer);
}

QtSolverHost::~QtSolverHost() = default;

void QtSolverHost::SetSolveMessage(const QString& Text) {
  solveMessage_ = Text;
  emit SolveMessageChanged(Text);
}

void QtSolverHost::SetSolveTimerEnabled(bool Enabled) {
  // Enabling an enabled timer changes nothing: it keeps its next tick.
  if (!Enabled) {
    solveTimer_.stop();
  } else if (!solveTimer_.isActive()) {
    solveTimer_.start();
  }
}

void QtSolverHost::PumpMessages() { QCoreApplication::processEvents(); }

void QtSolverHost::PumpPaintMessages() {
  const InputDropper dropper;
  QCoreApplication::processEvents();
}

void QtSolverHost::BroadcastNewSolution() { emit NewSolution(); }

void QtSolverHost::StatusMessage(const QString& Text) { emit StatusMessageRequested(Text); }

void QtSolverHost::OnSolveTimer() {
  // One-shot: this timer stops itself even when the tick works on another installed host.
  solveTimer_.stop();
  SolveTimer_Timer();
}

}  // namespace Solve
