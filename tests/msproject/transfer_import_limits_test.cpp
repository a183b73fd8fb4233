// The import of files made to break it: outlines thousands of levels deep, values the model
// cannot hold, dates at the end of the calendar, lags too small or too large for their text.

#include "Bundle.h"
#include "Common.h"
#include "HeadlessSolve.h"
#include "MspdiDocument.h"
#include "Pool.h"
#include "PxtoolRun.h"
#include "ShortDate.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferState.h"
#include "TransferTestSupport.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yassignment.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using MSProject::kDeepestOutline;

class ImportLimits : public TransferTest {};

// A staircase outline imports as a chain of subprojects, each summary standing for the next; one
// of 6,000 levels (deep enough to exhaust a stack of nested calls under AddressSanitizer) is
// refused with the reason before anything changes.
TEST_F(ImportLimits, AStaircaseImportsAsAChainOfSubprojectsOrIsRefusedPastTheLimit) {
  prompter.Answer(praxel::AnswerOk);
  EXPECT_FALSE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("stairs.xml"), MspdiStaircase(6000))));
  ASSERT_EQ(prompter.Asked().size(), 1);
  // It is a Microsoft Project file: one this program cannot take.
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Cannot Import"));
  EXPECT_TRUE(prompter.Asked()[0].text.contains(
      QStringLiteral("task %1 lies below %2 summary tasks").arg(kDeepestOutline + 1).arg(kDeepestOutline)))
      << prompter.Asked()[0].text.toStdString();
  EXPECT_TRUE(Common::Projects().IsEmpty());
  EXPECT_TRUE(Common::Templates().IsEmpty());

  constexpr int kLevels = 50;
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("stairs.xml"), MspdiStaircase(kLevels))));
  const Yproject* project = Common::ThisProject();
  for (int level = 1; level < kLevels; ++level) {
    ASSERT_EQ(project->TaskList.Count(), 1) << level;
    const Ytask* summary = project->TaskList.First();
    ASSERT_NE(summary->Subproject(), nullptr) << level;
    project = summary->Subproject();
  }
  ASSERT_EQ(project->TaskList.Count(), 1);
  EXPECT_EQ(project->TaskList.First()->TaskID(), kLevels);
  EXPECT_EQ(project->TaskList.First()->Subproject(), nullptr);
}

// A plan nested deeper than outline numbers of 512 characters reach (256 levels), with names and a
// description longer than their fields hold, exports a file that validates: the deep rows go
// without an outline number, the texts are cut to their first 512 characters (never within a
// character), and the Left Behind message names each. The file imports back as the same chain of
// subprojects.
TEST_F(ImportLimits, ADeepPlanWithLongNamesExportsAValidFile) {
  constexpr int kLevels = 300;
  // 510 letters, a character past the 16-bit range (two UTF-16 units) and 88 more letters.
  const QString longName = QString(510, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F3D7") + QString(88, QLatin1Char('b'));
  QByteArray text = MspdiStaircase(kLevels);
  text.replace(QStringLiteral("<Name>Task %1</Name>").arg(kLevels).toUtf8(),
               (QStringLiteral("<Name>") + longName + QStringLiteral("</Name>")).toUtf8());
  text.replace("</Project>", (QStringLiteral("<Resources><Resource><UID>1</UID><ID>1</ID><Name>") + QString(600, QLatin1Char('r')) +
                              QStringLiteral("</Name></Resource></Resources></Project>"))
                                 .toUtf8());
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("deep.xml"), text)));
  Common::ThisProject()->Description = QString(513, QLatin1Char('d'));

  const QString path = OutputPath(QStringLiteral("deep-out.xml"));
  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ExportToMSProject(path));
  ASSERT_EQ(prompter.Asked().size(), 1);
  const QString told = prompter.Asked()[0].text;
  EXPECT_TRUE(told.contains(QStringLiteral("the name of task %1 \"%2\u2026\", cut to its first 512 characters of 599")
                                .arg(kLevels)
                                .arg(QString(40, QLatin1Char('a')))))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QLatin1String("the outline numbers of 44 rows nested deeper than their 512 characters hold, "
                                          "from task 257 \"Task 257\" at level 257, left out")))
      << told.toStdString();
  for (const char* cut : {"the name of resource 1, cut to its first 512 characters of 600",
                          "the project's description, cut to its first 512 characters of 513"}) {
    EXPECT_TRUE(told.contains(QLatin1String(cut))) << cut;
  }
  if (const std::optional<QString> problems = SchemaProblems(path)) {
    EXPECT_EQ(*problems, QString());
  }

  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  const Yproject* project = Common::ThisProject();
  for (int level = 1; level < kLevels; ++level) {
    ASSERT_EQ(project->TaskList.Count(), 1) << level;
    ASSERT_NE(project->TaskList.First()->Subproject(), nullptr) << level;
    project = project->TaskList.First()->Subproject();
  }
  ASSERT_EQ(project->TaskList.Count(), 1);
  const QString cut = project->TaskList.First()->Description;
  EXPECT_EQ(cut.toUcs4().size(), 512);
  EXPECT_TRUE(cut.endsWith(QString::fromUcs4(U"\U0001F3D7") + QStringLiteral("b"))) << "a whole character at the cut";
}

