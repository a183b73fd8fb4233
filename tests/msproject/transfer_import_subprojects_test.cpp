// Summary tasks and inserted projects become subproject tasks. Tasks that wait for one keep their
// links on it, at its start or its finish; what a subproject task waits for in the file it cannot
// keep (it starts with its own tasks), and the user is told each such link. An inserted project
// stands under one task only.

#include "Common.h"
#include "MspdiDocument.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QDir>
#include <QFileInfo>

namespace {

class ImportSubprojects : public TransferTest {};

const QString kDay = QStringLiteral("<Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>");

// A task that stands for the project of that file, as Microsoft Project writes an inserted one.
QString Inserted(int id, const QString& file, const QString& fields = QString()) {
  return MspdiTask(id, 1, QStringLiteral("<Summary>1</Summary><IsSubproject>1</IsSubproject><SubprojectName>") + file +
                              QStringLiteral("</SubprojectName>") + fields);
}

// The required task's ID, the points and the lag of each dependency that waits for a task.
QStringList LinksOf(const Ytask& task) {
  QStringList links;
  for (const Ydependency* d : task.DependencyList) {
    if (d->TaskRequired() == nullptr) continue;
    links.append(QStringLiteral("%1 %2-%3 %4")
                     .arg(d->TaskRequired()->TaskID())
                     .arg(d->FromPercent())
                     .arg(d->ToPercent())
                     .arg(d->Offset()));
  }
  return links;
}

// Four tasks, then summary 5 that waits for each by another type of link, with its tasks 6 and 7,
// then tasks 8 to 11 that each wait for the summary by another type.
TEST_F(ImportSubprojects, TasksWaitingForASummaryKeepTheirLinksAndTheSummarysOwnAreNamed) {
  QString tasks;
  for (int id = 1; id <= 4; ++id) tasks += MspdiTask(id, 1, kDay);
  tasks += MspdiTask(5, 1, QStringLiteral("<Summary>1</Summary>") + MspdiLink(1, 1) + MspdiLink(2, 3, 4800) + MspdiLink(3, 0) +
                               MspdiLink(4, 2, -2400));
  tasks += MspdiTask(6, 2, kDay) + MspdiTask(7, 2, kDay + MspdiLink(6, 1));
  tasks += MspdiTask(8, 1, kDay + MspdiLink(5, 1)) + MspdiTask(9, 1, kDay + MspdiLink(5, 3, 4800)) +
           MspdiTask(10, 1, kDay + MspdiLink(5, 0)) + MspdiTask(11, 1, kDay + MspdiLink(5, 2, -2400));
  const QString path = WriteDataFile(QStringLiteral("plan.xml"), MspdiDocumentText(tasks));
  prompter.Answer(praxel::AnswerYes);  // a to-start dependency where a task waits only with its finish
  prompter.Answer(praxel::AnswerOk);   // what was left behind

  ASSERT_TRUE(Transfer::ImportMSProject(path));

  const Ytask& summary = *TaskOf(QStringLiteral("plan"), 5);
  ASSERT_NE(summary.Subproject(), nullptr);
  EXPECT_EQ(LinksOf(*TaskOf(QStringLiteral("plan"), 8)), QStringList{"5 100-0 0"});
  EXPECT_EQ(LinksOf(*TaskOf(QStringLiteral("plan"), 9)), QStringList{"5 0-0 1.4"});
  EXPECT_EQ(LinksOf(*TaskOf(QStringLiteral("plan"), 10)), (QStringList{"5 100-100 0", "5 100-0 0"}));
  EXPECT_EQ(LinksOf(*TaskOf(QStringLiteral("plan"), 11)), (QStringList{"5 0-100 -0.7", "5 100-0 0"}));
  // The summary's own links cannot be held on its subproject task: they are named instead.
  EXPECT_TRUE(summary.DependencyList.IsEmpty());
  EXPECT_EQ(LinksOf(*TaskOf(summary.Subproject()->ProjectName(), 7)), QStringList{"6 100-0 0"});
  ASSERT_EQ(prompter.Asked().size(), 2);
  EXPECT_EQ(prompter.Asked()[1].title, QLatin1String(Transfer::kLeftBehindTitle));
  const QString told = prompter.Asked()[1].text;
  EXPECT_TRUE(told.contains(QLatin1String("task 5 (Task 5) of plan waits for 1, 2SS+1d, 3FF, 4SF-0.5d")))
      << told.toStdString();
  EXPECT_FALSE(told.contains(QLatin1String("task 7"))) << told.toStdString();
}

// A plan that inserts one project from two tasks, and another file of the same name from a third:
// the first task's subproject holds the project, the others stay empty and the user is told what
// clashes; a task waiting for the inserted project keeps its link, and the inserted project's own
// link is named.
TEST_F(ImportSubprojects, AProjectInsertedTwiceIsImportedOnceAndTheClashNamed) {
  const QString part = WriteDataFile(QStringLiteral("part.xml"),
                                     MspdiDocumentText(MspdiTask(1, 1, kDay) + MspdiTask(2, 1, kDay + MspdiLink(1, 1))));
  ASSERT_TRUE(QDir().mkpath(testsupport::DataFolderPath(QStringLiteral("other"))));
  const QString namesake = WriteDataFile(QStringLiteral("other/part.xml"), MspdiDocumentText(MspdiTask(1, 1, kDay)));
  ASSERT_FALSE(namesake.isEmpty());
  const QString path = WriteDataFile(
      QStringLiteral("programme.xml"),
      MspdiDocumentText(MspdiTask(1, 1, kDay) + Inserted(2, QStringLiteral("part.xml"), MspdiLink(1, 1)) +
                        Inserted(3, QStringLiteral("C:\\Plans\\part.mpp")) + Inserted(4, QStringLiteral("other/part.xml")) +
                        MspdiTask(5, 1, kDay + MspdiLink(2, 1))));
  prompter.Answer(praxel::AnswerOk);  // what was left behind

  ASSERT_TRUE(Transfer::ImportMSProject(path));

  const Yproject* first = TaskOf(QStringLiteral("programme"), 2)->Subproject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KeysOf(first->TaskList), (QStringList{"1", "2"}));
  EXPECT_EQ(LinksOf(*first->TaskList.Find(QStringLiteral("2"))), QStringList{"1 100-0 0"});
  for (int id : {3, 4}) {
    const Yproject* empty = TaskOf(QStringLiteral("programme"), id)->Subproject();
    ASSERT_NE(empty, nullptr) << id;
    EXPECT_TRUE(empty->TaskList.IsEmpty()) << id;
  }
  EXPECT_EQ(LinksOf(*TaskOf(QStringLiteral("programme"), 5)), QStringList{"2 100-0 0"});
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked()[0].title, QLatin1String(Transfer::kLeftBehindTitle));
  const QString told = prompter.Asked()[0].text;
  EXPECT_TRUE(told.contains(QLatin1String(
      "\"C:\\Plans\\part.mpp\" of task 3 (Task 3): inserted already at task 2 (Task 2); a project can stand under "
      "one task only")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("\"other/part.xml\" of task 4 (Task 4): its name is that of \"%1\", "
                                           "inserted at task 2 (Task 2)")
                                .arg(QFileInfo(part).canonicalFilePath())))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QLatin1String("task 2 (Task 2) of programme waits for 1"))) << told.toStdString();
}

