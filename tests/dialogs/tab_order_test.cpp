// Tab walks every entry dialog, and the rate calculator, in the order the user reads it.
//
// What the user sees: a dialog is read like a page, from the top down and, along a line, from
// left to right; two controls stand on one line when their heights overlap. A frame, or a column
// that the dialog's layout keeps together, is read whole where it stands: it comes after whatever
// stands beside it on its left, and all of it before whatever lies below it. So a column of boxes
// beside a frame is read to its foot before the frame: the task's dates, cost and efficiency
// before the duration frame, its estimates before the column of units beside them. Inside a
// frame the same rule holds. Ok and Cancel, at the foot, come last.
//
// Each dialog is opened as the user opens it, in the states that enable other controls (three
// estimates, specific dates, a task as prerequisite, picked cells of a shift): Tab skips what is
// hidden or disabled, and what is left must still read in order.
//
// Two dialogs keep the order of their design instead, as their users know it: the resource
// dialog's shift box and the subproject dialog's project list come after Cancel.

#include "DialogFixture.h"

#include "EntryForm.h"
#include "Forms.h"
#include "TreeNodes.h"
#include "Ydependency.h"
#include "Yresource.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItem>

#include <functional>

namespace {

class TabOrder : public DialogTest {
 public:
  // What the steps of a case use.
  using DialogTest::Click;
  using DialogTest::DoubleClick;
  using DialogTest::Field;
  using DialogTest::Modify;
  using TreeTest::ann;
  using TreeTest::build;
  using TreeTest::buildAfterDesign;
  using TreeTest::NodeOf;
  using TreeTest::plant;
  using TreeTest::Press;

  // A press and release of the left button on a cell of the shift dialog's grid: the cell is
  // picked and the code buttons wait for a code.
  static void PickCell(QWidget* form, int row, int column) {
    auto* grid = Field<QTableWidget>(form, "Grid");
    const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
    for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                        std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
      QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(grid->viewport(), &event);
    }
  }
  static QWidget* Shown(const char* name) { return OpenDialog(QString::fromLatin1(name)); }

 protected:
  // Every pair of the dialog's tab stops that Tab visits against the order the user reads them in,
  // and Ok (when it is enabled) and Cancel last.
  static void ExpectReadingOrder(QWidget* form) {
    ASSERT_NE(form, nullptr);
    const QList<QWidget*> stops = TabStops(form);
    QStringList walk;
    QList<QList<QLayoutItem*>> holders;
    for (const QWidget* stop : stops) {
      walk.append(stop->objectName());
      holders.append(Holders(form->layout(), stop));
      EXPECT_FALSE(holders.last().isEmpty()) << walk.last().toStdString() << " is in no layout of the dialog";
    }
    QStringList wrong;
    for (qsizetype later = 1; later < stops.size(); ++later) {
      for (qsizetype earlier = 0; earlier < later; ++earlier) {
        if (holders[earlier].isEmpty() || holders[later].isEmpty()) continue;
        const int order = Compare(holders[earlier], holders[later]);
        if (order == 1) wrong.append(walk[later] + QStringLiteral(" reads before ") + walk[earlier]);
        if (order == 0) wrong.append(walk[earlier] + QStringLiteral(" overlaps ") + walk[later]);
      }
    }
    EXPECT_TRUE(wrong.isEmpty()) << "Tab runs " << walk.join(u' ').toStdString() << "\n  "
                                 << wrong.join(QStringLiteral("\n  ")).toStdString();
    ASSERT_FALSE(walk.isEmpty());
    EXPECT_EQ(walk.last(), QStringLiteral("CancelCommand")) << walk.join(u' ').toStdString();
    if (Field<QPushButton>(form, "OkCommand")->isEnabled()) {
      EXPECT_EQ(walk.value(walk.size() - 2), QStringLiteral("OkCommand")) << walk.join(u' ').toStdString();
    }
  }

  // Closes every dialog that a case opened, the last opened first.
  static void CloseDialogs() {
    const QList<QWidget*> loaded = Forms::Loaded();
    for (auto form = loaded.crbegin(); form != loaded.crend(); ++form) {
      if (qobject_cast<EntryForm*>(*form) != nullptr) Forms::Unload(*form);
    }
  }

