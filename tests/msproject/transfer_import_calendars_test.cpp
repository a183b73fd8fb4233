// The calendars of a Microsoft Project file: the plan schedules every task in the shift and work
// days of its people, so the week of the project's calendar where it is not theirs, the days off
// and days of other hours of the project's calendar (in the form of Microsoft Project 2003 and in
// that of 2007 on) and the calendars of resources and tasks are named in the import's message,
// with their dates.

#include "Common.h"
#include "Pool.h"
#include "ShortDate.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Yproject.h"
#include "Ytask.h"

namespace {

class ImportCalendars : public TransferTest {};

QString Day(int year, int month, int day) { return praxel::ShortDateText(testsupport::OleDay(year, month, day)); }

// The period of an exception or work week, from the morning of the first day to the last minute
// of the last, as Microsoft Project writes it.
QString Period(const char* from, const char* to) {
  return QStringLiteral("<TimePeriod><FromDate>%1T00:00:00</FromDate><ToDate>%2T23:59:00</ToDate></TimePeriod>")
      .arg(QLatin1String(from), QLatin1String(to));
}

// A holiday as Microsoft Project 2003 writes it: a week day of type 0 with its dates.
QString HolidayOf2003(const char* from, const char* to) {
  return QStringLiteral("<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking>") + Period(from, to) +
         QStringLiteral("</WeekDay>");
}

// An exception as Microsoft Project 2007 and later write it.
QString Exception(const char* name, const char* from, const char* to, int occurrences = 1, bool working = false) {
  return QStringLiteral("<Exception><EnteredByOccurrences>0</EnteredByOccurrences>") + Period(from, to) +
         QStringLiteral("<Occurrences>%1</Occurrences><Name>%2</Name><Type>1</Type><DayWorking>%3</DayWorking></Exception>")
             .arg(occurrences)
             .arg(QLatin1String(name))
             .arg(working ? 1 : 0);
}

QString Calendar(int uid, const char* name, int base, const QString& inside) {
  return QStringLiteral("<Calendar><UID>%1</UID><Name>%2</Name><BaseCalendarUID>%3</BaseCalendarUID>%4</Calendar>")
      .arg(uid)
      .arg(QLatin1String(name))
      .arg(base)
      .arg(inside);
}

// A plan of two tasks of three working days, the first worked by Ann, in the project calendar
// "Standard" (UID 1) with the calendars given.
QByteArray Plan(const QString& calendars, const QString& secondTask = QString()) {
  const QString days = QStringLiteral("<Start>2024-03-04T08:00:00</Start><Duration>PT24H0M0S</Duration>");
  QByteArray text = MspdiDocumentText(
      MspdiTask(1, 1, days) + MspdiTask(2, 1, days + secondTask),
      QStringLiteral("<Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><CalendarUID>2</CalendarUID></Resource>"
                     "</Resources><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
                     "<Units>1</Units></Assignment></Assignments>"));
  text.replace("<Tasks>", (QStringLiteral("<CalendarUID>1</CalendarUID><Calendars>") + calendars +
                           QStringLiteral("</Calendars><Tasks>"))
                              .toUtf8());
  return text;
}

const QString kLead = QStringLiteral(
    "These calendars of the file were not taken: every task here is scheduled in the shift and work days of its people "
    "(a task without people in calendar time), without days off, so tasks may be scheduled at other hours than the "
    "file's and through these holidays, vacations and other exceptions:\n");

// The holiday of the project's calendar, in either form (in both, as Microsoft Project 2007 writes
// it, once), a vacation on Ann's calendar and a week of its own on a task's calendar are each
// named with their dates; the tasks import all the same, scheduled in the project's week.
TEST_F(ImportCalendars, TheDaysOfCalendarsThePlanDoesNotTakeAreNamed) {
  const QString weekDays2003 = QStringLiteral("<WeekDays>") + HolidayOf2003("2024-03-06", "2024-03-06") +
                               QStringLiteral("</WeekDays>");
  const QString exceptions2007 =
      QStringLiteral("<Exceptions>") + Exception("Spring holiday", "2024-03-06", "2024-03-06") +
      Exception("Short Fridays", "2024-03-08", "2024-03-29", 4, true) + QStringLiteral("</Exceptions>");
  const QString ann = Calendar(2, "Ann", 1, QStringLiteral("<Exceptions>") + Exception("Vacation", "2024-03-11", "2024-03-15") +
                                                QStringLiteral("</Exceptions>"));
  const QString project2007 = QStringLiteral("calendar \"Standard\" of the project: 2 exceptions: \"Spring holiday\" %1; "
                                             "\"Short Fridays\" %2 to %3, 4 times, worked at other hours")
                                  .arg(Day(2024, 3, 6), Day(2024, 3, 8), Day(2024, 3, 29));
  const QString vacation =
      QStringLiteral("calendar \"Ann\" of resource 1 \"Ann\": 1 exception: \"Vacation\" %1 to %2").arg(Day(2024, 3, 11), Day(2024, 3, 15));
  struct Case {
    const char* what;
    QByteArray text;
    QStringList lines;
  };
  const Case cases[] = {
      {"the form of 2003", Plan(Calendar(1, "Standard", -1, weekDays2003) + ann),
       {QStringLiteral("calendar \"Standard\" of the project: 1 exception: %1").arg(Day(2024, 3, 6)), vacation}},
      {"the form of 2007 on", Plan(Calendar(1, "Standard", -1, exceptions2007) + ann), {project2007, vacation}},
      {"both forms", Plan(Calendar(1, "Standard", -1, weekDays2003 + exceptions2007) + ann), {project2007, vacation}},
      {"a work week of its own and a task calendar",
       Plan(Calendar(1, "Standard", -1,
                     QStringLiteral("<WorkWeeks><WorkWeek>") + Period("2024-07-01", "2024-08-30") +
                         QStringLiteral("<Name>Summer</Name></WorkWeek></WorkWeeks>")) +
                Calendar(3, "Weekend crew", -1,
                         QStringLiteral("<WeekDays><WeekDay><DayType>1</DayType><DayWorking>1</DayWorking><WorkingTimes>"
                                        "<WorkingTime><FromTime>08:00:00</FromTime><ToTime>16:00:00</ToTime></WorkingTime>"
                                        "</WorkingTimes></WeekDay></WeekDays>")),
            QStringLiteral("<CalendarUID>3</CalendarUID>")),
       {QStringLiteral("calendar \"Standard\" of the project: 1 exception: work week \"Summer\" %1 to %2")
            .arg(Day(2024, 7, 1), Day(2024, 8, 30)),
        QStringLiteral("calendar \"Weekend crew\" of task 2 \"Task 2\": a working week other than the project's")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Common::FreeAllMemory();
    const qsizetype before = prompter.Asked().size();
    const QString told = Import(c.text);
    EXPECT_EQ(prompter.Asked().size(), before + 1);
    EXPECT_TRUE(told.contains(kLead + c.lines.join(QLatin1Char('\n')))) << told.toStdString();
    ASSERT_EQ(Common::ThisProject()->TaskList.Count(), 2);
    // Ann's three days are her work; the second task's are calendar time.
    EXPECT_EQ(TaskOf(QStringLiteral("plan"), 1)->MostLikely(), 1440);
    EXPECT_EQ(TaskOf(QStringLiteral("plan"), 2)->MostLikely(), 1440 * 42 / 10);
  }
}

// A resource's calendar that only takes the project's (Microsoft Project gives every resource one),
// a task's calendar that is the project's, and a calendar without a UID, which no one can name, say
// nothing: a file without exceptions on its calendars imports without a word.
TEST_F(ImportCalendars, CalendarsThatAreTheProjectsSayNothing) {
  const QByteArray text = Plan(Calendar(1, "Standard", -1, QString()) + Calendar(2, "Ann", 1, QString()) +
                                   QStringLiteral("<Calendar><Name>Loose</Name><Exceptions>") +
                                   Exception("Nobody's", "2024-03-06", "2024-03-06") +
                                   QStringLiteral("</Exceptions></Calendar>"),
                               QStringLiteral("<CalendarUID>1</CalendarUID>"));
  EXPECT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("calendars.xml"), text)));
  EXPECT_TRUE(prompter.Asked().isEmpty()) << prompter.Asked().value(0).text.toStdString();
}

}  // namespace

