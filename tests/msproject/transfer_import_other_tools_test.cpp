// The import of files as other tools write them: tasks given by their start and finish only,
// lags in working time, blank rows, outlines that start at 0, links and assignments that name
// what the file lacks, materials and costs. Nothing is dropped, changed or added without a line
// in the import's message; a file that is no Microsoft Project XML is refused as such.

#include "Common.h"
#include "PxtoolRun.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferState.h"
#include "TransferTestSupport.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

class ImportOtherTools : public TransferTest {
 protected:
  static Ytask* Task(int id) { return TaskOf(QStringLiteral("plan"), id); }
};

QString Resource(int uid, const QString& fields = QString()) {
  return QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>R%1</Name>%2</Resource>").arg(uid).arg(fields);
}

QString Assignment(int uid, int task, int resource, const QString& fields = QString()) {
  return QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%2</TaskUID><ResourceUID>%3</ResourceUID>%4</Assignment>")
      .arg(uid)
      .arg(task)
      .arg(resource)
      .arg(fields);
}

// Monday 4 March 2024 08:00 to Friday 17:00: a working week of the standard calendar.
const QString kWeek = QStringLiteral("<Start>2024-03-04T08:00:00</Start><Finish>2024-03-08T17:00:00</Finish>");

// Every task's length comes from what the file holds: its Duration; else the work of its people
// (its Work, or their assignments' timephased work) over their units; else its start and finish
// in the project's calendar (or its manual ones), which is told for the effort of people; work that
// is not its people's working time between its dates is told, as it may end elsewhere. A task
// without resources turns its working time into calendar time (x 4.2), one with them into their
// work. A Duration that cannot be read is named with what was taken instead, as is a Work that a
// Duration at its people's units does not give (the Duration is taken).
TEST_F(ImportOtherTools, ATaskWithoutADurationTakesItsLengthFromItsDatesOrWork) {
  struct Case {
    const char* what;
    QString fields;
    QString rest;            // resources and assignments
    QString calendar;        // the project's calendar, if any
    std::int32_t effort;     // the estimates' effort minutes
    const char* told;        // a part of the message, or none
  };
  const QString person = QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
                         Assignment(1, 1, 1, QStringLiteral("<Units>0.5</Units>")) + QStringLiteral("</Assignments>");
  // Half a person booked for 8 hours remaining and 7 actual, and for a day that gives no work (as
  // TaskJuggler writes a holiday).
  const QString timephased = QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
                             Assignment(1, 1, 1,
                                        QStringLiteral("<Units>0.5</Units>"
                                                       "<TimephasedData><Type>1</Type><Value>PT8H0M0S</Value></TimephasedData>"
                                                       "<TimephasedData><Type>2</Type><Value>PT7H0M0S</Value></TimephasedData>"
                                                       "<TimephasedData><Type>1</Type><Value></Value></TimephasedData>"
                                                       "<TimephasedData><Type>4</Type><Value>PT99H0M0S</Value></TimephasedData>")) +
                             QStringLiteral("</Assignments>");
  // Half of each of two people, only one of whom the file gives work: the work is not the task's.
  const QString twoPeople = QStringLiteral("<Resources>") + Resource(1) + Resource(2) +
                            QStringLiteral("</Resources><Assignments>") +
                            Assignment(1, 1, 1, QStringLiteral("<Units>0.5</Units><Work>PT8H0M0S</Work>")) +
                            Assignment(2, 1, 2, QStringLiteral("<Units>0.5</Units>")) + QStringLiteral("</Assignments>");
  // Half a person whose assignment gives no work.
  const QString noWork = QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
                         Assignment(1, 1, 1, QStringLiteral("<Units>0.5</Units><Work>PT0H0M0S</Work>")) +
                         QStringLiteral("</Assignments>");
  // TaskJuggler's calendar: 09:00 to 17:00 without a break, Monday to Friday.
  QString days;
  for (int day = 1; day <= 7; ++day) {
    days += QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking>%3</WeekDay>")
                .arg(day)
                .arg(day >= 2 && day <= 6 ? 1 : 0)
                .arg(day >= 2 && day <= 6 ? QStringLiteral("<WorkingTimes><WorkingTime><FromTime>09:00:00</FromTime>"
                                                           "<ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes>")
                                          : QString());
  }
  const QString nineToFive = QStringLiteral("<CalendarUID>3</CalendarUID><Calendars><Calendar><UID>3</UID><WeekDays>") +
                             days + QStringLiteral("</WeekDays></Calendar></Calendars>");
  const Case cases[] = {
      {"a week of dates, no resources", kWeek, QString(), QString(), 2400 * 42 / 10, nullptr},
      {"a week of dates, half a person", kWeek, person, QString(), 1200,
       "task 1 \"Task 1\": the file gives neither its duration nor its work; its effort was worked out from its start "
       "and finish in the project's calendar, at the units of its people"},
      {"Monday 9:00 to Wednesday 17:00 in a calendar of 9 to 5, whose hours the plan's shift does not work",
       QStringLiteral("<Start>2024-03-04T09:00:00</Start><Finish>2024-03-06T17:00:00</Finish>"), QString(), nineToFive,
       1440 * 42 / 10,
       "calendar with UID 3 of the project: a working week other than the shift the plan's people work: Monday to Friday "
       "9:00 to 17:00 where the shift works 8:00 to 12:00 and 13:00 to 17:00"},
      {"manual dates only",
       QStringLiteral("<ManualStart>2024-03-04T08:00:00</ManualStart><ManualFinish>2024-03-04T17:00:00</ManualFinish>"),
       QString(), QString(), 480 * 42 / 10, nullptr},
      {"elapsed, by its dates", QStringLiteral("<DurationFormat>8</DurationFormat>") + kWeek, QString(), QString(),
       4 * 1440 + 9 * 60, nullptr},
      {"work over units", QStringLiteral("<Work>PT16H0M0S</Work>"), person, QString(), 960, nullptr},
      {"work and a week of dates: the work, the dates' other working time named",
       QStringLiteral("<Work>PT16H0M0S</Work>") + kWeek, person, QString(), 960,
       "the effort of 1 task is the work the file gives them, but their people's working time between their start and "
       "finish in the project's calendar is another (days off, limits or calendars the file does not give), so they may "
       "be scheduled to end at another time than the file says: task 1 \"Task 1\": 960 minutes of work, 1200 in its dates"},
      {"work that fills its dates", QStringLiteral("<Work>PT20H0M0S</Work>") + kWeek, person, QString(), 1200, nullptr},
      {"work and dates the wrong way round: the work",
       QStringLiteral("<Work>PT16H0M0S</Work><Start>2024-03-08T17:00:00</Start><Finish>2024-03-04T08:00:00</Finish>"),
       person, QString(), 960, nullptr},
      {"the timephased work of its people, remaining and actual, and a week of dates", kWeek, timephased, QString(), 900,
       "task 1 \"Task 1\": 900 minutes of work, 1200 in its dates"},
      {"the work of one of its two people, and a week of dates: its dates", kWeek, twoPeople, QString(), 2400,
       "task 1 \"Task 1\": the file gives neither its duration nor its work"},
      {"a duration in words", QStringLiteral("<Duration>2 days</Duration>") + kWeek, QString(), QString(),
       2400 * 42 / 10, "task 1 \"Task 1\": its duration \"2 days\" cannot be read; its length was taken from its start and finish"},
      {"a duration past any date", QStringLiteral("<Duration>PT99999999999999H</Duration>") + kWeek, QString(), QString(),
       2400 * 42 / 10, "its duration \"PT99999999999999H\" cannot be read"},
      {"a duration and the work its units give", QStringLiteral("<Duration>PT56H0M0S</Duration><Work>PT28H0M0S</Work>"),
       person, QString(), 1680, nullptr},
      {"a duration and a work its units do not give: the duration, the work named",
       QStringLiteral("<Duration>PT56H0M0S</Duration><Work>PT40H0M0S</Work>"), person, QString(), 1680,
       "the work the file gives 1 task is not their duration at the units of their people; their effort was taken from "
       "their duration: task 1 \"Task 1\": 2400 minutes of work, 1680 taken"},
      {"a duration, no work, and an assignment of no work: the duration, the work named",
       QStringLiteral("<Duration>PT56H0M0S</Duration>"), noWork, QString(), 1680,
       "the work the file gives 1 task is not their duration at the units of their people; their effort was taken from "
       "their duration: task 1 \"Task 1\": 0 minutes of work, 1680 taken"},
      {"nothing", QString(), QString(), QString(), 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Common::FreeAllMemory();
    QByteArray text = MspdiDocumentText(MspdiTask(1, 1, c.fields), c.rest);
    text.replace("<Tasks>", (c.calendar + QStringLiteral("<Tasks>")).toUtf8());
    const QString told = Import(text, c.told != nullptr);
    const Ytask* task = Task(1);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->MostLikely(), c.effort);
    EXPECT_EQ(task->Optimistic(), c.effort);
    if (c.told == nullptr) {
      EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    } else {
      EXPECT_TRUE(told.contains(QLatin1String(c.told))) << told.toStdString();
    }
  }
}

