/*
 * Holds a project read from the XML interchange file: a Document owns its tasks, resources and
 * assignments in vectors of unique_ptr and finds them through hash indexes by UID and ID. Adding
 * members through Document or Task keeps those indexes and the highest-number counters current.
 * BuildOutline renumbers, sorts and reindexes the tasks, then links parents and children from
 * their outline levels. Links are stored by predecessor UID but read and written as text by ID, so
 * converting them needs the document's indexes. Application reads a file under a shared lock into
 * a fresh Document, and saves by rendering the whole text into a buffer first.
 */
#include "MspdiDocument.h"

#include "MspdiReader.h"
#include "FileLock.h"
#include "MspdiWriter.h"
#include "Prompter.h"
#include "RegularFile.h"
#include "RuntimeError.h"
#include "SaveFile.h"
#include "SaveJournal.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace MSProject {

namespace {

// The letters of a link type, and the type of the letters (finish-to-start for anything else).
constexpr std::array<const char*, 4> kLinkTypeLetters{"FF", "FS", "SF", "SS"};

// Returns the index into kLinkTypeLetters, matched case-insensitively; an empty or unknown capture
// gives 1, finish-to-start. For example, "ss" gives 3 and "" gives 1.
int LinkTypeOf(const QString& letters) {
  for (int type = 0; type < 4; ++type) {
    if (letters.compare(QLatin1String(kLinkTypeLetters[type]), Qt::CaseInsensitive) == 0) return type;
  }
  return 1;
}

QString RateText(double ratePerHour) { return FormatAmount(ratePerHour) + QStringLiteral("/h"); }

// The next number that no key of `used` is: the one above `highest` while there is room, else the
// lowest free one after `lowest`. Both move on past the number given.
template <class Map>
int TakeFreeNumber(const Map& used, int& highest, int& lowest) {
  // While highest is below INT_MAX, the next number is highest+1 even when lower gaps exist: with
  // highest 7 and 3 unused, the result is 8. Only at INT_MAX does the gap search start, and lowest
  // keeps where it stopped so later calls do not rescan.
  if (highest < std::numeric_limits<int>::max()) return ++highest;
  // Pre-increment means the scan starts at lowest+1, so with lowest 0 the first candidate is 1,
  // never 0.
  while (used.count(++lowest) != 0) {
  }
  return lowest;
}

}  // namespace

int Assignment::ResourceID(const Document& document) const {
  const Resource* resource = document.ResourceByUid(resourceUid);
  // 0 doubles as "no resource", the same value the file's empty resource entries carry.
  return resource != nullptr ? resource->id : 0;
}

QString Resource::Caption() const {
  return QStringLiteral("resource %1 \"%2\"").arg(id).arg(TextShown(name.trimmed()));
}

QString Resource::StandardRateText() const { return RateText(standardRate); }

QString Resource::OvertimeRateText() const { return RateText(overtimeRate); }

QString Task::Caption() const { return QStringLiteral("task %1 \"%2\"").arg(id).arg(TextShown(name.trimmed())); }

QString Task::ProjectName() const { return document != nullptr ? document->name : QString(); }

bool Task::IsElapsed() const {
  // "em", "eh", "ed", "ew", "emo", "e%", and their estimated forms ("ed?" ...).
  switch (durationFormat) {
    case 4: case 6: case 8: case 10: case 12: case 20:
    case 36: case 38: case 40: case 42: case 44: case 52:
      return true;
    default:
      return false;
  }
}

std::optional<double> Task::FixedDate() const {
  // 2 "must start on", 4 "start no earlier than".
  if ((constraintType == 2 || constraintType == 4) && constraintDate.has_value()) return constraintDate;
  return std::nullopt;
}

void Task::SetFixedDate(double date) {
  // Always type 4, so a task that had "must start on" becomes "start no earlier than".
  constraintType = 4;
  constraintDate = date;
}