// A file that names a long name in note after note: a task of a name of 1,000 characters with 50
// lags that cannot be read, and an exception of such a name on the calendar of 50 resources. The
// message names the first ten of each, the name cut to its first 100 characters, and counts the
// rest; the plan imports all the same.
TEST_F(ImportLimits, ALongNameInManyNotesIsToldInAMessageOfItsOwnSize) {
  const QString longName(1000, QLatin1Char('n'));
  const QString shown = QString(MSProject::kLongestTextShown, QLatin1Char('n')) + QChar(0x2026);
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  const QString unreadLag =
      QStringLiteral("<PredecessorLink><PredecessorUID>1</PredecessorUID><LinkLag></LinkLag></PredecessorLink>");
  QByteArray text = MspdiDocumentText(MspdiTask(1, 1, day) + MspdiTask(2, 1, day + unreadLag.repeated(50)));
  text.replace("<Name>Task 2</Name>", (QStringLiteral("<Name>") + longName + QStringLiteral("</Name>")).toUtf8());
  QString told = Import(text);
  EXPECT_TRUE(told.contains(QStringLiteral("\ntask 2 \"%1\": the lag \"\" of its link to the task with UID 1 cannot be "
                                           "read; the link was taken without lag\n")
                                .arg(shown)))
      << told.left(2000).toStdString();
  EXPECT_EQ(told.count(QStringLiteral("the link was taken without lag")), 10);
  EXPECT_TRUE(told.endsWith(QStringLiteral("the link was taken without lag\nand 40 more"))) << told.right(200).toStdString();
  EXPECT_LT(told.size(), 3000);
  EXPECT_EQ(Common::ThisProject()->TaskList.Find(QStringLiteral("2"))->Description, longName);

  Common::FreeAllMemory();
  QString resources;
  for (int uid = 1; uid <= 50; ++uid) {
    resources += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>R%1</Name><CalendarUID>2</CalendarUID></Resource>")
                     .arg(uid);
  }
  text = MspdiDocumentText(MspdiTask(1, 1, day), QStringLiteral("<Resources>") + resources + QStringLiteral("</Resources>"));
  text.replace("<Tasks>",
               (QStringLiteral("<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
                               "</Calendar><Calendar><UID>2</UID><Name>Crew</Name><BaseCalendarUID>1</BaseCalendarUID>"
                               "<Exceptions><Exception><TimePeriod><FromDate>2024-03-11T00:00:00</FromDate>"
                               "<ToDate>2024-03-11T23:59:00</ToDate></TimePeriod><Name>") +
                longName + QStringLiteral("</Name><Type>1</Type></Exception></Exceptions></Calendar></Calendars><Tasks>"))
                   .toUtf8());
  told = Import(text);
  EXPECT_TRUE(told.contains(QStringLiteral("\ncalendar \"Crew\" of resource 1 \"R1\": 1 exception: \"%1\" ").arg(shown)))
      << told.left(2000).toStdString();
  EXPECT_EQ(told.count(QStringLiteral("calendar \"Crew\" of resource")), 10);
  EXPECT_TRUE(told.endsWith(QStringLiteral("\nand 40 more"))) << told.right(200).toStdString();
  EXPECT_LT(told.size(), 3000);
  EXPECT_EQ(Common::ThisTemplate()->ResourceList.Count(), 50);
}

