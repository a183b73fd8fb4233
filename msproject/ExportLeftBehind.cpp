// What of the plan an export's file could not carry, as it applies to the current project, its
// subprojects and the current template: what an import of the file would not give back.

#include "TransferState.h"

#include "Common.h"
#include "Rounding.h"
#include "ShortDate.h"
#include "SolveState.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace Transfer {

namespace {

// The caption with each of the names in it cut as a message quotes a name.
QString NamesShown(QString caption, std::initializer_list<QString> names) {
  for (const QString& name : names) {
    if (name.size() > MSProject::kLongestTextShown) caption.replace(name, MSProject::TextShown(name));
  }
  return caption;
}

// A task and a resource as the message names them, their names cut as a message quotes them.
QString Caption(const Ytask& task) {
  const Yproject* project = task.Project();
  const Yproject* subproject = task.Subproject();
  return NamesShown(task.NamedWithProject(),
                    {task.Description, project != nullptr ? project->ProjectName() : QString(),
                     subproject != nullptr ? subproject->ProjectName() : QString(),
                     subproject != nullptr ? subproject->Description : QString()});
}
QString Caption(const Yresource& resource) { return NamesShown(resource.BuildNodeText(), {resource.Description}); }

// Every resource in the file works the file's one calendar: Monday to Friday, 8:00 to 12:00 and
// 13:00 to 17:00. An imported resource takes the template's first shift, in a template the import
// makes the standard day, whose overtime and break the file does not name either: a shift that
// differs from it in any hour does not come back.
bool WorksTheFilesDay(const Yshift& shift) {
  for (int hour = 0; hour < Yshift::kHours; ++hour) {
    if (shift.Matrix(hour) != Yshift::StandardHour(hour)) return false;
  }
  return true;
}

bool WorksTheFilesWeek(const Yresource& resource) {
  for (int kind = 0; kind < Yresource::kDayKinds; ++kind) {
    if (resource.WorkDay(kind) != (kind >= 2 && kind <= 6)) return false;  // Monday .. Friday
  }
  return true;
}

bool IsStartOrFinish(int percent) { return percent == 0 || percent == 100; }

// The journals of a project or template but its current one.
QString OtherJournals(const QString& holder, const JournalHolder& journals) {
  QStringList dates;
  for (qsizetype index = 0; index < journals.JournalDates.size(); ++index) {
    if (index != journals.CurrentIndex) dates.append(praxel::ShortDateText(journals.JournalDates.at(index)));
  }
  return holder + QStringLiteral(" (") + dates.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The lines of the message: each kind of thing left behind, in the order given, with the objects
// it applies to, the first few named and the rest counted; kinds without any are not shown. Each
// object is added once.
class LeftBehind {
 public:
  explicit LeftBehind(const QStringList& kinds) {
    for (const QString& kind : kinds) lines_.append({kind, {}});
  }
  // Adds an object of that kind: `object()` gives its text, called only when the line names it.
  template <typename Object>
  void Add(const QString& kind, Object&& object) {
    Of(kind).Add(std::forward<Object>(object));
  }
  void Add(const QString& kind, const MSProject::Notes& objects) { Of(kind).Add(objects); }
  QString Text() const {
    QStringList text;
    for (const Line& line : lines_) {
      if (line.objects.IsEmpty()) continue;
      text.append(QStringLiteral("- ") + line.kind + QStringLiteral(": ") + line.objects.Joined(QStringLiteral("; ")));
    }
    return text.join(QLatin1Char('\n'));
  }

 private:
  struct Line {
    QString kind;
    MSProject::Notes objects;
  };
  MSProject::Notes& Of(const QString& kind) {
    const auto line = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.kind == kind; });
    Q_ASSERT(line != lines_.end());
    return line->objects;
  }
  QList<Line> lines_;
};

const QString kUnsolved =
    QStringLiteral("a solved schedule (the plan is not solved; the file holds the dates the solver left)");
const QString kShifts = QStringLiteral(
    "shifts and their hours (every resource in the file works Monday to Friday, 8:00 to 12:00 and 13:00 to 17:00, "
    "and an imported resource takes the template's first shift, in a new template the standard day with overtime "
    "to 21:00)");
const QString kWorkDays = QStringLiteral("the work days of resources (their assignments keep their own days)");
const QString kPercentLinks = QStringLiteral(
    "dependencies at a percentage of a task, written as finish to start (on a date: as the task's earliest start)");