QString Task::PredecessorText() const {
  QStringList references;
  for (const Link& link : links) {
    // A task outside a document, or a predecessor UID not in the index, is skipped, so the text
    // can hold fewer entries than links.
    const Task* predecessor = document != nullptr ? document->TaskByUid(link.predecessorUid) : nullptr;
    if (predecessor == nullptr) continue;
    const QString lag = FormatLag(link.lagTenths, link.lagFormat, document->workingTime);
    QString reference = QString::number(predecessor->id);
    // Finish-to-start without lag writes only the ID ("5"); with a lag it writes "5FS+2d". The
    // clamp keeps an out-of-range type inside the letter array.
    if (link.type != 1 || !lag.isEmpty()) reference += QLatin1String(kLinkTypeLetters[std::clamp(link.type, 0, 3)]);
    references.append(reference + lag);
  }
  return references.join(QLatin1Char(','));
}

Link Task::ReadReference(const QString& reference) const {
  // Leading ID digits, then two optional link letters, then the rest as lag: "5ff +2d" gives ID 5,
  // "ff" and lag "+2d". Static, so it is compiled once.
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d+)\s*(FF|FS|SF|SS)?(.*)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(reference);
  // The task must belong to a document, since `document` is used here without a check; text that
  // does not match gives no predecessor.
  const Task* predecessor = match.hasMatch() ? document->TaskById(match.captured(1).toInt()) : nullptr;
  if (predecessor == nullptr) {
    praxel::RaiseProgramError(QStringLiteral("The predecessor \"") + reference.trimmed() +
                              QStringLiteral("\" names no task of the project."));
  }
  Link link;
  link.predecessorUid = predecessor->uid;
  link.type = LinkTypeOf(match.captured(2));
  const QString lagText = match.captured(3).trimmed();
  if (!lagText.isEmpty()) {
    const std::optional<Lag> lag = ParseLag(lagText, document->workingTime);
    if (!lag) praxel::RaiseProgramError(QStringLiteral("The lag \"") + lagText + QStringLiteral("\" cannot be read."));
    // Stored in tenths of a minute, rounded: a lag of 90.04 minutes becomes 900.
    link.lagTenths = std::round(lag->minutes * 10.0);
    link.lagFormat = lag->format;
  }
  return link;
}

void Task::SetPredecessorText(const QString& text) {
  QList<Link> parsed;
  // References are collected in a separate list and assigned only after all have been read. Empty
  // parts are skipped, so "3,,5" gives two links.
  for (const QString& reference : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) parsed.append(ReadReference(reference));
  links = parsed;
}

void Task::AddPredecessor(const QString& reference) { links.append(ReadReference(reference)); }

namespace {

QList<Assignment*> AssignmentsOf(const Task& task, bool work) {
  QList<Assignment*> result;
  const Document* document = task.document;
  // A task whose UID index entry is another task (a duplicate UID) gets no assignments; they
  // belong to the earlier task.
  if (document == nullptr || document->TaskByUid(task.uid) != &task) return result;
  for (Assignment* assignment : document->AssignmentsOfTask(task.uid)) {
    const Resource* resource = document->ResourceByUid(assignment->resourceUid);
    if (assignment->resourceUid == kNoResourceUid || resource == nullptr || resource->id == 0) continue;
    // Material (type 0) and cost (type 2) resources both go to CostAssignments; only type 1 goes
    // to Assignments.
    if (resource->IsWork() == work) result.append(assignment);
  }
  return result;
}

}  // namespace

QList<Assignment*> Task::Assignments() const { return AssignmentsOf(*this, true); }

QList<Assignment*> Task::CostAssignments() const { return AssignmentsOf(*this, false); }

