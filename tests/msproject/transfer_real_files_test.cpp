// Real Microsoft Project files, from the test data of other open-source projects that read them
// (data/real/README.md names each file's source): each imports and schedules as users meet it.

#include "Common.h"
#include "HeadlessSolve.h"
#include "MspdiValues.h"
#include "Pool.h"
#include "SliceOrder.h"
#include "Transfer.h"
#include "TransferState.h"
#include "TransferTestSupport.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <optional>
#include <ostream>

namespace {

class RealFiles : public TransferTest {};

// The numbers of a plan that a regression of the import changes: tasks (summaries among them),
// summary tasks, links between tasks, and tasks with effort.
struct Counts {
  int tasks = 0;
  int summaries = 0;
  int links = 0;
  int withEffort = 0;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << c.tasks << " tasks, " << c.summaries << " summaries, " << c.links << " links, " << c.withEffort
             << " with effort";
}

// What the file holds, read from its text as Microsoft Project writes it, apart from the import:
// every row of the task list but blank rows and the project's own (ID 0); the rows it marks as
// summaries; their PredecessorLink elements; and the rows that are no summaries and last (their
// Duration, else their Finish after their Start).
Counts CountsInTheFile(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  Counts counts;
  QMap<QString, QString> fields;
  int links = 0;
  const auto endOfRow = [&] {
    if (fields.value(QStringLiteral("IsNull")) == QLatin1String("1") || fields.value(QStringLiteral("ID")) == QLatin1String("0")) {
      return;
    }
    ++counts.tasks;
    counts.links += links;
    if (fields.value(QStringLiteral("Summary")) == QLatin1String("1")) {
      ++counts.summaries;
      return;
    }
    const std::optional<double> duration = MSProject::ParseDuration(fields.value(QStringLiteral("Duration")));
    const bool lasts = duration ? *duration > 0
                                : fields.value(QStringLiteral("Finish")) > fields.value(QStringLiteral("Start"));
    if (lasts) ++counts.withEffort;
  };
  int depth = 0;
  int rowDepth = -1;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      ++depth;
      if (xml.name() == QLatin1String("Task") && rowDepth < 0) {
        rowDepth = depth;
        fields.clear();
        links = 0;
      } else if (rowDepth > 0 && depth == rowDepth + 1) {
        if (xml.name() == QLatin1String("PredecessorLink")) ++links;
        fields.insert(xml.name().toString(), xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        --depth;
      }
    } else if (xml.isEndElement()) {
      if (depth == rowDepth) {
        endOfRow();
        rowDepth = -1;
      }
      --depth;
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return counts;
}

// The same numbers of what the import made: every task of its projects, the subproject tasks, the
// dependencies on tasks but the to-start ones the user agreed to add, and the tasks with effort.
Counts CountsImported() {
  Counts counts;
  for (const Yproject* project : Common::Projects()) {
    for (const Ytask* task : project->TaskList) {
      ++counts.tasks;
      if (task->Subproject() != nullptr) {
        ++counts.summaries;
      } else if (task->MostLikely() > 0) {
        ++counts.withEffort;
      }
      for (const Ydependency* dependency : task->DependencyList) counts.links += dependency->TaskRequired() != nullptr ? 1 : 0;
    }
  }
  counts.links -= static_cast<int>(Transfer::TransferState().AddedToStart.Count());
  return counts;
}

// Ties the ends of the plan together with a task that waits for all of them, as the user does
// when the solve stops on "Dangling tasks" and the program offers a dummy task.
void TieDanglingEnds() {
  const QList<Yslice*>& dangling = Solve::DanglingList();
  Yproject* project = dangling.first()->Task->Project()->Master();
  auto* dummy = Common::NewY<Ytask>(ytTask);
  dummy->SetProject(project);
  dummy->SetTaskID(project->HighestTaskID() + 1);
  for (const Yslice* slice : dangling) {
    auto* dependency = Common::NewY<Ydependency>(ytDependency);
    dependency->SetTask(dummy);
    dependency->SetTaskRequired(slice->Task);
  }
}

// Each file imports without a question, with every task, summary, link and effort it holds,
// telling only what it changed (to-start dependencies added
// as the user answered, resources that are no people), and solves. A plan that ends in more than one task is
// told as "Dangling tasks" (every plan must end in one task, and Microsoft Project asks none),
// and solves once its ends are tied together.
TEST_F(RealFiles, EachFileImportsAndSchedules) {
  struct File {
    const char* name;
    int ends;  // the tasks no other task waits for the end of
    // A part of the Left Behind message, when the import tells one.
    const char* told = nullptr;
  };
  const File files[] = {
      // Microsoft Project 2007, no resources: five tasks linked by every type, an SS link with a
      // day's lag; task 2 is followed only start to start, so the plan ends at tasks 2 and 5.
      {"mspdirelations.xml", 2, "task 5 \"Task 5\" of mspdirelations, now also after 4SF"},
      // Microsoft Project 2003: three tasks of two weeks, each worked by a resource of its own,
      // two of them begun, none linked.
      {"assignment-assignments-project2003-mspdi.xml", 3},
      // Microsoft Project 2002: the same three tasks, each held by a start-no-earlier-than
      // constraint, with day-by-day work of tasks and assignments.
      {"assignment-assignments-project2002-mspdi.xml", 3},
      // Microsoft Project 2003, written on one line: eight pairs of one-day tasks, the second of
      // each waiting for the first by every link type, with lags in days and in elapsed days.
      // Each pair ends in its second task, but the start-to-start pair ends in both (a to-finish
      // link gains a to-start one, so its first task is followed).
      {"task-links-project2003-mspdi.xml", 9, "task 16 \"Task 2\" of task-links-project2003-mspdi, now also after 15FF+2d"},
      // The same plan written by Microsoft Project 2019 as manually scheduled tasks.
      {"task-links-project2019-mspdi.xml", 9, "task 16 \"Task 2\" of task-links-project2019-mspdi, now also after 15FF+2d"},
      // Microsoft Project 2010, no tasks: three base calendars of split working days and two
      // resources on calendars of their own.
      {"calendar-calendars-project2010-mspdi.xml", 0},
      // Microsoft Project 2016, no tasks: a calendar of recurring exceptions, daily, weekly,
      // monthly and yearly, days off and a working day of other hours, each named once though the
      // file writes them in both of its forms.
      {"calendar-recurring-exceptions-project2016-mspdi.xml", 0,
       "calendar \"Standard\" of the project: 27 exceptions: \"Daily 1\" "},
      // Microsoft Project 2019 (Project Online build): the three tasks of the 2003 file above as
      // manually scheduled tasks, with split in-progress work and day-by-day work of each
      // assignment.
      {"assignment-assignments-project2019-mspdi.xml", 3},
      // Microsoft Project 2016, no tasks: five cost, five material and five work resources, each
      // on a calendar of its own.
      {"resource-type-project2016-mspdi.xml", 0,
       "resources that are no people, cost 1 \"Cost Resource 1\", cost 2 \"Cost Resource 2\", cost 3 \"Cost Resource 3\", "
       "cost 4 \"Cost Resource 4\", cost 5 \"Cost Resource 5\", material 6 \"Material Resource 1\""},
      // GanttProject's export: the project's row (ID 0, outline level 0) is written as no summary,
      // with a day's Duration, above a single manually scheduled task of a day; the one resource
      // is on a calendar of its own with two vacations, which the plan does not take.
      {"ganttproject-issue2000.xml", 1, "calendar \"Worker\" of resource 1 \"Worker\": 2 exceptions: "},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.name);
    Common::FreeAllMemory();
    // The user answered Yes once to adding a to-start dependency where a task had none.
    Transfer::TransferState().AddToStartAnswer = praxel::AnswerYes;
    const qsizetype before = prompter.Asked().size();
    if (file.told != nullptr) prompter.Answer(praxel::AnswerOk);
    ASSERT_TRUE(Transfer::ImportMSProject(FixturePath(QStringLiteral("real/") + QLatin1String(file.name))));
    ASSERT_EQ(prompter.Asked().size(), before + (file.told != nullptr ? 1 : 0));
    // Every task, summary, link and effort the file holds is in the plan.
    EXPECT_EQ(CountsImported(), CountsInTheFile(FixturePath(QStringLiteral("real/") + QLatin1String(file.name))));
    if (file.told != nullptr) {
      EXPECT_EQ(prompter.Asked().last().title, QLatin1String(Transfer::kLeftBehindTitle));
      EXPECT_TRUE(prompter.Asked().last().text.contains(QLatin1String(file.told))) << prompter.Asked().last().text.toStdString();
    }
    if (file.ends > 1) {
      ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Dangling tasks"));
      EXPECT_EQ(Solve::DanglingList().size(), file.ends);
      TieDanglingEnds();
    }
    EXPECT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
  }
}

}  // namespace
