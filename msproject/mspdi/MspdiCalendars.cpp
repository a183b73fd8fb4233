#include "MspdiCalendars.h"

#include "MspdiDocument.h"
#include "ShortDate.h"

#include <QSet>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>

namespace MSProject {

namespace {

// A time of day "08:00:00" in minutes; "00:00:00" as the end of a period is midnight at the end.
std::optional<int> MinuteOfDay(const QString& text, bool end) {
  const QTime time = QTime::fromString(text.trimmed().left(8), Qt::ISODate);
  if (!time.isValid()) return std::nullopt;
  const int minute = time.hour() * 60 + time.minute();
  return end && minute == 0 ? 1440 : minute;
}

// The days of the week a calendar sets (DayType 1 Sunday .. 7 Saturday), into the week (Monday
// first); `set` marks them.
void TakeWeekDays(const Node& calendar, WorkWeek& week, std::array<bool, 7>& set) {
  for (const Node& weekDays : calendar.children) {
    if (weekDays.name != QLatin1String("WeekDays")) continue;
    for (const Node& weekDay : weekDays.children) {
      const int type = weekDay.Integer(QLatin1String("DayType"), 0);
      if (weekDay.name != QLatin1String("WeekDay") || type < 1 || type > 7) continue;
      const int day = (type + 5) % 7;
      if (set[day]) continue;
      set[day] = true;
      week.days[day].clear();
      if (!ParseBoolean(weekDay.Text(QLatin1String("DayWorking")))) continue;
      for (const Node& times : weekDay.children) {
        if (times.name != QLatin1String("WorkingTimes")) continue;
        for (const Node& time : times.children) {
          const std::optional<int> from = MinuteOfDay(time.Text(QLatin1String("FromTime")), false);
          const std::optional<int> to = MinuteOfDay(time.Text(QLatin1String("ToTime")), true);
          if (from && to && *to > *from) week.days[day].append({*from, *to});
        }
      }
      std::sort(week.days[day].begin(), week.days[day].end(),
                [](const WorkingPeriod& a, const WorkingPeriod& b) { return a.from < b.from; });
      // Overlapping periods count once.
      QList<WorkingPeriod> apart;
      for (const WorkingPeriod& period : std::as_const(week.days[day])) {
        if (!apart.isEmpty() && period.from <= apart.last().to) {
          apart.last().to = std::max(apart.last().to, period.to);
        } else {
          apart.append(period);
        }
      }
      week.days[day] = apart;
    }
  }
}

// The calendar of that UID and its base calendars, the calendar first; none for a UID the file
// holds no calendar of. A base calendar that comes round again ends the chain.
QList<int> Chain(const FileCalendars& calendars, int uid) {
  QList<int> chain;
  while (calendars.byUid.contains(uid) && !chain.contains(uid)) {
    chain.append(uid);
    uid = calendars.byUid[uid].Integer(QLatin1String("BaseCalendarUID"), -1);
  }
  return chain;
}

// The week of a chain of calendars; none when it has no working time.
std::optional<WorkWeek> WeekOf(const FileCalendars& calendars, const QList<int>& chain) {
  WorkWeek week = StandardWeek();
  std::array<bool, 7> set{};
  for (const int uid : chain) TakeWeekDays(calendars.byUid[uid], week, set);
  if (!(WorkingMinutesOfWeek(week) > 0.0)) return std::nullopt;
  return week;
}

bool SameWeek(const WorkWeek& a, const WorkWeek& b) {
  for (int day = 0; day < 7; ++day) {
    if (a.days[day].size() != b.days[day].size()) return false;
    for (qsizetype period = 0; period < a.days[day].size(); ++period) {
      if (a.days[day][period].from != b.days[day][period].from || a.days[day][period].to != b.days[day][period].to) {
        return false;
      }
    }
  }
  return true;
}

const Node* Child(const Node& node, QLatin1String name) {
  for (const Node& child : node.children) {
    if (child.name == name) return &child;
  }
  return nullptr;
}

// The days of an element's TimePeriod: "3/12/2024", "12/23/2024 to 1/3/2025".
QString PeriodText(const Node& node) {
  const Node* period = Child(node, QLatin1String("TimePeriod"));
  const std::optional<double> from = period != nullptr ? ParseDateTime(period->Text(QLatin1String("FromDate"))) : std::nullopt;
  const std::optional<double> to = period != nullptr ? ParseDateTime(period->Text(QLatin1String("ToDate"))) : std::nullopt;
  if (!from) return QStringLiteral("on days that cannot be read");
  const double first = std::floor(*from);
  const double last = to ? std::floor(*to) : first;
  if (!(last > first)) return praxel::ShortDateText(first);
  return praxel::ShortDateText(first) + QStringLiteral(" to ") + praxel::ShortDateText(last);
}

// An exception as the user reads it: its name, its days, how often it comes in them, and whether
// it is a day of other hours rather than a day off.
QString ExceptionText(const Node& exception) {
  const QString name = exception.Text(QLatin1String("Name")).trimmed();
  QString text = (name.isEmpty() ? QString() : QLatin1Char('"') + name + QStringLiteral("\" ")) + PeriodText(exception);
  const int occurrences = exception.Integer(QLatin1String("Occurrences"), 1);
  if (occurrences > 1) text += QStringLiteral(", %1 times").arg(occurrences);
  if (ParseBoolean(exception.Text(QLatin1String("DayWorking")))) text += QStringLiteral(", worked at other hours");
  return text;
}

// The exceptions of a calendar: those of its Exceptions (the form of Microsoft Project 2007 on),
// else the dated days of its WeekDays (the form before, which later versions write beside the
// other); then its work weeks of other hours.
QStringList ExceptionsOf(const Node& calendar) {
  QStringList exceptions;
  if (const Node* list = Child(calendar, QLatin1String("Exceptions"))) {
    for (const Node& exception : list->children) {
      if (exception.name == QLatin1String("Exception")) exceptions.append(ExceptionText(exception));
    }
  } else if (const Node* weekDays = Child(calendar, QLatin1String("WeekDays"))) {
    for (const Node& weekDay : weekDays->children) {
      if (weekDay.name == QLatin1String("WeekDay") && weekDay.Integer(QLatin1String("DayType"), -1) == 0) {
        exceptions.append(ExceptionText(weekDay));
      }
    }
  }
  if (const Node* workWeeks = Child(calendar, QLatin1String("WorkWeeks"))) {
    for (const Node& workWeek : workWeeks->children) {
      if (workWeek.name != QLatin1String("WorkWeek")) continue;
      const QString name = workWeek.Text(QLatin1String("Name")).trimmed();
      exceptions.append(QStringLiteral("work week ") + (name.isEmpty() ? QString() : QLatin1Char('"') + name + QStringLiteral("\" ")) +
                        PeriodText(workWeek));
    }
  }
  return exceptions;
}

QString NameOf(const FileCalendars& calendars, int uid) {
  const QString name = calendars.byUid[uid].Text(QLatin1String("Name")).trimmed();
  return name.isEmpty() ? QStringLiteral("with UID %1").arg(uid) : QLatin1Char('"') + name + QLatin1Char('"');
}

// What the calendar of a resource or task holds beyond the project's: its week when that differs,
// and the exceptions of the calendars of its chain that are not the project's. Each calendar is
// looked at once, however many resources and tasks name it (`seen`).
class OwnCalendars {
 public:
  OwnCalendars(const FileCalendars& calendars, const QList<int>& projectChain, const WorkWeek& projectWeek)
      : calendars_(calendars), projectChain_(projectChain), projectWeek_(projectWeek) {}

