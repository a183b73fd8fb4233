// The menu bar, the toolbar with its pictures, and the enabled states that follow the data.

#include "MainForm.h"

#include "OpenViews.h"

#include "Check.h"
#include "Common.h"
#include "Guard.h"
#include "ResourceKeys.h"
#include "Yproject.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace {

// A menu entry: its control name, its caption, whether it carries a check mark.
struct MenuEntry {
  // Each entry's control name keys it in controls_, is the command name handed to RunCommand, and
  // names its handler "Main:<control>_Click".
  const char* control;
  const char* caption;
  bool checkable = false;
};

// A top-level menu with its entries; an empty entry list is filled later for SpreadsheetMenu,
// while CalendarMenu with none becomes a plain menu-bar action.
struct MenuDefinition {
  const char* control;
  const char* caption;
  QList<MenuEntry> entries;
};

// The menu bar in design order. "-" is a separator. The recent files and the spreadsheet types
// are control arrays, added after this table; the Calendar item is itself the command.
const QList<MenuDefinition>& MenuBarDefinition() {
  // Built once on first call and handed out by reference; its order is the left-to-right order of
  // the menu bar, except for the popup menu, which BuildMenus keeps off the bar.
  static const QList<MenuDefinition> menus = {
      {"FileMenu", "File", {{"FileNewMenu", "New"}, {"FileOpenMenu", "Open"}, {"FileSaveMenu", "Save"},
                            {"FileExitMenu", "Exit"}, {"FileSeparatorMenu", "-"}}},
      {"ProjectMenu", "Project", {{"ProjectNewMenu", "New"}, {"ProjectSelectMenu", "Select"},
                                  {"ProjectModifyMenu", "Modify"}, {"ProjectDeleteMenu", "Delete"}}},
      {"TemplateMenu", "Template", {{"TemplateNewMenu", "New"}, {"TemplateSelectMenu", "Select"},
                                    {"TemplateModifyMenu", "Modify"}, {"TemplateDeleteMenu", "Delete"}}},
      {"JournalMenu", "Journal", {{"JournalNewMenu", "New"}, {"JournalSelectMenu", "Select"},
                                  {"JournalModifyMenu", "Modify"}, {"JournalDeleteMenu", "Delete"},
                                  {"JournalSetAsPlanMenu", "Set as plan"}}},
      {"PopupMainMenu", "Popup", {{"PopupModifyMenu", "Modify"}, {"PopupDeleteMenu", "Delete"},
                                  {"PopupExpandMenu", "Expand all"}, {"PopupContractMenu", "Contract all"},
                                  {"PopupSetActiveMenu", "Set as active project"}}},
      {"SpreadsheetMenu", "Spreadsheet", {}},
      {"CalendarMenu", "Calendar", {}},
      {"IterativeMenu", "Iterative", {{"IterativeQuickRiskSolveMenu", "Quick risk solve"},
                                      {"IterativeDetailedRiskSolveMenu", "Detailed risk solve"},
                                      {"IterativeQuickCrashSolveMenu", "Quick crash solve"},
                                      {"IterativeDetailedCrashSolveMenu", "Detailed crash solve"}}},
      {"GraphicsMenu", "Graphics", {{"GraphicsGanttMenu", "Gantt chart", true},
                                    {"GraphicsHistogramMenu", "Histogram", true},
                                    {"GraphicsBudgetMenu", "Budget", true},
                                    {"GraphicsRiskAnalysisMenu", "Risk analysis", true},
                                    {"GraphicsCrashAnalysisMenu", "Crash analysis", true},
                                    {"GraphicsWorkBreakdownMenu", "Work breakdown structure", true},
                                    {"GraphicsPrecedenceMenu", "Precedence diagram", true},
                                    {"GraphicsStatusReportMenu", "Status report"}}},
      {"OutputMenu", "Output", {{"OutputPrintMenu", "Print"}, {"OutputCopyMenu", "Copy"}}},
      {"SetupMenu", "Setup", {{"SetupFontMenu", "Font"}, {"SetupPrinterMenu", "Printer"},
                              {"SetupPreferencesMenu", "Preferences"}}},
      {"HelpMenu", "Help", {{"HelpWelcomeMenu", "Welcome"}, {"HelpUsingHelpMenu", "Using help"},
                            {"HelpMenuMenu", "Menu"}, {"HelpToolbarMenu", "Toolbar"},
                            {"HelpGuideMeMenu", "Guide me"}, {"HelpIndexMenu", "Index"},
                            {"HelpTechnicalSupportMenu", "Technical support"}, {"HelpSeparatorMenu", "-"},
                            {"HelpAboutMenu", "About"}}},
  };
  return menus;
}