// A value the file gives that cannot be read is quoted cut as a long name is, whatever field holds
// it: a message of 12 lags of 5,000 letters, or of one such value in any other field, stays small.
TEST_F(ImportLimits, AnUnreadValueIsQuotedCutAsANameIs) {
  const QString letters(5000, QLatin1Char('x'));
  const QString shown = QString(MSProject::kLongestTextShown, QLatin1Char('x')) + QChar(0x2026);
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  const auto element = [&](const char* name) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), letters);
  };
  const auto link = [&](const QString& fields) {
    return QStringLiteral("<PredecessorLink><PredecessorUID>1</PredecessorUID>") + fields +
           QStringLiteral("</PredecessorLink>");
  };
  const auto withResource = [&](const QString& resourceFields, const QString& assignmentFields) {
    return MspdiDocumentText(
        MspdiTask(1, 1, day),
        QStringLiteral("<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name>") + resourceFields +
            QStringLiteral("</Resource></Resources><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID>") +
            assignmentFields + QStringLiteral("</Assignment></Assignments>"));
  };
  const auto inProject = [&](const char* name) {
    QByteArray text = MspdiDocumentText(MspdiTask(1, 1, day));
    text.replace("<Tasks>", (element(name) + QStringLiteral("<Tasks>")).toUtf8());
    return text;
  };
  struct Case {
    const char* field;
    QByteArray text;
    int notes;
  };
  const Case cases[] = {
      {"LinkLag", MspdiDocumentText(MspdiTask(1, 1, day) + MspdiTask(2, 1, day + link(element("LinkLag")).repeated(12))),
       12},
      {"link Type", MspdiDocumentText(MspdiTask(1, 1, day) + MspdiTask(2, 1, day + link(element("Type")))), 1},
      {"OutlineLevel",
       MspdiDocumentText(QStringLiteral("<Task><UID>1</UID><ID>1</ID><Name>Dig</Name>") + element("OutlineLevel") + day +
                         QStringLiteral("</Task>")),
       1},
      {"task CalendarUID", MspdiDocumentText(MspdiTask(1, 1, day + element("CalendarUID"))), 1},
      {"Duration", MspdiDocumentText(MspdiTask(1, 1, element("Duration"))), 1},
      {"Start", MspdiDocumentText(MspdiTask(1, 1, day + element("Start"))), 1},
      {"StandardRate", withResource(element("StandardRate"), QStringLiteral("<ResourceUID>1</ResourceUID>")), 1},
      {"resource CalendarUID", withResource(element("CalendarUID"), QStringLiteral("<ResourceUID>1</ResourceUID>")), 1},
      {"Units", withResource(QString(), QStringLiteral("<ResourceUID>1</ResourceUID>") + element("Units")), 1},
      {"ResourceUID", withResource(QString(), element("ResourceUID")), 1},
      {"MinutesPerDay", inProject("MinutesPerDay"), 1},
      {"DaysPerMonth", inProject("DaysPerMonth"), 1},
      // The link is left out whole: its lag is not told as well.
      {"PredecessorUID",
       MspdiDocumentText(MspdiTask(1, 1, day) +
                         MspdiTask(2, 1,
                                   day + QStringLiteral("<PredecessorLink>") + element("PredecessorUID") +
                                       QStringLiteral("<LinkLag>x</LinkLag></PredecessorLink>"))),
       1},
      // A UID read as a number but written long quotes only the lag it holds.
      {"long PredecessorUID",
       MspdiDocumentText(MspdiTask(1, 1, day) +
                         MspdiTask(2, 1,
                                   day + QStringLiteral("<PredecessorLink><PredecessorUID>") + QString(5000, QLatin1Char('0')) +
                                       QStringLiteral("1</PredecessorUID>") + element("LinkLag") +
                                       QStringLiteral("</PredecessorLink>"))),
       1},
      {"ID beside an unread OutlineLevel",
       MspdiDocumentText(QStringLiteral("<Task><UID>1</UID>") + element("ID") +
                         QStringLiteral("<Name>Dig</Name><OutlineLevel>x</OutlineLevel>") + day +
                         QStringLiteral("</Task>")),
       1},
      {"TaskUID",
       MspdiDocumentText(MspdiTask(1, 1, day),
                         QStringLiteral("<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name></Resource>"
                                        "</Resources><Assignments><Assignment><UID>1</UID>") +
                             element("TaskUID") +
                             QStringLiteral("<ResourceUID>1</ResourceUID></Assignment></Assignments>")),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Common::FreeAllMemory();
    const QString told = Import(c.text);
    EXPECT_EQ(told.count(shown), std::min(c.notes, 10)) << told.left(2000).toStdString();
    EXPECT_FALSE(told.contains(shown.left(MSProject::kLongestTextShown) + QLatin1Char('x')));
    EXPECT_LT(told.size(), 4000);
    EXPECT_FALSE(told.contains(QString(MSProject::kLongestTextShown + 1, QLatin1Char('0'))));
    // A UID that cannot be read names no task: it is never told as UID 0.
    EXPECT_FALSE(told.contains(QStringLiteral("UID 0,"))) << told.left(2000).toStdString();
  }
}

