/*
 * Builds the Preferences window, fills each control from the setting named after it, and writes
 * the controls back when Ok is pressed. The constructor lays out the controls, routes Ok and
 * Cancel through ErrTrap guards, and calls Form_Load last, once every control has become a child
 * of the window. LoadSettings and OkCommand_Click each walk those children and pick the handling
 * from GetControlType's suffix. Check and option buttons store "X" or "-", combo boxes store their
 * text, and text boxes store a number converted between the user's form and the file's form.
 * OkCommand_Click validates the backup interval before storing anything, then hands the stored
 * interval to the main form.
 */
#include "PreferencesForm.h"

#include "Format.h"
#include "Guard.h"
#include "MainForm.h"
#include "Notifications.h"
#include "Prompter.h"
#include "Settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The word that turns backups off, matched in any case by ReadBackupMinutes and listed first among
// the choices.
const QString kBackupOff = QStringLiteral("off");
// Only the intervals offered in the list; because the box is editable, any other whole number up
// to kLongestBackupInterval is also accepted.
const QStringList kBackupChoices = {kBackupOff,            QStringLiteral("1"),  QStringLiteral("2"),
                                    QStringLiteral("3"),   QStringLiteral("5"),  QStringLiteral("10"),
                                    QStringLiteral("20"),  QStringLiteral("30")};

// Backups are named after the minute of the hour they fall on: an hour is the longest interval.
constexpr int kLongestBackupInterval = 60;

// Names the guarded procedure for ErrTrap, so "Form_Load" gives "Preferences:Form_Load".
QString Location(const char* procedure) { return QStringLiteral("Preferences:") + QLatin1String(procedure); }

}  // namespace

