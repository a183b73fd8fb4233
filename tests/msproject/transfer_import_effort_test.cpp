// How Project durations become effort, and which custom fields are read as ours, in files shaped
// as Microsoft Project writes them: every duration format, working and elapsed, with and without
// resources, minutes per day and week of their own, and the planners' own Number1, Text1 and
// Duration1 to Duration3, which only a file declaring them under our aliases gives us.

#include "Bundle.h"
#include "Common.h"
#include "HeadlessSolve.h"
#include "MspdiDocument.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Yassignment.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <array>
#include <optional>
#include <utility>

namespace {

using MSProject::kEffortUnitsField;
using MSProject::kHoursField;
using MSProject::kMostLikelyField;
using MSProject::kOptimisticField;
using MSProject::kPessimisticField;
using MSProject::kWorkDaysField;

class ImportEffort : public TransferTest {};

// The declaration of a custom field among the project's ExtendedAttributes, as Microsoft Project
// writes one the planner named.
QString Declaration(int field, const char* name, const char* alias) {
  return QStringLiteral("<ExtendedAttribute><FieldID>%1</FieldID><FieldName>%2</FieldName><Alias>%3</Alias>"
                        "</ExtendedAttribute>")
      .arg(field)
      .arg(QLatin1String(name), QLatin1String(alias));
}

// A custom field's value on a task or an assignment.
QString Value(int field, const char* value) {
  return QStringLiteral("<ExtendedAttribute><FieldID>%1</FieldID><Value>%2</Value></ExtendedAttribute>")
      .arg(field)
      .arg(QLatin1String(value));
}

// One plan as Microsoft Project writes it: its minutes per day and week, the custom fields it
// declares, the project's own summary task, one task with the given duration fields and custom
// values, the empty resource and Ann, and the task's assignment: Ann's at `units` with the given
// custom values, or Microsoft Project's placeholder when `units` is empty.
struct Plan {
  Plan(int perDay, int perWeek, QString declared, QString taskFields, QString assignmentUnits = {},
       QString assignmentValues = {})
      : minutesPerDay(perDay),
        minutesPerWeek(perWeek),
        declarations(std::move(declared)),
        task(std::move(taskFields)),
        units(std::move(assignmentUnits)),
        assignmentFields(std::move(assignmentValues)) {}

  int minutesPerDay;
  int minutesPerWeek;
  QString declarations;
  QString task;  // Duration, DurationFormat and custom values
  QString units;
  QString assignmentFields;

  QByteArray Text() const {
    const QString resource = units.isEmpty() ? QStringLiteral("-65535") : QStringLiteral("1");
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
               " <SaveVersion>12</SaveVersion><Name>plan.xml</Name><StartDate>2024-03-04T08:00:00</StartDate>\n"
               " <MinutesPerDay>%1</MinutesPerDay><MinutesPerWeek>%2</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth>\n"
               " <ExtendedAttributes>%3</ExtendedAttributes>\n"
               " <Tasks>\n"
               "  <Task><UID>0</UID><ID>0</ID><Name>plan</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>\n"
               "  <Task><UID>1</UID><ID>1</ID><Name>Work</Name><OutlineLevel>1</OutlineLevel>"
               "<Start>2024-03-04T08:00:00</Start>%4<Milestone>0</Milestone><Summary>0</Summary></Task>\n"
               " </Tasks>\n"
               " <Resources><Resource><UID>0</UID><ID>0</ID><IsNull>0</IsNull></Resource>"
               "<Resource><UID>1</UID><ID>1</ID><Name>Ann</Name><Type>1</Type></Resource></Resources>\n"
               " <Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>%5</ResourceUID>"
               "<Units>%6</Units>%7</Assignment></Assignments>\n"
               "</Project>\n")
        .arg(minutesPerDay)
        .arg(minutesPerWeek)
        .arg(declarations, task, resource, units.isEmpty() ? QStringLiteral("1") : units, assignmentFields)
        .toUtf8();
  }
};

QString Duration(const char* iso, int format) {
  return QStringLiteral("<Duration>%1</Duration><DurationFormat>%2</DurationFormat>").arg(QLatin1String(iso)).arg(format);
}

