/*
 * Lets the user set a green, yellow or red light for the previous and the present month of each
 * item in a project's RTF status report, then writes the report back with fresh Gantt and budget
 * pictures. Start finds the report file, creating it from the built-in layout when missing, reads
 * it into report_ and fills the grid; clicks and Copy to Previous change only the grid. Ok reads
 * the lights back through GridRows and passes them with the pictures to report_.Write. Grid rows 0
 * and 1 are headings; columns 0 to 2 hold the previous month, 3 the item, 4 to 6 the present
 * month.
 */
#include "StatusReportForm.h"

#include "BudgetForm.h"
#include "Common.h"
#include "FormHelpers.h"
#include "FormHost.h"
#include "GanttForm.h"
#include "Guard.h"
#include "Prompter.h"
#include "RegularFile.h"
#include "RtfEditor.h"
#include "Yproject.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 7;
constexpr int kItemColumn = 3;
constexpr int kFirstItemRow = 2;
// Letter order matches the columns: places 0 to 2 are columns 0 to 2 and, plus 4, columns 4 to 6.
const QStringList kLetters = {QStringLiteral("G"), QStringLiteral("Y"), QStringLiteral("R")};

QString Location(const char* procedure) { return QStringLiteral("StatusReport:") + QLatin1String(procedure); }

void StatusMessage(const QString& text) {
  if (QWidget* main = Forms::MainWindow()) {
    // The main window's StatusMessage is called by name, at once on this thread; without a main
    // window nothing is shown.
    QMetaObject::invokeMethod(main, "StatusMessage", Qt::DirectConnection, Q_ARG(QString, text));
  }
}

QTableWidgetItem* CentredItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  // Only enabled, so cells can be neither selected nor edited, yet clicks still reach cellClicked.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

// The light of one month of a grid row: the letter of the column that holds one.
QString LightOf(const QTableWidget* grid, int row, int firstColumn) {
  // Grid_Click leaves at most one lit cell per month, so the first non-empty one is the light;
  // none gives an empty string.
  for (int col = firstColumn; col < firstColumn + 3; ++col) {
    if (const QTableWidgetItem* item = grid->item(row, col); item != nullptr && !item->text().isEmpty()) {
      return item->text();
    }
  }
  return QString();
}

// Makes a project the active one for as long as it lives, and puts the active project back
// after: a plain assignment, which tells no window.
class ActiveProjectSwitch {
 public:
  // The project active at construction is put back by the destructor, also when the scope is left
  // by an exception; copying is barred so it is put back once.
  explicit ActiveProjectSwitch(Yproject* project) : saved_(Common::ThisProject()) { Common::SetThisProject(project); }
  ~ActiveProjectSwitch() { Common::SetThisProject(saved_); }
  ActiveProjectSwitch(const ActiveProjectSwitch&) = delete;
  ActiveProjectSwitch& operator=(const ActiveProjectSwitch&) = delete;

 private:
  Yproject* saved_;
};

}  // namespace

StatusReportForm::StatusReportForm(QWidget* parent)
    : QWidget(parent),
      grid_(new QTableWidget(this)),
      budgetOption_(new QRadioButton(QStringLiteral("Budget"))),
      earnedValueOption_(new QRadioButton(QStringLiteral("Earned value"))),
      okCommand_(new QPushButton(QStringLiteral("Ok"))),
      cancelCommand_(new QPushButton(QStringLiteral("Cancel"))),
      copyCommand_(new QPushButton(QStringLiteral("Copy to Previous"))) {
  setObjectName(QStringLiteral("StatusReportForm"));
  setWindowTitle(QStringLiteral("Status Report Generation"));
  setProperty("HelpKey", QStringLiteral("Graphics"));
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setColumnCount(kColumns);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  budgetOption_->setObjectName(QStringLiteral("BudgetOption"));
  earnedValueOption_->setObjectName(QStringLiteral("EarnedValueOption"));
  budgetOption_->setChecked(true);
  okCommand_->setObjectName(QStringLiteral("OkCommand"));
  cancelCommand_->setObjectName(QStringLiteral("CancelCommand"));
  copyCommand_->setObjectName(QStringLiteral("CopyCommand"));

  auto* plotType = new QGroupBox(QStringLiteral("Financial plot type"));
  plotType->setObjectName(QStringLiteral("Frame1"));
  auto* options = new QHBoxLayout(plotType);
  options->addWidget(budgetOption_);
  options->addWidget(earnedValueOption_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(plotType);
  buttons->addStretch();
  buttons->addWidget(copyCommand_);
  buttons->addWidget(okCommand_);
  buttons->addWidget(cancelCommand_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  resize(640, 420);

  // Each handler runs under ErrTrap::Guarded, labelled with its procedure for the error handler.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    ErrTrap::Guarded(ErrTrap::Handler(Location("Grid_Click")), [&] { Grid_Click(row, col); });
  });
  connect(copyCommand_, &QPushButton::clicked, this,
          [this] { ErrTrap::Guarded(ErrTrap::Handler(Location("CopyCommand_Click")), [&] { CopyCommand_Click(); }); });
  connect(okCommand_, &QPushButton::clicked, this,
          [this] { ErrTrap::Guarded(ErrTrap::Handler(Location("OkCommand_Click")), [&] { OkCommand_Click(); }); });
  connect(cancelCommand_, &QPushButton::clicked, this, [this] {
    ErrTrap::Guarded(ErrTrap::Handler(Location("CancelCommand_Click")), [&] { Forms::Unload(this); });
  });
}

