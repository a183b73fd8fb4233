// The import of a Microsoft Project file: the project, its resources, its tasks with their
// summary tasks as subprojects, and the journal of every project it made.

#include "ImportChecks.h"
#include "ShiftWeek.h"
#include "Transfer.h"
#include "TransferState.h"

#include "Common.h"
#include "Currency.h"
#include "Format.h"
#include "Guard.h"
#include "OleDate.h"
#include "Pool.h"
#include "Rounding.h"
#include "ShortDate.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Transfer {

namespace {

double Today() { return praxel::ToOleDate(QDate::currentDate()); }

// A template for the resources when there is none: named as the file of ours says, else
// "Resources", one journal (dated today until the projects are dated) and the one shift "Standard".
void MakeResourceTemplate(const MSProject::Document& document) {
  auto* templ = Common::NewY<Ytemplate>(ytTemplate);
  Common::SetThisTemplate(templ);
  templ->SetTemplateName(document.ownTemplateName.isEmpty() ? QStringLiteral("Resources") : document.ownTemplateName);
  templ->AddJournal(Today());
  auto* shift = Common::NewY<Yshift>(ytShift);
  shift->Template = templ;
  shift->SetShiftName(QStringLiteral("Standard"));
  // Like every project and template the import makes or adds to, it is not saved yet.
  templ->SetDirty(true);
}

// The rate per hour of a rate text ("25/h", "$25.00/h"): the text before the first "/", read as
// the interchange file writes its numbers, with "." as the decimal point on every desktop (a
// user's locale would read "63.375" as 63375 where "." groups thousands). Text that is no
// amount is error 13.
praxel::Currency FixRate(const QString& text) {
  praxel::Currency rate;
  ErrTrap::Guarded(QStringLiteral("Transfer:FixRate"), [&] {
    const QString amount = text.section(QLatin1Char('/'), 0, 0).remove(QLatin1Char('$')).trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(amount, &ok);
    if (!ok) praxel::RaiseProgramError(QStringLiteral("The rate \"") + text + QStringLiteral("\" is no amount of money."));
    rate = praxel::Currency::FromDouble(value);
  });
  return rate;
}

// A calendar whose days the plan does not take, as the user reads it: `calendar "Standard" of the
// project: 2 exceptions: "Christmas" 12/25/2024 to 12/26/2024; 1/1/2025`. `otherThanTheShift`
// names the days where the project's calendar works other hours than the shift its people work.
QString CalendarLine(const MSProject::CalendarLeftOut& calendar, const QString& otherThanTheShift = QString()) {
  QStringList what;
  if (!otherThanTheShift.isEmpty()) {
    what.append(QStringLiteral("a working week other than the shift the plan's people work: ") + otherThanTheShift);
  }
  if (calendar.otherWeek) what.append(QStringLiteral("a working week other than the project's"));
  if (const qsizetype count = calendar.exceptions.Count(); count > 0) {
    what.append(QStringLiteral("%1 %2: %3")
                    .arg(count)
                    .arg(count == 1 ? QStringLiteral("exception") : QStringLiteral("exceptions"),
                         MSProject::FirstItems(calendar.exceptions.First(MSProject::kMostItemsNamed), count,
                                               QStringLiteral("; "))));
  }
  return QStringLiteral("calendar %1 of %2: ").arg(calendar.name, calendar.owner) + what.join(QStringLiteral(", and "));
}

// The resources of a document. Those of an inserted project that bear the name of a resource
// this import already made are that person (a pool the projects share), not a new one.
void ImportResourcesOf(const MSProject::Document& document) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportResourcesOf"));
  State& state = TransferState();
  Ytemplate* templ = Common::ThisTemplate();
  const bool inserted = &document != state.MSProjectApp.ActiveProject();
  const QString from = inserted ? QStringLiteral(" (of %1)").arg(document.name) : QString();
  state.ImportNotes.Add(document.readNotes, from);
  // The work of tasks, a line of each kind, whatever the number of tasks.
  const auto taskCount = [](const MSProject::Notes& tasks) {
    return tasks.Count() == 1 ? QStringLiteral("1 task") : QStringLiteral("%1 tasks").arg(tasks.Count());
  };
  if (!document.workNotTaken.IsEmpty()) {
    state.ImportNotes.Add([&] {
      return QStringLiteral("the work the file gives %1 is not their duration at the units of their people; their "
                            "effort was taken from their duration: ")
                 .arg(taskCount(document.workNotTaken)) +
             document.workNotTaken.Joined(QStringLiteral("; ")) + from;
    });
  }
  if (!document.workNotItsDates.IsEmpty()) {
    state.ImportNotes.Add([&] {
      return QStringLiteral("the effort of %1 is the work the file gives them, but their people's working time "
                            "between their start and finish in the project's calendar is another (days off, limits or "
                            "calendars the file does not give), so they may be scheduled to end at another time than "
                            "the file says: ")
                 .arg(taskCount(document.workNotItsDates)) +
             document.workNotItsDates.Joined(QStringLiteral("; ")) + from;
    });
  }
  // The week of the project's calendar is told where it is not the week of the shift its people
  // take, on the line of that calendar.
  const QString otherWeek =
      document.projectCalendar.isEmpty()
          ? QString()
          : WeekOtherThanTheShift(document.week, templ->ShiftList.IsEmpty() ? nullptr : templ->ShiftList.First());
  // Each line is built only when the message names it.
  const QString project = QStringLiteral("the project");
  const auto isProjectCalendar = [&](const MSProject::CalendarLeftOut& calendar) {
    return calendar.owner == project && calendar.name == document.projectCalendar;
  };
  const auto& leftOut = document.calendarsLeftOut;
  const auto weekLine = std::find_if(leftOut.begin(), leftOut.end(), isProjectCalendar);
  if (!otherWeek.isEmpty() && weekLine == leftOut.end()) {
    state.CalendarsLeftOut.Add([&] {
      return CalendarLine({document.projectCalendar, project, false, {}}, otherWeek) + from;
    });
  }
  for (auto calendar = leftOut.begin(); calendar != leftOut.end(); ++calendar) {
    state.CalendarsLeftOut.Add(
        [&] { return CalendarLine(*calendar, calendar == weekLine ? otherWeek : QString()) + from; });
  }
  QStringList things;
  for (const MSProject::Resource* source : document.Resources()) {
    // Materials and costs are not people: what they cost goes on the tasks' material cost.
    if (!source->IsWork()) {
      things.append(QStringLiteral("%1 %2 \"%3\"")
                        .arg(source->type == 0 ? QStringLiteral("material") : QStringLiteral("cost"))
                        .arg(source->id)
                        .arg(MSProject::TextShown(source->name.trimmed())));
      continue;
    }
    if (inserted) {
      Yresource* same = nullptr;
      for (Yresource* known : std::as_const(state.ImportedResources)) {
        if (known->Description == source->name) same = known;
      }
      if (same != nullptr) {
        state.ImportedResources.insert(source, same);
        continue;
      }
    }
    Yresource* resource = nullptr;
    guard([&] {
      resource = Common::NewY<Yresource>(ytResource);
      resource->SetTemplate(templ);
      // A template that already has the file's ID gives the resource the next free one; the
      // assignments find it through the file's resource all the same.
      int id = source->id;
      if (id <= 0 || !resource->ResourceIDRefusal(*templ, id).isEmpty()) id = templ->NextResourceID();
      resource->SetResourceID(id);
      state.ImportedResources.insert(source, resource);
      templ->SetDirty(true);
    });
    if (resource == nullptr) continue;
    guard([&] {
      resource->Description = source->name;
      resource->SetDepartment(source->group);
      resource->SetTitle(source->code);
    });
    guard([&] { resource->SetBurdenedRate(FixRate(source->StandardRateText())); });
    guard([&] {
      resource->SetOvertimeRate(FixRate(source->OvertimeRateText()));
      resource->SetOffDayRate(resource->OvertimeRate());
      resource->SetHolidayRate(resource->OvertimeRate());
    });
    guard([&] {
      if (!templ->ShiftList.IsEmpty()) resource->SetShift(templ->ShiftList.First());
    });
  }
  if (!things.isEmpty()) {
    state.ImportNotes.Add([&] {
      return QStringLiteral("resources that are no people, %1, were not made resources; what their assignments cost "
                            "was added to their tasks' material cost")
                 .arg(things.join(QStringLiteral(", "))) +
             from;
    });
  }
}

