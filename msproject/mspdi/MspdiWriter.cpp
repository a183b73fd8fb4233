#include "MspdiWriter.h"

#include "MspdiDocument.h"
#include "StandardCalendar.h"

#include <QLocale>
#include <QXmlStreamWriter>

#include <cmath>
#include <iterator>

namespace MSProject {

namespace {

const QString kNamespace = QStringLiteral("http://schemas.microsoft.com/project");

void Text(QXmlStreamWriter& xml, const char* name, const QString& value) {
  xml.writeTextElement(QLatin1String(name), value);
}
void Number(QXmlStreamWriter& xml, const char* name, double value) { Text(xml, name, FormatNumber(value)); }
void Flag(QXmlStreamWriter& xml, const char* name, bool value) {
  Text(xml, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void CustomField(QXmlStreamWriter& xml, int field, const QString& value) {
  xml.writeStartElement(QStringLiteral("ExtendedAttribute"));
  Number(xml, "FieldID", field);
  Text(xml, "Value", value);
  xml.writeEndElement();
}

// Declares the custom fields of ours under our aliases: a file that declares them so is one this
// program wrote, and only from such a file are the fields read back as ours.
void WriteFieldDefinitions(QXmlStreamWriter& xml) {
  xml.writeStartElement(QStringLiteral("ExtendedAttributes"));
  for (const OwnField& field : kOwnFields) {
    xml.writeStartElement(QStringLiteral("ExtendedAttribute"));
    Number(xml, "FieldID", field.id);
    Text(xml, "FieldName", QLatin1String(field.fieldName));
    Number(xml, "CFType", field.fieldType);
    Number(xml, "ElemType", field.elementType);
    Text(xml, "Alias", QLatin1String(field.alias));
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

// A time of day in minutes as "08:00:00".
QString TimeOfDay(int minutes) {
  return QStringLiteral("%1:%2:00").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void WriteWorkingTimes(QXmlStreamWriter& xml) {
  xml.writeStartElement(QStringLiteral("WorkingTimes"));
  for (const WorkingPeriod& period : kStandardWorkingDay) {
    xml.writeStartElement(QStringLiteral("WorkingTime"));
    Text(xml, "FromTime", TimeOfDay(period.from));
    Text(xml, "ToTime", TimeOfDay(period.to));
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

void WriteCalendar(QXmlStreamWriter& xml) {
  xml.writeStartElement(QStringLiteral("Calendars"));
  xml.writeStartElement(QStringLiteral("Calendar"));
  Number(xml, "UID", 1);
  Text(xml, "Name", QStringLiteral("Standard"));
  Flag(xml, "IsBaseCalendar", true);
  xml.writeStartElement(QStringLiteral("WeekDays"));
  for (int day = 1; day <= 7; ++day) {  // 1 Sunday .. 7 Saturday
    const bool working = day >= 2 && day <= 6;
    xml.writeStartElement(QStringLiteral("WeekDay"));
    Number(xml, "DayType", day);
    Flag(xml, "DayWorking", working);
    if (working) WriteWorkingTimes(xml);
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
}

void WriteLink(QXmlStreamWriter& xml, const Link& link) {
  xml.writeStartElement(QStringLiteral("PredecessorLink"));
  Number(xml, "PredecessorUID", link.predecessorUid);
  Number(xml, "Type", link.type);
  Number(xml, "LinkLag", std::round(link.lagTenths));
  Number(xml, "LagFormat", link.lagFormat);
  xml.writeEndElement();
}

// A milestone is a task of no length: one that finishes where it starts, or, not yet dated, one of
// no duration. A task of calendar time outside the calendar's working hours has no working
// duration, but it has a length.
bool IsMilestone(const Task& task) {
  if (task.start && task.finish) return !(*task.finish > *task.start);
  return task.duration.value_or(0.0) == 0.0;
}

void WriteTask(QXmlStreamWriter& xml, const Task& task, const QString& outlineNumber, bool summary) {
  xml.writeStartElement(QStringLiteral("Task"));
  Number(xml, "UID", task.uid);
  Number(xml, "ID", task.id);
  Text(xml, "Name", task.name);
  if (task.type) Number(xml, "Type", *task.type);
  Text(xml, "OutlineNumber", outlineNumber);
  Number(xml, "OutlineLevel", task.outlineLevel);
  if (task.start) Text(xml, "Start", FormatDateTime(*task.start));
  if (task.finish) Text(xml, "Finish", FormatDateTime(*task.finish));
  if (task.duration) {
    Text(xml, "Duration", FormatDuration(*task.duration));
    Number(xml, "DurationFormat", task.durationFormat);
  }
  if (task.work) Text(xml, "Work", FormatDuration(*task.work));
  Flag(xml, "Milestone", !summary && IsMilestone(task));
  Flag(xml, "Summary", summary);
  Text(xml, "FixedCost", FormatCents(task.fixedCost));
  if (task.constraintDate) {
    Number(xml, "ConstraintType", task.constraintType);
    Text(xml, "ConstraintDate", FormatDateTime(*task.constraintDate));
  }
  if (!task.notes.isEmpty()) Text(xml, "Notes", task.notes);
  for (const Link& link : task.links) WriteLink(xml, link);
  if (task.ownEstimates) {
    CustomField(xml, kOptimisticField, FormatDuration(task.optimistic));
    CustomField(xml, kMostLikelyField, FormatDuration(task.mostLikely));
    CustomField(xml, kPessimisticField, FormatDuration(task.pessimistic));
  }
  if (task.effortUnitNumber) CustomField(xml, kEffortUnitsField, FormatNumber(*task.effortUnitNumber));
  if (task.ownTaskId) CustomField(xml, kTaskIdField, QString::number(*task.ownTaskId));
  if (task.ownSolveRule) CustomField(xml, kSolveRuleField, QString::number(*task.ownSolveRule));
  xml.writeEndElement();
}

// The project's own summary task, which holds the plan's values in fields of ours; none when
// the document has none of them.
void WriteProjectSummary(QXmlStreamWriter& xml, const Document& document, const QString& projectName) {
  if (document.ownTemplateName.isEmpty() && !document.ownSolveRule && !document.ownJournalDate) return;
  xml.writeStartElement(QStringLiteral("Task"));
  Number(xml, "UID", 0);
  Number(xml, "ID", 0);
  Text(xml, "Name", projectName);
  Text(xml, "OutlineNumber", QStringLiteral("0"));
  Number(xml, "OutlineLevel", 0);
  Flag(xml, "Summary", true);
  if (!document.ownTemplateName.isEmpty()) CustomField(xml, kTemplateNameField, document.ownTemplateName);
  if (document.ownSolveRule) CustomField(xml, kSolveRuleField, QString::number(*document.ownSolveRule));
  if (document.ownJournalDate) CustomField(xml, kJournalField, FormatDateTime(*document.ownJournalDate));
  xml.writeEndElement();
}

void WriteTasks(QXmlStreamWriter& xml, const Document& document, const QString& projectName) {
  xml.writeStartElement(QStringLiteral("Tasks"));
  WriteProjectSummary(xml, document, projectName);
  // Outline numbers count the rows at each level: 1, 1.1, 1.2, 2, ...
  QList<int> counters;
  for (auto task = document.tasks.begin(); task != document.tasks.end(); ++task) {
    const int level = std::max((*task)->outlineLevel, 1);
    while (counters.size() > level) counters.removeLast();
    while (counters.size() < level) counters.append(0);
    ++counters.last();
    QStringList parts;
    for (int counter : counters) parts.append(QString::number(counter));
    // A summary has the rows one level deeper below it.
    const auto next = std::next(task);
    const bool summary = (*task)->summaryFlag || (next != document.tasks.end() && (*next)->outlineLevel > level);
    WriteTask(xml, **task, parts.join(QLatin1Char('.')), summary);
  }
  xml.writeEndElement();
}

void WriteResources(QXmlStreamWriter& xml, const Document& document) {
  xml.writeStartElement(QStringLiteral("Resources"));
  for (const auto& resource : document.resources) {
    xml.writeStartElement(QStringLiteral("Resource"));
    Number(xml, "UID", resource->uid);
    Number(xml, "ID", resource->id);
    Text(xml, "Name", resource->name);
    Number(xml, "Type", 1);  // work
    if (!resource->code.isEmpty()) Text(xml, "Code", resource->code);
    if (!resource->group.isEmpty()) Text(xml, "Group", resource->group);
    Text(xml, "StandardRate", FormatAmount(resource->standardRate));
    Number(xml, "StandardRateFormat", resource->standardRateFormat);
    Text(xml, "OvertimeRate", FormatAmount(resource->overtimeRate));
    Number(xml, "OvertimeRateFormat", resource->overtimeRateFormat);
    Number(xml, "CalendarUID", 1);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

void WriteAssignments(QXmlStreamWriter& xml, const Document& document) {
  xml.writeStartElement(QStringLiteral("Assignments"));
  for (const auto& assignment : document.assignments) {
    xml.writeStartElement(QStringLiteral("Assignment"));
    Number(xml, "UID", assignment->uid);
    Number(xml, "TaskUID", assignment->taskUid);
    Number(xml, "ResourceUID", assignment->resourceUid);
    Number(xml, "Units", assignment->units);
    if (assignment->workDayMarker) {
      QString days;
      for (bool works : assignment->workDays) days += works ? QLatin1Char('1') : QLatin1Char('0');
      CustomField(xml, kWorkDaysField, days);
    }
    // The shortest text that reads back as the same value: the hours come back exactly.
    if (assignment->hours) {
      CustomField(xml, kHoursField, QString::number(*assignment->hours, 'g', QLocale::FloatingPointShortest));
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

}  // namespace

void WriteMspdi(const Document& document, const QString& fileName, QIODevice& device) {
  QXmlStreamWriter xml(&device);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  xml.writeStartElement(QStringLiteral("Project"));
  xml.writeDefaultNamespace(kNamespace);
  Number(xml, "SaveVersion", 12);
  // The project's name; another program's file, or a document without one, is named after its
  // file.
  const QString projectName = document.ownProjectName.isEmpty() ? fileName : document.ownProjectName;
  Text(xml, "Name", projectName);
  Text(xml, "Title", document.title);
  Flag(xml, "ScheduleFromStart", true);
  if (document.startDate) Text(xml, "StartDate", FormatDateTime(*document.startDate));
  Text(xml, "CurrencyCode", document.currencyCode);
  Number(xml, "CalendarUID", 1);
  Number(xml, "MinutesPerDay", document.workingTime.minutesPerDay);
  Number(xml, "MinutesPerWeek", document.workingTime.minutesPerWeek);
  Number(xml, "DaysPerMonth", document.workingTime.daysPerMonth);
  WriteFieldDefinitions(xml);
  WriteCalendar(xml);
  WriteTasks(xml, document, projectName);
  WriteResources(xml, document);
  WriteAssignments(xml, document);
  xml.writeEndElement();
  xml.writeEndDocument();
}

}  // namespace MSProject
