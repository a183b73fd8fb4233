#pragma once

#include "MspdiNode.h"
#include "StandardCalendar.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The calendars of a Microsoft Project file. The plan counts every task's duration in one
// working week, the week of the project's calendar; what the calendars hold beyond that week
// (days off and days of other hours, other work weeks, the calendars of resources and tasks) is
// not taken, and is named for the user.
namespace MSProject {

class Resource;
class Task;
struct CalendarLeftOut;

// The levels below a Calendar that are kept: its working times (WeekDays, WeekDay, WorkingTimes,
// WorkingTime, FromTime) and the dates of its exceptions and work weeks (Exceptions, Exception,
// TimePeriod, FromDate).
inline constexpr int kCalendarLevels = 5;

// The calendars of a file by UID (the first of each UID counts), and the calendar the project and
// each resource and task name by its UID.
struct FileCalendars {
  std::optional<int> projectUid;
  QHash<int, Node> byUid;
  std::vector<std::pair<const Resource*, int>> resources;
  std::vector<std::pair<const Task*, int>> tasks;

  void Add(const Node& calendar);
};

// The week of the project's calendar, its days taken from the calendar and then from its base
// calendars; days neither sets are the standard calendar's. None when the project names no
// calendar of the file, or one without any working time.
std::optional<WorkWeek> ProjectWeek(const FileCalendars& calendars);

// A calendar of the file by name as the user reads it: "\"Standard\"", or "with UID 3" for one
// without a name.
QString CalendarName(const Node& calendar);
// The same of the calendar of that UID, which the file must hold.
QString CalendarName(const FileCalendars& calendars, int uid);

// The calendars whose days the plan does not take: those of the project's calendar and its base
// calendars that hold exceptions, and those of each resource and task (a task with rows below it
// is a summary and has none) whose week is not `projectWeek` or that hold exceptions of their own.
// Calls after the outline is built, so that the tasks are named by their final IDs.
std::vector<CalendarLeftOut> CalendarsLeftOut(const FileCalendars& calendars, const WorkWeek& projectWeek);

}  // namespace MSProject