void ImportResources() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportResources"));
  State& state = TransferState();
  guard([] { StatusMessage(QStringLiteral("Importing resources")); });
  guard([&] { state.ImportedResources.clear(); });
  guard([&] { ImportResourcesOf(*state.MSProjectApp.ActiveProject()); });
}

void ImportTasksFromProject(const QList<MSProject::Task*>& Tasks, Yproject* Project);

// Where the file of a project inserted at a task of `document` may lie: where its name says
// (from the folder of the document when it is relative), else beside the document under its own
// name; a ".mpp" name also as ".xml", the form this program reads.
QStringList InsertedFileCandidates(const QString& fileName, const MSProject::Document& document) {
  const QDir folder = QFileInfo(document.path).absoluteDir();
  QString said = fileName;
  said.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString beside = folder.filePath(said.section(QLatin1Char('/'), -1));
  QStringList candidates;
  for (const QString& path : {folder.filePath(said), beside}) {
    candidates.append(path);
    if (IsBinaryMSProject(path)) candidates.append(path.left(path.size() - 4) + QStringLiteral(".xml"));
  }
  candidates.removeDuplicates();
  return candidates;
}

QString TaskCaption(const MSProject::Task& T) {
  return QStringLiteral("task %1 (%2)").arg(T.id).arg(MSProject::TextShown(T.name.trimmed()));
}

