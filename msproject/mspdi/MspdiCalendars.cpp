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

const Node& CalendarNode(const FileCalendars& calendars, int uid) { return *calendars.byUid.constFind(uid); }

int BaseOf(const FileCalendars& calendars, int uid) {
  return CalendarNode(calendars, uid).Integer(QLatin1String("BaseCalendarUID"), -1);
}

// The calendar of that UID and its base calendars, the calendar first; none for a UID the file
// holds no calendar of. A base calendar that comes round again ends the chain.
QList<int> Chain(const FileCalendars& calendars, int uid) {
  QList<int> chain;
  QSet<int> met;
  while (calendars.byUid.contains(uid) && !met.contains(uid)) {
    chain.append(uid);
    met.insert(uid);
    uid = BaseOf(calendars, uid);
  }
  return chain;
}

// The week of a chain of calendars; none when it has no working time.
std::optional<WorkWeek> WeekOf(const FileCalendars& calendars, const QList<int>& chain) {
  WorkWeek week = StandardWeek();
  std::array<bool, 7> set{};
  for (const int uid : chain) TakeWeekDays(CalendarNode(calendars, uid), week, set);
  if (!(WorkingMinutesOfWeek(week) > 0.0)) return std::nullopt;
  return week;
}

bool SameWeek(const WorkWeek& a, const WorkWeek& b) {
  for (int day = 0; day < 7; ++day) {
    if (!SameDay(a.days[day], b.days[day])) return false;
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
  const QString name = TextShown(exception.Text(QLatin1String("Name")).trimmed());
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
      const QString name = TextShown(workWeek.Text(QLatin1String("Name")).trimmed());
      exceptions.append(QStringLiteral("work week ") + (name.isEmpty() ? QString() : QLatin1Char('"') + name + QStringLiteral("\" ")) +
                        PeriodText(workWeek));
    }
  }
  return exceptions;
}

// Each calendar with its base calendars as the chain from it gives them: the week they make (each
// day from the first calendar of the chain that sets it; `set` marks the days any of them sets)
// and their exceptions but those of the project's calendars. Each calendar is resolved once, from
// its base calendar's resolution, so that a chain of any length costs as much as its calendars.
class ResolvedChains {
 public:
  struct Resolved {
    WorkWeek week;
    std::array<bool, 7> set{};
    ChainExceptions exceptions;
  };

  ResolvedChains(const FileCalendars& calendars, const QList<int>& projectChain)
      : calendars_(calendars), project_(projectChain.begin(), projectChain.end()) {}

  // The resolution of the chain from the calendar of that UID; none when the file holds none.
  const Resolved* Of(int uid) {
    if (!calendars_.byUid.contains(uid)) return nullptr;
    if (const auto known = resolved_.constFind(uid); known != resolved_.cend()) return &*known;
    // The calendars up to one resolved already or none, or up to one that comes round again.
    std::vector<int> path;
    QHash<int, qsizetype> onPath;
    int at = uid;
    while (calendars_.byUid.contains(at) && !resolved_.contains(at) && !onPath.contains(at)) {
      onPath.insert(at, static_cast<qsizetype>(path.size()));
      path.push_back(at);
      at = BaseOf(calendars_, at);
    }
    auto end = static_cast<qsizetype>(path.size());
    if (const auto ring = onPath.constFind(at); ring != onPath.cend()) {
      ResolveRing(std::vector<int>(path.begin() + *ring, path.end()));
      end = *ring;
    }
    for (qsizetype index = end - 1; index >= 0; --index) {
      const int calendar = path[static_cast<std::size_t>(index)];
      const int base = BaseOf(calendars_, calendar);
      resolved_.insert(calendar, Resolve(calendar, resolved_.contains(base) ? &resolved_[base] : nullptr));
    }
    return &resolved_[uid];
  }