// A lag in working time waits as long in calendar time as a task without resources of that
// working time lasts: a week (LinkLag 24000, LagFormat 9) is seven days, two weeks fourteen; a
// lag in elapsed time is taken as it is.
TEST_F(ImportOtherTools, LagsInWorkingTimeBecomeCalendarTime) {
  struct Case {
    int lagTenths;
    int lagFormat;
    double offset;
  };
  for (const Case& c : {Case{24000, 9, 7}, Case{48000, 9, 14}, Case{4800, 7, 1.4}, Case{14400, 8, 1}, Case{100800, 10, 7},
                        Case{-2400, 7, -0.7}}) {
    SCOPED_TRACE(testing::Message() << c.lagTenths << " " << c.lagFormat);
    Common::FreeAllMemory();
    const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
    Import(MspdiDocumentText(MspdiTask(1, 1, day) + MspdiTask(2, 1, day + MspdiLink(1, 1, c.lagTenths, c.lagFormat))), false);
    const Ytask* second = Task(2);
    ASSERT_EQ(second->DependencyList.Count(), 1);
    EXPECT_NEAR(second->DependencyList.First()->Offset(), c.offset, 1e-9);
  }
}

// Each thing of another tool's file that the import cannot take as it stands is named in the
// message, and the rest imports; none ends in an internal error.
TEST_F(ImportOtherTools, WhatCannotBeTakenAsItStandsIsNamed) {
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  // A link to task 1 with the fields given.
  const auto linkOf = [](const char* fields) {
    return QStringLiteral("<PredecessorLink><PredecessorUID>1</PredecessorUID>%1</PredecessorLink>").arg(QLatin1String(fields));
  };
  const QString blank = QStringLiteral("<Task><UID>3</UID><ID>3</ID><IsNull>1</IsNull><OutlineLevel>1</OutlineLevel></Task>");
  struct Case {
    const char* what;
    QString tasks;
    QString rest;
    QStringList told;
  };
  const Case cases[] = {
      {"a link to a blank row", MspdiTask(1, 1, day) + MspdiTask(2, 1, day + MspdiLink(3, 1, 4800)) + blank, QString(),
       {"task 2 \"Task 2\": its link \"3FS+1d\" is to a blank row and was left out"}},
      {"a link to a UID no task has", MspdiTask(1, 1, day) + MspdiTask(2, 1, day + MspdiLink(1, 1) + MspdiLink(77, 1)), QString(),
       {"task 2 \"Task 2\": its link to the task with UID 77, which the file does not hold, was left out"}},
      {"an outline level below 1", MspdiTask(1, 1, day) + MspdiTask(2, -1, day), QString(),
       {"task 2 \"Task 2\" is at outline level -1; it was taken at level 1"}},
      {"an unknown link type", MspdiTask(1, 1, day) + MspdiTask(2, 1, day + MspdiLink(1, 9)), QString(),
       {"task 2 \"Task 2\": its link to the task with UID 1 is of type \"9\", which is no link type; it was taken as "
        "finish to start"}},
      {"link types that are no number",
       MspdiTask(1, 1, day) + MspdiTask(2, 1, day + linkOf("<Type>abc</Type>")) + MspdiTask(3, 1, day + linkOf("<Type></Type>")),
       QString(),
       {"task 2 \"Task 2\": its link to the task with UID 1 is of type \"abc\", which is no link type; it was taken as "
        "finish to start",
        "task 3 \"Task 3\": its link to the task with UID 1 is of type \"\", which is no link type; it was taken as "
        "finish to start"}},
      {"lags that are no number",
       MspdiTask(1, 1, day) + MspdiTask(2, 1, day + linkOf("<LinkLag>abc</LinkLag>")) +
           MspdiTask(3, 1, day + linkOf("<LinkLag>NaN</LinkLag>")) + MspdiTask(4, 1, day + linkOf("<LinkLag>1e309</LinkLag>")),
       QString(),
       {"task 2 \"Task 2\": the lag \"abc\" of its link to the task with UID 1 cannot be read; the link was taken without lag",
        "task 3 \"Task 3\": the lag \"NaN\" of its link to the task with UID 1 cannot be read",
        "task 4 \"Task 4\": the lag \"1e309\" of its link to the task with UID 1 cannot be read"}},
      {"empty lags", MspdiTask(1, 1, day) + MspdiTask(2, 1, day + linkOf("<LinkLag></LinkLag>")), QString(),
       {"task 2 \"Task 2\": the lag \"\" of its link to the task with UID 1 cannot be read; the link was taken without lag"}},
      {"dates that cannot be read",
       MspdiTask(1, 1, day + QStringLiteral("<Start>11/03/2024 08:00</Start>")) +
           MspdiTask(2, 1, day + QStringLiteral("<ConstraintType>4</ConstraintType><ConstraintDate>abc</ConstraintDate>")) +
           MspdiTask(3, 1, day + QStringLiteral("<Start>2024-03-11T08:00:00</Start><Finish></Finish>")),
       QString(),
       {"task 1 \"Task 1\": its start \"11/03/2024 08:00\" cannot be read; it was taken as having none",
        "task 2 \"Task 2\": its constraint date \"abc\" cannot be read; it was taken as having none",
        "task 3 \"Task 3\": its finish \"\" cannot be read; it was taken as having none"}},
      {"measures of working time that cannot be read", MspdiTask(1, 1, day),
       QStringLiteral("<MinutesPerDay>1440</MinutesPerDay><MinutesPerWeek>ten thousand</MinutesPerWeek>"
                      "<DaysPerMonth>0</DaysPerMonth>"),
       {"the project's MinutesPerWeek \"ten thousand\" is no whole number from 1 to 1000000; 2400 was taken",
        "the project's DaysPerMonth \"0\" is no number from 1 to 1000000; 20 was taken"}},
      {"outline levels that cannot be read",
       QStringLiteral("<Task><UID>0</UID><ID>0</ID><Name>Plan</Name><OutlineLevel>NaN</OutlineLevel></Task>") +
           MspdiTask(1, 1, day) + QStringLiteral("<Task><UID>2</UID><ID>2</ID><Name>Task 2</Name><OutlineLevel></OutlineLevel>") +
           day + QStringLiteral("</Task>"),
       QString(),
       {"task 0 \"Plan\": its outline level \"NaN\" cannot be read; it was taken at level 1",
        "task 2 \"Task 2\": its outline level \"\" cannot be read; it was taken at level 1"}},
      {"empty rates", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1, QStringLiteral("<StandardRate></StandardRate><OvertimeRate/>")) +
           QStringLiteral("</Resources>"),
       {"resource 1 \"R1\": its standard rate \"\" cannot be read; 0 was taken",
        "resource 1 \"R1\": its overtime rate \"\" cannot be read; 0 was taken"}},
      {"an empty resource UID", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
           QStringLiteral("<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID></ResourceUID></Assignment>") +
           QStringLiteral("</Assignments>"),
       {"task 1 \"Task 1\": the resource UID \"\" of its assignment cannot be read; the assignment was left out (a task "
        "left without people is calendar time)"}},
      {"rates that are no number", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1, QStringLiteral("<StandardRate>abc</StandardRate><OvertimeRate>nan</OvertimeRate>")) +
           QStringLiteral("</Resources>"),
       {"resource 1 \"R1\": its standard rate \"abc\" cannot be read; 0 was taken",
        "resource 1 \"R1\": its overtime rate \"nan\" cannot be read; 0 was taken"}},
      {"a resource UID that is no number", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
           QStringLiteral("<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>abc</ResourceUID></Assignment>") +
           QStringLiteral("</Assignments>"),
       {"task 1 \"Task 1\": the resource UID \"abc\" of its assignment cannot be read; the assignment was left out (a task "
        "left without people is calendar time)"}},
      {"two resources of one UID", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1) +
           QStringLiteral("<Resource><UID>1</UID><ID>2</ID><Name>Twin</Name></Resource></Resources><Assignments>") +
           Assignment(1, 1, 1) + QStringLiteral("</Assignments>"),
       {"resource 2 \"Twin\" has the UID 1 of resource 1 \"R1\"; the assignments that name that UID are taken as the "
        "first's"}},
      {"units too few to count", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
           Assignment(1, 1, 1, QStringLiteral("<Units>1e-300</Units>")) + QStringLiteral("</Assignments>"),
       {"task 1 \"Task 1\": the units 1e-300 of its assignment of resource 1 \"R1\" are too few to count; 0 was taken"}},
      {"a lag in percent", MspdiTask(1, 1, day) + MspdiTask(2, 1, day + MspdiLink(1, 1, 500, 19)), QString(),
       {"task 2 \"Task 2\": the lag of its link to the task with UID 1 is a share of that task's duration, which a "
        "dependency cannot hold; it was taken as 50 minutes of working time"}},
      {"units that are no number", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
           Assignment(1, 1, 1, QStringLiteral("<Units>NaN</Units>")) + QStringLiteral("</Assignments>"),
       {"task 1 \"Task 1\": the units \"NaN\" of its assignment of resource 1 \"R1\" cannot be read; 1 was taken"}},
      {"empty units", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
           Assignment(1, 1, 1, QStringLiteral("<Units> </Units>")) + QStringLiteral("</Assignments>"),
       {"task 1 \"Task 1\": the units \"\" of its assignment of resource 1 \"R1\" cannot be read; 1 was taken"}},
      {"an assignment of a resource the file lacks", MspdiTask(1, 1, day),
       QStringLiteral("<Assignments>") + Assignment(1, 1, 9) + QStringLiteral("</Assignments>"),
       {"task 1 \"Task 1\": its assignment of the resource with UID 9, which the file does not hold, was left out (a task left "
        "without people is calendar time)"}},
      {"a resource assigned twice", MspdiTask(1, 1, day),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") + Assignment(1, 1, 1) +
           Assignment(2, 1, 1) + QStringLiteral("</Assignments>"),
       {"task 1 \"Task 1\": resource 1 \"R1\" is assigned to it more than once; only the first assignment was taken"}},
      {"two tasks of one UID",
       MspdiTask(1, 1, day) + QStringLiteral("<Task><UID>1</UID><ID>2</ID><Name>Twin</Name><OutlineLevel>1</OutlineLevel>") +
           day + QStringLiteral("</Task>"),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") + Assignment(1, 1, 1) +
           QStringLiteral("</Assignments>"),
       {"task 2 \"Twin\" has the UID 1 of task 1 \"Task 1\"; the links and assignments that name that UID are taken as "
        "the first's"}},
      {"an assignment on a summary task",
       MspdiTask(1, 1, day) + MspdiTask(2, 2, day),
       QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") + Assignment(1, 1, 1) +
           QStringLiteral("</Assignments>"),
       {"task 1 (Task 1) of plan is a summary task, which becomes a subproject and holds no assignments; those of "
        "resources 1 \"R1\" were left out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Common::FreeAllMemory();
    const QString told = Import(MspdiDocumentText(c.tasks, c.rest));
    for (const QString& line : c.told) EXPECT_TRUE(told.contains(line)) << told.toStdString();
  }
}