// A link or an assignment whose task UID cannot be read names no task, not the task of UID 0: it
// is left out and told, the rest of the row as read.
TEST_F(ImportLimits, AnUnreadTaskUidNamesNoTask) {
  const QString day = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  const QString zero =
      QStringLiteral("<Task><UID>0</UID><ID>1</ID><Name>Zero</Name><OutlineLevel>1</OutlineLevel>") + day +
      QStringLiteral("</Task>");
  const QString told = Import(MspdiDocumentText(
      zero + MspdiTask(2, 1, day + QStringLiteral("<PredecessorLink><PredecessorUID>abc</PredecessorUID></PredecessorLink>") +
                                 MspdiLink(0, 1)),
      QStringLiteral("<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name></Resource></Resources>"
                     "<Assignments><Assignment><UID>1</UID><TaskUID>abc</TaskUID><ResourceUID>1</ResourceUID>"
                     "</Assignment></Assignments>")));
  EXPECT_TRUE(told.contains(QStringLiteral("task 2 \"Task 2\": its link to the task with UID \"abc\" cannot be read; "
                                           "the link was left out")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(
      QStringLiteral("an assignment names the task with UID \"abc\", which cannot be read; it was left out")))
      << told.toStdString();
  const Ytask* zeroTask = TaskOf(Common::ThisProject()->ProjectName(), 1);
  const Ytask* second = TaskOf(Common::ThisProject()->ProjectName(), 2);
  ASSERT_NE(zeroTask, nullptr);
  ASSERT_NE(second, nullptr);
  // Only the link the file names by a readable UID: one dependency, on the task of UID 0.
  EXPECT_EQ(second->DependencyList.Count(), 1);
  EXPECT_EQ(zeroTask->AssignmentList.Count(), 0);
}

// Dates past the last minute a date can name are set to that minute, and the user is told which;
// saved and read back they stay there, never in the year 10000 or 1000.
TEST_F(ImportLimits, DatesPastTheLastMinuteAreSetToItAndNamed) {
  const QByteArray text =
      MspdiDocumentText(MspdiTask(1, 1, QStringLiteral("<Start>9999-12-31T23:59:59</Start>")) +
                        MspdiTask(2, 1, QStringLiteral("<Start>9999-12-31T23:59:00</Start><ConstraintType>4</ConstraintType>"
                                                       "<ConstraintDate>9999-12-31T23:59:30</ConstraintDate>")));
  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("late.xml"), text)));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Dates Changed"));
  EXPECT_EQ(prompter.Asked()[0].text, QStringLiteral("Dates after 12/31/9999 11:59 PM cannot be kept; these were set to "
                                                     "12/31/9999 11:59 PM: the start of task 1 \"Task 1\", the "
                                                     "constraint date of task 2 \"Task 2\"."));
  for (const int id : {1, 2}) {
    const Ytask* task = Common::ThisProject()->TaskList.Find(QString::number(id));
    ASSERT_EQ(task->DependencyList.Count(), 1) << id;
    EXPECT_NEAR(task->DependencyList.First()->DepDate(), MSProject::kLastMinute, 1e-9) << id;
  }
  const QString saved = OutputPath(QStringLiteral("late.pxa"));
  ASSERT_TRUE(Bundle::SaveAll(saved));
  const QByteArray bytes = testsupport::ReadFileBytes(saved);
  EXPECT_EQ(bytes.count("DepDate,12/31/9999 11:59pm"), 2);
  EXPECT_FALSE(bytes.contains("10000"));
}

// Dates before the first day a date dependency can name are set to it and named, so that the
// plan saved reads back.
TEST_F(ImportLimits, DatesBeforeTheFirstDayAreSetToItAndNamed) {
  const QByteArray text = MspdiDocumentText(MspdiTask(1, 1, QStringLiteral("<Start>1012-05-05T08:00:00</Start>")));
  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("early.xml"), text)));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("Dates Changed"));
  EXPECT_EQ(prompter.Asked()[0].text,
            QStringLiteral("Dates before %1 cannot be kept; these were set to %1: the start of task 1 \"Task 1\".")
                .arg(praxel::DateTimeText(0.0)));
  const QString saved = OutputPath(QStringLiteral("early.pxa"));
  ASSERT_TRUE(Bundle::SaveAll(saved));
  const QByteArray bytes = testsupport::ReadFileBytes(saved);
  EXPECT_TRUE(bytes.contains("DepDate,12/30/1899 12:00am")) << bytes.constData();
  EXPECT_FALSE(bytes.contains("1012"));
  const ToolRun back = RunPxtool({QStringLiteral("solve"), saved});
  EXPECT_EQ(back.err, QString()) << "the saved plan reads back";
}

// A task 2 after task 1 with the lag of a LinkLag and LagFormat.
QByteArray LinkedPair(const QString& lagTenths, int lagFormat) {
  return MspdiDocumentText(
      MspdiTask(1, 1) + MspdiTask(2, 1, QStringLiteral("<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type>"
                                                       "<LinkLag>%1</LinkLag><LagFormat>%2</LagFormat></PredecessorLink>")
                                            .arg(lagTenths)
                                            .arg(lagFormat)));
}

// A lag keeps its sign and size whatever its unit, also one so small that its text needs an
// exponent ("+6.94444444444444e-05ed", whose "-" is no sign); working time waits 4.2 times as
// long in calendar time, as the working week of 5 days of 8 hours is a calendar week.
TEST_F(ImportLimits, LagsOfAnySizeKeepTheirSignAndSize) {
  struct Case {
    const char* tenths;
    int format;
    double days;
  };
  const Case cases[] = {
      {"1", 8, 1.0 / 14400},         {"-1", 8, -1.0 / 14400},
      {"1", 7, 4.2 / 14400},         {"3", 5, 3 * 4.2 / 14400},
      {"2147483647", 8, 2147483647.0 / 14400}, {"-2147483647", 7, -2147483647.0 * 4.2 / 14400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tenths << " format " << c.format);
    Common::FreeAllMemory();
    ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("lag.xml"), LinkedPair(QLatin1String(c.tenths), c.format))));
    const Ytask* second = Common::ThisProject()->TaskList.Find(QStringLiteral("2"));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->DependencyList.Count(), 1);
    EXPECT_NEAR(second->DependencyList.First()->Offset(), c.days, std::fabs(c.days) * 1e-12);
  }
}

