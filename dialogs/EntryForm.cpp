/*
 * Provides the frame shared by the entry dialogs. The helpers name the boxes the dialog makes,
 * record some of them for this form's event filter, and SetFields lays the fields above Ok and
 * Cancel and fixes the size. ShowEntryForm then shows the dialog through the host. The filter,
 * installed on the whole application, turns F1 inside the dialog into context help, selects all
 * text or reformats money as the focus moves. Ok runs GatherData, then FinishAdd or FinishModify
 * as adding_ chooses. Every close runs Form_Unload, which unlocks the host only for a dialog that
 * was shown.
 */
#include "EntryForm.h"

#include "Check.h"
#include "DateBox.h"
#include "DateRoom.h"
#include "FormHelpers.h"
#include "FormHost.h"
#include "Guard.h"
#include "Journals.h"
#include "OleDate.h"
#include "MoneyText.h"
#include "Prompter.h"
#include "ShortDate.h"
#include "TextBoxRoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

EntryForm::EntryForm(const QString& Caption, const QString& Module, QWidget* parent)
    : QWidget(parent), module_(Module) {
  setWindowTitle(Caption);
  // F1 is the dialog's before it is any control's: the dialog sees every key first.
  qApp->installEventFilter(this);
}

// The filter was installed on the whole application, so it is removed here, or qApp would go on
// calling eventFilter on this object after it is gone.
EntryForm::~EntryForm() { qApp->removeEventFilter(this); }

QString EntryForm::HelpTip() { return QStringLiteral("Press [F1] for help"); }

QString EntryForm::Location(const QString& procedure) const { return module_ + QLatin1Char(':') + procedure; }

FormHost* EntryForm::Host() { return Forms::Host(); }

namespace {

// A new box named for its field, with the help tip when one is given.
template <class Box>
Box* Named(Box* box, const QString& name, const QString& helpTip) {
  box->setObjectName(name);
  // A null string leaves the box without a tool tip, which is how the helpers pass helpTip false.
  if (!helpTip.isNull()) box->setToolTip(helpTip);
  return box;
}

}  // namespace

QLineEdit* EntryForm::NewTextBox(const QString& name, bool helpTip) {
  return Named(new QLineEdit(this), name, helpTip ? HelpTip() : QString());
}

DateBox* EntryForm::NewDateBox(const QString& name, bool helpTip) {
  auto* box = Named(new DateBox(this), name, helpTip ? HelpTip() : QString());
  // The box takes whichever width is larger: its own hint, or the room the widest date-and-time
  // text needs in its font.
  box->setMinimumWidth(std::max(box->minimumSizeHint().width(), praxel::TextBoxWidth(box, WidestDateText(box))));
  return box;
}

QString EntryForm::WidestDateText(const QWidget* widget) {
  const QFontMetricsF metrics(widget->font());
  // The measure handed over is the text's horizontal advance in this widget's font, so the answer
  // changes with the font.
  return praxel::WidestDateTimeText([&](const QString& text) { return metrics.horizontalAdvance(text); });
}

void EntryForm::SelectAllOnFocus(QLineEdit* box) {
  selectAllBoxes_.insert(box);
  // Being in selectAllBoxes_ is what eventFilter checks on FocusIn.
  box->installEventFilter(this);
}

void EntryForm::ShowOnly(QLineEdit* box) {
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::ClickFocus);
  QPalette shown = box->palette();
  // Painting the text area in the window colour makes the read-only box look like part of the
  // background.
  shown.setColor(QPalette::Base, shown.color(QPalette::Window));
  box->setPalette(shown);
}

void EntryForm::ShowStored(QLineEdit* box, const QString& text) {
  box->setText(text);
  // QHash::insert replaces any earlier entry, so only the latest stored text for a box counts.
  storedTexts_.insert(box, text);
}

bool EntryForm::Typed(const QLineEdit* box) const {
  const auto stored = storedTexts_.constFind(box);
  // If "12.50" was stored and is still shown, the answer is false. If the user typed "13", it is
  // true. A box with no stored text is always true.
  return stored == storedTexts_.constEnd() || box->text() != *stored;
}

