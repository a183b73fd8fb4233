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

// The longest texts the schema lets the fields hold, in characters: names, codes, groups, the
// title and outline numbers; the project's name.
constexpr qsizetype kLongestText = 512;
constexpr qsizetype kLongestProjectName = 255;

// A row as a message names it: its ID and the start of its name.
QString RowCaption(const Task& task) {
  constexpr qsizetype kShown = 40;
  return QStringLiteral("task %1 \"%2\"").arg(task.id).arg(TextShown(task.name.trimmed(), kShown));
}

// The text cut to the first `longest` characters the schema counts (a character past the 16-bit
// range is one), never within one; what it is, `what()`, goes on `cut` when it was cut.
template <typename What>
QString Fit(const QString& text, qsizetype longest, What&& what, Notes& cut) {
  if (text.size() <= longest) return text;
  const QList<uint> characters = text.toUcs4();
  if (characters.size() <= longest) return text;
  cut.Add([&] {
    return what() + QStringLiteral(", cut to its first %1 characters of %2").arg(longest).arg(characters.size());
  });
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), longest);
}

// What a text is, for Fit: always the same words.
auto Named(const QString& what) {
  return [what] { return what; };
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

void WriteTask(QXmlStreamWriter& xml, const Task& task, const QString& outlineNumber, bool summary, Notes& cut) {
  xml.writeStartElement(QStringLiteral("Task"));
  Number(xml, "UID", task.uid);
  Number(xml, "ID", task.id);
  Text(xml, "Name", Fit(task.name, kLongestText, [&] { return QStringLiteral("the name of ") + RowCaption(task); }, cut));
  if (task.type) Number(xml, "Type", *task.type);
  // A row nested so deep that its outline number is longer than the field holds has none: the
  // number is Microsoft Project's to work out from the levels.
  if (outlineNumber.size() <= kLongestText) Text(xml, "OutlineNumber", outlineNumber);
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
void WriteProjectSummary(QXmlStreamWriter& xml, const Document& document, const QString& projectName, Notes& cut) {
  if (document.ownTemplateName.isEmpty() && !document.ownSolveRule && !document.ownJournalDate) return;
  xml.writeStartElement(QStringLiteral("Task"));
  Number(xml, "UID", 0);
  Number(xml, "ID", 0);
  Text(xml, "Name", Fit(projectName, kLongestText, Named(QStringLiteral("the name of the project's own row")), cut));
  Text(xml, "OutlineNumber", QStringLiteral("0"));
  Number(xml, "OutlineLevel", 0);
  Flag(xml, "Summary", true);
  if (!document.ownTemplateName.isEmpty()) CustomField(xml, kTemplateNameField, document.ownTemplateName);
  if (document.ownSolveRule) CustomField(xml, kSolveRuleField, QString::number(*document.ownSolveRule));
  if (document.ownJournalDate) CustomField(xml, kJournalField, FormatDateTime(*document.ownJournalDate));
  xml.writeEndElement();
}

void WriteTasks(QXmlStreamWriter& xml, const Document& document, const QString& projectName, Notes& cut) {
  xml.writeStartElement(QStringLiteral("Tasks"));
  WriteProjectSummary(xml, document, projectName, cut);
  // Outline numbers count the rows at each level: 1, 1.1, 1.2, 2, ...
  QList<int> counters;
  const Task* firstUnnumbered = nullptr;
  int unnumbered = 0;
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
    const QString outlineNumber = parts.join(QLatin1Char('.'));
    if (outlineNumber.size() > kLongestText && unnumbered++ == 0) firstUnnumbered = task->get();
    WriteTask(xml, **task, outlineNumber, summary, cut);
  }
  xml.writeEndElement();
  if (unnumbered > 0) {
    cut.Add([&] {
      return QStringLiteral("the outline numbers of %1 rows nested deeper than their %2 characters hold, from %3 "
                              "at level %4, left out")
                   .arg(unnumbered)
                   .arg(kLongestText)
                   .arg(RowCaption(*firstUnnumbered))
          .arg(firstUnnumbered->outlineLevel);
    });
  }
}

void WriteResources(QXmlStreamWriter& xml, const Document& document, Notes& cut) {
  xml.writeStartElement(QStringLiteral("Resources"));
  for (const auto& resource : document.resources) {
    xml.writeStartElement(QStringLiteral("Resource"));
    Number(xml, "UID", resource->uid);
    Number(xml, "ID", resource->id);
    const int id = resource->id;
    const auto of = [id](const char* what) {
      return [id, what] { return QLatin1String(what) + QStringLiteral(" of resource %1").arg(id); };
    };
    Text(xml, "Name", Fit(resource->name, kLongestText, of("the name"), cut));
    Number(xml, "Type", 1);  // work
    if (!resource->code.isEmpty()) Text(xml, "Code", Fit(resource->code, kLongestText, of("the title"), cut));
    if (!resource->group.isEmpty()) Text(xml, "Group", Fit(resource->group, kLongestText, of("the department"), cut));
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

Notes WriteMspdi(const Document& document, const QString& fileName, QIODevice& device) {
  Notes cut;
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
  Text(xml, "Name", Fit(projectName, kLongestProjectName, Named(QStringLiteral("the project's name")), cut));
  Text(xml, "Title", Fit(document.title, kLongestText, Named(QStringLiteral("the project's description")), cut));
  Flag(xml, "ScheduleFromStart", true);
  if (document.startDate) Text(xml, "StartDate", FormatDateTime(*document.startDate));
  Text(xml, "CurrencyCode", document.currencyCode);
  Number(xml, "CalendarUID", 1);
  Number(xml, "MinutesPerDay", document.workingTime.minutesPerDay);
  Number(xml, "MinutesPerWeek", document.workingTime.minutesPerWeek);
  Number(xml, "DaysPerMonth", document.workingTime.daysPerMonth);
  WriteFieldDefinitions(xml);
  WriteCalendar(xml);
  WriteTasks(xml, document, projectName, cut);
  WriteResources(xml, document, cut);
  WriteAssignments(xml, document);
  xml.writeEndElement();
  xml.writeEndDocument();
  return cut;
}

}  // namespace MSProject