const QString kRates = QStringLiteral("off-day and holiday rates (an imported resource takes its overtime rate for both)");
const QString kSettings = QStringLiteral("the priority and manager of projects");
const QString kEfficiencies = QStringLiteral("the efficiencies of tasks (an imported task takes %1)");
const QString kJournals = QStringLiteral("every journal but the current one");
const QString kLeftOut = QStringLiteral("what the current journal leaves out");
const QString kOtherPeople = QStringLiteral("assignments to people of other templates");
const QString kOutside = QStringLiteral("dependencies on tasks that are not in the file");
const QString kCut = QStringLiteral("what the file's fields cannot hold as it stands");
const QString kPeopleShare = QStringLiteral(
    "the work of people not in the file on tasks that keep others (each comes back with the share of the people in "
    "the file by their hours a day, which they work in the days the whole team took; as the solve shares the work of "
    "a task's last day evenly among its people at work, it may end earlier or later on that day)");
const QString kTemplateDescription = QStringLiteral("the description of the template");
const QString kLongestEstimates = QStringLiteral(
    "effort too long for a duration of the file at the few hours of its people (written as the longest, which "
    "comes back as less effort)");
const QString kLongOffsets = QStringLiteral("offsets longer than a link can hold (each written as the longest, %1 days)")
                                 .arg(MSProject::FormatNumber(std::floor(kLongestOffsetDays * 10.0) / 10.0));
const QString kPeopleLeft = QStringLiteral(
    "the work of tasks none of whose people is in the file (each comes back as calendar time of its solved length)");

void TemplateLeftBehind(const Ytemplate& templ, LeftBehind& left) {
  // Resources share shifts: each is named once.
  QSet<const Yshift*> shifts;
  for (const Yresource* resource : templ.ResourceList) {
    const auto caption = [resource] { return QStringLiteral("resource ") + Caption(*resource); };
    if (!resource->Include()) {
      left.Add(kLeftOut, caption);
      continue;
    }
    const Yshift* shift = resource->Shift();
    if (shift != nullptr && !WorksTheFilesDay(*shift) && !shifts.contains(shift)) {
      shifts.insert(shift);
      left.Add(kShifts, [shift] { return MSProject::TextShown(shift->ShiftName()); });
    }
    if (!WorksTheFilesWeek(*resource)) left.Add(kWorkDays, caption);
    if (resource->OffDayRate() != resource->OvertimeRate() || resource->HolidayRate() != resource->OvertimeRate()) {
      left.Add(kRates, caption);
    }
  }
  const QString name = MSProject::TextShown(templ.TemplateName());
  if (templ.NumJournals > 1) {
    left.Add(kJournals, [&] { return OtherJournals(QStringLiteral("template ") + name, templ); });
  }
  if (!templ.Description.trimmed().isEmpty()) left.Add(kTemplateDescription, [&] { return name; });
}

// `told`: what the task's links were named with already, by kind and a key of what the note
// says besides the task's own name; two links that would read alike are named once.
void DependencyLeftBehind(const Ytask& task, const Ydependency& d, LeftBehind& left, QSet<QString>& told) {
  const auto once = [&](const QString& kind, const QString& key, auto text) {
    const QString said = kind + QLatin1Char('\n') + key;
    if (told.contains(said)) return;
    told.insert(said);
    left.Add(kind, std::move(text));
  };
  const Ytask* required = d.TaskRequired();
  const QString requiredKey = QString::number(reinterpret_cast<quintptr>(required));
  if (required == nullptr) {
    if (d.ToPercent() != 0) {
      const QString date = praxel::ShortDateText(d.DepDate());
      once(kPercentLinks, QStringLiteral("%1 %2").arg(d.ToPercent()).arg(date), [&] {
        return QStringLiteral("%1 at %2 % after %3").arg(Caption(task)).arg(d.ToPercent()).arg(date);
      });
    }
  } else if (required->MTask == nullptr) {
    once(kOutside, requiredKey, [&] { return Caption(task) + QStringLiteral(" after ") + Caption(*required); });
  } else {
    if (!IsStartOrFinish(d.FromPercent()) || !IsStartOrFinish(d.ToPercent())) {
      once(kPercentLinks, QStringLiteral("%1 %2 %3").arg(d.ToPercent()).arg(d.FromPercent()).arg(requiredKey), [&] {
        return QStringLiteral("%1 at %2 % after %3 % of %4")
            .arg(Caption(task))
            .arg(d.ToPercent())
            .arg(d.FromPercent())
            .arg(Caption(*required));
      });
    }
    if (OffsetPastTheFile(d.Offset())) {
      const QString days = MSProject::FormatNumber(d.Offset());
      once(kLongOffsets, days + QLatin1Char(' ') + requiredKey, [&] {
        return QStringLiteral("%1 after %2, %3 days").arg(Caption(task), Caption(*required), days);
      });
    }
  }
}