void EntryForm::ReformatMoneyOnLeave(MoneyText* box) {
  moneyBoxes_.insert(box);
  box->installEventFilter(this);
}

void EntryForm::MakeOkAndCancel() {
  // Made last, so that they come last in the tab order.
  okCommand_ = new QPushButton(QStringLiteral("Ok"), this);
  okCommand_->setObjectName(QStringLiteral("OkCommand"));
  // As the default button, Ok takes Enter whenever no auto-default button has the focus.
  okCommand_->setDefault(true);
  cancelCommand_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelCommand_->setObjectName(QStringLiteral("CancelCommand"));
  // A button with the focus takes Enter itself; from anywhere else Enter is Ok's.
  okCommand_->setAutoDefault(true);
  cancelCommand_->setAutoDefault(true);
  connect(okCommand_, &QPushButton::clicked, this, &EntryForm::OkCommand_Click);
  connect(cancelCommand_, &QPushButton::clicked, this, &EntryForm::CancelCommand_Click);
}

void EntryForm::SetFields(QLayout* fields) {
  // The buttons are made here, after the dialog's constructor has made its fields, so Tab reaches
  // them last.
  MakeOkAndCancel();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(okCommand_);
  buttons->addStretch(1);
  buttons->addWidget(cancelCommand_);
  // Giving the layout this widget as parent makes it the dialog's layout; the fields' layout
  // becomes its child.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  FitToFields();
}

void EntryForm::SetFields(QLayout* fields, QBoxLayout* buttons) {
  MakeOkAndCancel();
  buttons->addWidget(okCommand_);
  buttons->addWidget(cancelCommand_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  FitToFields();
}

void EntryForm::FitToFields() {
  // The layouts inside have only been told of their fields' new sizes: they work them out first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // The old size is taken before the limits are freed, so the frame can grow or shrink by exactly
  // the difference.
  const QSize before = size();
  // The fixed size from an earlier fit is lifted first; otherwise the old size would still cap the
  // new one.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // In its frame in the client area the dialog is as big as the frame lets it be: the frame
  // takes the new size with its title bar and borders around it.
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame == nullptr) {
    adjustSize();
    setFixedSize(size());
    return;
  }
  const QSize fitted = sizeHint();
  setFixedSize(fitted);
  // With a 420x330 frame, a 400x300 dialog before and 400x360 fitted, the frame becomes 420x390,
  // keeping its title bar and borders.
  frame->resize(frame->size() - before + fitted);
}

void EntryForm::SetTabOrder(const QList<QWidget*>& controls, const QList<QWidget*>& afterCancel) {
  QList<QWidget*> order;
  for (QWidget* control : controls + QList<QWidget*>{okCommand_, cancelCommand_} + afterCancel) {
    // A control that takes no focus is read as a frame holding the controls that do.
    if (control->focusPolicy() != Qt::NoFocus) {
      order.append(control);
      continue;
    }
    // A frame: the controls in it, as its own focus chain has them.
    for (QWidget* at = control->nextInFocusChain(); at != control; at = at->nextInFocusChain()) {
      if (control->isAncestorOf(at) && at->focusPolicy() != Qt::NoFocus && at->focusProxy() == nullptr) {
        order.append(at);
      }
    }
  }
  // Each pair is chained in turn: for n controls this makes n-1 setTabOrder calls.
  for (qsizetype next = 1; next < order.size(); ++next) setTabOrder(order[next - 1], order[next]);
}

bool EntryForm::StartsWhen(bool (*precondition)()) {
  ErrTrap::Guard guard(QStringLiteral("EntryForm:StartsWhen"));
  bool ready = false;
  // ready starts false, so the start counts as failed unless the precondition actually answers
  // true.
  guard([&] { ready = precondition(); });
  if (!ready) guard([&] { Close(); });
  return ready;
}

void EntryForm::ShowEntryForm(QWidget* focus) {
  FormHost* host = Host();
  TRAP_ASSERT(host != nullptr, "an entry dialog is started by the main window's commands");
  host->ShowForm(this);
  // Set only after ShowForm, so that Form_Unload unlocks the host only for a dialog the host has
  // shown.
  shown_ = true;
  // Its frame in the client area lets go of the dialog's smallest size: the size is fixed again.
  setMinimumSize(maximumSize());
  if (focus != nullptr) focus->setFocus();
}

