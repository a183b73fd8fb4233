#include "MspdiReader.h"

#include "MspdiCalendars.h"
#include "MspdiDocument.h"
#include "MspdiNode.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace MSProject {

namespace {

// The levels of elements kept below a task, resource or assignment: its fields, and the fields
// of the elements it holds (a PredecessorLink, an ExtendedAttribute). Anything deeper is no value
// the import uses and is skipped, so that no nesting, however deep, deepens the reading.
constexpr int kKeptLevels = 2;

// Reads the element the reader stands on, up to its end, keeping `levels` levels of children.
Node ReadNode(QXmlStreamReader& xml, int levels) {
  Node node;
  node.name = xml.name().toString();
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (levels > 0) {
        node.children.append(ReadNode(xml, levels - 1));
      } else {
        xml.skipCurrentElement();
      }
    } else if (xml.isCharacters()) {
      node.text += xml.text();
    } else if (xml.isEndElement()) {
      break;
    }
  }
  return node;
}

// The text of the element the reader stands on, with the text of every element inside it, read
// up to its end in one loop whatever the nesting.
QString ElementText(QXmlStreamReader& xml) {
  QString text;
  int depth = 1;
  while (depth > 0 && !xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      ++depth;
    } else if (xml.isEndElement()) {
      --depth;
    } else if (xml.isCharacters()) {
      text += xml.text();
    }
  }
  return text;
}

// The values of custom fields of ours, field number and text, that the file gives a task or an
// assignment. They are kept aside until the whole file is read: they are ours only when the file
// declares the fields under our aliases, wherever it does so.
using FieldValues = QList<QPair<int, QString>>;
struct OwnFieldValues {
  std::vector<std::pair<Task*, FieldValues>> tasks;
  std::vector<std::pair<Assignment*, FieldValues>> assignments;
  // Those of the project's own summary task: the plan's values.
  FieldValues plan;
  // The custom fields the file declares under the alias of ours.
  QSet<int> declared;
};

bool IsOwnField(int field) {
  return std::any_of(kOwnFields.begin(), kOwnFields.end(), [&](const OwnField& own) { return own.id == field; });
}

// The field number a FieldID of the file stands for: the number earlier versions gave the day
// flags is the day flags' field.
int FieldNumber(const Node& node) {
  const int field = node.Integer(QLatin1String("FieldID"), 0);
  return field == kEarlierWorkDaysField ? kWorkDaysField : field;
}

// The values of the custom fields of ours among those of a task or an assignment.
FieldValues OwnFieldsOf(const Node& node) {
  FieldValues fields;
  for (const Node& child : node.children) {
    if (child.name != QLatin1String("ExtendedAttribute")) continue;
    const int field = FieldNumber(child);
    if (IsOwnField(field)) fields.append({field, child.Text(QLatin1String("Value"))});
  }
  return fields;
}

// One declaration of a custom field among the project's ExtendedAttributes: a field of ours
// declared under the alias of ours is ours.
void ReadFieldDeclaration(const Node& node, OwnFieldValues& own) {
  const int field = FieldNumber(node);
  const QString alias = node.Text(QLatin1String("Alias")).trimmed();
  for (const OwnField& candidate : kOwnFields) {
    if (candidate.id == field && alias == QLatin1String(candidate.alias)) own.declared.insert(field);
  }
}

// An estimate of ours: minutes; the task keeps what it had when the text is no duration.
void TakeEstimate(const QString& text, Task& task, double& minutes) {
  if (const std::optional<double> estimate = ParseDuration(text)) {
    minutes = *estimate;
    task.ownEstimates = true;
  }
}