namespace {

// A document of one task, the project's calendar "Standard" (UID 1) and the calendars given, with
// a resource on each calendar named by `resourceCalendars` (resource N on the Nth of them).
QByteArray PeopleOnCalendars(const QString& calendars, const QList<int>& resourceCalendars) {
  QString resources;
  for (qsizetype index = 0; index < resourceCalendars.size(); ++index) {
    resources += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>R%1</Name><CalendarUID>%2</CalendarUID></Resource>")
                     .arg(index + 1)
                     .arg(resourceCalendars[index]);
  }
  QByteArray text = MspdiDocumentText(MspdiTask(1, 1, QStringLiteral("<Duration>PT8H0M0S</Duration>")),
                                      QStringLiteral("<Resources>") + resources + QStringLiteral("</Resources>"));
  text.replace("<Tasks>", (QStringLiteral("<CalendarUID>1</CalendarUID><Calendars>") + calendars +
                           QStringLiteral("</Calendars><Tasks>"))
                              .toUtf8());
  return text;
}

// A calendar of that UID based on another, with a day off named after it.
QString DayOffCalendar(int uid, int base) {
  const QByteArray name = QStringLiteral("Off %1").arg(uid).toUtf8();
  return Calendar(uid, QStringLiteral("C%1").arg(uid).toUtf8().constData(), base,
                  QStringLiteral("<Exceptions>") + Exception(name.constData(), "2024-03-06", "2024-03-06") +
                      QStringLiteral("</Exceptions>"));
}

QString DaysOff(const QList<int>& calendars) {
  QStringList days;
  for (const int uid : calendars) days.append(QStringLiteral("\"Off %1\" %2").arg(uid).arg(Day(2024, 3, 6)));
  return days.join(QStringLiteral("; "));
}

}  // namespace