// The number of FileRecentMenuN entries, numbered 1 to 9, appended hidden to the File menu after
// its separator.
constexpr int kRecentFiles = 9;

// A toolbar button: its name (key, tool tip and picture), the kind letter of the tree objects
// that share its picture, and the command a click runs: a menu entry's, a form's entry point
// ("Form.Member") or a procedure of the main window.
struct ToolbarButton {
  // Used as the action's text, object name, tool tip and controls_ key, and, with ".ico" added, as
  // the icon's resource key.
  const char* name;
  // Empty means a button with no tree picture; "n" (used only for NoDrop) means a tree picture
  // with no button.
  const char* letter;
  const char* command;
};

// The array order is the order of the buttons on the toolbar and of the letters in treeImageKeys_.
const ToolbarButton kToolbarButtons[] = {
    {"Open", "", "FileOpenMenu"},
    {"Save", "", "FileSaveMenu"},
    {"Project", "p", "ProjectEntryForm.StartAdd"},
    {"Subproject", "s", "SubprojectEntryForm.StartAdd"},
    {"Task", "t", "TaskEntryForm.StartAdd"},
    {"Dependency", "d", "DependencyEntryForm.StartAdd"},
    {"Assignment", "a", "AssignmentEntryForm.StartAdd"},
    {"Template", "l", "TemplateEntryForm.StartAdd"},
    {"Shift", "h", "ShiftEntryForm.StartAdd"},
    {"Department", "g", "CantCreateDepartment"},
    {"Resource", "r", "ResourceEntryForm.StartAdd"},
    {"Journal", "", "JournalNewMenu"},
    {"Copy", "", "OutputCopyMenu"},
    {"Print", "", "OutputPrintMenu"},
    {"Font", "", "SetupFontMenu"},
    {"Calendar", "", "CalendarMenu"},
    {"Gantt chart", "", "GraphicsGanttMenu"},
    {"Histogram", "", "GraphicsHistogramMenu"},
    {"Budget", "", "GraphicsBudgetMenu"},
    {"Work breakdown structure", "", "GraphicsWorkBreakdownMenu"},
    {"Precedence diagram", "", "GraphicsPrecedenceMenu"},
    {"Help", "", "HelpForm.ContextHelp"},
};

// The word of a tree node's kind, as the popup menu's captions name it.
QString KindWord(const QString& kind) {
  // Keyed by the first letter of a tree node's tag; any other letter yields "n/a".
  static const QHash<QString, QString> words = {
      {QStringLiteral("p"), QStringLiteral("project")},    {QStringLiteral("s"), QStringLiteral("subproject")},
      {QStringLiteral("t"), QStringLiteral("task")},       {QStringLiteral("d"), QStringLiteral("dependency")},
      {QStringLiteral("a"), QStringLiteral("assignment")}, {QStringLiteral("l"), QStringLiteral("template")},
      {QStringLiteral("h"), QStringLiteral("shift")},      {QStringLiteral("g"), QStringLiteral("department")},
      {QStringLiteral("r"), QStringLiteral("resource")}};
  return words.value(kind, QStringLiteral("n/a"));
}

}  // namespace

// Gives null for a name never enlisted, and callers dereference the result directly, so every name
// asked for must have been added by BuildMenus or AddImage.
QAction* MainForm::Control(const QString& Name) const { return controls_.value(Name); }

// Only the screen width picks the pair: a width of 800 falls in the second case and 1024 in the
// last.
MainForm::ImageSizes MainForm::ImageSizesFor(int screenWidth) {
  if (screenWidth <= 640) return {16, 16};
  if (screenWidth <= 800) return {24, 16};
  return {32, 24};
}