bool EntryForm::Refuse(const QString& text, const QString& title, QWidget* field) {
  praxel::CurrentPrompter().MsgBox(text, praxel::MsgExclamation, title);
  // The focus goes back to the refused field, so the user can correct it at once.
  if (field != nullptr) field->setFocus();
  return false;
}

std::optional<double> EntryForm::ReadDate(DateBox* box, const QString& field) {
  const std::optional<double> date = box->Date();
  if (!date) {
    Refuse(QStringLiteral("The ") + field + QStringLiteral(" must be a date, such as ") +
               praxel::ShortDateText(praxel::ToOleDate(QDate::currentDate())) + QLatin1Char('.'),
           QStringLiteral("Invalid Date"), box);
  }
  return date;
}

void EntryForm::Close() {
  // Checking IsLoaded makes Close harmless for a dialog that is already unloaded.
  if (Forms::IsLoaded(this)) Forms::Unload(this);
}

void EntryForm::CloseOnNotification(const char* receiver) {
  ErrTrap::Guarded(QStringLiteral("EntryForm:") + QLatin1String(receiver), [&] { Close(); });
}

void EntryForm::OkCommand_Click() {
  ErrTrap::Guard guard(ErrTrap::Handler(QStringLiteral("EntryForm:OkCommand_Click")));
  bool accepted = false;
  guard([&] { accepted = GatherData(); });
  // A refused Ok stops here, before anything is stored, and the dialog stays open.
  if (!accepted) return;
  guard([&] {
    if (adding_) {
      FinishAdd();
    } else {
      FinishModify();
    }
  });
}

void EntryForm::CancelCommand_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("EntryForm:CancelCommand_Click")), [&] { Close(); });
}

bool EntryForm::Form_KeyDown(int KeyCode) {
  if (KeyCode != Qt::Key_F1) return false;
  ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("EntryForm:Form_KeyDown")),
                   [] { Forms::StartForm(QStringLiteral("HelpForm"), "ContextHelp"); });
  return true;
}

void EntryForm::keyPressEvent(QKeyEvent* event) {
  // The keys no control took: Enter is Ok, Esc is Cancel.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A disabled Ok ignores Enter rather than being clicked.
      if (okCommand_ != nullptr && okCommand_->isEnabled()) okCommand_->click();
      break;
    case Qt::Key_Escape:
      if (cancelCommand_ != nullptr) cancelCommand_->click();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool EntryForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* widget = qobject_cast<QWidget*>(watched);
      // The application-wide filter sees the keys of every window; only keys aimed at this dialog
      // or its children count.
      const bool mine = widget != nullptr && (widget == this || isAncestorOf(widget));
      // Returning true consumes F1, so the control that has the focus never receives it.
      if (mine && Form_KeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
      break;
    }
    case QEvent::FocusIn:
      if (selectAllBoxes_.contains(watched)) {
        auto* box = static_cast<QLineEdit*>(watched);
        ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("EntryForm:") + box->objectName() + QStringLiteral("_GotFocus")),
                         [&] { Common::TextBoxGotFocus(box); });
      }
      break;
    case QEvent::FocusOut:
      if (moneyBoxes_.contains(watched)) {
        auto* box = static_cast<MoneyText*>(watched);
        ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("EntryForm:") + box->objectName() + QStringLiteral("_LostFocus")),
                         [&] { box->ShowAsMoney(); });
      }
      break;
    default:
      break;
  }
  // All other events continue to their targets; apart from F1, the filter blocks nothing.
  return QWidget::eventFilter(watched, event);
}

void EntryForm::closeEvent(QCloseEvent* event) {
  // Form_Unload runs before the base class handles the close.
  Form_Unload();
  QWidget::closeEvent(event);
}

void EntryForm::Form_Unload() {
  ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("EntryForm:Form_Unload")), [&] {
    // A dialog that never showed (its start's precondition failed) locked nothing.
    if (!shown_) return;
    // The flag is cleared first, so a second unload cannot unlock the host again.
    shown_ = false;
    if (FormHost* host = Host()) host->UnlockEntryForm(this);
  });
}