Assignment* Task::AddAssignment(int resourceId, double units) {
  // The task must belong to a document. Task reads the document's private counters as a friend.
  const Resource* resource = document->ResourceById(resourceId);
  if (resource == nullptr) {
    praxel::RaiseProgramError(QStringLiteral("The project has no resource %1.").arg(resourceId));
  }
  auto assignment = std::make_unique<Assignment>();
  assignment->uid = TakeFreeNumber(document->assignmentsByUid_, document->highestAssignmentUid_,
                                   document->lowestAssignmentUid_);
  assignment->taskUid = uid;
  assignment->resourceUid = resource->uid;
  assignment->units = units;
  document->assignments.push_back(std::move(assignment));
  // IndexAssignment appends to the task's list, so AssignmentsOfTask returns the new assignment
  // after those read from the file.
  document->IndexAssignment(document->assignments.back().get());
  return document->assignments.back().get();
}

void Task::Outdent() {
  // Level 1 is the floor. Indent has no ceiling; only BuildOutline's depth check limits nesting.
  if (outlineLevel > 1) --outlineLevel;
}

QList<Task*> Document::Tasks() const {
  QList<Task*> result;
  for (const auto& task : tasks) {
    // Parents are set only by BuildOutline, so tasks added since then, and blank rows (whose
    // parent it resets), appear here as top-level tasks.
    if (task->parent == nullptr) result.append(task.get());
  }
  return result;
}

QList<Resource*> Document::Resources() const {
  QList<Resource*> result;
  for (const auto& resource : resources) {
    if (resource->uid != 0 && resource->id != 0 && !resource->isNull) result.append(resource.get());
  }
  return result;
}

namespace {

template <class T>
T* Lookup(const std::unordered_map<int, T*>& index, int key) {
  // The indexes are filled with emplace, which never overwrites, so a lookup finds the first
  // member indexed under a number.
  const auto found = index.find(key);
  return found != index.end() ? found->second : nullptr;
}

}  // namespace

Task* Document::TaskByUid(int uid) const { return Lookup(tasksByUid_, uid); }

Task* Document::TaskById(int id) const { return Lookup(tasksById_, id); }

Resource* Document::ResourceByUid(int uid) const { return Lookup(resourcesByUid_, uid); }

Resource* Document::ResourceById(int id) const { return Lookup(resourcesById_, id); }

const std::vector<Assignment*>& Document::AssignmentsOfTask(int taskUid) const {
  // A static empty vector gives a reference that stays valid for tasks without assignments.
  static const std::vector<Assignment*> none;
  const auto found = assignmentsByTask_.find(taskUid);
  return found != assignmentsByTask_.end() ? found->second : none;
}

Task* Document::AddTask(const QString& taskName, int taskId) {
  auto task = std::make_unique<Task>();
  task->uid = TakeFreeNumber(tasksByUid_, highestTaskUid_, lowestTaskUid_);
  // A requested ID is used only when it is positive and free: 5 unused gives 5, while 0 or an ID
  // in use takes the next free ID. IndexTask then raises highestTaskId_ if needed.
  task->id = taskId > 0 && TaskById(taskId) == nullptr ? taskId : TakeFreeNumber(tasksById_, highestTaskId_, lowestTaskId_);
  task->name = taskName;
  task->document = this;
  tasks.push_back(std::move(task));
  IndexTask(tasks.back().get());
  return tasks.back().get();
}

Resource* Document::AddResource(const QString& resourceName, int resourceId) {
  auto resource = std::make_unique<Resource>();
  // The UID equals the ID, with no free-number search: an ID already in use is added to the list
  // but stays out of the index, and ID 0 is never indexed.
  resource->uid = resourceId;
  resource->id = resourceId;
  resource->name = resourceName;
  resources.push_back(std::move(resource));
  IndexResource(resources.back().get());
  return resources.back().get();
}

void Document::IndexTask(Task* task) {
  tasksByUid_.emplace(task->uid, task);
  tasksById_.emplace(task->id, task);
  // The highest counters only rise here; the lowest counters are left as they were.
  highestTaskUid_ = std::max(highestTaskUid_, task->uid);
  highestTaskId_ = std::max(highestTaskId_, task->id);
}