// A model's offsets go out to the file and come back with the file's resolution, a tenth of a
// minute. A plan that solves with an offset longer than a link can hold exports all the same: the
// link is written with the longest lag, either way, and named in the Left Behind message; the
// file is valid and reads back with that lag.
TEST_F(ImportLimits, OffsetsRoundTripThroughTheFileOrAreWrittenAsTheLongest) {
  const QList<double> offsets{0.0001, -0.0001, 1234.5678, 200000, -200000};
  auto* project = Common::NewY<Yproject>(ytProject);
  project->SetProjectName(QStringLiteral("Lags"));
  project->AddJournal(testsupport::OleDay(2024, 3, 4));
  Common::SetThisProject(project);
  QList<Ytask*> tasks;
  for (int id = 1; id <= offsets.size() + 1; ++id) {
    auto* task = Common::NewY<Ytask>(ytTask);
    task->SetProject(project);
    task->SetTaskID(id);
    tasks.append(task);
  }
  auto* start = Common::NewY<Ydependency>(ytDependency);
  start->SetTask(tasks[0]);
  start->SetDepDate(testsupport::OleDay(2024, 3, 4));
  for (qsizetype i = 0; i < offsets.size(); ++i) {
    auto* dependency = Common::NewY<Ydependency>(ytDependency);
    dependency->SetTask(tasks[i + 1]);
    dependency->SetTaskRequired(tasks[0]);
    dependency->SetOffset(offsets[i]);
  }
  // Every task but the first ends the plan: one more waits for them all.
  auto* last = Common::NewY<Ytask>(ytTask);
  last->SetProject(project);
  last->SetTaskID(offsets.size() + 2);
  for (qsizetype i = 1; i < tasks.size(); ++i) {
    auto* dependency = Common::NewY<Ydependency>(ytDependency);
    dependency->SetTask(last);
    dependency->SetTaskRequired(tasks[i]);
  }
  ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));

  const QString path = OutputPath(QStringLiteral("lags.xml"));
  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ExportToMSProject(path));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].title, QLatin1String(Transfer::kLeftBehindTitle));
  EXPECT_TRUE(prompter.Asked()[0].text.contains(
      QStringLiteral("- offsets longer than a link can hold (each written as the longest, 149130.8 days): (Lags) 5 after "
                     "(Lags) 1, 200000 days; (Lags) 6 after (Lags) 1, -200000 days")))
      << prompter.Asked()[0].text.toStdString();
  if (const std::optional<QString> problems = SchemaProblems(path)) {
    EXPECT_EQ(*problems, QString());
  }
  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  for (qsizetype i = 0; i < offsets.size(); ++i) {
    const Ytask* task = Common::ThisProject()->TaskList.Find(QString::number(i + 2));
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->DependencyList.Count(), 1);
    const double written = std::clamp(offsets[i], -Transfer::kLongestOffsetDays, Transfer::kLongestOffsetDays);
    EXPECT_NEAR(task->DependencyList.First()->Offset(), written, 0.05 / 1440) << offsets[i];
  }
}

// The longest lag a link holds, in working days, imports as its calendar time (4.2 times as long,
// more than the link can hold as elapsed time), solves, and exports with the longest elapsed lag,
// named.
TEST_F(ImportLimits, TheLongestLagInWorkingTimeImportsSolvesAndExports) {
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("lag.xml"), LinkedPair(QStringLiteral("2147483647"), 7))));
  const Ydependency* lag = Common::ThisProject()->TaskList.Find(QStringLiteral("2"))->DependencyList.First();
  EXPECT_NEAR(lag->Offset(), 2147483647.0 * 4.2 / 14400, 1e-6);
  ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
  prompter.Answer(praxel::AnswerOk);
  const QString path = OutputPath(QStringLiteral("lag-out.xml"));
  ASSERT_TRUE(Transfer::ExportToMSProject(path));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_TRUE(prompter.Asked()[0].text.contains(
      QStringLiteral("- offsets longer than a link can hold (each written as the longest, 149130.8 days): (lag) 2: Task 2 "
                     "after (lag) 1: Task 1, %1 days")
          .arg(MSProject::FormatNumber(lag->Offset()))))
      << prompter.Asked()[0].text.toStdString();
  if (const std::optional<QString> problems = SchemaProblems(path)) {
    EXPECT_EQ(*problems, QString());
  }
}