// "1 dependency", "2 dependencies"; empty for none.
QString Counted(int count, const QString& one, const QString& many) {
  if (count == 0) return QString();
  return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

void TaskLeftBehind(const Ytask& task, LeftBehind& left) {
  int dependenciesLeftOut = 0;
  QSet<QString> linksTold;
  for (const Ydependency* dependency : task.DependencyList) {
    if (dependency->Include()) {
      DependencyLeftBehind(task, *dependency, left, linksTold);
    } else {
      ++dependenciesLeftOut;
    }
  }
  int assignmentsLeftOut = 0;
  if (task.Subproject() == nullptr) {
    const auto caption = [&] { return Caption(task); };
    if (task.Efficiency() != Ytask::kNewEfficiency) left.Add(kEfficiencies.arg(Ytask::kNewEfficiency), caption);
    // A person assigned to the task twice is named once.
    QSet<const Yresource*> peopleTold;
    for (const Yassignment* assignment : task.AssignmentList) {
      const Yresource* resource = assignment->ResourceRequired();
      if (!assignment->Include()) {
        ++assignmentsLeftOut;
      } else if (resource != nullptr && resource->Template() != Common::ThisTemplate() && !peopleTold.contains(resource)) {
        peopleTold.insert(resource);
        left.Add(kOtherPeople, [&] { return Caption(task) + QStringLiteral(" to ") + Caption(*resource); });
      }
    }
    if (LosesItsPeople(task)) left.Add(kPeopleLeft, caption);
    if (const double share = ShareOfPeopleKept(task); share < 1.0) {
      left.Add(kPeopleShare, [&] {
        return QStringLiteral("%1 (%2 of %3 minutes)")
            .arg(Caption(task))
            .arg(praxel::ToLong(task.MostLikely() * share))
            .arg(task.MostLikely());
      });
    }
    if (TransferState().LongestEstimates.contains(&task)) left.Add(kLongestEstimates, caption);
  }
  QStringList leftOut{Counted(dependenciesLeftOut, QStringLiteral("dependency"), QStringLiteral("dependencies")),
                      Counted(assignmentsLeftOut, QStringLiteral("assignment"), QStringLiteral("assignments"))};
  leftOut.removeAll(QString());
  if (!leftOut.isEmpty()) {
    left.Add(kLeftOut, [&] { return leftOut.join(QStringLiteral(" and ")) + QStringLiteral(" of ") + Caption(task); });
  }
}

void ProjectLeftBehind(const Yproject& project, LeftBehind& left) {
  const auto name = [&] { return MSProject::TextShown(project.ProjectName()); };
  if (project.NumJournals > 1) {
    left.Add(kJournals, [&] { return OtherJournals(QStringLiteral("project ") + name(), project); });
  }
  // The solve rules are in the file.
  if (project.Priority() != QLatin1String(Yproject::kNewPriority) || project.Manager() != nullptr) {
    left.Add(kSettings, name);
  }
  for (const Ytask* task : project.TaskList) {
    if (task->MTask != nullptr) {
      TaskLeftBehind(*task, left);
    } else if (!task->Include()) {
      left.Add(kLeftOut, [task] { return Caption(*task); });
    }
  }
}

}  // namespace

void TellExportLeftBehind(const QString& FileName, const MSProject::Notes& cut) {
  LeftBehind left({kUnsolved, kShifts, kWorkDays, kPercentLinks, kRates, kSettings, kTemplateDescription,
                   kEfficiencies.arg(Ytask::kNewEfficiency), kJournals, kLeftOut, kOtherPeople, kPeopleShare,
                   kPeopleLeft, kOutside, kLongOffsets, kLongestEstimates, kCut});
  left.Add(kCut, cut);
  // The file holds the dates of the schedule as the solver left them.
  if (Solve::SolveMode() != Solve::ModeIdle) {
    const QString message = Solve::SolveMessage();
    left.Add(kUnsolved, [&] { return message.isEmpty() ? QStringLiteral("not solved") : message; });
  }
  if (const Ytemplate* templ = Common::ThisTemplate()) TemplateLeftBehind(*templ, left);
  for (const Yproject* project : Common::Projects()) {
    if (project->DescendsFrom(Common::ThisProject())) ProjectLeftBehind(*project, left);
  }
  const QString text = left.Text();
  TellLeftBehind(QStringLiteral("The file \"%1\" was written, but Microsoft Project XML cannot carry all of this plan. "
                                "Left behind:")
                     .arg(QDir::toNativeSeparators(FileName)),
                 text.isEmpty() ? QStringList() : QStringList{text});
}

}  // namespace Transfer