void Document::IndexResource(Resource* resource) {
  // Null entries, and UIDs or IDs of 0, are the file's empty entries and stay out of the indexes.
  if (resource->isNull) return;
  if (resource->uid != 0) resourcesByUid_.emplace(resource->uid, resource);
  if (resource->id != 0) resourcesById_.emplace(resource->id, resource);
}

void Document::IndexAssignment(Assignment* assignment) {
  assignmentsByUid_.emplace(assignment->uid, assignment);
  // operator[] creates the task's list on first use, and appending keeps it in the order
  // assignments are indexed.
  assignmentsByTask_[assignment->taskUid].push_back(assignment);
  highestAssignmentUid_ = std::max(highestAssignmentUid_, assignment->uid);
}

void Document::Reindex() {
  tasksByUid_.clear();
  tasksById_.clear();
  resourcesByUid_.clear();
  resourcesById_.clear();
  assignmentsByUid_.clear();
  assignmentsByTask_.clear();
  highestTaskUid_ = highestTaskId_ = highestAssignmentUid_ = 0;
  // Resetting lowest to 0 restarts any later gap search from 1.
  lowestTaskUid_ = lowestTaskId_ = lowestAssignmentUid_ = 0;
  for (const auto& task : tasks) IndexTask(task.get());
  for (const auto& resource : resources) IndexResource(resource.get());
  for (const auto& assignment : assignments) IndexAssignment(assignment.get());
}

void Document::GiveUniqueIds() {
  // Every ID in use first, so that a free one is free of later tasks too.
  tasksById_.clear();
  highestTaskId_ = 0;
  lowestTaskId_ = 0;
  for (const auto& task : tasks) {
    // IDs of 0 or below count as none.
    if (task->id <= 0) continue;
    tasksById_.emplace(task->id, task.get());
    highestTaskId_ = std::max(highestTaskId_, task->id);
  }
  for (const auto& task : tasks) {
    // A task keeps its ID only if it is the one indexed under it. For IDs 4, 4, 0: the second 4
    // becomes 5 and the 0 becomes 6.
    if (task->id > 0 && tasksById_.at(task->id) == task.get()) continue;
    task->id = TakeFreeNumber(tasksById_, highestTaskId_, lowestTaskId_);
    tasksById_.emplace(task->id, task.get());
  }
}

