// Rows as particular writers form them: Microsoft Project 2007's blank rows at outline level 0,
// the project's summary row of OpenProj and ProjectLibre (ID 0, a UID of its own), and units that
// ask more of a person than a day has. Each imports as the file means it, and only what is changed
// is told.

#include "Common.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

namespace {

class ImportWriters : public TransferTest {};

const QString kDay = QStringLiteral("<Duration>PT8H0M0S</Duration>");

// Microsoft Project 2007's blank row: no name, outline level 0, wherever it stands.
QString BlankRow(int id) {
  return QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Type>0</Type><IsNull>1</IsNull><CreateDate>2024-03-01T09:00:00"
                        "</CreateDate><WBS>0</WBS><OutlineNumber>0</OutlineNumber><OutlineLevel>0</OutlineLevel>"
                        "<Milestone>0</Milestone><Summary>0</Summary></Task>")
      .arg(id);
}

// The project's own summary row as Microsoft Project writes it.
const QString kProjectRow = QStringLiteral("<Task><UID>0</UID><ID>0</ID><Name>Plan</Name><OutlineNumber>0</OutlineNumber>"
                                           "<OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>");

// Blank rows take no part in the outline: those between the children of a summary, at level 0,
// neither end it nor move its children, and nothing is told, as nothing was changed.
TEST_F(ImportWriters, BlankRowsAtLevelZeroKeepTheSummaryAboveThem) {
  const QString tasks = kProjectRow + BlankRow(1) + MspdiTask(2, 1, QStringLiteral("<Summary>1</Summary>")) +
                        MspdiTask(3, 2, kDay) + BlankRow(4) + MspdiTask(5, 2, kDay + MspdiLink(3, 1)) + BlankRow(6) +
                        MspdiTask(7, 2, kDay) + MspdiTask(8, 1, kDay + MspdiLink(2, 1));
  EXPECT_EQ(Import(MspdiDocumentText(tasks), false), QString());
  const Yproject* plan = Common::ThisProject();
  EXPECT_EQ(KeysOf(plan->TaskList), (QStringList{"2", "8"}));
  const Yproject* summary = plan->TaskList.Find(QStringLiteral("2"))->Subproject();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(KeysOf(summary->TaskList), (QStringList{"3", "5", "7"}));
  const Ytask* pour = summary->TaskList.Find(QStringLiteral("5"));
  EXPECT_EQ(pour->MostLikely(), 480 * 42 / 10);
  ASSERT_EQ(pour->DependencyList.Count(), 1);
  EXPECT_EQ(pour->DependencyList.First()->TaskRequired(), summary->TaskList.Find(QStringLiteral("3")));
}