// enlist registers each action three ways: by object name, in menuControls_, which LockEntryForms
// and UnlockEntryForm walk, and in controls_ for lookup by name.
void MainForm::BuildMenus() {
  const auto enlist = [this](QAction* control, const QString& name) {
    control->setObjectName(name);
    menuControls_.append(control);
    controls_.insert(name, control);
  };
  // A click runs the command through the handler of the control (of the array, for an array).
  // A check mark shows which view is open: the views set and clear it, a click does not.
  const auto addEntry = [&](QMenu* menu, const QString& name, const QString& caption, const QString& handler,
                            bool checkable = false) {
    // Separators are enlisted too, so LockEntryForms can leave them enabled by testing
    // isSeparator.
    QAction* entry = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    enlist(entry, name);
    entry->setCheckable(checkable);
    if (!entry->isSeparator()) {
      connect(entry, &QAction::triggered, this, [this, entry, name, handler](bool checked) {
        // Qt has already flipped the check by the time triggered fires, so setting it to the
        // opposite of checked restores the mark the views last set.
        if (entry->isCheckable()) entry->setChecked(!checked);
        // For an array entry the command is the single member's name, such as "FileRecentMenu3",
        // while the handler is the shared "Main:FileRecentMenu_Click".
        RunCommand(name, ErrTrap::Handler(QStringLiteral("Main:") + handler + QStringLiteral("_Click")));
      });
    }
    return entry;
  };
  for (const MenuDefinition& definition : MenuBarDefinition()) {
    const QString name = QString::fromLatin1(definition.control);
    const QString caption = QString::fromLatin1(definition.caption);
    // CalendarMenu has no entries, so it is added as an action directly on the bar rather than as
    // a menu.
    if (name == QLatin1String("CalendarMenu")) {
      // A menu-bar item without entries: choosing it is the command.
      QAction* item = menuBar()->addAction(caption);
      enlist(item, name);
      connect(item, &QAction::triggered, this, [this, name] {
        RunCommand(name, ErrTrap::Handler(QStringLiteral("Main:") + name + QStringLiteral("_Click")));
      });
      continue;
    }
    // The popup menu opens over the trees only; it is not on the menu bar.
    const bool popup = name == QLatin1String("PopupMainMenu");
    // The popup menu is parented to the main window, and kept in popupMenu_ for ShowPopupMenu to
    // open over the trees.
    QMenu* menu = popup ? new QMenu(caption, this) : menuBar()->addMenu(caption);
    if (popup) popupMenu_ = menu;
    // Enlisting the menu's own action lets the lock disable a whole menu title at once.
    enlist(menu->menuAction(), name);
    for (const MenuEntry& entry : definition.entries) {
      const QString control = QString::fromLatin1(entry.control);
      addEntry(menu, control, QString::fromLatin1(entry.caption), control, entry.checkable);
    }
    if (name == QLatin1String("FileMenu")) {
      // The nine entries get captions "1" to "9" and stay invisible here.
      for (int index = 1; index <= kRecentFiles; ++index) {
        addEntry(menu, QStringLiteral("FileRecentMenu%1").arg(index), QString::number(index), QStringLiteral("FileRecentMenu"))
            ->setVisible(false);
      }
    }
    if (name == QLatin1String("SpreadsheetMenu")) {
      // Spreadsheet types run from 1 to kSpreadsheetTypes and are checkable, like the graphics
      // views.
      for (int type = 1; type <= Common::kSpreadsheetTypes; ++type) {
        addEntry(menu, QStringLiteral("SpreadsheetTypeMenu%1").arg(type), Common::SpreadsheetTypeName(type),
                 QStringLiteral("SpreadsheetTypeMenu"), true);
      }
    }
  }
}

void MainForm::BuildToolbar() {
  // Every guard call runs its lambda under the "Main:BuildToolbar" handler; each button's image is
  // added in its own guarded step.
  ErrTrap::Guard guard(QStringLiteral("Main:BuildToolbar"));
  guard([&] {
    // The screen width sets both the toolbar icon size and treeImageSize_, which the trees'
    // pictures use.
    const ImageSizes sizes = ImageSizesFor(screen()->geometry().width());
    toolbar_ = addToolBar(QStringLiteral("Toolbar"));
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(sizes.toolbar, sizes.toolbar));
    treeImageSize_ = sizes.tree;
    // One connection serves every button: actionTriggered reports any action on the toolbar to
    // Toolbar_ButtonClick.
    connect(toolbar_, &QToolBar::actionTriggered, this, &MainForm::Toolbar_ButtonClick);
  });
  for (const ToolbarButton& button : kToolbarButtons) {
    guard([&] { AddImage(QString::fromLatin1(button.name), QString::fromLatin1(button.letter)); });
  }
  // NoDrop has letter "n", so it adds only a tree picture and no button.
  guard([&] { AddImage(QStringLiteral("NoDrop"), QStringLiteral("n")); });
}

