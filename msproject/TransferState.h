#pragma once

#include "MspdiDocument.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Yproject;
class Yresource;
class Ytask;

// The state the import and export share while they run, and their progress counter.
namespace Transfer {

struct State {
  MSProject::Application MSProjectApp;
  double ImportBaseDate = 0.0;
  QList<Yproject*> ImportedProjects;
  // Every imported task by its document's name, "\" and its ID in the file.
  QHash<QString, Ytask*> ImportedTasks;
  QList<Ytask*> ImportedTaskList;
  // The imported resources by the file's resource they came from (their ResourceID may differ
  // from its ID when the template already used that ID).
  QHash<const MSProject::Resource*, Yresource*> ImportedResources;
  // The files of the inserted projects being followed, the outermost first, and a line for each
  // inserted project that could not be followed.
  QStringList FollowedFiles;
  MSProject::Notes MissedSubprojects;
  // The documents this import read, by name (the first part of their tasks' keys): the file each
  // came from and the task that inserted it (empty for the imported file).
  struct ReadDocument {
    QString file;
    QString insertedAt;
  };
  QHash<QString, ReadDocument> ReadDocuments;
  // A line for each summary task or inserted project that waits for other tasks in the file: its
  // subproject task starts with its own tasks and cannot keep those links.
  MSProject::Notes UnheldLinks;
  // A line for each thing of the file the import changed or left out (the documents' own notes
  // of their reading among them), and for each task that was given a to-start dependency.
  MSProject::Notes ImportNotes;
  MSProject::Notes AddedToStart;
  // A line for each calendar of the files whose days the plan does not take.
  MSProject::Notes CalendarsLeftOut;
  // The tasks of the export whose estimates, at the units of their people, are longer than a
  // duration of the file holds: they were written as the longest.
  QList<const Ytask*> LongestEstimates;
  QString ProgressText;
  long ProgressCount = 0;
  long ProgressTotal = 0;
  long LastPercent = 0;  // never reset: it carries over between passes and runs
  int AddToStartAnswer = 0;  // 0 not yet asked, 6 yes, 7 no; kept for the whole run
};

State& TransferState();

// Shows the text as the busy message of the window (an empty text clears it).
void StatusMessage(const QString& text);

// Whether the task's Project duration becomes calendar time: an elapsed duration, or one that no
// resource works on (no assignment, or only some of 0 units). Any other is the work of its
// resources.
bool IsCalendarTime(const MSProject::Task& task);

// How many effort minutes a minute of the task's Project duration stands for: 1 for an elapsed
// duration, which is calendar time already; the summed units of its assignments for the work of
// resources; for a working time no resource works on, the calendar minutes of a working minute by
// the document's minutes per day and week (4.2 for 5 days of 8 hours). Single precision, as the
// units are summed.
float EffortPerDurationMinute(const MSProject::Task& task);
// The same without the rounding of single precision, for the export to divide by.
double ExactEffortPerDurationMinute(const MSProject::Task& task);

// An assignment's units in the file are the share of its resource's normal day that it takes,
// spread over its own days: hours = NormalHours × units × the resource's days / the assignment's
// days, counting all nine day kinds. Without days of its own (`days` none, or none marked) the
// hours are NormalHours × units. UnitsOfHours is the other way round; a resource without normal
// time in its days has no share to give, and its units are 0.
double HoursOfUnits(double units, const Yresource& resource, const std::array<bool, 9>* days);
double UnitsOfHours(double hours, const Yresource& resource, const std::array<bool, 9>& days);

// Whether a dependency's offset (days) is longer either way than a link of the file can hold: its
// lag is elapsed time in tenths of a minute, in 32 bits. The export writes the longest instead.
bool OffsetPastTheFile(double offset);
// The longest offset a link holds, in days.
inline constexpr double kLongestOffsetDays = MSProject::kLongestLagTenths / 14400.0;

// Starts a pass of the progress counter, shown under `text`.
void StartPass(const QString& text);

// One step of the current pass: shows ProgressText and the percentage done when it changed.
// A pass without steps (ProgressTotal 0) shows nothing.
void IncrementCount();

// Shows what an import or export left behind: the lead, then each paragraph. Nothing when there
// are no paragraphs.
void TellLeftBehind(const QString& lead, const QStringList& paragraphs);

// After an export to the file: tells what of the current project, its subprojects and the current
// template the file could not carry, which an import of it would not give back, with what the
// writing cut for the file's fields to hold it (`cut`, a note each). Each kind names its first few
// objects, their names cut as a message quotes them, and counts the rest: only those named are
// built.
void TellExportLeftBehind(const QString& FileName, const MSProject::Notes& cut);
// Whether the export leaves behind everyone who works on the task's effort of working time (people
// of other templates, or left out): the file carries it as calendar time of its solved length.
bool LosesItsPeople(const Ytask& t);
// The share of the hours a day the team of a task of working time gives it that the people the
// export keeps give (below 1 when it leaves some of them behind, people of other templates): the
// file carries that share of its effort, so that the people kept take as long over it. 1 for
// every other task.
double ShareOfPeopleKept(const Ytask& t);

// The import of dependencies and assignments, after the tasks and resources exist. The links of a
// task that stands for a subproject are noted in UnheldLinks.
void ImportDependencies();
void ImportAssignments();

}  // namespace Transfer