void StatusReportForm::Start() {
  ErrTrap::Guard guard(Location("Start"));
  Yproject* project = Common::ThisProject();
  // Without an active project the form is neither filled nor shown.
  if (project == nullptr) return;
  projectName_ = project->ProjectName();
  guard([&] { reportFile_ = StatusReports::FileFor(projectName_); });
  bool ready = true;
  guard([&] {
    // Only a missing report is created; an existing one is read as it stands.
    if (!QFile::exists(reportFile_)) ready = CreateStatusReport();
  });
  if (!ready) {
    Forms::Unload(this);
    return;
  }
  QString error;
  if (!report_.Read(reportFile_, &error)) {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("The status report ") + QDir::toNativeSeparators(reportFile_) +
                                         QStringLiteral(" could not be read: ") + error,
                                     praxel::MsgExclamation, QStringLiteral("Status Report"));
    Forms::Unload(this);
    return;
  }
  guard([&] { FillGrid(); });
  guard([&] { RedoColors(); });
  guard([&] {
    if (FormHost* host = Forms::Host()) host->ShowForm(this);
  });
}

bool StatusReportForm::CreateStatusReport() {
  // The report folder is made first so the copy has somewhere to land.
  QDir().mkpath(StatusReports::Folder());
  const QString layout = StatusReports::LayoutPath();
  // A layout that is no regular file is not copied: a named pipe would hold the program.
  if (const QString reason = praxel::NotRegularFile(layout); !reason.isEmpty()) {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("The file ") + QDir::toNativeSeparators(layout) +
                                         QStringLiteral(" cannot be opened: ") + reason,
                                     praxel::MsgExclamation, QStringLiteral("File Copy Error"));
    return false;
  }
  QFile::copy(layout, reportFile_);
  if (!QFile::exists(reportFile_)) {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("An error occurred while trying to copy from StatusReportLayout.rtf to ") +
                                         QDir::toNativeSeparators(reportFile_) +
                                         QStringLiteral(".  Please make sure that the project name does not contain "
                                                        "any special characters."),
                                     praxel::MsgExclamation, QStringLiteral("File Copy Error"));
    return false;
  }
  // A copy of the built-in layout is read-only like its source: the user's report is not.
  QFile::setPermissions(reportFile_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  // The user fills the new report in before its table is read; the program is held meanwhile.
  RtfEditor::Launch(reportFile_, true);
  return true;
}

void StatusReportForm::FillGrid() {
  const QList<StatusReportFile::Row>& rows = report_.Rows();
  grid_->clearSpans();
  // Two heading rows and one row for each report row after the first, which fills the item
  // heading: four report rows give grid rows 0 to 4, items in 2 to 4; an empty report still gets
  // both headings.
  grid_->setRowCount(std::max<int>(kFirstItemRow, static_cast<int>(rows.size()) + 1));
  for (int col = 0; col < kColumns; ++col) {
    grid_->setItem(0, col, CentredItem(col < kItemColumn ? QStringLiteral("Previous Month")
                                       : col > kItemColumn ? QStringLiteral("Present Month") : QString()));
    // col % 4 gives G, Y, R in columns 0 to 2 and again in 4 to 6, so row 1 holds the letter each
    // column stands for.
    grid_->setItem(1, col, CentredItem(col == kItemColumn ? QString() : kLetters.at(col % 4)));
  }
  grid_->setSpan(0, 0, 1, 3);
  grid_->setSpan(0, 4, 1, 3);
  // The item column spans both heading rows and shows the first report row's item.
  grid_->setSpan(0, kItemColumn, 2, 1);
  grid_->item(0, kItemColumn)->setText(rows.isEmpty() ? QString() : rows.first().item);
  for (int index = 1; index < rows.size(); ++index) {
    const int row = index + 1;
    const StatusReportFile::Row& source = rows.at(index);
    for (int col = 0; col < kColumns; ++col) grid_->setItem(row, col, CentredItem(QString()));
    grid_->item(row, kItemColumn)->setText(source.item);
    // A letter goes into the column of its place in kLetters; any other text leaves that month
    // unlit.
    if (const qsizetype at = kLetters.indexOf(source.previous); at >= 0) grid_->item(row, static_cast<int>(at))->setText(source.previous);
    if (const qsizetype at = kLetters.indexOf(source.present); at >= 0) grid_->item(row, 4 + static_cast<int>(at))->setText(source.present);
  }
  // Each light column as wide as " XXXX "; the item column takes the rest.
  const int light = fontMetrics().horizontalAdvance(QStringLiteral(" XXXX "));
  for (int col = 0; col < kColumns; ++col) {
    if (col != kItemColumn) grid_->setColumnWidth(col, light);
  }
  grid_->horizontalHeader()->setSectionResizeMode(kItemColumn, QHeaderView::Stretch);
}