void MainForm::AddImage(const QString& Name, const QString& Letter) {
  ErrTrap::Guard guard(QStringLiteral("Main:AddImage"));
  // A letter of "n" skips the button; an empty letter skips the tree picture, so a button with a
  // letter such as "t" gets both.
  if (Letter != QLatin1String("n")) {
    guard([&] {
      QString key = Name + QStringLiteral(".ico");
      QAction* button = toolbar_->addAction(Common::GetResIcon(key), Name);
      button->setObjectName(Name);
      button->setToolTip(Name);
      toolbarButtons_.append(button);
      controls_.insert(Name, button);
    });
  }
  if (!Letter.isEmpty()) {
    guard([&] {
      QString key = Name + QStringLiteral(".ico");
      // The tree picture is the same icon as the button, found by its letter, and treeImageKeys_
      // keeps the letters in insertion order.
      treeImages_.insert(Letter, Common::GetResIcon(key));
      treeImageKeys_.append(Letter);
    });
  }
}

void MainForm::Toolbar_ButtonClick(QAction* Button) {
  ErrTrap::Guarded(ErrTrap::Handler(QStringLiteral("Main:Toolbar_ButtonClick")), [&] {
    // A button is known by its key, which is also its name and tool tip.
    const QString key = Button->objectName();
    // The button's object name is matched against kToolbarButtons by a linear search.
    for (const ToolbarButton& button : kToolbarButtons) {
      if (key != QLatin1String(button.name)) continue;
      const QString command = QString::fromLatin1(button.command);
      // A menu's command runs through the menu entry's handler.
      RunCommand(command, ErrTrap::Handler(controls_.contains(command)
                                               ? QStringLiteral("Main:") + command + QStringLiteral("_Click")
                                               : QStringLiteral("Main:Toolbar_ButtonClick")));
      return;
    }
    // Reached only when a toolbar action's name matches no entry of kToolbarButtons.
    TRAP_ASSERT(false, "every toolbar button has a command");
  });
}

void MainForm::UpdateMenu() {
  ErrTrap::Guarded(QStringLiteral("Main:UpdateMenu"), [&] {
    // Save is enabled when at least one project or one template is loaded.
    const bool loaded = !Common::Projects().IsEmpty() || !Common::Templates().IsEmpty();
    const bool project = Common::ThisProject() != nullptr;
    const bool templ = Common::ThisTemplate() != nullptr;
    // Only the File New, File Save, Project and Template entries are set here; every other control
    // keeps its current state.
    Control(QStringLiteral("FileNewMenu"))->setEnabled(true);
    Control(QStringLiteral("FileSaveMenu"))->setEnabled(loaded);
    for (const char* entry : {"ProjectSelectMenu", "ProjectModifyMenu", "ProjectDeleteMenu"}) {
      Control(QString::fromLatin1(entry))->setEnabled(project);
    }
    for (const char* entry : {"TemplateSelectMenu", "TemplateModifyMenu", "TemplateDeleteMenu"}) {
      Control(QString::fromLatin1(entry))->setEnabled(templ);
    }
  });
}

void MainForm::ShowPopupMenu(const QString& NodeTag, const Ymodel* NodeObject, const QPoint& At) {
  // The captions and enabled states are set for the clicked node before the menu opens, so the
  // menu always describes that node.
  UpdatePopupMenu(NodeTag, NodeObject);
  popupMenu_->popup(At);
}

// Triggering the action takes the same path as a click on the entry, through its triggered
// connection and RunCommand.
void MainForm::PopupModify() { Control(QStringLiteral("PopupModifyMenu"))->trigger(); }

void MainForm::UpdatePopupMenu(const QString& NodeTag, const Ymodel* NodeObject) {
  ErrTrap::Guarded(QStringLiteral("Main:UpdatePopupMenu"), [&] {
    // An empty tag leaves the popup menu as it was last set.
    if (NodeTag.isEmpty()) return;
    // The kind is the tag's first letter: a tag starting with "t" gives "Modify this task" and
    // "Delete this task".
    const QString kind = NodeTag.left(1);
    const QString word = KindWord(kind);
    Control(QStringLiteral("PopupModifyMenu"))->setText(QStringLiteral("Modify this ") + word);
    Control(QStringLiteral("PopupDeleteMenu"))->setText(QStringLiteral("Delete this ") + word);
    for (const char* entry : {"PopupModifyMenu", "PopupDeleteMenu", "PopupExpandMenu", "PopupContractMenu"}) {
      Control(QString::fromLatin1(entry))->setEnabled(true);
    }
    // Set as active project is offered only for a project or subproject node other than the
    // current project.
    const bool projectNode = kind == QLatin1String("p") || kind == QLatin1String("s");
    Control(QStringLiteral("PopupSetActiveMenu"))->setEnabled(projectNode && NodeObject != Common::ThisProject());
  });
}