// Each plan imports into a task of the right effort and unit, solves, and is saved into a file
// that opens again: a task no resource works on is calendar time, its working duration turned
// into calendar time by the file's own week, its elapsed duration taken as it is; a task that
// resources work on is their working time at their units; a planner's Number1 is no effort unit
// and a planner's Number1 on an assignment no hours a day; only a file declaring the fields under
// our aliases gives them, and only values the program can take.
TEST_F(ImportEffort, DurationsBecomeEffortAndOnlyOurDeclaredFieldsAreOurs) {
  const QString ourEffortUnits = Declaration(kEffortUnitsField, "Number1", "Effort Units");
  const QString ourHours = Declaration(kHoursField, "Number1", "Hours");
  const QString ourDays = Declaration(kWorkDaysField, "Text1", "Work Days");
  const QString ourEstimates = Declaration(kOptimisticField, "Duration1", "Optimistic") +
                               Declaration(kMostLikelyField, "Duration2", "Most Likely") +
                               Declaration(kPessimisticField, "Duration3", "Pessimistic");
  const QString threeEstimates = Value(kOptimisticField, "PT4H0M0S") + Value(kMostLikelyField, "PT8H0M0S") +
                                 Value(kPessimisticField, "PT16H0M0S");
  const QString day = Duration("PT8H0M0S", 7);
  struct Case {
    Case(const char* caseName, Plan casePlan, std::array<int, 3> effort, int units,
         std::optional<double> assignmentHours = std::nullopt, const char* assignmentDays = nullptr)
        : name(caseName), plan(std::move(casePlan)), minutes(effort), effortUnits(units), hours(assignmentHours),
          days(assignmentDays) {}

    const char* name;
    Plan plan;
    std::array<int, 3> minutes;  // optimistic, most likely, pessimistic
    int effortUnits;
    std::optional<double> hours;  // of the assignment; none: the resource's normal hours x units
    const char* days;             // of the assignment; none: the resource's
  };
  const Case cases[] = {
      // Working time without resources: 7/5 x 24/8 calendar minutes a working minute.
      {"a working day", {480, 2400, {}, day}, {2016, 2016, 2016}, 1440},
      {"an estimated day (d?)", {480, 2400, {}, Duration("PT8H0M0S", 39)}, {2016, 2016, 2016}, 1440},
      {"working minutes", {480, 2400, {}, Duration("PT0H45M0S", 3)}, {189, 189, 189}, 1440},
      {"working hours", {480, 2400, {}, Duration("PT3H0M0S", 5)}, {756, 756, 756}, 1440},
      {"a working week", {480, 2400, {}, Duration("PT40H0M0S", 9)}, {10080, 10080, 10080}, 1440},
      {"a working month", {480, 2400, {}, Duration("PT160H0M0S", 11)}, {40320, 40320, 40320}, 1440},
      {"a milestone", {480, 2400, {}, Duration("PT0H0M0S", 7)}, {0, 0, 0}, 1440},
      // The file's own days and weeks: one working day is 7/5 calendar days in a week of five
      // days, whatever their length, 7/6 in a week of six.
      {"a day of 7 hours", {420, 2100, {}, Duration("PT7H0M0S", 7)}, {2016, 2016, 2016}, 1440},
      {"a day of 10 hours, 4 a week", {600, 2400, {}, Duration("PT10H0M0S", 7)}, {2520, 2520, 2520}, 1440},
      {"a day of a six-day week", {480, 2880, {}, day}, {1680, 1680, 1680}, 1440},
      // Elapsed time is calendar time already: PT24H is one elapsed day.
      {"an elapsed day", {480, 2400, {}, Duration("PT24H0M0S", 8)}, {1440, 1440, 1440}, 1440},
      {"elapsed minutes", {480, 2400, {}, Duration("PT0H90M0S", 4)}, {90, 90, 90}, 1440},
      {"elapsed hours", {480, 2400, {}, Duration("PT36H0M0S", 6)}, {2160, 2160, 2160}, 1440},
      {"an elapsed week", {480, 2400, {}, Duration("PT168H0M0S", 10)}, {10080, 10080, 10080}, 1440},
      {"an estimated elapsed day (ed?)", {420, 2100, {}, Duration("PT24H0M0S", 40)}, {1440, 1440, 1440}, 1440},
      // Resources work the duration at their units, in working time; elapsed time stays itself.
      {"a resource full time", {480, 2400, {}, Duration("PT16H0M0S", 7), "1"}, {960, 960, 960}, -480},
      {"a resource half time", {480, 2400, {}, Duration("PT16H0M0S", 7), "0.5"}, {480, 480, 480}, -480},
      {"a resource at 0 units", {480, 2400, {}, day, "0"}, {2016, 2016, 2016}, 1440},
      {"an elapsed day with a resource", {480, 2400, {}, Duration("PT24H0M0S", 8), "1"}, {1440, 1440, 1440}, 1440},
      // The planners' own custom fields.
      {"Number1 42", {480, 2400, {}, day + Value(kEffortUnitsField, "42")}, {2016, 2016, 2016}, 1440},
      {"Number1 1 of Microsoft Project 2007",
       {480, 2400, QStringLiteral("<ExtendedAttribute><FieldID>188743767</FieldID><FieldName>Number1</FieldName>"
                                  "<SecondaryPID>255868988</SecondaryPID></ExtendedAttribute>"),
        Duration("PT8H0M0S", 39) + Value(kEffortUnitsField, "1")},
       {2016, 2016, 2016}, 1440},
      {"Number1 past every unit", {480, 2400, {}, day + Value(kEffortUnitsField, "1E+15")}, {2016, 2016, 2016}, 1440},
      {"Number1 under an alias of the planner's",
       {480, 2400, Declaration(kEffortUnitsField, "Number1", "Crew size"), day + Value(kEffortUnitsField, "-60")}, {2016, 2016, 2016}, 1440},
      {"Duration1 to Duration3 of the planner's", {480, 2400, {}, day + threeEstimates}, {2016, 2016, 2016}, 1440},
      {"Number1 21 on an assignment", {480, 2400, {}, day, "1", Value(kHoursField, "21")}, {480, 480, 480}, -480},
      {"Text1 of nine digits on an assignment", {480, 2400, {}, day, "1", Value(kWorkDaysField, "010101010")}, {480, 480, 480}, -480},
      // Our own fields, declared as the export declares them.
      {"our effort units", {480, 2400, ourEffortUnits, day + Value(kEffortUnitsField, "-60"), "1"}, {480, 480, 480}, -60},
      {"our effort units on calendar time", {480, 2400, ourEffortUnits, day + Value(kEffortUnitsField, "60")}, {2016, 2016, 2016}, 60},
      {"our effort units, 42: no unit", {480, 2400, ourEffortUnits, day + Value(kEffortUnitsField, "42")}, {2016, 2016, 2016}, 1440},
      {"our three estimates", {480, 2400, ourEstimates, day + threeEstimates}, {1008, 2016, 4032}, 1440},
      {"our hours", {480, 2400, ourHours, day, "1", Value(kHoursField, "6.5")}, {480, 480, 480}, -480, 6.5},
      {"our hours, 30: past a day", {480, 2400, ourHours, day, "1", Value(kHoursField, "30")}, {480, 480, 480}, -480},
      {"our days and hours",
       {480, 2400, ourDays + ourHours, day, "1", Value(kWorkDaysField, "010101010") + Value(kHoursField, "6")},
       {480, 480, 480}, -480, 6.0, "010101010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Common::FreeAllMemory();
    ASSERT_TRUE(Transfer::ImportMSProject(WriteDataFile(QStringLiteral("plan.xml"), c.plan.Text())));
    const Ytask& task = *TaskOf(QStringLiteral("plan"), 1);
    EXPECT_EQ(task.Optimistic(), c.minutes[0]);
    EXPECT_EQ(task.MostLikely(), c.minutes[1]);
    EXPECT_EQ(task.Pessimistic(), c.minutes[2]);
    EXPECT_EQ(task.EffortUnits(), c.effortUnits);
    if (!c.plan.units.isEmpty()) {
      ASSERT_EQ(task.AssignmentList.Count(), 1);
      const Yassignment& assignment = *task.AssignmentList.First();
      const Yresource& ann = *assignment.ResourceRequired();
      EXPECT_DOUBLE_EQ(assignment.Hours(), c.hours.value_or(ann.NormalHours() * c.plan.units.toDouble()));
      for (int kind = 0; kind < Yassignment::kDayKinds; ++kind) {
        EXPECT_EQ(assignment.WorkDay(kind), c.days != nullptr ? c.days[kind] == '1' : ann.WorkDay(kind)) << kind;
      }
    }
    EXPECT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
    const QString saved = OutputPath(QStringLiteral("plan.pxa"));
    ASSERT_TRUE(Bundle::SaveAll(saved));
    Common::FreeAllMemory();
    Bundle::FirstRecords first;
    EXPECT_TRUE(Bundle::OpenBundle(saved, &first)) << "the saved plan opens again";
  }
}

}  // namespace