// A task's own ID: a whole number from 1 up.
std::optional<int> TaskIdOf(const QString& text) {
  const std::optional<double> number = ParseNumber(text);
  if (!number || *number < 1 || *number > std::numeric_limits<int>::max() || *number != std::floor(*number)) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

// A solve rule: a whole number from 0 to kHighestSolveRule.
std::optional<int> SolveRuleOf(const QString& text) {
  const std::optional<double> rule = ParseNumber(text);
  if (!rule || *rule < 0 || *rule > kHighestSolveRule || *rule != std::floor(*rule)) return std::nullopt;
  return static_cast<int>(*rule);
}

// Gives the document the plan's values of the fields the file declares as ours, each only when
// it is one of its kind: a solve rule, a date.
void ApplyPlanFields(const OwnFieldValues& own, Document& document) {
  for (const auto& [field, value] : own.plan) {
    if (!own.declared.contains(field)) continue;
    if (field == kTemplateNameField) document.ownTemplateName = value.trimmed();
    if (field == kSolveRuleField) document.ownSolveRule = SolveRuleOf(value);
    if (field == kJournalField) document.ownJournalDate = ParseDateTime(value);
  }
}

// Gives the tasks and assignments the values of the fields the file declares as ours. Each
// value is taken only when it is one of its kind: a duration, a number, a task ID from 1 up, a
// solve rule,
// nine day flags "0" or "1", hours a day from 0 to kMostHoursADay.
void ApplyOwnFields(const OwnFieldValues& own) {
  for (const auto& [task, fields] : own.tasks) {
    for (const auto& [field, value] : fields) {
      if (!own.declared.contains(field)) continue;
      if (field == kOptimisticField) TakeEstimate(value, *task, task->optimistic);
      if (field == kMostLikelyField) TakeEstimate(value, *task, task->mostLikely);
      if (field == kPessimisticField) TakeEstimate(value, *task, task->pessimistic);
      if (field == kEffortUnitsField) task->effortUnitNumber = ParseNumber(value);
      if (field == kTaskIdField) task->ownTaskId = TaskIdOf(value);
      if (field == kSolveRuleField) task->ownSolveRule = SolveRuleOf(value);
    }
  }
  static const QRegularExpression dayFlags(QStringLiteral("^[01]{9}$"));
  for (const auto& [assignment, fields] : own.assignments) {
    for (const auto& [field, value] : fields) {
      if (!own.declared.contains(field)) continue;
      if (field == kHoursField) {
        const std::optional<double> hours = ParseNumber(value);
        if (hours && *hours >= 0.0 && *hours <= kMostHoursADay) assignment->hours = hours;
      }
      if (field == kWorkDaysField && dayFlags.match(value).hasMatch()) {
        assignment->workDayMarker = true;
        for (int kind = 0; kind < 9; ++kind) assignment->workDays[kind] = value.at(kind) == QLatin1Char('1');
      }
    }
  }
}

// What the import needs of the file beyond the document's own fields, kept until the whole file
// is read: the calendars, and the values of tasks and assignments that are looked at once all
// tasks, resources and assignments are known.
struct Pending {
  FileCalendars calendars;
  // A task's Duration as a note quotes it when it cannot be read, and its ManualStart and
  // ManualFinish.
  QHash<const Task*, QString> unreadDurations;
  QHash<const Task*, std::pair<std::optional<double>, std::optional<double>>> manualDates;
  // The assignments whose Units cannot be read, with the text as a note quotes it.
  QHash<const Assignment*, QString> unreadUnits;
  // The assignments whose ResourceUID cannot be read, with the text as a note quotes it.
  QHash<const Assignment*, QString> unreadResourceUids;
  // Whether the project's own summary row was read.
  bool projectRowSeen = false;
};


// A date of the file. One past the last minute the program keeps is set to that minute, one
// before the first day a date dependency can name is set to that day, and `what` it was goes on
// the document's list of changed dates.
std::optional<double> ReadDate(const QString& text, const QString& what, Document& document) {
  std::optional<double> day = ParseDateTime(text);
  if (day && *day > kLastMinute + 0.5 / 86400) {
    document.changedDates.append(what);
    day = kLastMinute;
  } else if (day && *day < 0.0) {
    document.earlyDates.append(what);
    day = 0.0;
  }
  return day;
}

// The project's own summary task: a row of UID 0 at outline level 0, as Microsoft Project writes
// it, or the first row of the file when it is of ID 0 at that level, as OpenProj and ProjectLibre
// write it under a UID of its own. Other rows of level 0 are the tasks of a file whose outline
// starts there (TaskJuggler's, from ID 1), and blank rows (Microsoft Project 2007's).
bool IsProjectSummary(const Task& task, bool first) {
  return task.outlineLevel <= 0 && (task.uid == 0 || (first && task.id == 0));
}

// A LinkLag that holds no number ("abc", "NaN", "1e309", nothing) is told: the link is taken
// without lag.
void NoteUnreadLag(const Task& task, const Node& link, Document& document) {
  const std::optional<QString> lag = link.UnreadNumber(QLatin1String("LinkLag"));
  if (!lag) return;
  document.readNotes.Add([&] {
    return task.Caption() + QStringLiteral(": the lag \"%1\" of its link to the task with UID %2 cannot be read; the "
                                           "link was taken without lag")
                                .arg(*lag, TextShown(link.Text(QLatin1String("PredecessorUID")).trimmed()));
  });
}

// A date the file gives that holds no date ("abc", nothing) is told: it is taken as none; and one
// whose time of day cannot be read ("2024-03-11T25:00:00"): it is taken at 0:00 of its day. `what`
// names it: `task 3 "Pack": its start`, `the project's start date`.
void NoteUnreadDate(const QString& what, const QString& text, Document& document) {
  if (!ParseDateTime(text)) {
    document.readNotes.Add([&] {
      return what + QStringLiteral(" \"%1\" cannot be read; it was taken as having none").arg(TextShown(text.trimmed()));
    });
  } else if (HasUnreadTime(text)) {
    document.readNotes.Add([&] {
      return what + QStringLiteral(" \"%1\" holds a time of day that cannot be read; 0:00 of its day was taken")
                        .arg(TextShown(text.trimmed()));
    });
  }
}

// The dates a task's row gives, each told where it cannot be read.
void NoteUnreadDates(const Task& task, const Node& node, Document& document) {
  for (const auto& [element, what] : {std::pair{"Start", "start"},
                                      {"Finish", "finish"},
                                      {"ConstraintDate", "constraint date"},
                                      {"ManualStart", "manual start"},
                                      {"ManualFinish", "manual finish"}}) {
    if (!node.Has(QLatin1String(element))) continue;
    NoteUnreadDate(task.Caption() + QStringLiteral(": its ") + QLatin1String(what), node.Text(QLatin1String(element)), document);
  }
}

// An OutlineLevel that holds no whole number ("NaN", "abc", nothing) is told: the row is taken at
// level 1. The row is named by what the file gives, as it may be the project's own.
int OutlineLevelOf(const Node& node, Document& document) {
  const std::optional<QString> unread = node.UnreadWhole(QLatin1String("OutlineLevel"));
  if (!unread) return node.Integer(QLatin1String("OutlineLevel"), 1);
  document.readNotes.Add([&] {
    return QStringLiteral("task %1 \"%2\": its outline level \"%3\" cannot be read; it was taken at level 1")
        .arg(TextShown(node.Text(QLatin1String("ID")).trimmed()), TextShown(node.Text(QLatin1String("Name"))), *unread);
  });
  return 1;
}

// A calendar UID that holds no whole number ("abc", "1.5", nothing) is told: it names no calendar,
// so the days of the calendar it meant are not named. `what` names it: `task 3 "Pack": its
// calendar UID`, `the project's calendar UID`.
void NoteUnreadCalendarUid(const QString& what, const Node& node, QLatin1String element, Document& document) {
  const std::optional<QString> unread = node.UnreadWhole(element);
  if (!unread) return;
  document.readNotes.Add(
      [&] { return what + QStringLiteral(" \"%1\" cannot be read; it was taken as naming no calendar").arg(*unread); });
}

void ReadTask(const Node& node, Document& document, OwnFieldValues& own, Pending& pending) {
  auto task = std::make_unique<Task>();
  task->uid = node.Integer(QLatin1String("UID"), 0);
  task->id = node.Integer(QLatin1String("ID"), task->uid);
  if (!node.Has(QLatin1String("UID"))) task->uid = task->id;
  task->isNull = ParseBoolean(node.Text(QLatin1String("IsNull")));
  task->outlineLevel = task->isNull ? node.Integer(QLatin1String("OutlineLevel"), 1) : OutlineLevelOf(node, document);
  // The project's own summary task stands for the document, not for a task of it; it may hold the
  // plan's values.
  const bool first = document.tasks.empty() && !pending.projectRowSeen;
  if (IsProjectSummary(*task, first)) {
    // Microsoft Project writes its project's row first; one below other rows is the project's all
    // the same, and told, as what it says of a task is not taken.
    if (!first && !task->isNull) {
      document.readNotes.Add([&] {
        return QStringLiteral("task %1 \"%2\" has UID 0 at outline level 0 below other rows: it was taken as the "
                              "project's own row, not as a task")
            .arg(task->id)
            .arg(TextShown(node.Text(QLatin1String("Name"))));
      });
    }
    pending.projectRowSeen = true;
    own.plan.append(OwnFieldsOf(node));
    return;
  }
  task->name = node.Text(QLatin1String("Name"));
  task->notes = node.Text(QLatin1String("Notes"));
  if (node.Has(QLatin1String("Type"))) task->type = node.Integer(QLatin1String("Type"), 0);
  const QString durationText = node.Text(QLatin1String("Duration"));
  task->duration = ParseDuration(durationText);
  if (!task->duration && !durationText.trimmed().isEmpty()) {
    pending.unreadDurations.insert(task.get(), TextShown(durationText.trimmed()));
  }
  task->work = ParseDuration(node.Text(QLatin1String("Work")));
  task->durationFormat = node.Integer(QLatin1String("DurationFormat"), 7);
  task->fixedCost = ParseCents(node.Text(QLatin1String("FixedCost"))).value_or(0.0);
  const QString caption = task->Caption();
  task->start = ReadDate(node.Text(QLatin1String("Start")), QStringLiteral("the start of ") + caption, document);
  task->finish = ReadDate(node.Text(QLatin1String("Finish")), QStringLiteral("the finish of ") + caption, document);
  task->constraintType = node.Integer(QLatin1String("ConstraintType"), 0);
  task->constraintDate =
      ReadDate(node.Text(QLatin1String("ConstraintDate")), QStringLiteral("the constraint date of ") + caption, document);
  NoteUnreadDates(*task, node, document);
  task->summaryFlag = ParseBoolean(node.Text(QLatin1String("Summary")));
  task->milestoneFlag = ParseBoolean(node.Text(QLatin1String("Milestone")));
  task->subprojectName = node.Text(QLatin1String("SubprojectName"));
  pending.calendars.tasks.emplace_back(task.get(), node.Integer(QLatin1String("CalendarUID"), -1));
  NoteUnreadCalendarUid(task->Caption() + QStringLiteral(": its calendar UID"), node, QLatin1String("CalendarUID"), document);
  const std::optional<double> manualStart = ParseDateTime(node.Text(QLatin1String("ManualStart")));
  const std::optional<double> manualFinish = ParseDateTime(node.Text(QLatin1String("ManualFinish")));
  if (manualStart || manualFinish) pending.manualDates.insert(task.get(), {manualStart, manualFinish});
  for (const Node& child : node.children) {
    if (child.name != QLatin1String("PredecessorLink")) continue;
    // A link into another project cannot be followed.
    if (ParseBoolean(child.Text(QLatin1String("CrossProject")))) continue;
    // A link to a UID that holds no whole number names no task: it is told, and left out.
    if (const std::optional<QString> uid = child.UnreadWhole(QLatin1String("PredecessorUID"))) {
      document.readNotes.Add([&] {
        return task->Caption() +
               QStringLiteral(": its link to the task with UID \"%1\" cannot be read; the link was left out").arg(*uid);
      });
      continue;
    }
    Link link;
    link.predecessorUid = child.Integer(QLatin1String("PredecessorUID"), 0);
    link.type = child.Integer(QLatin1String("Type"), 1);
    if (link.type < 0 || link.type > 3 || child.UnreadWhole(QLatin1String("Type"))) {
      document.readNotes.Add([&] {
        return task->Caption() + QStringLiteral(": its link to the task with UID %1 is of type \"%2\", which is no "
                                                "link type; it was taken as finish to start")
                                     .arg(link.predecessorUid)
                                     .arg(TextShown(child.Text(QLatin1String("Type")).trimmed()));
      });
      link.type = 1;
    }
    link.lagTenths = child.Number(QLatin1String("LinkLag")).value_or(0.0);
    NoteUnreadLag(*task, child, document);
    link.lagFormat = child.Integer(QLatin1String("LagFormat"), 7);
    // 19 and 20 (and their estimated forms, 51 and 52) are shares of the predecessor's duration.
    const int format = link.lagFormat;
    if (link.lagTenths != 0.0 && (format == 19 || format == 20 || format == 51 || format == 52)) {
      document.readNotes.Add([&] {
        return task->Caption() + QStringLiteral(": the lag of its link to the task with UID %1 is a share of that "
                                                "task's duration, which a dependency cannot hold; it was taken as %2 "
                                                "minutes of working time")
                                     .arg(link.predecessorUid)
                                     .arg(FormatNumber(link.lagTenths / 10.0));
      });
    }
    task->links.append(link);
  }
  if (FieldValues values = OwnFieldsOf(node); !values.isEmpty()) {
    own.tasks.emplace_back(task.get(), std::move(values));
  }
  document.tasks.push_back(std::move(task));
}

// A rate that holds no number (an empty one too) is told: 0 is taken.
void NoteUnreadRates(const Resource& resource, const Node& node, Document& document) {
  for (const auto& [element, kind] : {std::pair{"StandardRate", "standard"}, {"OvertimeRate", "overtime"}}) {
    const std::optional<QString> rate = node.UnreadNumber(QLatin1String(element));
    if (!rate) continue;
    const char* what = kind;  // a lambda may not capture a structured binding (C++20)
    document.readNotes.Add([&] {
      return resource.Caption() +
             QStringLiteral(": its %1 rate \"%2\" cannot be read; 0 was taken").arg(QLatin1String(what), *rate);
    });
  }
}

void ReadResource(const Node& node, Document& document, Pending& pending) {
  auto resource = std::make_unique<Resource>();
  resource->uid = node.Integer(QLatin1String("UID"), 0);
  resource->id = node.Integer(QLatin1String("ID"), resource->uid);
  if (!node.Has(QLatin1String("UID"))) resource->uid = resource->id;
  resource->isNull = ParseBoolean(node.Text(QLatin1String("IsNull")));
  resource->name = node.Text(QLatin1String("Name"));
  resource->group = node.Text(QLatin1String("Group"));
  resource->code = node.Text(QLatin1String("Code"));
  NoteUnreadRates(*resource, node, document);
  resource->standardRate = node.Number(QLatin1String("StandardRate")).value_or(0.0);
  resource->standardRateFormat = node.Integer(QLatin1String("StandardRateFormat"), 2);
  resource->overtimeRate = node.Number(QLatin1String("OvertimeRate")).value_or(0.0);
  resource->overtimeRateFormat = node.Integer(QLatin1String("OvertimeRateFormat"), 2);
  // Microsoft Project marks a cost resource as a material that is a cost.
  resource->type = node.Integer(QLatin1String("Type"), 1);
  if (ParseBoolean(node.Text(QLatin1String("IsCostResource")))) resource->type = 2;
  pending.calendars.resources.emplace_back(resource.get(), node.Integer(QLatin1String("CalendarUID"), -1));
  NoteUnreadCalendarUid(resource->Caption() + QStringLiteral(": its calendar UID"), node, QLatin1String("CalendarUID"), document);
  document.resources.push_back(std::move(resource));
}

// The work of an assignment's timephased data, remaining (type 1) and actual (type 2), in
// working minutes; none when it gives none.
std::optional<double> TimephasedWork(const Node& assignment) {
  std::optional<double> work;
  for (const Node& data : assignment.children) {
    if (data.name != QLatin1String("TimephasedData")) continue;
    const int type = data.Integer(QLatin1String("Type"), 0);
    if (type != 1 && type != 2) continue;
    if (const std::optional<double> minutes = ParseDuration(data.Text(QLatin1String("Value")))) {
      work = work.value_or(0.0) + *minutes;
    }
  }
  return work;
}

void ReadAssignment(const Node& node, Document& document, OwnFieldValues& own, Pending& pending) {
  auto assignment = std::make_unique<Assignment>();
  assignment->uid = node.Integer(QLatin1String("UID"), 0);
  // An assignment to a task UID that holds no whole number names no task: it is told, and left out.
  if (const std::optional<QString> taskUid = node.UnreadWhole(QLatin1String("TaskUID"))) {
    document.readNotes.Add([&] {
      return QStringLiteral("an assignment names the task with UID \"%1\", which cannot be read; it was left out")
          .arg(*taskUid);
    });
    return;
  }
  assignment->taskUid = node.Integer(QLatin1String("TaskUID"), 0);
  assignment->resourceUid = node.Integer(QLatin1String("ResourceUID"), kNoResourceUid);
  if (const std::optional<QString> resourceUid = node.UnreadWhole(QLatin1String("ResourceUID"))) {
    pending.unreadResourceUids.insert(assignment.get(), *resourceUid);
  }
  assignment->work = ParseDuration(node.Text(QLatin1String("Work")));
  if (!assignment->work) assignment->work = TimephasedWork(node);
  assignment->units = node.Number(QLatin1String("Units")).value_or(1.0);
  if (const std::optional<QString> units = node.UnreadNumber(QLatin1String("Units"))) {
    pending.unreadUnits.insert(assignment.get(), *units);
  }
  if (node.Has(QLatin1String("Cost"))) assignment->cost = ParseCents(node.Text(QLatin1String("Cost")));
  if (FieldValues values = OwnFieldsOf(node); !values.isEmpty()) {
    own.assignments.emplace_back(assignment.get(), std::move(values));
  }
  document.assignments.push_back(std::move(assignment));
}

// Reads the members of a collection element (Tasks, Resources, Assignments, ExtendedAttributes).
template <class ReadMember>
void ReadCollection(QXmlStreamReader& xml, QLatin1String member, ReadMember read, int levels = kKeptLevels) {
  while (xml.readNextStartElement()) {
    if (xml.name() == member) {
      read(ReadNode(xml, levels));
    } else {
      xml.skipCurrentElement();
    }
  }
}

// Units above 0 that single precision, in which the import sums them, holds as 0 ("1e-300") are
// too few to count: 0 is taken, and told, so that the plan and the file it exports agree that no
// one works.
void NoteUnitsTooFew(const Task& task, const Resource& resource, Assignment& assignment, Document& document) {
  if (!(assignment.units > 0.0) || static_cast<float>(assignment.units) != 0.0f) return;
  document.readNotes.Add([&] {
    return task.Caption() + QStringLiteral(": the units %1 of its assignment of ").arg(FormatNumber(assignment.units)) +
           resource.Caption() + QStringLiteral(" are too few to count; 0 was taken");
  });
  assignment.units = 0.0;
}

// Leaves out the assignments the import cannot take, each told: those of a task or a resource
// the file does not hold, and a resource's second assignment to the same task.
void CheckAssignments(Document& document, const Pending& pending) {
  // The task of each UID: where tasks share one, the first in the order of their IDs, as the
  // outline indexes them.
  QHash<int, const Task*> tasks;
  for (const auto& task : document.tasks) {
    const Task* first = tasks.value(task->uid);
    if (first == nullptr || task->id < first->id) tasks.insert(task->uid, task.get());
  }
  QHash<int, const Resource*> resources;
  for (const auto& resource : document.resources) {
    if (!resource->isNull && resource->uid != 0 && resource->id != 0 && !resources.contains(resource->uid)) {
      resources.insert(resource->uid, resource.get());
    }
  }
  QSet<std::pair<int, int>> taken;
  std::vector<std::unique_ptr<Assignment>> kept;
  for (auto& assignment : document.assignments) {
    const bool placeholder = assignment->resourceUid == kNoResourceUid;
    const Task* task = tasks.value(assignment->taskUid);
    const Resource* resource = resources.value(assignment->resourceUid);
    // What the user is told of the assignment left out, if anything.
    std::function<QString()> note;
    if (const auto unreadResource = pending.unreadResourceUids.constFind(assignment.get());
        unreadResource != pending.unreadResourceUids.cend()) {
      document.readNotes.Add([&] {
        return (task != nullptr ? task->Caption() : QStringLiteral("the task with UID %1").arg(assignment->taskUid)) +
               QStringLiteral(": the resource UID \"%1\" of its assignment cannot be read; the assignment was left "
                              "out (a task left without people is calendar time)")
                   .arg(*unreadResource);
      });
      continue;
    }
    if (task == nullptr) {
      if (!placeholder) {
        note = [&] {
          return QStringLiteral("an assignment of the resource with UID %1 names the task with UID %2, which the file "
                                "does not hold; it was left out")
              .arg(assignment->resourceUid)
              .arg(assignment->taskUid);
        };
      }
    } else if (placeholder) {
    } else if (resource == nullptr) {
      note = [&] {
        return task->Caption() + QStringLiteral(": its assignment of the resource with UID %1, which the file does "
                                                "not hold, was left out (a task left without people is calendar time)")
                                     .arg(assignment->resourceUid);
      };
    } else if (taken.contains({assignment->taskUid, assignment->resourceUid})) {
      note = [&] {
        return task->Caption() + QStringLiteral(": ") + resource->Caption() +
               QStringLiteral(" is assigned to it more than once; only the first assignment was taken");
      };
    } else {
      taken.insert({assignment->taskUid, assignment->resourceUid});
      if (pending.unreadUnits.contains(assignment.get())) {
        document.readNotes.Add([&] {
          return task->Caption() +
                 QStringLiteral(": the units \"%1\" of its assignment of ")
                     .arg(pending.unreadUnits.value(assignment.get())) +
                 resource->Caption() + QStringLiteral(" cannot be read; 1 was taken");
        });
      }
      NoteUnitsTooFew(*task, *resource, *assignment, document);
      kept.push_back(std::move(assignment));
      continue;
    }
    if (note) document.readNotes.Add(note);
    if (placeholder) kept.push_back(std::move(assignment));
  }
  document.assignments = std::move(kept);
}

// The units of a task's people: the sum of its assignments' of work resources.
double PeoplesUnits(const Task& task) {
  double units = 0.0;
  for (const Assignment* assignment : task.Assignments()) units += assignment->units;
  return units;
}

// The work of a task's assignments of people, where each gives some; none when one gives none (the
// work of some of its people is not the task's) or the task has none.
std::optional<double> AssignedWork(const Task& task) {
  std::optional<double> work;
  for (const Assignment* assignment : task.Assignments()) {
    if (!assignment->work) return std::nullopt;
    work = work.value_or(0.0) + *assignment->work;
  }
  return work;
}

// The work the file gives a task: its Work, else, where that is 0 or missing (as OpenProj writes
// it), the work of its assignments of people where that is not 0; none when the file gives
// neither.
std::optional<double> GivenWork(const Task& task) {
  if (task.work && *task.work != 0.0) return task.work;
  const std::optional<double> assigned = AssignedWork(task);
  return assigned && *assigned != 0.0 ? assigned : task.work;
}

// `task 3 "Pack": 2400 minutes of work, 3360 taken`: a task whose work the file gives, and the
// effort taken or the working time its dates hold, in whole minutes.
QString WorkLine(const Task& task, double work, const QString& other) {
  return task.Caption() + QStringLiteral(": %1 minutes of work, %2").arg(std::llround(work)).arg(other);
}

// A task whose file gives both its duration and its work, where the work is not the duration at
// the units of its people (a contoured assignment, a resource's own calendar, an edited field), is
// told: its effort is taken from its duration, so the work the file gives is not what it books.
// Without a Work of the task, assignments that give it none are work of 0 minutes, told as well.
// Read before FillDurations, which gives durations of its own to tasks without one.
void NoteWorkNotTaken(Document& document) {
  for (const auto& task : document.tasks) {
    if (task->isNull || !task->duration || !task->children.isEmpty() || task->ownEstimates || task->IsElapsed()) {
      continue;
    }
    const double units = PeoplesUnits(*task);
    const std::optional<double> work = task->work ? GivenWork(*task) : AssignedWork(*task);
    if (!work || !(units > 0.0)) continue;
    const double effort = units * *task->duration;
    // Within a minute the two agree: the file's fields are rounded.
    if (std::fabs(*work - effort) < 1.0) continue;
    document.workNotTaken.Add(
        [&] { return WorkLine(*task, *work, QStringLiteral("%1 taken").arg(std::llround(effort))); });
  }
}

// A task whose work is its effort, where the file's dates hold another working time of its people
// (TaskJuggler's leave, holidays and daily limits, which its file gives only as days of no work) is
// told: it may be scheduled to end at another time than the file says. Dates the wrong way round
// say nothing of it.
void NoteWorkNotItsDates(const Task& task, double work, double start, double finish, double units, Document& document) {
  if (!(finish > start)) return;
  const double workOfDates = units * WorkingMinutes(document.week, start, finish);
  // Within a minute the two agree: the file's fields are rounded.
  if (std::fabs(work - workOfDates) < 1.0) return;
  document.workNotItsDates.Add(
      [&] { return WorkLine(task, work, QStringLiteral("%1 in its dates").arg(std::llround(workOfDates))); });
}

// Gives each task without a duration the one its file implies. The work of people the file gives
// (TaskJuggler's timephased work, which spares their leave, holidays and limits) is their effort:
// the duration is that work over their units. Otherwise the working time of the project's
// calendar between its start and finish (or its manual start and finish), elapsed time for an
// elapsed task; the effort of people worked out so is told. Else none (a length of 0). A duration
// that cannot be read is told, with what was taken instead.
void FillDurations(Document& document, const Pending& pending) {
  for (const auto& task : document.tasks) {
    if (task->isNull || task->duration || !task->children.isEmpty()) continue;
    std::optional<double> start = task->start;
    std::optional<double> finish = task->finish;
    if (!(start && finish)) std::tie(start, finish) = pending.manualDates.value(task.get());
    const double units = PeoplesUnits(*task);
    const bool dated = start && finish;
    const std::optional<double> work = units > 0.0 ? GivenWork(*task) : std::nullopt;
    QString from;
    bool effortFromDates = false;
    // An elapsed duration is calendar time, which its dates give.
    if (work && !(dated && task->IsElapsed())) {
      task->duration = *work / units;
      from = QStringLiteral("its work over its units");
      if (dated) NoteWorkNotItsDates(*task, *work, *start, *finish, units, document);
    } else if (dated) {
      task->duration = task->IsElapsed() ? std::max(0.0, *finish - *start) * 1440.0
                                         : WorkingMinutes(document.week, *start, *finish);
      from = QStringLiteral("its start and finish");
      effortFromDates = units > 0.0 && !task->IsElapsed();
    }
    const auto unread = pending.unreadDurations.constFind(task.get());
    if (unread != pending.unreadDurations.cend()) {
      document.readNotes.Add([&] {
        return task->Caption() + QStringLiteral(": its duration \"%1\" cannot be read; ").arg(*unread) +
               (from.isEmpty() ? QStringLiteral("nothing else gives its length, so it is 0")
                               : QStringLiteral("its length was taken from ") + from);
      });
    } else if (effortFromDates) {
      document.readNotes.Add([&] {
        return task->Caption() + QStringLiteral(": the file gives neither its duration nor its work; its effort was "
                                                "worked out from its start and finish in the project's calendar, at "
                                                "the units of its people");
      });
    }
  }
}

// A task that shares its UID with one before it in the outline is told: what names that UID is
// the earlier task's.
void NoteSharedUids(Document& document) {
  for (const auto& task : document.tasks) {
    const Task* first = document.TaskByUid(task->uid);
    if (task->isNull || first == task.get() || first == nullptr) continue;
    document.readNotes.Add([&] {
      return task->Caption() + QStringLiteral(" has the UID %1 of %2; the links and assignments that name that UID "
                                              "are taken as the first's")
                                   .arg(task->uid)
                                   .arg(first->Caption());
    });
  }
}

// A resource that shares its UID with one before it is told: the assignments that name that UID
// are the earlier resource's.
void NoteSharedResourceUids(Document& document) {
  for (const Resource* resource : document.Resources()) {
    const Resource* first = document.ResourceByUid(resource->uid);
    if (first == resource || first == nullptr) continue;
    document.readNotes.Add([&] {
      return resource->Caption() + QStringLiteral(" has the UID %1 of %2; the assignments that name that UID are "
                                                  "taken as the first's")
                                       .arg(resource->uid)
                                       .arg(first->Caption());
    });
  }
}

// A file whose outline starts at level 0 (TaskJuggler's, from ID 1) is read one level deeper; a
// task of a level below 1 elsewhere is taken at level 1, and told. Blank rows, which take no part
// in the outline (Microsoft Project 2007 writes them at level 0), and a row of ID 0 that is not the
// file's first (another writer's project row below a blank row) say nothing of where it starts.
void FixOutlineLevels(Document& document) {
  const auto first = std::find_if(document.tasks.begin(), document.tasks.end(),
                                  [](const auto& task) { return !task->isNull && task->id != 0; });
  const int shift = first != document.tasks.end() && (*first)->outlineLevel == 0 ? 1 : 0;
  for (const auto& task : document.tasks) {
    if (task->outlineLevel + shift >= 1) {
      task->outlineLevel += shift;
      continue;
    }
    if (!task->isNull) {
      document.readNotes.Add([&] {
        return task->Caption() +
               QStringLiteral(" is at outline level %1; it was taken at level 1").arg(task->outlineLevel);
      });
    }
    task->outlineLevel = 1;
  }
}

// One of the working-time measures of the project, from 1 to 1000000: MinutesPerDay and
// MinutesPerWeek whole minutes, DaysPerMonth days. Another text keeps the standard measure, and is
// told.
void ReadMeasure(const QString& which, const QString& text, Document& document) {
  WorkingTime& time = document.workingTime;
  const std::optional<double> value = ParseNumber(text);
  const bool inRange = value && *value >= 1 && *value <= 1e6;
  if (which == QLatin1String("DaysPerMonth")) {
    if (inRange) {
      time.daysPerMonth = *value;
      return;
    }
    document.readNotes.Add([&] {
      return QStringLiteral("the project's DaysPerMonth \"%1\" is no number from 1 to 1000000; %2 was taken")
          .arg(TextShown(text.trimmed()), FormatNumber(time.daysPerMonth));
    });
    return;
  }
  int& minutes = which == QLatin1String("MinutesPerDay") ? time.minutesPerDay : time.minutesPerWeek;
  if (inRange && *value == std::floor(*value)) {
    minutes = static_cast<int>(*value);
    return;
  }
  document.readNotes.Add([&] {
    return QStringLiteral("the project's %1 \"%2\" is no whole number from 1 to 1000000; %3 was taken")
        .arg(which, TextShown(text.trimmed()))
        .arg(minutes);
  });
}

// Whether the reader takes the element of a <Project> of that name.
bool IsTakenElement(QStringView name) {
  static constexpr std::array<const char*, 12> kTaken{"Title",          "Name",         "StartDate", "MinutesPerDay",
                                                      "MinutesPerWeek", "DaysPerMonth", "CalendarUID", "Calendars",
                                                      "ExtendedAttributes", "Tasks",  "Resources", "Assignments"};
  return std::any_of(kTaken.begin(), kTaken.end(), [&](const char* taken) { return name == QLatin1String(taken); });
}

}  // namespace