// A calendar's exceptions are those of its chain of base calendars, its own first, but the
// project's: along a chain, round a ring of calendars each based on the next (the chain from each
// goes once round, from it), from a calendar based on a ring, and past the ten a line names.
TEST_F(ImportCalendars, EachCalendarNamesTheExceptionsOfItsChain) {
  QString calendars = DayOffCalendar(1, -1);
  // A chain 2 <- 3 <- ... <- 25 on the project's calendar; a ring 30 -> 31 -> 32 -> 30, and 33 on 30.
  for (int uid = 2; uid <= 25; ++uid) calendars += DayOffCalendar(uid, uid - 1);
  for (const auto& [uid, base] : {std::pair{30, 31}, {31, 32}, {32, 30}, {33, 30}}) calendars += DayOffCalendar(uid, base);
  const QString told = Import(PeopleOnCalendars(calendars, {3, 25, 31, 33}));
  QList<int> longChain;
  for (int uid = 25; uid >= 2; --uid) longChain.append(uid);
  const QStringList lines{
      QStringLiteral("calendar \"C1\" of the project: 1 exception: ") + DaysOff({1}),
      QStringLiteral("calendar \"C3\" of resource 1 \"R1\": 2 exceptions: ") + DaysOff({3, 2}),
      QStringLiteral("calendar \"C25\" of resource 2 \"R2\": 24 exceptions: ") + DaysOff(longChain.first(10)) +
          QStringLiteral("; and 14 more"),
      QStringLiteral("calendar \"C31\" of resource 3 \"R3\": 3 exceptions: ") + DaysOff({31, 32, 30}),
      QStringLiteral("calendar \"C33\" of resource 4 \"R4\": 4 exceptions: ") + DaysOff({33, 30, 31, 32}),
  };
  EXPECT_TRUE(told.contains(kLead + lines.join(QLatin1Char('\n')))) << told.toStdString();
}

namespace {

// A day of the week as Microsoft Project writes it (DayType 1 Sunday .. 7 Saturday), worked in the
// periods given ("08:00:00", "12:00:00", ...), or not worked without any.
QString WeekDay(int type, const QStringList& times = {}) {
  QString periods;
  for (qsizetype index = 0; index + 1 < times.size(); index += 2) {
    periods += QStringLiteral("<WorkingTime><FromTime>%1</FromTime><ToTime>%2</ToTime></WorkingTime>").arg(times[index], times[index + 1]);
  }
  return QStringLiteral("<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking>%3</WeekDay>")
      .arg(type)
      .arg(times.isEmpty() ? 0 : 1)
      .arg(periods.isEmpty() ? QString() : QStringLiteral("<WorkingTimes>") + periods + QStringLiteral("</WorkingTimes>"));
}

// The week of a calendar: the days given, in WeekDays.
QString Week(const QStringList& days) { return QStringLiteral("<WeekDays>") + days.join(QString()) + QStringLiteral("</WeekDays>"); }

const QStringList kStandardDay{"08:00:00", "12:00:00", "13:00:00", "17:00:00"};

}  // namespace