// Values the model cannot hold refuse the file, naming the element and the value, before
// anything changes.
TEST_F(ImportLimits, ValuesTheModelCannotHoldAreRefusedNamingTheElement) {
  const QString resource = QStringLiteral("<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name>"
                                          "<StandardRate>%1</StandardRate></Resource></Resources>");
  const QString assignment = QStringLiteral("<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID>"
                                            "<ResourceUID>1</ResourceUID><Units>%1</Units></Assignment></Assignments>");
  const QString eightHours = QStringLiteral("<Duration>PT8H0M0S</Duration>");
  struct Case {
    const char* name;
    QByteArray text;
    const char* reason;
  };
  const Case cases[] = {
      {"negative units", MspdiDocumentText(MspdiTask(1, 1, eightHours), resource.arg(10) + assignment.arg(-1)),
       "task 1 \"Task 1\": the assignment of resource 1 has -1 units, below 0"},
      {"units past the effort", MspdiDocumentText(MspdiTask(1, 1, eightHours), resource.arg(10) + assignment.arg("1E+15")),
       "task 1 \"Task 1\": 480 minutes at 1e+15 units make more effort minutes either way than 2147483647"},
      {"rate past the largest amount", MspdiDocumentText(MspdiTask(1, 1), resource.arg("1E+15")),
       "resource 1 \"Ann\": the standard rate 1e+15 is not an amount from -922337203685477 to 922337203685477"},
      {"rate past the largest amount below 0", MspdiDocumentText(MspdiTask(1, 1), resource.arg("-1E+15")),
       "resource 1 \"Ann\": the standard rate -1e+15 is not an amount from -922337203685477 to 922337203685477"},
      {"fixed cost past the largest amount", MspdiDocumentText(MspdiTask(1, 1, QStringLiteral("<FixedCost>1E+17</FixedCost>"))),
       "task 1 \"Task 1\": the fixed cost 1e+15 is past the largest amount, 922337203685477"},
      {"lag past a link", LinkedPair(QStringLiteral("2147483648"), 8),
       "task 2 \"Task 2\": the lag of its link to the task with UID 1, 2147483648 tenths of a minute, is longer than "
       "a link can hold (2147483647)"},
      // Another program's Duration below 0 is no length (a file of ours, whose estimates may be
      // below 0, comes back below).
      {"a duration below 0", MspdiDocumentText(MspdiTask(1, 1, QStringLiteral("<Duration>-PT8H0M0S</Duration>"))),
       "task 1 \"Task 1\": a duration of -480 minutes is below 0"},
      {"an outline deeper than the limit", MspdiStaircase(kDeepestOutline + 1),
       "task 1001 lies below 1000 summary tasks; at most 1000 levels of the outline can be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype asked = prompter.Asked().size();
    prompter.Answer(praxel::AnswerOk);
    const QString path = WriteDataFile(QStringLiteral("refused.xml"), c.text);
    EXPECT_FALSE(Transfer::ImportMSProject(path));
    ASSERT_EQ(prompter.Asked().size(), asked + 1);
    EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Cannot Import"));
    EXPECT_EQ(prompter.Asked().last().text,
              QStringLiteral("The file \"") + path + QStringLiteral("\" cannot be imported: ") + QLatin1String(c.reason) + '.');
    EXPECT_TRUE(Common::Projects().IsEmpty());
    EXPECT_TRUE(Common::Templates().IsEmpty());
  }
}

}  // namespace