QList<StatusReportFile::Row> StatusReportForm::GridRows() const {
  // Starts from the rows as read, so items and row 0 stay as they were, and takes only each item
  // row's two lights from the grid.
  QList<StatusReportFile::Row> rows = report_.Rows();
  for (int index = 1; index < rows.size(); ++index) {
    rows[index].previous = LightOf(grid_, index + 1, 0);
    rows[index].present = LightOf(grid_, index + 1, 4);
  }
  return rows;
}

void StatusReportForm::Grid_Click(int row, int col) {
  // The heading rows and the item column take no light.
  if (row < kFirstItemRow || col == kItemColumn) return;
  const int first = col < kItemColumn ? 0 : 4;
  // The clicked month's three cells are cleared, then the clicked one takes its column's letter
  // from row 1: clicking row 3, column 5 lights Y for that row's present month. Clicking a lit
  // cell keeps it lit.
  for (int c = first; c < first + 3; ++c) grid_->item(row, c)->setText(QString());
  grid_->item(row, col)->setText(grid_->item(1, col)->text());
  RedoColors();
}

void StatusReportForm::CopyCommand_Click() {
  for (int row = kFirstItemRow; row < grid_->rowCount(); ++row) {
    // Present-month columns 4 to 6 are copied onto previous-month columns 0 to 2, one to one.
    for (int col = 0; col < 3; ++col) grid_->item(row, col)->setText(grid_->item(row, col + 4)->text());
  }
  RedoColors();
}

void StatusReportForm::RedoColors() {
  const QHash<QString, QColor> colors = {{QStringLiteral("G"), QColor(0, 255, 0)},
                                         {QStringLiteral("Y"), QColor(255, 255, 0)},
                                         {QStringLiteral("R"), QColor(255, 0, 0)}};
  for (int row = kFirstItemRow; row < grid_->rowCount(); ++row) {
    for (int col = 0; col < kColumns; ++col) {
      if (col == kItemColumn) continue;
      QTableWidgetItem* item = grid_->item(row, col);
      // Cells with no known letter, empty ones included, are white.
      item->setBackground(colors.value(item->text(), QColor(Qt::white)));
    }
  }
}

void StatusReportForm::OkCommand_Click() {
  // Hidden while the pictures are drawn and the report written; shown again if the write fails.
  hide();
  // The pictures are drawn off screen, of the report's own project whichever is active now: the
  // user's windows stay as they are. Were the project closed meanwhile, the report would keep
  // its old pictures.
  QString gantt;
  QString budget;
  // The report's project is looked up by the name taken in Start.
  if (Yproject* project = Common::Projects().Find(projectName_)) {
    const ActiveProjectSwitch reportsProject(project);
    // Both objects last to the end of this block, covering both pictures.
    const ChartView::OffScreen offScreen;
    {
      // The Gantt chart is destroyed at the end of its block, before the budget plot is built.
      GanttForm chart;
      gantt = chart.PictureOffScreen();
    }
    BudgetForm plot;
    if (earnedValueOption_->isChecked()) {
      // Earned value is chosen by ticking the plot's own check box, found by object name; without
      // it the plot stays as built.
      if (auto* check = plot.findChild<QCheckBox*>(QStringLiteral("EarnedValueCheck"))) check->setChecked(true);
    }
    budget = plot.PictureOffScreen();
  }
  StatusMessage(QStringLiteral("Generating status report"));
  QString error;
  // GridRows supplies the lights as set in the grid; the tokens read from the file decide where
  // they are written.
  const bool written = report_.Write(reportFile_, GridRows(), budget, gantt, &error);
  StatusMessage(QString());
  if (!written) {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("The status report ") + QDir::toNativeSeparators(reportFile_) +
                                         QStringLiteral(" could not be written, and is as it was: ") + error,
                                     praxel::MsgExclamation, QStringLiteral("Status Report"));
    // The form comes back so the user can try again, with the file as it was.
    show();
    return;
  }
  // Only a report that was written is opened in the editor, after which the form unloads.
  RtfEditor::Launch(reportFile_, false);
  Forms::Unload(this);
}

void StatusReportForm::closeEvent(QCloseEvent* event) {
  // Every close, however caused, unlocks the host's entry form before the usual close handling.
  if (FormHost* host = Forms::Host()) host->UnlockEntryForm(this);
  QWidget::closeEvent(event);
}