// The week of the project's calendar is named, day by day, where it is not the week of the shift
// the plan's people work (Monday to Friday, 8:00 to 12:00 and 13:00 to 17:00, in the template the
// import makes): a working Saturday, days of 7:00 to 16:00, on the line of the calendar's own
// exceptions. The tasks keep their lengths. Microsoft Project's standard week, written day by day,
// says nothing.
TEST_F(ImportCalendars, TheProjectsWeekIsNamedWhereItIsNotTheShifts) {
  QStringList standard{WeekDay(1), WeekDay(7)};
  QStringList early;
  for (int type = 2; type <= 6; ++type) {
    standard.append(WeekDay(type, kStandardDay));
    early.append(WeekDay(type, {"07:00:00", "16:00:00"}));
  }
  const QString lead = QStringLiteral("calendar \"Standard\" of the project: a working week other than the shift the "
                                      "plan's people work: ");
  struct Case {
    const char* what;
    QString calendar;
    QString line;  // none when nothing is told
  };
  const Case cases[] = {
      {"Microsoft Project's standard week", Calendar(1, "Standard", -1, Week(standard)), QString()},
      {"a working Saturday", Calendar(1, "Standard", -1, Week({WeekDay(7, {"08:00:00", "12:00:00"})})),
       lead + QStringLiteral("Saturday 8:00 to 12:00 where the shift does not work")},
      {"days of 7:00 to 16:00 and a Friday off", Calendar(1, "Standard", -1, Week(early.first(4) + QStringList{WeekDay(6)})),
       lead + QStringLiteral("Monday to Thursday 7:00 to 16:00 where the shift works 8:00 to 12:00 and 13:00 to 17:00; "
                             "Friday not worked where the shift works 8:00 to 12:00 and 13:00 to 17:00")},
      {"a week and a holiday of its own",
       Calendar(1, "Standard", -1,
                Week({WeekDay(1, {"10:00:00", "14:00:00"})}) + QStringLiteral("<Exceptions>") +
                    Exception("Spring holiday", "2024-03-06", "2024-03-06") + QStringLiteral("</Exceptions>")),
       lead + QStringLiteral("Sunday 10:00 to 14:00 where the shift does not work, and 1 exception: \"Spring holiday\" %1")
                  .arg(Day(2024, 3, 6))},
      {"a calendar based on one of other days", Calendar(1, "Mine", 2, QString()) + Calendar(2, "Base", -1, Week(early)),
       QStringLiteral("calendar \"Mine\" of the project: a working week other than the shift the plan's people work: "
                      "Monday to Friday 7:00 to 16:00 where the shift works 8:00 to 12:00 and 13:00 to 17:00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Common::FreeAllMemory();
    const QString told = Import(Plan(c.calendar), !c.line.isEmpty());
    if (!c.line.isEmpty()) {
      EXPECT_TRUE(told.contains(kLead + c.line + QLatin1Char('\n')) || told.endsWith(kLead + c.line)) << told.toStdString();
    }
    ASSERT_EQ(Common::ThisProject()->TaskList.Count(), 2);
    EXPECT_EQ(TaskOf(QStringLiteral("plan"), 1)->MostLikely(), 1440);
  }
}

// A project's CalendarUID that names no calendar of the file (none at all, or only others) is the
// standard week: the file imports without a word, its tasks as long as their durations.
TEST_F(ImportCalendars, AProjectCalendarTheFileDoesNotHoldIsTheStandardWeek) {
  for (const QString& calendars : {QString(), Calendar(3, "Other", -1, QString())}) {
    SCOPED_TRACE(calendars.toStdString());
    Common::FreeAllMemory();
    EXPECT_EQ(Import(Plan(calendars), false), QString());
    ASSERT_EQ(Common::ThisProject()->TaskList.Count(), 2);
    EXPECT_EQ(TaskOf(QStringLiteral("plan"), 1)->MostLikely(), 1440);
  }
}

// A calendar UID that holds no whole number names no calendar, and is named: the project's (whose
// holiday is then not named), a resource's, a task's and a base calendar's.
TEST_F(ImportCalendars, CalendarUidsThatCannotBeReadAreNamed) {
  const QString holiday =
      QStringLiteral("<Exceptions>") + Exception("Spring holiday", "2024-03-06", "2024-03-06") + QStringLiteral("</Exceptions>");
  QByteArray text = Plan(Calendar(1, "Standard", -1, holiday) + Calendar(2, "Ann", 1, QString()) +
                             QStringLiteral("<Calendar><UID>3</UID><Name>Crew</Name><BaseCalendarUID>abc</BaseCalendarUID>"
                                            "</Calendar>"),
                         QStringLiteral("<CalendarUID></CalendarUID>"));
  text.replace("<CalendarUID>1</CalendarUID>", "<CalendarUID>1.5</CalendarUID>");
  text.replace("<CalendarUID>2</CalendarUID>", "<CalendarUID>NaN</CalendarUID>");
  const QString told = Import(text);
  for (const char* line : {"the project's calendar UID \"1.5\" cannot be read; it was taken as naming no calendar",
                           "calendar \"Crew\": its base calendar UID \"abc\" cannot be read; it was taken as naming no calendar",
                           "task 2 \"Task 2\": its calendar UID \"\" cannot be read; it was taken as naming no calendar",
                           "resource 1 \"Ann\": its calendar UID \"NaN\" cannot be read; it was taken as naming no calendar"}) {
    EXPECT_TRUE(told.contains(QLatin1String(line))) << line << "\n" << told.toStdString();
  }
  EXPECT_FALSE(told.contains(QLatin1String("Spring holiday"))) << told.toStdString();
  EXPECT_EQ(TaskOf(QStringLiteral("plan"), 1)->MostLikely(), 1440);
}