PreferencesForm::PreferencesForm(MainForm& Main, QWidget* parent) : QWidget(parent), main_(Main) {
  setObjectName(QStringLiteral("PreferencesForm"));
  setWindowTitle(QStringLiteral("Preferences"));

  const auto check = [this](const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromLatin1(caption));
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };
  const auto list = [this](const char* name, const QStringList& items) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
  };

  auto* various = new QGroupBox(QStringLiteral("Miscellaneous"));
  auto* variousForm = new QFormLayout(various);
  // The offered intervals, or any other number of minutes typed.
  QComboBox* backup = list("AutomaticBackupCombo", kBackupChoices);
  backup->setEditable(true);
  backup->setInsertPolicy(QComboBox::NoInsert);
  variousForm->addRow(QStringLiteral("Automatic backup in minutes"), backup);
  auto* efficiency = new QLineEdit;
  efficiency->setObjectName(QStringLiteral("EfficiencyText"));
  variousForm->addRow(QStringLiteral("Schedule compression default efficiency"), efficiency);
  variousForm->addRow(check("ShowProjectManagerCheck", "Show project manager on top line of printouts"));
  variousForm->addRow(
      check("AdjustColorsCheck", "Adjust colors for black and white when copying to the clipboard and printing"));
  variousForm->addRow(check("WrapTextCheck", "Wrap text and make rows larger if needed"));

  auto* gantt = new QGroupBox(QStringLiteral("Gantt chart options"));
  auto* ganttForm = new QFormLayout(gantt);
  ganttForm->addRow(QStringLiteral("Dependency arrows"),
                    list("DependencyArrowsCombo", {QStringLiteral("None"), QStringLiteral("Control"), QStringLiteral("All")}));
  ganttForm->addRow(QStringLiteral("Date dependency"),
                    list("DateDependencyCombo", {QStringLiteral("Line to top of chart"), QStringLiteral("Short arrow pointing up"),
                                                 QStringLiteral("Triangle pointing right"), QStringLiteral("Do not show")}));
  ganttForm->addRow(check("SortByDateCheck", "Sort by start date"));
  ganttForm->addRow(check("ListAllDepsCheck", "List all dependencies"));
  ganttForm->addRow(QStringLiteral("Subproject display"),
                    list("SubprojectDisplayCombo", {QStringLiteral("One level only"), QStringLiteral("All subprojects"),
                                                    QStringLiteral("Tasks only (flatten)")}));
  ganttForm->addRow(check("ListTaskLeaderCheck", "List task leader"));
  ganttForm->addRow(check("ShowMarkersCheck", "Latest time markers"));
  auto* milestone = new QRadioButton(QStringLiteral("Milestone"));
  milestone->setObjectName(QStringLiteral("MilestoneOption"));
  auto* bar = new QRadioButton(QStringLiteral("Bar"));
  bar->setObjectName(QStringLiteral("BarOption"));
  auto* shapes = new QHBoxLayout;
  shapes->addWidget(milestone);
  shapes->addWidget(bar);
  ganttForm->addRow(shapes);
  ganttForm->addRow(check("CriticalPathRedCheck", "Critical path in red"));

  auto* ok = new QPushButton(QStringLiteral("Ok"));
  ok->setObjectName(QStringLiteral("OkCommand"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("CancelCommand"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(various);
  layout->addWidget(gantt);
  layout->addLayout(buttons);

  // Each click runs inside ErrTrap::Guarded, with a handler named after the procedure it reports.
  connect(ok, &QPushButton::clicked, this,
          [this] { ErrTrap::Guarded(ErrTrap::Handler(Location("OkCommand_Click")), [&] { OkCommand_Click(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    ErrTrap::Guarded(ErrTrap::Handler(Location("CancelCommand_Click")), [&] { Forms::Unload(this); });
  });
  // Runs after the layouts have reparented every control onto this window, because LoadSettings
  // finds the controls only through findChildren.
  Form_Load();
}

QString PreferencesForm::GetControlType(const QString& name) {
  // Scans backwards to the last character that sorts at or below 'Z', which covers capitals and
  // digits. A name with none, such as an all-lowercase or empty name, comes back whole and matches
  // no kind.
  for (qsizetype i = name.size() - 1; i >= 0; --i) {
    if (name.at(i) <= QLatin1Char('Z')) return name.mid(i);
  }
  return name;
}

std::optional<int> PreferencesForm::ReadBackupMinutes(const QString& text) {
  const QString interval = text.trimmed();
  // " OFF " trims and matches, giving 0. Otherwise "15" gives 15, while "0", "90" and "1.5" all
  // give none, because toInt fails on a fraction and the range check rejects the rest.
  if (interval.compare(kBackupOff, Qt::CaseInsensitive) == 0) return 0;
  bool ok = false;
  const int minutes = interval.toInt(&ok);
  if (!ok || minutes < 1 || minutes > kLongestBackupInterval) return std::nullopt;
  return minutes;
}

// A stored "abc" reads as none and becomes 0, so a bad setting turns backups off instead of
// failing.
int PreferencesForm::BackupMinutes(const QString& setting) { return ReadBackupMinutes(setting).value_or(0); }

void PreferencesForm::Form_Load() {
  ErrTrap::Guarded(ErrTrap::Handler(Location("Form_Load")), [&] { LoadSettings(); });
}

void PreferencesForm::LoadSettings() {
  // findChildren searches recursively, so it also reaches controls inside the two group boxes,
  // along with labels and layout-owned widgets whose suffix matches no kind.
  for (QWidget* control : findChildren<QWidget*>()) {
    const QString type = GetControlType(control->objectName());
    const QString value = Settings::ReadSettings(control->objectName());
    if (type == QLatin1String("Check") || type == QLatin1String("Option")) {
      auto* button = qobject_cast<QAbstractButton*>(control);
      // Any stored value other than "X" or "-", including an empty one, leaves the button as it
      // was built.
      if (button != nullptr && (value == QLatin1String("X") || value == QLatin1String("-"))) {
        button->setChecked(value == QLatin1String("X"));
      }
    } else if (type == QLatin1String("Combo")) {
      auto* combo = qobject_cast<QComboBox*>(control);
      if (combo == nullptr || value.isEmpty()) continue;
      // A box the user types into shows any value; a drop-down list passes over one it does not hold.
      if (combo->isEditable()) {
        combo->setEditText(value);
      } else if (combo->findText(value) >= 0) {
        combo->setCurrentText(value);
      }
    } else if (type == QLatin1String("Text")) {
      auto* text = qobject_cast<QLineEdit*>(control);
      if (text == nullptr || value.isEmpty()) continue;
      // A stored value that reads as a number is shown in the user's number form; text that is not
      // a number is shown unchanged.
      const std::optional<double> number = Common::ReadFileNumber(value);
      text->setText(number ? Common::FormatNumber(*number) : value);
      // Records exactly what was shown, so OkCommand_Click can tell whether the user left the box
      // untouched.
      shownTexts_.insert(control->objectName(), text->text());
    }
  }
}

bool PreferencesForm::VerifyData() {
  auto* backup = findChild<QComboBox*>(QStringLiteral("AutomaticBackupCombo"));
  // For the editable backup box, currentText is the typed text, so a typed interval is validated
  // as well.
  if (ReadBackupMinutes(backup->currentText())) return true;
  praxel::CurrentPrompter().MsgBox(
      QStringLiteral("The automatic backup interval must be \"off\" or a whole number of minutes from 1 to %1.")
          .arg(kLongestBackupInterval),
      praxel::MsgExclamation, QStringLiteral("Invalid Backup Interval"));
  // Focus returns to the box at fault. Because the form stays open and nothing has been written
  // yet, the user can correct the value and press Ok again.
  backup->setFocus();
  return false;
}

void PreferencesForm::OkCommand_Click() {
  if (!VerifyData()) return;
  for (QWidget* control : findChildren<QWidget*>()) {
    const QString name = control->objectName();
    const QString type = GetControlType(name);
    if (type == QLatin1String("Check") || type == QLatin1String("Option")) {
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        Settings::WriteSettings(name, button->isChecked() ? QStringLiteral("X") : QStringLiteral("-"));
      }
    } else if (type == QLatin1String("Combo")) {
      if (auto* combo = qobject_cast<QComboBox*>(control)) Settings::WriteSettings(name, combo->currentText());
    } else if (type == QLatin1String("Text")) {
      auto* text = qobject_cast<QLineEdit*>(control);
      // An untouched box is skipped, so its stored text is kept as it was and not rewritten
      // through the conversion to the user's form and back.
      if (text == nullptr || (shownTexts_.contains(name) && text->text() == shownTexts_.value(name))) continue;
      // Text that reads as a number in the user's form is stored in the file's form; any other
      // text is stored as typed.
      const std::optional<double> number = Common::TextToNumber(text->text());
      Settings::WriteSettings(name, number ? Common::FormatFileNumber(*number) : text->text());
    }
  }
  // Reads the interval back from the setting just written, so the main form gets exactly what is
  // now stored.
  main_.SetAutoBackupMinutes(BackupMinutes(Settings::ReadSettings(QStringLiteral("AutomaticBackupCombo"))));
  Common::BroadcastNewSolution();
  Forms::Unload(this);
}

void PreferencesForm::closeEvent(QCloseEvent* event) {
  // Every close of the window comes through here, whether from Cancel, from Ok or from the
  // window's own close button, and the main form is told before the base handling runs.
  main_.UnlockEntryForm(this);
  QWidget::closeEvent(event);
}