QString ResourceCaption(const MSProject::Document& document, const MSProject::Assignment& A) {
  const MSProject::Resource* resource = document.ResourceByUid(A.resourceUid);
  return QStringLiteral("%1 \"%2\"").arg(resource->id).arg(MSProject::TextShown(resource->name.trimmed()));
}

// What the task's assignments of materials and costs cost. One without a cost in the file is told.
double CostOfMaterials(const MSProject::Task& T) {
  double cost = 0.0;
  for (const MSProject::Assignment* A : T.CostAssignments()) {
    if (A->cost) {
      cost += *A->cost;
    } else {
      TransferState().ImportNotes.Add([&] {
        return TaskCaption(T) + QStringLiteral(": its assignment of %1 gives no cost; nothing was added to its "
                                               "material cost")
                                    .arg(ResourceCaption(*T.document, *A));
      });
    }
  }
  return cost;
}

// A summary task becomes a subproject task, which holds no assignments: those the file gives it
// are told.
void NoteSummaryAssignments(const MSProject::Task& T) {
  QStringList resources;
  for (const MSProject::Assignment* A : T.Assignments()) resources.append(ResourceCaption(*T.document, *A));
  for (const MSProject::Assignment* A : T.CostAssignments()) resources.append(ResourceCaption(*T.document, *A));
  if (resources.isEmpty()) return;
  TransferState().ImportNotes.Add([&] {
    return TaskCaption(T) + QStringLiteral(" of %1 is a summary task, which becomes a subproject and holds no "
                                           "assignments; those of resources %2 were left out")
                                .arg(T.ProjectName(), resources.join(QStringLiteral(", ")));
  });
}

// Why the file cannot be read as the project inserted at a task, when a document of its name was
// read already: the tasks of both would have the same keys, and a project stands under one task
// only. Empty when no document of that name was read.
QString NameClash(const QFileInfo& file) {
  const auto read = TransferState().ReadDocuments.constFind(file.completeBaseName());
  if (read == TransferState().ReadDocuments.cend()) return QString();
  const QString where = read->insertedAt.isEmpty() ? QStringLiteral("the imported file") : read->insertedAt;
  if (read->file == file.canonicalFilePath()) {
    return QStringLiteral("inserted already at %1; a project can stand under one task only").arg(where);
  }
  return QStringLiteral("its name is that of \"%1\", inserted at %2, and their tasks cannot be told apart")
      .arg(QDir::toNativeSeparators(read->file), where);
}