  // The controls that Tab stops at, from the first of the dialog's focus chain that takes the
  // focus (shown and enabled) until Tab comes back to it: Qt skips what is hidden or disabled, and
  // stops once in a group of options, at its checked one.
  static QList<QWidget*> TabStops(QWidget* form) {
    QWidget* first = form->nextInFocusChain();
    while (first != form && !(first->focusProxy() == nullptr && (first->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                              first->isVisibleTo(form) && first->isEnabled())) {
      first = first->nextInFocusChain();
    }
    QList<QWidget*> stops;
    if (first == form) return stops;
    first->setFocus(Qt::TabFocusReason);
    for (QWidget* at = QApplication::focusWidget(); at != nullptr && form->isAncestorOf(at) && !stops.contains(at);
         at = QApplication::focusWidget()) {
      stops.append(at);
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(at, &tab);
    }
    return stops;
  }

  // The items of the dialog's layouts from its own layout down to the control: the rows, columns
  // and frames that hold it, and the control's own item last. Empty when no layout holds it.
  static QList<QLayoutItem*> Holders(QLayout* layout, const QWidget* control) {
    for (int index = 0; index < layout->count(); ++index) {
      QLayoutItem* item = layout->itemAt(index);
      if (item->widget() == control) return {item};
      QLayout* inner = item->layout();
      if (inner == nullptr && item->widget() != nullptr && item->widget()->isAncestorOf(control)) {
        inner = item->widget()->layout();
      }
      if (inner == nullptr) continue;
      if (QList<QLayoutItem*> below = Holders(inner, control); !below.isEmpty()) {
        below.prepend(item);
        return below;
      }
    }
    return {};
  }

  // How two controls stand to each other: in the layout that holds both, each is represented by
  // the item that holds it there (itself, a frame, or a row or column of the layout), and of those
  // two the one wholly above the other comes first; on one line, the one on the left. Answers -1
  // when a reads first, 1 when b does, and 0 when neither (they overlap, which no layout does).
  static int Compare(const QList<QLayoutItem*>& a, const QList<QLayoutItem*>& b) {
    qsizetype level = 0;
    while (level + 1 < a.size() && level + 1 < b.size() && a[level] == b[level]) ++level;
    const QRect ra = a[level]->geometry();
    const QRect rb = b[level]->geometry();
    // A pixel or two of a frame's margin is no overlap.
    constexpr int kSlack = 3;
    if (ra.top() + ra.height() <= rb.top() + kSlack) return -1;
    if (rb.top() + rb.height() <= ra.top() + kSlack) return 1;
    if (ra.left() + ra.width() <= rb.left() + kSlack) return -1;
    if (rb.left() + rb.width() <= ra.left() + kSlack) return 1;
    return 0;
  }
};

struct OpenCase {
  const char* name;
  const char* form;  // the class name of the window that the steps open
  std::function<void(TabOrder&)> open;
};

// A dialog whose design fixes its tab order: every stop Tab makes, from the first one round to it.
struct DesignCase {
  const char* name;
  const char* form;
  std::function<void(TabOrder&)> open;
  QStringList stops;
};

const OpenCase kCases[] = {
    {"ProjectAdding", "ProjectEntryForm", [](TabOrder& t) { t.Click(QStringLiteral("Project")); }},
    {"ProjectModifying", "ProjectEntryForm", [](TabOrder& t) { t.Click(QStringLiteral("ProjectModifyMenu")); }},
    {"Template", "TemplateEntryForm", [](TabOrder& t) { t.Click(QStringLiteral("Template")); }},
    {"TaskAdding", "TaskEntryForm", [](TabOrder& t) { t.Click(QStringLiteral("Task")); }},
    {"TaskWithThreeEstimates", "TaskEntryForm",
     [](TabOrder& t) {
       t.DoubleClick(t.NodeOf(t.build));
       TabOrder::Field<QCheckBox>(TabOrder::Shown("TaskEntryForm"), "Enable3EstimatesCheck")->click();
     }},
    {"TaskWithSpecificDates", "TaskEntryForm",
     [](TabOrder& t) {
       t.DoubleClick(t.NodeOf(t.build));
       TabOrder::Field<QRadioButton>(TabOrder::Shown("TaskEntryForm"), "SpecificDatesOption")->click();
     }},
    {"DependencyOnADate", "DependencyEntryForm",
     [](TabOrder& t) {
       t.Press(t.NodeOf(t.build));
       t.Click(QStringLiteral("Dependency"));
     }},
    {"DependencyOnATask", "DependencyEntryForm",
     [](TabOrder& t) {
       t.NodeOf(t.build)->setExpanded(true);
       t.Press(t.NodeOf(t.buildAfterDesign));
       t.Modify();
     }},
    {"Assignment", "AssignmentEntryForm",
     [](TabOrder& t) {
       t.Press(t.NodeOf(t.build));
       t.Click(QStringLiteral("Assignment"));
     }},
    {"RateCalculator", "RateCalculatorForm",
     [](TabOrder& t) {
       t.DoubleClick(t.NodeOf(t.ann));
       TabOrder::Field<QPushButton>(TabOrder::Shown("ResourceEntryForm"), "RateCalculatorCommand")->click();
     }},
    {"Shift", "ShiftEntryForm", [](TabOrder& t) { t.Click(QStringLiteral("Shift")); }},
    {"ShiftWithCellsPicked", "ShiftEntryForm",
     [](TabOrder& t) {
       t.Click(QStringLiteral("Shift"));
       TabOrder::PickCell(TabOrder::Shown("ShiftEntryForm"), 9, 3);
     }},
};

const DesignCase kDesignCases[] = {
    {"ResourceAdding", "ResourceEntryForm", [](TabOrder& t) { t.Click(QStringLiteral("Resource")); },
     {"ResourceIdText", "DescriptionText", "DepartmentCombo", "TitleText", "BurdenedRateText", "OvertimeRateText",
      "OffDayRateText", "HolidayRateText", "RateCalculatorCommand", "WorkDayCheck2", "WorkDayCheck3", "WorkDayCheck4",
      "WorkDayCheck5", "WorkDayCheck6", "WorkDayCheck7", "WorkDayCheck1", "WorkDayCheck0", "WorkDayCheck8", "OkCommand",
      "CancelCommand", "ShiftCombo"}},
    {"ResourceModifying", "ResourceEntryForm", [](TabOrder& t) { t.DoubleClick(t.NodeOf(t.ann)); },
     {"ResourceIdText", "DescriptionText", "DepartmentCombo", "TitleText", "BurdenedRateText", "OvertimeRateText",
      "OffDayRateText", "HolidayRateText", "RateCalculatorCommand", "WorkDayCheck2", "WorkDayCheck3", "WorkDayCheck4",
      "WorkDayCheck5", "WorkDayCheck6", "WorkDayCheck7", "WorkDayCheck1", "WorkDayCheck0", "WorkDayCheck8", "OkCommand",
      "CancelCommand", "ShiftCombo"}},
    {"Subproject", "SubprojectEntryForm", [](TabOrder& t) { t.Click(QStringLiteral("Subproject")); },
     {"TaskIdText", "OkCommand", "CancelCommand", "ProjectCombo"}},
};

TEST_F(TabOrder, DesignedDialogsKeepTheirOrder) {
  for (const DesignCase& dialog : kDesignCases) {
    SCOPED_TRACE(dialog.name);
    dialog.open(*this);
    QWidget* form = Shown(dialog.form);
    ASSERT_NE(form, nullptr);
    QStringList walk;
    for (const QWidget* stop : TabStops(form)) walk.append(stop->objectName());
    // The walk is a ring: read it from the design's first stop.
    const qsizetype first = walk.indexOf(dialog.stops.first());
    if (first > 0) walk = walk.mid(first) + walk.first(first);
    EXPECT_EQ(walk, dialog.stops);
    CloseDialogs();
  }
}

// The project manager is shown, not typed into: Tab never stops on it, and typing changes nothing.
// So is the initial journal of a project that has its journals: only a new project takes one.
TEST_F(TabOrder, ProjectManagerAndAJournalOkIgnoresAreShownOnly) {
  plant->SetManager(ann);
  const struct {
    const char* open;
    const char* box;
    bool shownOnly;
  } cases[] = {{"Project", "ManagerText", true},
               {"ProjectModifyMenu", "ManagerText", true},
               {"Project", "InitialJournalText", false},
               {"ProjectModifyMenu", "InitialJournalText", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.open) + ' ' + c.box);
    Click(QString::fromLatin1(c.open));
    QWidget* form = Shown("ProjectEntryForm");
    ASSERT_NE(form, nullptr);
    auto* box = Field<QLineEdit>(form, c.box);
    EXPECT_EQ(TabStops(form).contains(box), !c.shownOnly);
    const QString shown = box->text();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("Somebody"));
    EXPECT_EQ(box->text() == shown, c.shownOnly);
    EXPECT_EQ(box->isReadOnly(), c.shownOnly);
    CloseDialogs();
  }
  Click(QStringLiteral("ProjectModifyMenu"));
  QWidget* form = Shown("ProjectEntryForm");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Field<QLineEdit>(form, "ManagerText")->text(), ann->BuildNodeText());
  CloseDialogs();
}

TEST_F(TabOrder, EveryDialogReadsInOrder) {
  for (const OpenCase& dialog : kCases) {
    SCOPED_TRACE(dialog.name);
    dialog.open(*this);
    ExpectReadingOrder(Shown(dialog.form));
    CloseDialogs();
  }
}

}  // namespace