// A date whose time of day cannot be read is taken at 0:00 of its day, and named, as the project's
// start date that cannot be read is; a time to the minute, as ISO 8601 allows, is taken as it
// stands. A task without links waits for its start, and one without a start for the project's.
TEST_F(ImportOtherTools, DatesAndTimesOfDayThatCannotBeReadAreNamed) {
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  const double march11 = testsupport::OleDay(2024, 3, 11);
  struct Case {
    const char* what;
    const char* projectStart;
    const char* start;
    double date;  // of the first task's dependency
    QString told;  // none when nothing is told
  };
  const Case cases[] = {
      {"a time to the minute", "2024-03-04T08:00:00", "2024-03-11T10:00", march11 + 10.0 / 24, QString()},
      {"a time past the day", "2024-03-04T08:00:00", "2024-03-11T25:00:00", march11,
       QStringLiteral("task 1 \"Task 1\": its start \"2024-03-11T25:00:00\" holds a time of day that cannot be read; 0:00 of "
                      "its day was taken")},
      {"a space for the T", "2024-03-04T08:00:00", "2024-03-11 10:00:00", march11,
       QStringLiteral("task 1 \"Task 1\": its start \"2024-03-11 10:00:00\" holds a time of day that cannot be read")},
      {"a project's start that cannot be read", "4 March 2024", nullptr, testsupport::OleDay(2024, 3, 11),
       QStringLiteral("the project's start date \"4 March 2024\" cannot be read; it was taken as having none")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Common::FreeAllMemory();
    const QString start = c.start != nullptr ? QStringLiteral("<Start>%1</Start>").arg(QLatin1String(c.start)) : QString();
    QByteArray text = MspdiDocumentText(MspdiTask(1, 1, day + start) +
                                        MspdiTask(2, 1, day + QStringLiteral("<Start>2024-03-11T08:00:00</Start>")));
    text.replace("<StartDate>2024-03-04T08:00:00</StartDate>",
                 QStringLiteral("<StartDate>%1</StartDate>").arg(QLatin1String(c.projectStart)).toUtf8());
    const QString told = Import(text, !c.told.isEmpty());
    if (!c.told.isEmpty()) {
      EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
    }
    ASSERT_EQ(Task(1)->DependencyList.Count(), 1);
    EXPECT_NEAR(Task(1)->DependencyList.First()->DepDate(), c.date, 1e-9);
  }
}

// What the named faults did to the plan: a blank row's link is gone and its neighbours stay; a
// task below a blank row, and one of level -1, are tasks; type 9 waits for the finish; a resource
// assigned twice, or to two tasks of one UID, works its hours once, on the first.
TEST_F(ImportOtherTools, ThePlanKeepsWhatTheFileMeant) {
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  const QString blank = QStringLiteral("<Task><UID>3</UID><ID>3</ID><IsNull>1</IsNull><OutlineLevel>1</OutlineLevel></Task>");
  const QString tasks = MspdiTask(1, 1, day) + MspdiTask(2, 1, day + MspdiLink(3, 1) + MspdiLink(1, 9)) + blank +
                        MspdiTask(4, 1, day) + MspdiTask(5, -2, day) +
                        QStringLiteral("<Task><UID>1</UID><ID>6</ID><Name>Twin</Name><OutlineLevel>1</OutlineLevel>") + day +
                        QStringLiteral("</Task>");
  const QString rest = QStringLiteral("<Resources>") + Resource(1) + QStringLiteral("</Resources><Assignments>") +
                       Assignment(1, 1, 1, QStringLiteral("<Units>0.5</Units>")) +
                       Assignment(2, 1, 1, QStringLiteral("<Units>0.5</Units>")) + QStringLiteral("</Assignments>");
  Import(MspdiDocumentText(tasks, rest));
  const Yproject* plan = Common::ThisProject();
  EXPECT_EQ(KeysOf(plan->TaskList), (QStringList{"1", "2", "4", "5", "6"}));
  const Ytask* second = Task(2);
  ASSERT_EQ(second->DependencyList.Count(), 1);
  EXPECT_EQ(second->DependencyList.First()->TaskRequired(), Task(1));
  EXPECT_EQ(second->DependencyList.First()->FromPercent(), 100);
  EXPECT_EQ(second->DependencyList.First()->ToPercent(), 0);
  ASSERT_EQ(Task(1)->AssignmentList.Count(), 1);
  EXPECT_EQ(Task(1)->MostLikely(), 240);
  EXPECT_TRUE(Task(6)->AssignmentList.IsEmpty());
}

// Materials and costs are no people: they are not made resources, their assignments' costs go on
// the task's material cost, and the task without people is calendar time. A material of 40 units
// a day no longer asks 320 hours a day of anyone.
TEST_F(ImportOtherTools, MaterialsAndCostsGoOnTheMaterialCost) {
  const QString rest =
      QStringLiteral("<Resources>") + Resource(1) + Resource(2, QStringLiteral("<Type>0</Type><StandardRate>3</StandardRate>")) +
      Resource(3, QStringLiteral("<Type>2</Type>")) + QStringLiteral("</Resources><Assignments>") +
      Assignment(1, 1, 2, QStringLiteral("<Units>40</Units><Cost>12000</Cost>")) +
      Assignment(2, 1, 3, QStringLiteral("<Cost>2550</Cost>")) + Assignment(3, 2, 1) + Assignment(4, 2, 2) +
      QStringLiteral("</Assignments>");
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration><FixedCost>1000</FixedCost>");
  const QString told = Import(MspdiDocumentText(MspdiTask(1, 1, day) + MspdiTask(2, 1, day), rest));
  const Ytemplate* templ = Common::ThisTemplate();
  EXPECT_EQ(KeysOf(templ->ResourceList), QStringList{"1"});
  const Ytask* first = Task(1);
  EXPECT_TRUE(first->AssignmentList.IsEmpty());
  EXPECT_EQ(first->MaterialCost(), praxel::Currency::FromDouble(10 + 120 + 25.5));
  EXPECT_EQ(first->MostLikely(), 2016);  // a working day as calendar time
  const Ytask* second = Task(2);
  ASSERT_EQ(second->AssignmentList.Count(), 1);
  EXPECT_EQ(second->MostLikely(), 480);
  EXPECT_TRUE(told.contains(QLatin1String("resources that are no people, material 2 \"R2\", cost 3 \"R3\", were not "
                                          "made resources")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QLatin1String("task 2 (Task 2): its assignment of 2 \"R2\" gives no cost"))) << told.toStdString();
}

// Costs of materials that, with the fixed cost, pass the largest amount of money refuse the file
// before anything changes, as a fixed cost past it does.
TEST_F(ImportOtherTools, MaterialCostsPastTheLargestAmountAreRefused) {
  const QString rest = QStringLiteral("<Resources>") + Resource(2, QStringLiteral("<Type>0</Type>")) +
                       QStringLiteral("</Resources><Assignments>") +
                       Assignment(1, 1, 2, QStringLiteral("<Cost>92233720368547700</Cost>")) +
                       QStringLiteral("</Assignments>");
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration><FixedCost>1000000</FixedCost>");
  prompter.Answer(praxel::AnswerOk);
  EXPECT_FALSE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("dear.xml"), MspdiDocumentText(MspdiTask(1, 1, day), rest))));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Cannot Import"));
  EXPECT_TRUE(prompter.Asked()[0].text.contains(QLatin1String("task 1 \"Task 1\": its fixed cost and the costs of its "
                                                              "materials")))
      << prompter.Asked()[0].text.toStdString();
  EXPECT_TRUE(Common::Projects().IsEmpty());
}

