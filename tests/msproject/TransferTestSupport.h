#pragma once

#include "KeyedList.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class Yproject;
class Yresource;
class Ytask;
class Ytemplate;

// The keys of a collection's members, in its order.
template <class T>
QStringList KeysOf(const KeyedList<T>& list) {
  QStringList keys;
  for (const T* item : list) keys.append(item->Key());
  return keys;
}

// A fixture file of this folder's data.
QString FixturePath(const QString& name);

// A Microsoft Project XML document around the given task elements (and, after the tasks, further
// elements of the project such as Resources and Assignments).
QByteArray MspdiDocumentText(const QString& tasks, const QString& rest = QString());
// One task element: UID and ID `id`, the outline level, and further fields as they stand.
QString MspdiTask(int id, int outlineLevel, const QString& fields = QString());
// A PredecessorLink on the task with that UID: type 0 FF, 1 FS, 2 SF, 3 SS; the lag in tenths of
// a minute, in the unit of its LagFormat (7: working days).
QString MspdiLink(int predecessor, int type, int lagTenths = 0, int lagFormat = 7);
// A document of tasks 1 to `levels`, each one outline level below the one before.
QByteArray MspdiStaircase(int levels);
// Writes the text to a file of that name in the program data folder; answers its path.
QString WriteDataFile(const QString& name, const QByteArray& text);

// Runs a program (in the working folder given, else in this one) and answers its exit code and output; nothing when it cannot be started.
struct ProgramRun {
  int exitCode = -1;
  QString output;
};
std::optional<ProgramRun> RunProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder = QString());

// Why the file does not validate against the published interchange schema (xmllint's report),
// or an empty text when it does; nothing when the schema or xmllint is not at hand.
std::optional<QString> SchemaProblems(const QString& path);

// The name a task goes by in a Microsoft Project file: its subproject's name for a subproject
// task; "(date)" for none, the task a date dependency requires.
QString TaskName(const Ytask* task);

// What the round trip through a Microsoft Project file keeps of the included tasks of the project
// and its subprojects, by task name, a line per field: ID, estimates, effort units and cost, the
// included dependencies in any order (those at a percentage of a task as the file holds them,
// from finish to start) and the included assignments, of the resources of `people` only when
// given (the others are not in the file).
QMap<QString, QStringList> RoundTripFields(const Yproject& project, const Ytemplate* people = nullptr);

// Each test starts and ends with an empty model, a scripted prompter and a transfer that has
// not yet asked whether to add to-start dependencies.
class TransferTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a project file of the data folder and makes its first project and template current.
  void LoadFixture(const QString& name);
  // Imports the text as the file "plan.xml" of the program data folder, answering the Left Behind
  // message when one is `expected`; answers that message's text (empty when none came) and fails
  // on any other message.
  QString Import(const QByteArray& text, bool expected = true);
  // A file of that name in the program data folder.
  static QString OutputPath(const QString& name);

  static Yproject* ProjectNamed(const QString& name);
  static Ytask* TaskOf(const QString& project, int id);
  static Yresource* ResourceOf(const Ytemplate& templ, int id);

  testsupport::ScriptedPrompter prompter;
};