// The most characters of an inserted project's file name a message quotes: the longest path the
// system opens, so that only a name no file can have is cut.
constexpr qsizetype kLongestPathShown = 4096;

// Reads the file of the project inserted at T. None when no candidate is a Microsoft Project XML
// file, when the file is one being followed already (a project that inserts itself), or when a
// file of its name was read already; what was missed is noted for the user.
const MSProject::Document* OpenInserted(const MSProject::Task& T) {
  State& state = TransferState();
  QString problem = QStringLiteral("not found");
  for (const QString& path : InsertedFileCandidates(T.SubprojectFileName(), *T.document)) {
    const QFileInfo file(path);
    if (!file.isFile()) continue;
    const QString canonical = file.canonicalFilePath();
    bool followed = false;
    for (const QString& open : std::as_const(state.FollowedFiles)) {
      followed = followed || QFileInfo(open).canonicalFilePath() == canonical;
    }
    if (followed) {
      problem = QStringLiteral("it inserts itself");
      break;
    }
    problem = NameClash(file);
    if (!problem.isEmpty()) break;
    QString error;
    if (const MSProject::Document* document = state.MSProjectApp.FileOpenInserted(path, &error)) {
      state.ReadDocuments.insert(document->name, {canonical, TaskCaption(T)});
      return document;
    }
    problem = error;
  }
  state.MissedSubprojects.Add([&] {
    return QStringLiteral("\"%1\" of %2: %3")
        .arg(MSProject::TextShown(QDir::toNativeSeparators(T.SubprojectFileName()), kLongestPathShown),
             TaskCaption(T), problem);
  });
  return nullptr;
}

// The minutes of an estimate as effort minutes: `units` times the Project minutes, rounded once.
std::int32_t EffortMinutes(float units, double minutes) { return praxel::ToLong(static_cast<double>(units) * minutes); }

// The unit a task's effort is counted in: the effort unit number of a file of ours when it is a
// unit the program counts in, or 0 for a task its dependencies date; otherwise calendar days for
// calendar time, and working days of 8 hours for the work of resources.
int EffortUnitsOf(const MSProject::Task& T) {
  if (T.effortUnitNumber && std::fabs(*T.effortUnitNumber) <= std::numeric_limits<std::int32_t>::max()) {
    const std::int32_t units = praxel::ToLong(*T.effortUnitNumber);
    if (units == 0 || Common::IsEffortUnit(units)) return units;
  }
  return IsCalendarTime(T) ? 1440 : -480;
}

// The task's ID in the project: its own ID in a file of ours, else its ID in the file, unless a
// task of the project has it already (a file another program changed); then the next free one.
int TaskIdOf(const MSProject::Task& T, const Yproject& project) {
  for (const int id : {T.ownTaskId.value_or(0), T.id}) {
    if (id > 0 && project.TaskList.Find(QString::number(id)) == nullptr) return id;
  }
  return project.HighestTaskID() + 1;
}