// An inserted project whose outline is deeper than the import takes is a Microsoft Project file
// all the same: its subproject stays empty, and the message says why, the rest imports.
TEST_F(ImportSubprojects, AnInsertedProjectTooDeepIsNamedAsSuch) {
  ASSERT_FALSE(WriteDataFile(QStringLiteral("deep.xml"), MspdiStaircase(MSProject::kDeepestOutline + 1)).isEmpty());
  const QString path = WriteDataFile(QStringLiteral("programme.xml"),
                                     MspdiDocumentText(MspdiTask(1, 1, kDay) + Inserted(2, QStringLiteral("deep.xml"))));
  prompter.Answer(praxel::AnswerOk);  // what was left behind

  ASSERT_TRUE(Transfer::ImportMSProject(path));

  EXPECT_TRUE(TaskOf(QStringLiteral("programme"), 2)->Subproject()->TaskList.IsEmpty());
  ASSERT_EQ(prompter.Asked().size(), 1);
  const QString told = prompter.Asked()[0].text;
  EXPECT_TRUE(told.contains(QStringLiteral("\"deep.xml\" of task 2 (Task 2): The file \"%1\" cannot be imported: task 1001 "
                                           "lies below 1000 summary tasks")
                                .arg(testsupport::DataFolderPath(QStringLiteral("deep.xml")))))
      << told.toStdString();
  EXPECT_FALSE(told.contains(QLatin1String("not a Microsoft Project XML file"))) << told.toStdString();
}

}  // namespace