 private:
  // The calendar's own week and the exceptions it adds to the plan's message (none for a
  // calendar of the project's, which are told as the project's).
  Resolved Own(int uid) const {
    Resolved own{StandardWeek(), {}, {}};
    TakeWeekDays(CalendarNode(calendars_, uid), own.week, own.set);
    return own;
  }
  QStringList OwnExceptions(int uid) const {
    return project_.contains(uid) ? QStringList() : ExceptionsOf(CalendarNode(calendars_, uid));
  }

  // The link of a calendar's own exceptions in the shared store; its start there.
  qsizetype AddLink(const QStringList& own, qsizetype next) {
    store_->push_back({own, next});
    return static_cast<qsizetype>(store_->size()) - 1;
  }

  Resolved Resolve(int uid, const Resolved* base) {
    Resolved resolved = Own(uid);
    if (base != nullptr) {
      for (int day = 0; day < 7; ++day) {
        if (resolved.set[day]) continue;
        resolved.week.days[day] = base->week.days[day];
        resolved.set[day] = base->set[day];
      }
    }
    const ChainExceptions after = base != nullptr ? base->exceptions : ChainExceptions();
    const QStringList own = OwnExceptions(uid);
    resolved.exceptions = own.isEmpty() ? after : ChainExceptions(store_, AddLink(own, after.Start()), own.size() + after.Count());
    return resolved;
  }

  // Calendars each based on the next, the last on the first: the chain from each goes once round
  // the ring, from it to the one it is the base of.
  void ResolveRing(const std::vector<int>& ring) {
    const auto size = static_cast<qsizetype>(ring.size());
    std::vector<Resolved> own;
    std::vector<QStringList> texts;
    qsizetype count = 0;
    for (const int uid : ring) {
      own.push_back(Own(uid));
      texts.push_back(OwnExceptions(uid));
      count += texts.back().size();
    }
    // The links of those with exceptions, each to the next of them round the ring.
    std::vector<qsizetype> links(ring.size(), -1);
    for (qsizetype index = 0; index < size; ++index) {
      if (!texts[static_cast<std::size_t>(index)].isEmpty()) links[static_cast<std::size_t>(index)] = AddLink(texts[static_cast<std::size_t>(index)], -1);
    }
    // Going round twice backwards, the first of the ring from each calendar on that sets a day,
    // and that has exceptions.
    std::array<qsizetype, 7> setter;
    setter.fill(-1);
    qsizetype firstLink = -1;
    std::vector<Resolved> resolved(ring.size());
    for (qsizetype turn = 2 * size - 1; turn >= 0; --turn) {
      const auto index = static_cast<std::size_t>(turn % size);
      for (int day = 0; day < 7; ++day) {
        if (own[index].set[day]) setter[day] = static_cast<qsizetype>(index);
      }
      if (links[index] >= 0) {
        (*store_)[static_cast<std::size_t>(links[index])].next = firstLink;
        firstLink = links[index];
      }
      if (turn >= size) continue;
      Resolved& chain = resolved[index];
      chain.week = StandardWeek();
      for (int day = 0; day < 7; ++day) {
        if (setter[day] < 0) continue;
        chain.week.days[day] = own[static_cast<std::size_t>(setter[day])].week.days[day];
        chain.set[day] = true;
      }
      if (count > 0) chain.exceptions = ChainExceptions(store_, firstLink, count);
    }
    for (qsizetype index = 0; index < size; ++index) {
      resolved_.insert(ring[static_cast<std::size_t>(index)], resolved[static_cast<std::size_t>(index)]);
    }
  }

  const FileCalendars& calendars_;
  const QSet<int> project_;
  QHash<int, Resolved> resolved_;
  std::shared_ptr<ChainExceptions::Store> store_ = std::make_shared<ChainExceptions::Store>();
};