// Imports one task into the project. A summary task becomes a subproject task; the new subproject
// is returned, for its children to be imported into it.
Yproject* ImportOneTask(Yproject* Project, MSProject::Task* T) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportOneTask"));
  State& state = TransferState();
  if (T->isNull) return nullptr;
  Ytask* task = nullptr;
  guard([&] {
    task = Common::NewY<Ytask>(ytTask);
    task->SetProject(Project);
    task->SetTaskID(TaskIdOf(*T, *Project));
    task->Description = T->name.trimmed();
    task->MTask = T;
  });
  if (task == nullptr) return nullptr;
  guard([&] {
    const QString key = T->ProjectName() + QLatin1Char('\\') + QString::number(T->id);
    if (state.ImportedTasks.contains(key)) praxel::RaiseAssertion();
    state.ImportedTasks.insert(key, task);
  });
  if (T->ChildTasks().isEmpty() && T->SubprojectFileName().isEmpty()) {
    guard([&] {
      double optimistic = T->optimistic;
      double mostLikely = T->mostLikely;
      double pessimistic = T->pessimistic;
      // Without three estimates of ours the task's duration is all three.
      if (!T->ownEstimates) optimistic = mostLikely = pessimistic = T->duration.value_or(0.0);
      task->SetEffortUnits(EffortUnitsOf(*T));
      // Project minutes become effort minutes, rounded once.
      const float units = EffortPerDurationMinute(*T);
      task->SetOptimistic(EffortMinutes(units, optimistic));
      task->SetMostLikely(EffortMinutes(units, mostLikely));
      task->SetPessimistic(EffortMinutes(units, pessimistic));
    });
    guard([&] { task->SetMaterialCost(praxel::Currency::FromDouble(T->fixedCost + CostOfMaterials(*T))); });
    guard([&] { state.ImportedTaskList.append(task); });
    return nullptr;
  }
  // A summary task stands for a subproject that holds its children.
  guard([&] { NoteSummaryAssignments(*T); });
  Yproject* child = nullptr;
  guard([&] {
    child = Common::NewY<Yproject>(ytProject);
    state.ImportedProjects.append(child);
    const QString name = T->name.trimmed();
    child->SetProjectName(name.isEmpty() ? QStringLiteral("Task %1").arg(T->id) : name);
    child->Description = T->notes;
    if (T->ownSolveRule) child->SetSolveRules(*T->ownSolveRule);
    child->AddJournal(Project->Journal());
    child->SetDirty(true);
    task->SetSubproject(child);
  });
  if (child == nullptr || T->SubprojectFileName().isEmpty()) return child;
  // An inserted project's tasks come from its own file (whose own inserted files nest no deeper
  // than the files there are: a file inserting itself is refused); when that cannot be read, from
  // the rows below the task, if the file has any.
  const MSProject::Document* inserted = nullptr;
  guard([&] { inserted = OpenInserted(*T); });
  if (inserted == nullptr) return child;
  // The file stays on the list of files followed only while its tasks are imported, even when
  // that fails and the user goes on.
  state.FollowedFiles.append(inserted->path);
  guard([&] {
    ImportResourcesOf(*inserted);
    ImportTasksFromProject(inserted->Tasks(), child);
  });
  state.FollowedFiles.removeLast();
  return nullptr;
}

// Tasks of one collection still to import into a project.
struct PendingTasks {
  QList<MSProject::Task*> tasks;
  Yproject* project = nullptr;
  qsizetype next = 0;
};

// Imports the tasks into the project, and the children of each summary task into the subproject
// it becomes, right after it. The collections under way are kept in a list rather than in nested
// calls, so that an outline of any depth needs no deeper stack.
void ImportTasksFromProject(const QList<MSProject::Task*>& Tasks, Yproject* Project) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportTasksFromProject"));
  State& state = TransferState();
  guard([&] { StatusMessage(QStringLiteral("Importing ") + Project->BuildNodeText()); });
  std::vector<PendingTasks> pending{{Tasks, Project}};
  while (!pending.empty()) {
    PendingTasks& current = pending.back();
    if (current.next == current.tasks.size()) {
      pending.pop_back();
      continue;
    }
    MSProject::Task* T = current.tasks.at(current.next++);
    Yproject* project = current.project;
    Yproject* child = nullptr;
    guard([&] { child = ImportOneTask(project, T); });
    guard([&] {
      if (T->start.has_value() && *T->start < state.ImportBaseDate) state.ImportBaseDate = std::floor(*T->start);
    });
    if (child == nullptr) continue;
    pending.push_back({T->ChildTasks(), child});
    guard([&] { StatusMessage(QStringLiteral("Importing ") + child->BuildNodeText()); });
  }
}

void ImportTasks() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportTasks"));
  State& state = TransferState();
  guard([&] {
    state.ImportedTaskList.clear();
    state.ImportedTasks.clear();
  });
  guard([&] { ImportTasksFromProject(state.MSProjectApp.ActiveProject()->Tasks(), Common::ThisProject()); });
}