// A <Project> of another namespace is no Microsoft Project file, and is refused as one; so is one
// of no namespace that holds none of Microsoft Project's elements (an MSBuild project of the SDK
// style), which is no empty plan. One of no namespace that holds tasks is read.
TEST_F(ImportOtherTools, AProjectOfAnotherKindIsRefused) {
  struct Case {
    const char* what;
    QByteArray text;
    const char* reason;
  };
  const Case cases[] = {
      {"an MSBuild project",
       "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"><PropertyGroup/>"
       "</Project>",
       "of the namespace \"http://schemas.microsoft.com/developer/msbuild/2003\""},
      {"an MSBuild project of the SDK style",
       "<?xml version=\"1.0\"?><Project Sdk=\"Microsoft.NET.Sdk\"><PropertyGroup><OutputType>Exe</OutputType>"
       "<TargetFramework>net8.0</TargetFramework></PropertyGroup><ItemGroup><Compile Include=\"Tasks.cs\"/></ItemGroup>"
       "</Project>",
       "its <Project> has no namespace and holds none of Microsoft Project's elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype before = prompter.Asked().size();
    prompter.Answer(praxel::AnswerOk);
    EXPECT_FALSE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("build.xml"), c.text)));
    ASSERT_EQ(prompter.Asked().size(), before + 1);
    EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Not A Microsoft Project File"));
    EXPECT_TRUE(prompter.Asked().last().text.contains(QLatin1String(c.reason))) << prompter.Asked().last().text.toStdString();
    EXPECT_TRUE(Common::Projects().IsEmpty());
  }
  QByteArray plain = MspdiDocumentText(MspdiTask(1, 1, QStringLiteral("<Duration>PT8H0M0S</Duration>")));
  plain.replace(" xmlns=\"http://schemas.microsoft.com/project\"", "");
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("plain.xml"), plain)));
  EXPECT_EQ(KeysOf(Common::ThisProject()->TaskList), QStringList{"1"});
}