// What the calendar of a resource or task holds beyond the project's: its week when that differs,
// and the exceptions of the calendars of its chain that are not the project's. Each calendar is
// looked at once, however many resources and tasks name it (`seen`).
class OwnCalendars {
 public:
  OwnCalendars(const FileCalendars& calendars, const QList<int>& projectChain, const WorkWeek& projectWeek)
      : calendars_(calendars), chains_(calendars, projectChain), projectWeek_(projectWeek) {}

  void Add(const QString& owner, int uid, std::vector<CalendarLeftOut>& leftOut) {
    if (uid < 0) return;
    if (!seen_.contains(uid)) seen_.insert(uid, Look(uid));
    const std::optional<CalendarLeftOut>& calendar = seen_[uid];
    if (!calendar) return;
    leftOut.push_back(*calendar);
    leftOut.back().owner = owner;
  }

 private:
  std::optional<CalendarLeftOut> Look(int uid) {
    const ResolvedChains::Resolved* chain = chains_.Of(uid);
    if (chain == nullptr) return std::nullopt;
    // A week without working time is none the plan could take.
    const bool otherWeek = WorkingMinutesOfWeek(chain->week) > 0.0 && !SameWeek(chain->week, projectWeek_);
    if (!otherWeek && chain->exceptions.IsEmpty()) return std::nullopt;
    return CalendarLeftOut{CalendarName(calendars_, uid), QString(), otherWeek, chain->exceptions};
  }

  const FileCalendars& calendars_;
  ResolvedChains chains_;
  const WorkWeek& projectWeek_;
  QHash<int, std::optional<CalendarLeftOut>> seen_;
};

}  // namespace

QString CalendarName(const Node& calendar) {
  const QString name = TextShown(calendar.Text(QLatin1String("Name")).trimmed());
  return name.isEmpty() ? QStringLiteral("with UID %1").arg(calendar.Integer(QLatin1String("UID"), -1))
                        : QLatin1Char('"') + name + QLatin1Char('"');
}

QString CalendarName(const FileCalendars& calendars, int uid) { return CalendarName(CalendarNode(calendars, uid)); }

ChainExceptions::ChainExceptions(const QStringList& own) {
  if (own.isEmpty()) return;
  store_ = std::make_shared<const Store>(Store{{own, -1}});
  start_ = 0;
  count_ = own.size();
}

QStringList ChainExceptions::First(qsizetype most) const {
  QStringList first;
  const qsizetype wanted = std::min(most, count_);
  // Every link holds a text at least, so no more links are walked than texts are wanted.
  for (qsizetype link = start_; first.size() < wanted && link >= 0;) {
    const Link& at = (*store_)[static_cast<std::size_t>(link)];
    for (const QString& text : at.own) {
      if (first.size() == wanted) break;
      first.append(text);
    }
    link = at.next;
  }
  return first;
}

void FileCalendars::Add(const Node& calendar) {
  // A UID below 0 is no calendar's: -1 is what names none.
  const int uid = calendar.Integer(QLatin1String("UID"), -1);
  if (uid >= 0 && !byUid.contains(uid)) byUid.insert(uid, calendar);
}

std::optional<WorkWeek> ProjectWeek(const FileCalendars& calendars) {
  if (!calendars.projectUid) return std::nullopt;
  const QList<int> chain = Chain(calendars, *calendars.projectUid);
  if (chain.isEmpty()) return std::nullopt;
  return WeekOf(calendars, chain);
}

std::vector<CalendarLeftOut> CalendarsLeftOut(const FileCalendars& calendars, const WorkWeek& projectWeek) {
  std::vector<CalendarLeftOut> leftOut;
  const QList<int> projectChain = calendars.projectUid ? Chain(calendars, *calendars.projectUid) : QList<int>();
  for (const int uid : projectChain) {
    const QStringList exceptions = ExceptionsOf(CalendarNode(calendars, uid));
    if (!exceptions.isEmpty()) {
      leftOut.push_back({CalendarName(calendars, uid), QStringLiteral("the project"), false, ChainExceptions(exceptions)});
    }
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