// Every imported project gets one journal, dated the earliest day of the document and its tasks.
void FixJournals() {
  ErrTrap::Guard guard(QStringLiteral("Transfer:FixJournals"));
  State& state = TransferState();
  for (Yproject* project : state.ImportedProjects) {
    guard([&] { project->ChangeJournal(state.ImportBaseDate); });
  }
}

// Reads the file; tells the user when it is no Microsoft Project XML file.
bool OpenDocument(const QString& FileName) {
  State& state = TransferState();
  StatusMessage(QStringLiteral("Connecting to Microsoft Project"));
  QString error;
  const bool opened = state.MSProjectApp.FileOpen(FileName, &error);
  StatusMessage(QString());
  if (!opened) {
    praxel::CurrentPrompter().MsgBox(error, praxel::MsgCritical, QStringLiteral("Not A Microsoft Project File"));
  }
  return opened;
}

// Tells the user which dates of the file were past the last minute a date can name, or before the
// first day, and were set to it.
void TellChangedDates(const MSProject::Document& document) {
  QStringList paragraphs;
  const auto tell = [&paragraphs](const QString& lead, double date, const QStringList& dates) {
    if (dates.isEmpty()) return;
    const QString text = praxel::DateTimeText(date);
    paragraphs.append(lead.arg(text) + dates.join(QStringLiteral(", ")) + QLatin1Char('.'));
  };
  tell(QStringLiteral("Dates after %1 cannot be kept; these were set to %1: "), MSProject::kLastMinute,
       document.changedDates);
  tell(QStringLiteral("Dates before %1 cannot be kept; these were set to %1: "), 0.0, document.earlyDates);
  if (paragraphs.isEmpty()) return;
  praxel::CurrentPrompter().MsgBox(paragraphs.join(QStringLiteral("\n\n")), praxel::MsgInformation,
                                   QStringLiteral("Dates Changed"));
}

// The current template takes the resources, when the user agrees; without one a new one does.
bool ChooseTemplate(const MSProject::Document& document) {
  Ytemplate* templ = Common::ThisTemplate();
  if (templ == nullptr) {
    MakeResourceTemplate(document);
    return true;
  }
  return praxel::CurrentPrompter().MsgBox(QStringLiteral("Resources will be imported in the active template (") +
                                              templ->BuildNodeText() + QStringLiteral(")."),
                                          praxel::MsgOkCancel | praxel::MsgInformation,
                                          QStringLiteral("Using Active Template")) != praxel::AnswerCancel;
}

// The rest of the project was imported; the user learns which inserted projects were not, and
// which links their subproject tasks could not keep.
void TellImportLeftBehind() {
  const State& state = TransferState();
  QStringList paragraphs;
  if (!state.MissedSubprojects.IsEmpty()) {
    paragraphs.append(QStringLiteral("These subprojects are empty, as their files could not be followed (put a file "
                                     "that was not found beside the imported file, saved as Microsoft Project XML, "
                                     "and import again):\n") +
                      state.MissedSubprojects.Joined(QStringLiteral("\n")));
  }
  if (!state.AddedToStart.IsEmpty()) {
    paragraphs.append(
        QStringLiteral("These tasks waited only at their finish, and were given a dependency of their start "
                       "on the finish of their first predecessor, as answered to \"Confirm Add To-Start "
                       "Dependencies\":\n") +
        state.AddedToStart.Joined(QStringLiteral("\n")));
  }
  if (!state.CalendarsLeftOut.IsEmpty()) {
    paragraphs.append(QStringLiteral("These calendars of the file were not taken: every task here is scheduled in the "
                                     "shift and work days of its people (a task without people in calendar time), "
                                     "without days off, so tasks may be scheduled at other hours than the file's and "
                                     "through these holidays, vacations and other exceptions:\n") +
                      state.CalendarsLeftOut.Joined(QStringLiteral("\n")));
  }
  if (!state.ImportNotes.IsEmpty()) {
    paragraphs.append(QStringLiteral("What the file holds was changed or left out here:\n") +
                      state.ImportNotes.Joined(QStringLiteral("\n")));
  }
  if (!state.UnheldLinks.IsEmpty()) {
    paragraphs.append(QStringLiteral("These summary tasks and inserted projects wait for the tasks named, by their IDs "
                                     "in the file. A subproject here starts with its own tasks, so these links were "
                                     "not kept; give them to the subproject's first tasks:\n") +
                      state.UnheldLinks.Joined(QStringLiteral("\n")));
  }
  TellLeftBehind(QStringLiteral("The rest of the project was imported. Left behind:"), paragraphs);
}

}  // namespace