// A blank row first, at level 0, says nothing of where the outline starts: the rows below it
// keep their levels, as the rows of a file that starts at 0 (TaskJuggler's) move one level down.
TEST_F(ImportWriters, ABlankRowFirstLeavesTheOutlineWhereItStarts) {
  struct Case {
    const char* what;
    QString tasks;
  };
  const Case cases[] = {
      {"Microsoft Project 2007", BlankRow(1) + MspdiTask(2, 1, QStringLiteral("<Summary>1</Summary>")) + MspdiTask(3, 2, kDay)},
      {"an outline from 0", BlankRow(1) + MspdiTask(2, 0) + MspdiTask(3, 1, kDay)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Common::FreeAllMemory();
    EXPECT_EQ(Import(MspdiDocumentText(c.tasks), false), QString());
    const Yproject* plan = Common::ThisProject();
    ASSERT_EQ(KeysOf(plan->TaskList), QStringList{"2"});
    const Yproject* summary = plan->TaskList.First()->Subproject();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(KeysOf(summary->TaskList), QStringList{"3"});
  }
}

// The project's summary row of OpenProj and ProjectLibre (ID 0 at level 0, a UID other than 0,
// the whole plan's length) stands for the project, as Microsoft Project's (UID 0) does: it is no
// task of the plan.
TEST_F(ImportWriters, TheProjectRowOfAnotherWriterIsNoTask) {
  const QString projectRow = QStringLiteral(
      "<Task><UID>207</UID><ID>0</ID><Name>Plan</Name><OutlineNumber>0</OutlineNumber><OutlineLevel>0</OutlineLevel>"
      "<Start>2024-03-04T08:00:00</Start><Finish>2024-08-30T17:00:00</Finish><Duration>PT3460H48M0S</Duration>"
      "<Summary>1</Summary></Task>");
  const QString tasks = projectRow + MspdiTask(1, 1, kDay) + MspdiTask(2, 1, kDay + MspdiLink(1, 1));
  EXPECT_EQ(Import(MspdiDocumentText(tasks), false), QString());
  const Yproject* plan = Common::ThisProject();
  EXPECT_EQ(KeysOf(plan->TaskList), (QStringList{"1", "2"}));
  for (const Ytask* task : plan->TaskList) EXPECT_EQ(task->MostLikely(), 480 * 42 / 10) << task->TaskID();
}

// Only the file's first row can be another writer's project row: a row of ID 0 at level 0 further
// down is a task of the plan (under the next free ID, at level 1, told), its work kept.
// Microsoft Project's own row (UID 0) is the project's wherever it stands (below other rows, told)
// and whatever else it says, a blank row's mark among it: it still gives the plan its values (a solve rule of ours), and the tasks below keep
// their levels.
TEST_F(ImportWriters, OnlyTheFirstRowOrUidZeroIsTheProjectRow) {
  struct Case {
    const char* what;
    QString tasks;
    QStringList keys;
    QString told;
    int solveRule;  // the plan's, or -1 when the file gives none
  };
  const QString lateRow = QStringLiteral("<Task><UID>9</UID><ID>0</ID><Name>Late</Name><OutlineNumber>0</OutlineNumber>"
                                         "<OutlineLevel>0</OutlineLevel>") +
                          kDay + QStringLiteral("</Task>");
  QString blankProjectRow = kProjectRow;
  blankProjectRow.replace(QStringLiteral("<Summary>"),
                          QStringLiteral("<IsNull>1</IsNull><ExtendedAttribute><FieldID>188743769</FieldID><Value>3"
                                         "</Value></ExtendedAttribute><Summary>"));
  const Case cases[] = {
      {"a row of ID 0 below a task", MspdiTask(1, 1, kDay) + lateRow + MspdiTask(2, 1, kDay), {"1", "2", "3"},
       QStringLiteral("task 0 \"Late\" is at outline level 0; it was taken at level 1"), -1},
      {"a row of UID 0 below a task", MspdiTask(1, 1, kDay) + QStringLiteral("<Task><UID>0</UID><ID>5</ID><Name>Zero late"
                                                                             "</Name><OutlineLevel>0</OutlineLevel>") +
                                          kDay + QStringLiteral("</Task>") + MspdiTask(2, 1, kDay),
       {"1", "2"},
       QStringLiteral("task 5 \"Zero late\" has UID 0 at outline level 0 below other rows: it was taken as the "
                      "project's own row, not as a task"),
       -1},
      // OpenProj's project row below a blank row is no longer the file's first: a task at level 1, told, and
      // the rows below it are not its children.
      {"another writer's project row below a blank row",
       BlankRow(9) + QStringLiteral("<Task><UID>207</UID><ID>0</ID><Name>Plan</Name><OutlineNumber>0</OutlineNumber>"
                                    "<OutlineLevel>0</OutlineLevel>") +
           kDay + QStringLiteral("</Task>") + MspdiTask(1, 1, kDay) + MspdiTask(2, 1, kDay),
       {"1", "2", "10"},
       QStringLiteral("task 0 \"Plan\" is at outline level 0; it was taken at level 1"),
       -1},
      {"Microsoft Project's row marked blank", blankProjectRow + MspdiTask(1, 1, kDay) + MspdiTask(2, 1, kDay), {"1", "2"},
       QString(), 3},
  };
  // The solve rule's field, declared as ours.
  const QString declared = QStringLiteral(
      "<ExtendedAttributes><ExtendedAttribute><FieldID>188743769</FieldID><FieldName>Number3</FieldName>"
      "<Alias>Praxel Solve Rule</Alias></ExtendedAttribute></ExtendedAttributes><Tasks>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Common::FreeAllMemory();
    const QString told = Import(MspdiDocumentText(c.tasks).replace("<Tasks>", declared.toUtf8()), !c.told.isEmpty());
    EXPECT_EQ(told.section(QLatin1Char('\n'), -1), c.told);
    const Yproject* plan = Common::ThisProject();
    EXPECT_EQ(KeysOf(plan->TaskList), c.keys);
    for (const Ytask* task : plan->TaskList) EXPECT_EQ(task->MostLikely(), 480 * 42 / 10) << task->TaskID();
    if (c.solveRule >= 0) {
      EXPECT_EQ(plan->SolveRules(), c.solveRule);
    }
  }
}

// OpenProj and ProjectLibre write a task's Work as 0 and its people's work on their assignments:
// that is the task's work, whether the task gives a Duration at their units (nothing to tell) or
// none (the work over their units is its length).
TEST_F(ImportWriters, AWorkOfZeroLeavesTheWorkOfTheAssignments) {
  const QString projectRow = QStringLiteral(
      "<Task><UID>25</UID><ID>0</ID><Name>Plan</Name><OutlineNumber>0</OutlineNumber><OutlineLevel>0</OutlineLevel>"
      "<Duration>PT40H0M0S</Duration><Work>PT0H0M0S</Work><Summary>1</Summary></Task>");
  const QString zero = QStringLiteral("<DurationFormat>7</DurationFormat><Work>PT0H0M0S</Work>");
  const QString tasks =
      projectRow +
      MspdiTask(1, 1, QStringLiteral("<Start>2024-03-04T08:00:00</Start><Finish>2024-03-08T17:00:00</Finish>"
                                     "<Duration>PT40H0M0S</Duration>") + zero) +
      MspdiTask(2, 1, zero);
  const QString rest = QStringLiteral(
      "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><Type>1</Type></Resource></Resources><Assignments>"
      "<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units><Work>PT40H0M0S</Work>"
      "</Assignment><Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units>"
      "<Work>PT24H0M0S</Work></Assignment></Assignments>");
  EXPECT_EQ(Import(MspdiDocumentText(tasks, rest), false), QString());
  EXPECT_EQ(Common::ThisProject()->TaskList.Find(QStringLiteral("1"))->MostLikely(), 2400);
  EXPECT_EQ(Common::ThisProject()->TaskList.Find(QStringLiteral("2"))->MostLikely(), 1440);
}

// Units that ask more hours a day of a person than a day has are taken as they stand (the task's
// work is the file's), and told: the task lasts as long as the person takes to give it.
TEST_F(ImportWriters, UnitsPastADayAreTold) {
  const QString rest = QStringLiteral(
      "<Resources><Resource><UID>1</UID><ID>1</ID><Name>Crew</Name></Resource></Resources><Assignments>"
      "<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1000000</Units></Assignment>"
      "<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>3</Units></Assignment>"
      "</Assignments>");
  const QString told = Import(MspdiDocumentText(MspdiTask(1, 1, kDay) + MspdiTask(2, 1, kDay), rest));
  EXPECT_TRUE(told.contains(QLatin1String("task 1 \"Task 1\": the 1000000 units of its assignment of resource 1 \"Crew\" "
                                          "ask 8000000 hours a day of that person, more than a day has; they were taken "
                                          "as they stand, and the task lasts as long as its people take to work its "
                                          "480000000 minutes")))
      << told.toStdString();
  EXPECT_FALSE(told.contains(QLatin1String("task 2 \"Task 2\""))) << "24 hours a day fit a day";
  EXPECT_EQ(Common::ThisProject()->TaskList.First()->AssignmentList.First()->Hours(), 8000000.0);
}

}  // namespace
