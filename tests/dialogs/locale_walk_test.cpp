// A planner's first steps, in each locale Praxel is tried in: a template, a project on the
// proposed journal date, a task with specific dates typed in the user's formats, a dependency on
// the proposed date and a new journal; then every dialog opened again and closed with Ok changes
// nothing. With PRAXEL_SCREENSHOTS set, the dialogs are saved there to be looked at.

#include "DialogFixture.h"

#include "CaseName.h"
#include "Common.h"
#include "EntryForm.h"
#include "Notifications.h"
#include "OleDate.h"
#include "ShortDate.h"
#include "TestSupport.h"
#include "TreeNodes.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <string>

namespace {

class LocaleWalk : public DialogTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Common::FreeAllMemory();
    Common::BroadcastNewThisProject();
    Common::BroadcastNewThisTemplate();
    ASSERT_TRUE(folder.isValid());
  }

  QStringList Saved() const { return SavedLines(folder.filePath(QStringLiteral("walk.pxa"))); }

  // The open dialog, saved as a picture when PRAXEL_SCREENSHOTS names a folder.
  EntryForm* Shown(const char* name, const char* picture) {
    EntryForm* form = OpenDialog(QString::fromLatin1(name));
    if (const QByteArray dir = qgetenv("PRAXEL_SCREENSHOTS"); form != nullptr && !dir.isEmpty()) {
      const QString file = QStringLiteral("%1-%2.png").arg(QString::fromLatin1(picture), QString::fromLatin1(GetParam()));
      form->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(file));
    }
    return form;
  }

  // Opens the dialog of the node with the popup's Modify and presses Ok: nothing is asked and
  // nothing changes.
  void OkChangesNothing(QTreeWidgetItem* node, const char* name) {
    ASSERT_NE(node, nullptr) << name;
    const QStringList before = Saved();
    const QStringList asked = Messages();
    Press(node);
    Modify();
    EntryForm* form = Shown(name, name);
    ASSERT_NE(form, nullptr) << name;
    PressOk(form);
    EXPECT_EQ(Messages(), asked) << name;
    EXPECT_EQ(ChangedLines(before, Saved()), QStringList()) << name;
  }

  QTemporaryDir folder;
};

TEST_P(LocaleWalk, APlanMadeFromNothingAndEveryDialogOkedAgain) {
  testsupport::LocaleScope locale(GetParam());
  const double journal = praxel::ToOleDate(QDate(2026, 3, 16));

  Click(QStringLiteral("Template"));
  EntryForm* form = Shown("TemplateEntryForm", "template");
  ASSERT_NE(form, nullptr);
  Fill(form, "TemplateNameText", QStringLiteral("Crews"));
  PressOk(form);
  ASSERT_NE(Common::ThisTemplate(), nullptr);

  // The project's first journal: the date proposed (today), then one typed in the user's format.
  Click(QStringLiteral("Project"));
  form = Shown("ProjectEntryForm", "project");
  ASSERT_NE(form, nullptr);
  Fill(form, "ProjectNameText", QStringLiteral("Depot"));
  PressOk(form);
  ASSERT_EQ(Messages(), QStringList());
  Yproject* depot = Common::ThisProject();
  ASSERT_NE(depot, nullptr);
  EXPECT_EQ(depot->JournalDates, QList<double>{praxel::ToOleDate(QDate::currentDate())});
  Click(QStringLiteral("Project"));
  form = Shown("ProjectEntryForm", "project");
  Fill(form, "ProjectNameText", QStringLiteral("Yard"));
  Fill(form, "InitialJournalText", praxel::ShortDateText(journal));
  PressOk(form);
  Yproject* yard = Common::ThisProject();
  ASSERT_NE(yard, depot);
  EXPECT_EQ(yard->JournalDates, QList<double>{journal});

  // A task fixed by dates, the finish with a time of day after noon.
  const double start = praxel::ToOleDate(QDate(2026, 5, 26));
  const double finish = praxel::ToOleDate(QDateTime(QDate(2026, 6, 29), QTime(17, 17)));
  Click(QStringLiteral("Task"));
  form = Shown("TaskEntryForm", "task");
  ASSERT_NE(form, nullptr);
  Fill(form, "DescriptionText", QStringLiteral("Pour slab"));
  Field<QRadioButton>(form, "SpecificDatesOption")->click();
  Fill(form, "StartDateText", praxel::DateTimeText(start));
  Fill(form, "FinishDateText", praxel::DateTimeText(finish));
  Shown("TaskEntryForm", "task-dates");
  PressOk(form);
  ASSERT_EQ(Messages(), QStringList());
  ASSERT_EQ(yard->TaskList.Count(), 1);
  Ytask* pour = yard->TaskList.First();
  ASSERT_EQ(pour->DependencyList.Count(), 2);
  EXPECT_EQ(pour->DependencyList.Item(0)->DepDate(), start);
  EXPECT_EQ(pour->DependencyList.Item(1)->DepDate(), finish);

  // A dependency on the date it proposes, the journal's, for the task's middle (a start date
  // would stand beside the one the task dialog edits).
  Press(NodeOf(pour));
  Click(QStringLiteral("Dependency"));
  form = Shown("DependencyEntryForm", "dependency");
  ASSERT_NE(form, nullptr);
  Field<QScrollBar>(form, "ToScroll")->setValue(50);
  PressOk(form);
  ASSERT_EQ(Messages(), QStringList());
  ASSERT_EQ(pour->DependencyList.Count(), 3);
  EXPECT_EQ(pour->DependencyList.Item(2)->DepDate(), journal);

  // A new journal, typed with a time of day.
  const double later = praxel::ToOleDate(QDateTime(QDate(2026, 4, 1), QTime(8, 30)));
  prompter.Type(praxel::DateTimeText(later));
  Click(QStringLiteral("JournalNewMenu"));
  EXPECT_EQ(yard->JournalDates, (QList<double>{journal, later}));

  // Every dialog again, Ok without an edit.
  OkChangesNothing(NodeOf(Common::ThisTemplate()), "TemplateEntryForm");
  OkChangesNothing(NodeOf(yard), "ProjectEntryForm");
  OkChangesNothing(NodeOf(pour), "TaskEntryForm");
  NodeOf(pour)->setExpanded(true);
  for (Ydependency* dependency : pour->DependencyList.Items()) OkChangesNothing(NodeOf(dependency), "DependencyEntryForm");
  EXPECT_EQ(pour->DependencyList.Count(), 3);
}