bool ImportMSProject(const QString& FileName) {
  ErrTrap::Guard guard(QStringLiteral("Transfer:ImportMSProject"));
  State& state = TransferState();
  // The file is read before anything changes, so a file that is no project file changes nothing.
  bool opened = false;
  guard([&] { opened = OpenDocument(FileName); });
  if (!opened) return false;
  QString refusal;
  guard([&] { refusal = ImportRefusal(*state.MSProjectApp.ActiveProject()); });
  if (!refusal.isEmpty()) {
    state.MSProjectApp.FileClose();
    praxel::CurrentPrompter().MsgBox(QStringLiteral("The file \"") + FileName +
                                         QStringLiteral("\" cannot be imported: ") + refusal + QLatin1Char('.'),
                                     praxel::MsgCritical, QStringLiteral("Cannot Import"));
    return false;
  }
  guard([&] { TellChangedDates(*state.MSProjectApp.ActiveProject()); });
  bool go = false;
  const bool newTemplate = Common::ThisTemplate() == nullptr;
  guard([&] { go = ChooseTemplate(*state.MSProjectApp.ActiveProject()); });
  if (!go) {
    state.MSProjectApp.FileClose();
    return false;
  }
  MSProject::Document* document = state.MSProjectApp.ActiveProject();
  state.FollowedFiles = {document->path};
  state.MissedSubprojects = {};
  state.ReadDocuments = {{document->name, {QFileInfo(document->path).canonicalFilePath(), QString()}}};
  state.UnheldLinks = {};
  state.ImportNotes = {};
  state.AddedToStart = {};
  state.CalendarsLeftOut = {};
  guard([&] { state.ImportBaseDate = std::floor(document->startDate.value_or(Today())); });
  guard([&] {
    auto* project = Common::NewY<Yproject>(ytProject);
    state.ImportedProjects = {project};
    project->SetProjectName(document->ownProjectName.isEmpty() ? document->name : document->ownProjectName);
    if (document->ownSolveRule) project->SetSolveRules(*document->ownSolveRule);
    project->Description = document->title;
    if (project->Description.isEmpty()) project->Description = QStringLiteral("imported from Microsoft Project");
    Common::SetThisProject(project);
    project->AddJournal(state.ImportBaseDate);
    // What the import makes is in no file of the program's yet: closing or clearing it asks first.
    project->SetDirty(true);
  });
  guard([] { ImportResources(); });
  guard([] { ImportTasks(); });
  guard([&] { state.ProgressTotal = state.ImportedTaskList.size(); });
  guard([] { ImportDependencies(); });
  guard([] { ImportAssignments(); });
  // A file of ours gives the journal's date; the file's start and its tasks' are where the solve
  // started them.
  guard([&] {
    if (document->ownJournalDate) state.ImportBaseDate = std::floor(*document->ownJournalDate);
  });
  guard([] { FixJournals(); });
  // A template made for the file dates its one journal like the projects, not today: the solve
  // would give it a second journal of their date.
  guard([&] {
    if (newTemplate) Common::ThisTemplate()->ChangeJournal(state.ImportBaseDate);
  });
  guard([&] {
    state.MSProjectApp.FileClose();
    StatusMessage(QString());
  });
  guard([] { TellImportLeftBehind(); });
  return true;
}

}  // namespace Transfer