QString Document::BuildOutline() {
  GiveUniqueIds();
  // IDs are the rows of the outline; a file that lists its tasks in another order is read in
  // the order of its IDs.
  std::stable_sort(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  // Needed after the sort, because GiveUniqueIds rebuilt only the ID index; this also rebuilds the
  // UID and assignment indexes and the counters.
  Reindex();
  QList<Task*> open;  // the chain of summaries above the current row
  for (const auto& task : tasks) {
    // Links are cleared on every pass, so BuildOutline can run again after edits.
    task->document = this;
    task->parent = nullptr;
    task->children.clear();
    // A blank row takes no part in the outline: it neither holds the rows below it nor ends the
    // summaries above it, whatever level the file gives it.
    if (task->isNull) continue;
    while (!open.isEmpty() && open.last()->outlineLevel >= task->outlineLevel) open.removeLast();
    // `open` holds the task's ancestors. The early return leaves the outline linked only up to
    // this task.
    if (open.size() == kDeepestOutline) {
      return QStringLiteral("task %1 lies below %2 summary tasks; at most %3 levels of the outline can be read")
          .arg(task->id)
          .arg(open.size())
          .arg(kDeepestOutline);
    }
    if (!open.isEmpty()) {
      task->parent = open.last();
      open.last()->children.append(task.get());
    }
    // Every non-blank task is pushed, so any task becomes a summary once a deeper one follows it.
    open.append(task.get());
  }
  return QString();
}

namespace {

std::unique_ptr<Document> ReadDocument(const QString& path, QString* error) {
  auto document = std::make_unique<Document>();
  QString problem;
  // A save that was writing the file over and was cut short left no file of Microsoft Project's:
  // the whole text of that save is read in its place, or the user told why it cannot be.
  std::optional<praxel::SaveCutShort> cutShort;
  {
    // No save writes the file over while it is read; the lock is held for the reading only.
    const praxel::FileLock lock(path, praxel::FileLock::Kind::Shared);
    if (lock.Busy()) {
      *error = QStringLiteral("The file \"") + path + QStringLiteral("\" cannot be read now: ") +
               praxel::InUseText(path, lock) + QLatin1Char('.');
      return nullptr;
    }
    QFile file;
    QString failure;
    if (praxel::OpenRegularFile(file, path, &failure, lock.Handle()) != praxel::Opening::Opened) {
      *error = QStringLiteral("The file \"") + path + QStringLiteral("\" cannot be opened: ") + failure;
      return nullptr;
    }
    // peek does not consume, so ReadMspdi still reads the file from its start.
    const QByteArray head = file.peek(praxel::WriteOverMark::kLargest);
    if (praxel::BeginsWithMark(head)) {
      cutShort = praxel::ReadSaveCutShort(path, head, std::numeric_limits<int>::max());
    } else {
      problem = ReadMspdi(file, *document);
    }
  }
  if (cutShort) {
    // Without text, only the message is returned. Otherwise the user sees it, and the saved text
    // is read from memory after the lock has been released.
    if (!cutShort->text) {
      *error = cutShort->message;
      return nullptr;
    }
    praxel::CurrentPrompter().MsgBox(cutShort->message, praxel::MsgExclamation,
                                     QString::fromLatin1(praxel::kSaveCutShortTitle));
    QBuffer saved(&*cutShort->text);
    saved.open(QIODevice::ReadOnly);
    problem = ReadMspdi(saved, *document);
  }
  // An empty problem text means the read succeeded.
  if (!problem.isEmpty()) {
    *error = QStringLiteral("The file \"") + path + QStringLiteral("\" is not a Microsoft Project XML file (") +
             problem + QStringLiteral(").");
    return nullptr;
  }
  // completeBaseName drops only the last suffix: "plan.v2.xml" gives "plan.v2".
  document->name = QFileInfo(path).completeBaseName();
  document->path = path;
  return document;
}

}  // namespace

bool Application::FileOpen(const QString& path, QString* error) {
  // Closing first drops both the active and the inserted documents, so a failed open leaves none.
  FileClose();
  active_ = ReadDocument(path, error);
  return active_ != nullptr;
}

Document* Application::FileOpenInserted(const QString& path, QString* error) {
  std::unique_ptr<Document> document = ReadDocument(path, error);
  if (document == nullptr) return nullptr;
  // Only inserted projects are refused for their refusal; FileOpen keeps a document that has one.
  if (!document->refusal.isEmpty()) {
    *error = QStringLiteral("The file \"") + path + QStringLiteral("\" cannot be imported: ") + document->refusal;
    return nullptr;
  }
  inserted_.push_back(std::move(document));
  return inserted_.back().get();
}

void Application::FileNew() {
  FileClose();
  active_ = std::make_unique<Document>();
}

bool Application::FileSaveAs(const QString& path, QString* error) {
  if (active_ == nullptr) {
    *error = QStringLiteral("The file \"") + path + QStringLiteral("\" cannot be written: no project is open");
    return false;
  }
  // The name changes before writing and stays changed even if the save fails.
  active_->name = QFileInfo(path).completeBaseName();
  QBuffer text;
  text.open(QIODevice::WriteOnly);
  // writeNotes is replaced on every attempt, whether or not the file is written.
  active_->writeNotes = WriteMspdi(*active_, QFileInfo(path).fileName(), text);
  const QString saveError = praxel::SaveWhole(path, text.data());
  // An empty text from SaveWhole means the file was written.
  if (saveError.isEmpty()) return true;
  *error = QStringLiteral("The file \"") + path + QStringLiteral("\" cannot be written: ") + saveError;
  return false;
}

}  // namespace MSProject