QString ReadMspdi(QIODevice& device, Document& document) {
  QXmlStreamReader xml(&device);
  if (!xml.readNextStartElement()) {
    return xml.hasError() ? xml.errorString() : QStringLiteral("it holds no XML element");
  }
  if (xml.name() != QLatin1String("Project")) {
    return QStringLiteral("its first element is <") + xml.name().toString() + QStringLiteral(">, not <Project>");
  }
  const QString space = xml.namespaceUri().toString();
  if (!space.isEmpty() && space != QLatin1String(kProjectNamespace)) {
    return QStringLiteral("its <Project> is of the namespace \"") + space + QStringLiteral("\", not \"") +
           QLatin1String(kProjectNamespace) + QStringLiteral("\"");
  }
  OwnFieldValues own;
  Pending pending;
  QString projectName;
  // Whether the <Project> holds any element this reader takes: a <Project> of no namespace
  // without one is another program's (an MSBuild project of the SDK style), not an empty plan.
  bool known = false;
  while (xml.readNextStartElement()) {
    const QStringView name = xml.name();
    known = known || IsTakenElement(name);
    if (name == QLatin1String("Title")) {
      document.title = ElementText(xml);
    } else if (name == QLatin1String("Name")) {
      projectName = ElementText(xml).trimmed();
    } else if (name == QLatin1String("StartDate")) {
      const QString text = ElementText(xml);
      document.startDate = ReadDate(text, QStringLiteral("the project's start date"), document);
      NoteUnreadDate(QStringLiteral("the project's start date"), text, document);
    } else if (name == QLatin1String("MinutesPerDay") || name == QLatin1String("MinutesPerWeek") ||
               name == QLatin1String("DaysPerMonth")) {
      ReadMeasure(name.toString(), ElementText(xml), document);
    } else if (name == QLatin1String("CalendarUID")) {
      const Node project{QStringLiteral("Project"), QString(), {Node{QStringLiteral("CalendarUID"), ElementText(xml), {}}}};
      if (!project.UnreadWhole(QLatin1String("CalendarUID"))) {
        pending.calendars.projectUid = project.Integer(QLatin1String("CalendarUID"), -1);
      }
      NoteUnreadCalendarUid(QStringLiteral("the project's calendar UID"), project, QLatin1String("CalendarUID"), document);
    } else if (name == QLatin1String("Calendars")) {
      ReadCollection(
          xml, QLatin1String("Calendar"),
          [&](const Node& node) {
            pending.calendars.Add(node);
            NoteUnreadCalendarUid(QStringLiteral("calendar ") + CalendarName(node) + QStringLiteral(": its base calendar UID"), node,
                                  QLatin1String("BaseCalendarUID"), document);
          },
          kCalendarLevels);
    } else if (name == QLatin1String("ExtendedAttributes")) {
      ReadCollection(xml, QLatin1String("ExtendedAttribute"), [&](const Node& node) { ReadFieldDeclaration(node, own); });
    } else if (name == QLatin1String("Tasks")) {
      ReadCollection(xml, QLatin1String("Task"), [&](const Node& node) { ReadTask(node, document, own, pending); });
    } else if (name == QLatin1String("Resources")) {
      ReadCollection(xml, QLatin1String("Resource"), [&](const Node& node) { ReadResource(node, document, pending); });
    } else if (name == QLatin1String("Assignments")) {
      ReadCollection(xml, QLatin1String("Assignment"), [&](const Node& node) { ReadAssignment(node, document, own, pending); });
    } else {
      xml.skipCurrentElement();
    }
  }
  if (xml.hasError()) {
    return xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
  }
  if (space.isEmpty() && !known) {
    return QStringLiteral("its <Project> has no namespace and holds none of Microsoft Project's elements");
  }
  ApplyOwnFields(own);
  ApplyPlanFields(own, document);
  // Another program, and earlier versions of ours, name the project after its file; a file that
  // declares the plan's fields of ours by the project's name.
  if (own.declared.contains(kSolveRuleField)) document.ownProjectName = projectName;
  if (const std::optional<WorkWeek> week = ProjectWeek(pending.calendars)) {
    document.week = *week;
    document.projectCalendar = CalendarName(pending.calendars, *pending.calendars.projectUid);
  }
  CheckAssignments(document, pending);
  FixOutlineLevels(document);
  document.refusal = document.BuildOutline();
  if (!document.refusal.isEmpty()) return QString();
  NoteSharedUids(document);
  NoteSharedResourceUids(document);
  NoteWorkNotTaken(document);
  FillDurations(document, pending);
  document.calendarsLeftOut = CalendarsLeftOut(pending.calendars, document.week);
  return QString();
}

}  // namespace MSProject