// A task that waits only at its finish gains a to-start dependency when the answer is Yes: the
// Left Behind message names it, and pxtool, which takes the default answer, prints the question
// and the answer it took.
TEST_F(ImportOtherTools, AnAddedToStartDependencyIsTold) {
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  const QByteArray text = MspdiDocumentText(MspdiTask(1, 1, day) + MspdiTask(2, 1, day + MspdiLink(1, 0)));
  prompter.Answer(praxel::AnswerYes);
  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("plan.xml"), text)));
  ASSERT_EQ(prompter.Asked().size(), 2);
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Confirm Add To-Start Dependencies"));
  const QString leftBehind = prompter.Asked()[1].text;
  EXPECT_TRUE(leftBehind.contains(QLatin1String("task 2 \"Task 2\" of plan, now also after 1FF"))) << leftBehind.toStdString();
  EXPECT_EQ(Task(2)->DependencyList.Count(), 2);

  const QString in = WriteDataFile(QStringLiteral("finish.xml"), text);
  const QString out = testsupport::DataFolderPath(QStringLiteral("finish.pxa"));
  const ToolRun run = RunPxtool({QStringLiteral("resave"), in, out});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QLatin1String("Confirm Add To-Start Dependencies: A task was found that had to-finish "
                                             "dependencies but no to-start dependencies.")))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QLatin1String("Answered: Yes."))) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QLatin1String("now also after 1FF"))) << run.err.toStdString();
}

}  // namespace