namespace {

// A plan file as the program writes it, each value as `text` gives it: template Crew, whose
// shift Day works eight hours Monday to Friday, with resource 1 to n at the rates given, and
// project Values with task 1 to m, each tied to the journal's morning.
struct PlanTask {
  int effortUnits;
  QString optimistic, mostLikely, pessimistic;
  QString materialCost;
  bool assigned;  // resource 1 works on it eight hours a day
};
QByteArray PlanText(const QStringList& rates, const QList<PlanTask>& tasks) {
  static const char* const kDays[] = {"Holiday",  "Sunday", "Monday",   "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday", "Shutdown"};
  const auto workDays = [](QStringList& lines) {
    for (int kind = 0; kind < 9; ++kind) {
      lines.append(QStringLiteral("  WorkOn%1,%2").arg(QLatin1String(kDays[kind]), kind >= 2 && kind <= 6 ? "True" : "False"));
    }
  };
  QStringList lines{"TEMPLATE", "  TemplateName,Crew", "  Description,\"\"", "  ViewPassword,\"\"",
                    "  ModifyPassword,\"\"", "  CurrentIndex,0", "  NumJournals,1", "  JournalDates,04/01/2024 12:00am",
                    "SHIFT", "  ShiftName,Day", "  BurdenedMultiplier,1.5", "  OvertimeMultiplier,1.5",
                    "  OffDayMultiplier,2", "  HolidayMultiplier,3"};
  for (int hour = 0; hour < 24; ++hour) {
    lines.append(QStringLiteral("  %1%2,%3")
                     .arg(hour % 12 == 0 ? 12 : hour % 12, 2, 10, QLatin1Char('0'))
                     .arg(hour < 12 ? "am" : "pm")
                     .arg(hour >= 8 && hour < 16 ? "NNNNNNNNNNNN" : "XXXXXXXXXXXX"));
  }
  for (qsizetype index = 0; index < rates.size(); ++index) {
    const QString& rate = rates[index];
    lines << "RESOURCE" << QStringLiteral("  ResourceID,%1").arg(index + 1) << QStringLiteral("  Description,R%1").arg(index + 1)
          << "  Include,True" << "  Department,None" << "  Title,\"\"" << "  BurdenedRate," + rate << "  OvertimeRate," + rate
          << "  OffDayRate," + rate << "  HolidayRate," + rate << "  Shift,Day";
    workDays(lines);
  }
  lines << "PROJECT" << "  ProjectName,Values" << "  Description,\"\"" << "  ViewPassword,\"\"" << "  ModifyPassword,\"\""
        << "  PlanIndex,0" << "  CurrentIndex,0" << "  NumJournals,1" << "  JournalDates,04/01/2024 12:00am" << "  Priority,1"
        << "  SolveRules,1" << "  Parent,\"\"" << "  Manager,\"\"";
  for (qsizetype index = 0; index < tasks.size(); ++index) {
    const PlanTask& task = tasks[index];
    lines << "TASK" << QStringLiteral("  TaskID,%1").arg(index + 1) << "  Subproject,\"\"" << QStringLiteral("  Description,T%1").arg(index + 1)
          << "  Include,True" << QStringLiteral("  EffortUnits,%1").arg(task.effortUnits) << "  Optimistic," + task.optimistic
          << "  MostLikely," + task.mostLikely << "  Pessimistic," + task.pessimistic << "  Efficiency,.85"
          << "  MaterialCost," + task.materialCost << "  LaborCost,0";
    for (const char* date : {"EarlyStart", "EarlyFinish", "LateStart", "LateFinish"}) {
      lines.append(QStringLiteral("  %1,12/30/1899 12:00am").arg(QLatin1String(date)));
    }
    lines << "DEPENDENCY" << "  Include,True" << "  DepDate,04/01/2024 08:00am" << "  TaskRequired,\"\"" << "  FromPercent,100"
          << "  ToPercent,0" << "  Offset,0";
    if (task.assigned) {
      lines << "ASSIGNMENT" << "  Include,True" << "  ResourceRequired,Crew,1" << "  Hours,8";
      workDays(lines);
    }
  }
  return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// What the round trip must give back of a task or a resource.
QString TaskValues(const Ytask& task) {
  return QStringLiteral("units %1 effort %2 %3 %4 cost %5")
      .arg(task.EffortUnits())
      .arg(task.Optimistic())
      .arg(task.MostLikely())
      .arg(task.Pessimistic())
      .arg(task.MaterialCost().Ticks());
}
QString RateValues(const Yresource& resource) {
  return QStringLiteral("rates %1 %2").arg(resource.BurdenedRate().Ticks()).arg(resource.OvertimeRate().Ticks());
}

// Every rate, material cost and estimate that the plan reader takes comes back from an export and
// an import as the reader gave it: 0, fractions of a cent, amounts of many digits, the largest
// amount and the largest estimate, in working time (of the file's calendar or of an assignment)
// and in calendar time, with one estimate or three, also a most likely estimate of 0 between others.
TEST_F(ImportLimits, EveryValueTheReaderTakesComesBackFromTheFile) {
  // Rates and estimates below 0 too, which earlier versions let the dialogs store.
  const QStringList amounts{"0", ".0001", ".01", "12.3456", "1234.5678", "99999999999.9999", "922337203685476.9",
                            "922337203685477", "-.0001", "-12.3456", "-922337203685477"};
  const QStringList costs = amounts;
  const QString largest = QStringLiteral("2147483647");
  QList<PlanTask> tasks;
  for (const QString& cost : costs) tasks.append({-60, "60", "60", "60", cost, false});
  for (const int units : {-60, -480, 1440, 60}) {
    for (const bool assigned : {false, true}) {
      for (const auto& [o, m, p] : {std::tuple{"0", "0", "0"}, std::tuple{"1", "1", "1"}, std::tuple{"60", "120", "480"},
                                    std::tuple{"0", "0", "480"}, std::tuple{"0", "1", "2147483647"},
                                    std::tuple{"-60", "-1", "0"}, std::tuple{"-2147483647", "-480", "60"},
                                    std::tuple{"2147483647", "2147483647", "2147483647"}}) {
        tasks.append({units, QLatin1String(o), QLatin1String(m), QLatin1String(p), QStringLiteral("0"), assigned});
      }
    }
  }
  const QString plan = OutputPath(QStringLiteral("values.pxa"));
  testsupport::WriteFileBytes(plan, PlanText(amounts, tasks));
  Bundle::FirstRecords first;
  ASSERT_TRUE(Bundle::OpenBundle(plan, &first));
  Common::SetThisProject(first.project);
  Common::SetThisTemplate(first.templ);
  QStringList before;
  for (const Yresource* resource : first.templ->ResourceList) before.append(RateValues(*resource));
  for (const Ytask* task : first.project->TaskList) before.append(TaskValues(*task));

  const QString path = OutputPath(QStringLiteral("values.xml"));
  prompter.Answer(praxel::AnswerOk);  // what the file left behind
  ASSERT_TRUE(Transfer::ExportToMSProject(path));
  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  QStringList after;
  for (const Yresource* resource : Common::ThisTemplate()->ResourceList) after.append(RateValues(*resource));
  for (const Ytask* task : Common::ThisProject()->TaskList) after.append(TaskValues(*task));
  ASSERT_EQ(after.size(), before.size());
  for (qsizetype index = 0; index < before.size(); ++index) {
    const QString what = index < amounts.size() ? "resource " + QString::number(index + 1) + " " + amounts[index]
                                                : "task " + QString::number(index - amounts.size() + 1);
    EXPECT_EQ(after[index], before[index]) << what.toStdString();
  }
}

}  // namespace

namespace {

class TinyUnits : public TransferTest {};

// A plan of one task of 2016 minutes of calendar time, tied to 4 March 2024, that Ann of template
// Crew works the hours given: it solves whatever her hours.
void TinyPlan(double hours) {
  auto* templ = Common::NewY<Ytemplate>(ytTemplate);
  templ->SetTemplateName(QStringLiteral("Crew"));
  templ->AddJournal(testsupport::OleDay(2024, 3, 4));
  Common::SetThisTemplate(templ);
  auto* shift = Common::NewY<Yshift>(ytShift);
  shift->Template = templ;
  shift->SetShiftName(QStringLiteral("Standard"));
  auto* ann = Common::NewY<Yresource>(ytResource);
  ann->SetTemplate(templ);
  ann->SetResourceID(1);
  ann->Description = QStringLiteral("Ann");
  ann->SetShift(shift);
  auto* project = Common::NewY<Yproject>(ytProject);
  project->SetProjectName(QStringLiteral("Tiny"));
  project->AddJournal(testsupport::OleDay(2024, 3, 4));
  Common::SetThisProject(project);
  auto* task = Common::NewY<Ytask>(ytTask);
  task->SetProject(project);
  task->SetTaskID(1);
  task->SetEffortUnits(1440);
  task->SetOptimistic(2016);
  task->SetMostLikely(2016);
  task->SetPessimistic(2016);
  auto* start = Common::NewY<Ydependency>(ytDependency);
  start->SetTask(task);
  start->SetDepDate(testsupport::OleDay(2024, 3, 4));
  auto* assignment = Common::NewY<Yassignment>(ytAssignment);
  assignment->SetTask(task);
  assignment->SetResourceRequired(ann);
  assignment->SetHours(hours);
}

// Units so few that the import's single precision holds them as 0 are named and taken as 0; the
// plan solves, and it and any plan whose people work a share of a minute export without an internal
// error. Where the file cannot hold the effort at so few hours, the longest duration is written and
// named; the rest comes back.
TEST_F(TinyUnits, PlansOfVeryFewUnitsExportWithoutAnInternalError) {
  const QString text = QStringLiteral("<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name></Resource></Resources>"
                                      "<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
                                      "<Units>1e-300</Units></Assignment></Assignments>");
  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(
      QStringLiteral("tiny.xml"), MspdiDocumentText(MspdiTask(1, 1, QStringLiteral("<Duration>PT8H0M0S</Duration>")), text))));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_TRUE(prompter.Asked()[0].text.contains(
      QStringLiteral("task 1 \"Task 1\": the units 1e-300 of its assignment of resource 1 \"Ann\" are too few to count; 0 "
                     "was taken")))
      << prompter.Asked()[0].text.toStdString();
  EXPECT_EQ(Common::ThisProject()->TaskList.First()->MostLikely(), 480 * 42 / 10);