  void Add(const QString& owner, int uid, std::vector<CalendarLeftOut>& leftOut) {
    if (uid < 0) return;
    if (!seen_.contains(uid)) seen_.insert(uid, Look(uid));
    const std::optional<CalendarLeftOut>& calendar = seen_[uid];
    if (!calendar) return;
    leftOut.push_back(*calendar);
    leftOut.back().owner = owner;
  }

 private:
  std::optional<CalendarLeftOut> Look(int uid) const {
    const QList<int> chain = Chain(calendars_, uid);
    if (chain.isEmpty()) return std::nullopt;
    CalendarLeftOut calendar{NameOf(calendars_, uid), QString(), false, {}};
    const std::optional<WorkWeek> week = WeekOf(calendars_, chain);
    calendar.otherWeek = week && !SameWeek(*week, projectWeek_);
    for (const int link : chain) {
      if (!projectChain_.contains(link)) calendar.exceptions.append(ExceptionsOf(calendars_.byUid[link]));
    }
    if (!calendar.otherWeek && calendar.exceptions.isEmpty()) return std::nullopt;
    return calendar;
  }

  const FileCalendars& calendars_;
  const QList<int>& projectChain_;
  const WorkWeek& projectWeek_;
  QHash<int, std::optional<CalendarLeftOut>> seen_;
};

}  // namespace

void FileCalendars::Add(const Node& calendar) {
  // A UID below 0 is no calendar's: -1 is what names none.
  const int uid = calendar.Integer(QLatin1String("UID"), -1);
  if (uid >= 0 && !byUid.contains(uid)) byUid.insert(uid, calendar);
}

std::optional<WorkWeek> ProjectWeek(const FileCalendars& calendars) {
  if (!calendars.projectUid) return std::nullopt;
  return WeekOf(calendars, Chain(calendars, *calendars.projectUid));
}

std::vector<CalendarLeftOut> CalendarsLeftOut(const FileCalendars& calendars, const WorkWeek& projectWeek) {
  std::vector<CalendarLeftOut> leftOut;
  const QList<int> projectChain = calendars.projectUid ? Chain(calendars, *calendars.projectUid) : QList<int>();
  for (const int uid : projectChain) {
    const QStringList exceptions = ExceptionsOf(calendars.byUid[uid]);
    if (!exceptions.isEmpty()) leftOut.push_back({NameOf(calendars, uid), QStringLiteral("the project"), false, exceptions});
  }
  OwnCalendars own(calendars, projectChain, projectWeek);
  for (const auto& [resource, uid] : calendars.resources) {
    if (resource->isNull || resource->uid == 0 || resource->id == 0 || !resource->IsWork()) continue;
    own.Add(resource->Caption(), uid, leftOut);
  }
  for (const auto& [task, uid] : calendars.tasks) {
    if (task->isNull || !task->children.isEmpty()) continue;
    own.Add(task->Caption(), uid, leftOut);
  }
  return leftOut;
}

}  // namespace MSProject