// Numbers typed on each desktop, in its own form: a dependency's offset of one and a half days,
// an assignment's two and a half hours a day and a task's efficiency. Each is taken, shows as
// typed in the dialog, its sentence and the tree, and reads back as itself; the plan file holds
// the same bytes as on any other desktop.
class TypedNumbers : public DialogTest, public testing::WithParamInterface<const char*> {
 protected:
  // A number written with a point, as the desktop writes it.
  static QString InUsersForm(const char* number) {
    return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
  }
  static Yassignment* AssignmentOf(const Ytask* task, const Yresource* resource) {
    for (Yassignment* assignment : task->AssignmentList) {
      if (assignment->ResourceRequired() == resource) return assignment;
    }
    return nullptr;
  }
  QStringList Saved() const { return SavedLines(folder.filePath(QStringLiteral("typed.pxa"))); }

  QTemporaryDir folder;
};

TEST_P(TypedNumbers, ReadBackAsTypedAndSaveAsOnEveryDesktop) {
  ASSERT_TRUE(folder.isValid());
  QStringList saved;
  {
    testsupport::LocaleScope locale(GetParam());
    testsupport::CLibraryLocaleScope library(GetParam());
    const QString offset = InUsersForm("1.5") + QStringLiteral(" days");

    NodeOf(build)->setExpanded(true);
    Press(NodeOf(buildAfterSurvey));
    Modify();
    EntryForm* form = OpenDialog(QStringLiteral("DependencyEntryForm"));
    ASSERT_NE(form, nullptr);
    Field<QRadioButton>(form, "OffsetOption2")->click();
    Fill(form, "OffsetText", offset);
    EXPECT_TRUE(Field<QLabel>(form, "SentenceText")->text().contains(QStringLiteral("until ") + offset + QStringLiteral(" after")))
        << Field<QLabel>(form, "SentenceText")->text().toStdString();
    PressOk(form);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_DOUBLE_EQ(buildAfterSurvey->Offset(), 1.5);
    EXPECT_TRUE(NodeOf(buildAfterSurvey)->text(0).endsWith(QStringLiteral(" + ") + offset))
        << NodeOf(buildAfterSurvey)->text(0).toStdString();

    Yassignment* assignment = AssignmentOf(build, bo);
    ASSERT_NE(assignment, nullptr);
    Press(NodeOf(assignment));
    Modify();
    form = OpenDialog(QStringLiteral("AssignmentEntryForm"));
    ASSERT_NE(form, nullptr);
    Fill(form, "HoursText", InUsersForm("2.5"));
    PressOk(form);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(assignment->Hours(), 2.5);
    EXPECT_TRUE(NodeOf(assignment)->text(0).contains(QStringLiteral(" @") + InUsersForm("2.5") + QLatin1Char(' ')))
        << NodeOf(assignment)->text(0).toStdString();

    DoubleClick(NodeOf(build));
    form = OpenDialog(QStringLiteral("TaskEntryForm"));
    ASSERT_NE(form, nullptr);
    Fill(form, "EfficiencyText", InUsersForm("0.75"));
    PressOk(form);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_DOUBLE_EQ(build->Efficiency(), 0.75);

    // Each dialog shows again what was typed, and its Ok changes nothing.
    const struct {
      QTreeWidgetItem* node;
      const char* form;
      const char* box;
      QString shown;
    } again[] = {{NodeOf(buildAfterSurvey), "DependencyEntryForm", "OffsetText", offset},
                 {NodeOf(assignment), "AssignmentEntryForm", "HoursText", InUsersForm("2.5")},
                 {NodeOf(build), "TaskEntryForm", "EfficiencyText", InUsersForm("0.75")}};
    saved = Saved();
    for (const auto& dialog : again) {
      SCOPED_TRACE(dialog.form);
      Press(dialog.node);
      Modify();
      form = OpenDialog(QString::fromLatin1(dialog.form));
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(Field<QLineEdit>(form, dialog.box)->text(), dialog.shown);
      PressOk(form);
      EXPECT_EQ(Messages(), QStringList());
    }
    EXPECT_EQ(ChangedLines(saved, Saved()), QStringList());
  }
  // The file is the desktop's own no more: saved again as this test program's desktop saves it.
  EXPECT_EQ(ChangedLines(saved, Saved()), QStringList());
  // The values in the file's own form, a point whatever the desktop: the journal before, then this.
  for (const char* line : {"^\\s*Offset,0,1\\.5$", "^\\s*Hours,0,2\\.5$", "^\\s*Efficiency,\\.85,\\.75$"}) {
    EXPECT_EQ(saved.filter(QRegularExpression(QString::fromLatin1(line))).size(), 1) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedNumbers,
                         testing::Values("C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return testsupport::TestName(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Locales, LocaleWalk,
                         testing::Values("C.UTF-8", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return testsupport::TestName(info.param);
                         });

}  // namespace