  struct Case {
    const char* what;
    std::function<void()> plan;
    bool longest;     // the effort is written as the longest duration
    bool tooFewAgain;  // the units written are named again when the file is read back
  };
  const Case cases[] = {
      {"the import of 1e-300 units, which took 0", nullptr, false, false},
      {"1e-300 hours", [] { TinyPlan(1e-300); }, false, true},
      {"1e-40 hours", [] { TinyPlan(1e-40); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.plan) {
      Common::FreeAllMemory();
      c.plan();
    }
    ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
    // A plan the file carries whole exports without a word.
    const qsizetype asked = prompter.Asked().size();
    if (c.longest) prompter.Answer(praxel::AnswerOk);
    const QString path = OutputPath(QStringLiteral("tiny-out.xml"));
    ASSERT_TRUE(Transfer::ExportToMSProject(path));
    ASSERT_EQ(prompter.Asked().size(), asked + (c.longest ? 1 : 0));
    if (c.longest) {
      EXPECT_EQ(prompter.Asked().last().title, QLatin1String(Transfer::kLeftBehindTitle));
      EXPECT_TRUE(prompter.Asked().last().text.contains(
          QStringLiteral("- effort too long for a duration of the file at the few hours of its people (written as the "
                         "longest, which comes back as less effort): (Tiny) 1")))
          << prompter.Asked().last().text.toStdString();
    }
    if (const std::optional<QString> problems = SchemaProblems(path)) {
      EXPECT_EQ(*problems, QString());
    }
    if (c.tooFewAgain) prompter.Answer(praxel::AnswerOk);
    Common::FreeAllMemory();
    ASSERT_TRUE(Transfer::ImportMSProject(path));
    const Ytask* task = Common::ThisProject()->TaskList.First();
    EXPECT_EQ(task->EffortUnits(), 1440);
    if (!c.longest) {
      EXPECT_EQ(task->MostLikely(), 2016);
    }
  }
}

}  // namespace
