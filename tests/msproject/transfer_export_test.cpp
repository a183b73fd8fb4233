#include "Common.h"
#include "ErrTrap.h"
#include "MspdiDocument.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

class Export : public TransferTest {
 protected:
  // Exports the current project to a file of the data folder and checks it against the schema.
  // The plans of these tests hold more than the file can carry, which the export tells.
  QString ExportTo(const QString& name) {
    const QString path = OutputPath(name);
    prompter.Answer(praxel::AnswerOk);
    EXPECT_TRUE(Transfer::ExportToMSProject(path));
    EXPECT_EQ(prompter.Asked().last().title, QLatin1String(Transfer::kLeftBehindTitle));
    const std::optional<QString> problems = SchemaProblems(path);
    if (problems) {
      EXPECT_EQ(*problems, QString()) << "the export does not validate";
    }
    return path;
  }
};

// The document a file holds, read into `app`.
const MSProject::Document& ReadBack(MSProject::Application& app, const QString& path) {
  QString error;
  EXPECT_TRUE(app.FileOpen(path, &error)) << error.toStdString();
  return *app.ActiveProject();
}

// The row of the document with that name.
const MSProject::Task* RowNamed(const MSProject::Document& document, const QString& name) {
  for (const auto& task : document.tasks) {
    if (task->name == name) return task.get();
  }
  return nullptr;
}

// A day number of that day at that time.
double At(int year, int month, int day, int hour = 0, int minute = 0) {
  return testsupport::OleDay(year, month, day) + (hour * 60 + minute) / 1440.0;
}

// Export then import gives back the same tasks, estimates, effort units, costs, dependencies
// (every type, lags of fractions of days, date dependencies) and assignments (hours and days),
// also for tasks without assignments, whose effort the import multiplies by 4.2.
TEST_F(Export, ExportThenImportGivesBackTheSameFields) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  Common::ThisProject()->SetDirty(true);
  Common::ThisTemplate()->SetDirty(true);
  const QMap<QString, QStringList> before = RoundTripFields(*Common::ThisProject());
  const QString path = ExportTo(QStringLiteral("depot.xml"));
  // The file holds less than the work: what was changed is still to be saved.
  EXPECT_TRUE(Common::ThisProject()->Dirty());
  EXPECT_TRUE(Common::ThisTemplate()->Dirty());

  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  EXPECT_EQ(prompter.Asked().size(), 1) << "every task kept a dependency on its start: no question after the export's";
  const Yproject& depot = *Common::ThisProject();
  EXPECT_EQ(depot.Description, QStringLiteral("Depot extension"));
  EXPECT_EQ(depot.JournalDates, QList<double>{testsupport::OleDay(2024, 4, 1)});
  EXPECT_EQ(KeysOf(depot.TaskList), (QStringList{"1", "2", "3", "4", "5", "6"}));
  const Yproject* fitout = ProjectNamed(QStringLiteral("Fitout"));
  ASSERT_NE(fitout, nullptr);
  EXPECT_EQ(fitout->Description, QStringLiteral("Fit-out works"));
  const QMap<QString, QStringList> after = RoundTripFields(depot);
  EXPECT_EQ(after.keys(), before.keys());
  for (const QString& name : before.keys()) {
    if (name == QLatin1String("Fitout")) continue;  // the subproject task: its own fields are not exchanged
    EXPECT_EQ(after.value(name), before.value(name)) << name.toStdString();
  }
  const Yresource* ann = ResourceOf(*Common::ThisTemplate(), 2);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->Department(), QStringLiteral("Civil"));
  EXPECT_EQ(ann->Title(), QStringLiteral("Foreman"));
  EXPECT_EQ(ann->BurdenedRate(), praxel::Currency::FromDouble(60));
  EXPECT_EQ(ann->OvertimeRate(), praxel::Currency::FromDouble(90));
}

// Resources keep their IDs in the file, so an assignment to resource 9 of a template with gaps
// in its IDs names resource 9, not the third resource written.
TEST_F(Export, ResourcesKeepTheirIds) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  const QString path = ExportTo(QStringLiteral("depot.xml"));
  MSProject::Application app;
  QString error;
  ASSERT_TRUE(app.FileOpen(path, &error)) << error.toStdString();
  const MSProject::Document& document = *app.ActiveProject();
  QList<int> ids;
  for (const MSProject::Resource* resource : document.Resources()) ids.append(resource->id);
  EXPECT_EQ(ids, (QList<int>{2, 5, 9}));
  const QList<MSProject::Assignment*> design = document.TaskById(2)->Assignments();
  ASSERT_EQ(design.size(), 2);
  EXPECT_EQ(design[0]->ResourceID(document), 5);
  EXPECT_EQ(design[1]->ResourceID(document), 9);
  EXPECT_EQ(document.ResourceById(9)->name, QStringLiteral("Cy Hart"));
  // Predecessor references and the subproject's rows as the file holds them.
  EXPECT_EQ(document.TaskById(4)->PredecessorText(), QStringLiteral("2FF-1.5ed,3SF+0.5ed"));
  EXPECT_EQ(document.TaskById(5)->PredecessorText(), QStringLiteral("4,6"));
  EXPECT_EQ(document.TaskById(6)->ChildTasks().size(), 2);
}

// A task lasts the working time of the standard calendar between its start and finish, in
// working time whatever its effort is counted in, and works its effort when that is the work of
// resources: a task of calendar days is not written as elapsed time, nor divided by 4.2. A
// subproject task is the summary of its tasks, and the file's project starts where the plan does,
// not at its journal's date. 1 April 2024 was a Monday.
TEST_F(Export, EachTaskLastsTheWorkingTimeOfItsDatesAndWorksItsEffort) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  struct Case {
    const char* project;
    int task;
    double start;
    double finish;
    double duration;
    double work;
    int type;  // 1 fixed duration, 2 fixed work
  };
  const Case cases[] = {
      {"Depot", 1, At(2024, 4, 2, 8), At(2024, 4, 3, 17), 960, 960, 2},    // 16 hours of one person
      {"Depot", 2, At(2024, 4, 2, 17), At(2024, 4, 9, 17), 2400, 2400, 2},  // three estimates, two people
      {"Depot", 3, At(2024, 4, 5, 13), At(2024, 4, 7, 13), 240, 0, 1},      // two calendar days, a weekend
      {"Depot", 4, At(2024, 4, 8, 8), At(2024, 4, 22, 8), 4800, 4800, 2},
      {"Depot", 5, At(2024, 4, 22, 8), At(2024, 4, 22, 8), 0, 0, 2},        // a milestone
      {"Fitout", 1, At(2024, 4, 10, 8), At(2024, 4, 11, 17), 960, 960, 2},
      {"Fitout", 2, At(2024, 4, 12, 8), At(2024, 4, 12, 17), 480, 480, 2},
  };
  for (const Case& c : cases) {
    Ytask* task = TaskOf(QLatin1String(c.project), c.task);
    task->SetEarlyStart(c.start);
    task->SetEarlyFinish(c.finish);
  }
  MSProject::Application app;
  const MSProject::Document& document = ReadBack(app, ExportTo(QStringLiteral("dates.xml")));
  EXPECT_EQ(document.startDate, At(2024, 4, 2, 8));
  for (const Case& c : cases) {
    const QString name = TaskOf(QLatin1String(c.project), c.task)->Description;
    SCOPED_TRACE(name.toStdString());
    const MSProject::Task* row = RowNamed(document, name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->start, c.start);
    EXPECT_EQ(row->finish, c.finish);
    EXPECT_FALSE(row->IsElapsed());
    ASSERT_TRUE(row->duration.has_value());
    EXPECT_NEAR(*row->duration, c.duration, 1e-6);
    ASSERT_TRUE(row->work.has_value());
    EXPECT_NEAR(*row->work, c.work, 1e-6);
    EXPECT_EQ(row->type, std::optional<int>(c.type));
    EXPECT_EQ(row->milestoneFlag, c.duration == 0);
    EXPECT_FALSE(row->summaryFlag);
  }
  // The subproject from its first task's start to its last task's finish, with their work.
  const MSProject::Task* fitout = RowNamed(document, QStringLiteral("Fitout"));
  ASSERT_NE(fitout, nullptr);
  EXPECT_TRUE(fitout->summaryFlag);
  EXPECT_FALSE(fitout->milestoneFlag);
  EXPECT_EQ(fitout->start, At(2024, 4, 10, 8));
  EXPECT_EQ(fitout->finish, At(2024, 4, 12, 17));
  EXPECT_NEAR(fitout->duration.value_or(-1), 1440, 1e-6);
  EXPECT_NEAR(fitout->work.value_or(-1), 1440, 1e-6);
}

// Only a task of no length is a milestone. A task of calendar time that lies wholly outside the
// calendar's working hours (Friday 17:00 to Saturday 17:00) has no working duration, but it has a
// length: it keeps its kind and its length (as elapsed time), in the file and in GNOME Planner's
// reading of it, and its estimates come back from the file as they were.
TEST_F(Export, OnlyATaskOfNoLengthIsAMilestone) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  struct Case {
    int task;
    double start;
    double finish;
    bool milestone;
    double duration;  // the length written, elapsed for calendar time
  };
  const Case cases[] = {
      {3, At(2024, 4, 5, 17), At(2024, 4, 6, 17), false, 1440},  // a calendar day, all of it outside working hours
      {1, At(2024, 4, 6, 8), At(2024, 4, 6, 9), false, 0},       // people's hour on a Saturday: the file holds its work
      {5, At(2024, 4, 8, 8), At(2024, 4, 8, 8), true, 0},
  };
  for (const Case& c : cases) {
    Ytask* task = TaskOf(QStringLiteral("Depot"), c.task);
    task->SetEarlyStart(c.start);
    task->SetEarlyFinish(c.finish);
  }
  const QMap<QString, QStringList> before = RoundTripFields(*Common::ThisProject());
  const QString path = ExportTo(QStringLiteral("milestones.xml"));
  MSProject::Application app;
  const MSProject::Document& document = ReadBack(app, path);
  for (const Case& c : cases) {
    const MSProject::Task* row = RowNamed(document, TaskOf(QStringLiteral("Depot"), c.task)->Description);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->name.toStdString());
    EXPECT_EQ(row->milestoneFlag, c.milestone);
    EXPECT_NEAR(row->duration.value_or(-1), c.duration, 1e-6);
    EXPECT_EQ(row->IsElapsed(), c.duration > 0);
  }
  QStringList names;
  for (const Case& c : cases) names.append(TaskOf(QStringLiteral("Depot"), c.task)->Description);
  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  const QMap<QString, QStringList> after = RoundTripFields(*Common::ThisProject());
  for (const QString& name : std::as_const(names)) EXPECT_EQ(after.value(name), before.value(name)) << name.toStdString();
  const QString stylesheet = QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl");
  if (!QFile::exists(stylesheet)) return;
  const std::optional<ProgramRun> run = RunProgram(QStringLiteral("xsltproc"), {stylesheet, path});
  if (!run) return;
  EXPECT_TRUE(run->output.contains(QRegularExpression(QStringLiteral(R"(name="Permits"[^>]*duration="86400"[^>]*type="normal")"))))
      << run->output.toStdString();
  EXPECT_TRUE(run->output.contains(QRegularExpression(QStringLiteral(R"(name="Handover"[^>]*type="milestone")"))));
}

// An offset is calendar time: it is written as an elapsed lag (LinkLag in tenths of a minute, its
// LagFormat elapsed days, hours or minutes, whichever shows it exactly), and the import reads the
// same offset back, to the tenth of a minute the file keeps.
TEST_F(Export, LagsComeBackAsTheyWere) {
  struct Case {
    double offset;  // days
    double linkLag;
    int lagFormat;  // 4 elapsed minutes, 6 elapsed hours, 8 elapsed days
    double back;
  };
  const Case cases[] = {
      {2, 28800, 8, 2},
      {7, 100800, 8, 7},  // a week of working days, as the import reads "+1w"
      {-1.5, -21600, 8, -1.5},
      {0.25, 3600, 8, 0.25},
      {1.0 / 3, 4800, 6, 1.0 / 3},  // 8 hours
      {-1.0 / 24, -600, 6, -1.0 / 24},
      {10.0 / 1440, 100, 4, 10.0 / 1440},
      {0.1 / 1440, 1, 4, 0.1 / 1440},  // the least lag the file holds
      {0.01 / 1440, 0, 7, 0},           // less than that is none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset);
    Common::FreeAllMemory();
    LoadFixture(QStringLiteral("exchange.pxa"));
    Ydependency* link = nullptr;
    for (Ydependency* d : TaskOf(QStringLiteral("Depot"), 4)->DependencyList) {
      if (d->TaskRequired() != nullptr && d->TaskRequired()->TaskID() == 2) link = d;
    }
    ASSERT_NE(link, nullptr);
    link->SetOffset(c.offset);
    const QString path = ExportTo(QStringLiteral("lags.xml"));
    {
      MSProject::Application app;
      const MSProject::Document& document = ReadBack(app, path);
      const MSProject::Task* build = document.TaskById(4);
      ASSERT_NE(build, nullptr);
      const MSProject::Task* design = document.TaskById(2);
      bool found = false;
      for (const MSProject::Link& written : build->links) {
        if (written.predecessorUid != design->uid) continue;
        found = true;
        EXPECT_EQ(written.lagTenths, c.linkLag);
        EXPECT_EQ(written.lagFormat, c.lagFormat);
      }
      EXPECT_TRUE(found);
    }
    Common::FreeAllMemory();
    ASSERT_TRUE(Transfer::ImportMSProject(path));
    const Ydependency* back = nullptr;
    for (const Ydependency* d : TaskOf(QStringLiteral("Depot"), 4)->DependencyList) {
      if (d->TaskRequired() != nullptr && d->TaskRequired()->TaskID() == 2) back = d;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Offset(), c.back);
  }
}

// The estimates in fields of ours are exact: 2016 minutes of calendar time that no one works on
// are 8 hours of Project time (the import's factor 4.2), and 2400 minutes of a person at units 1.2
// are 2000 minutes, though neither factor is exact in single precision.
TEST_F(Export, EstimatesAreWrittenWithoutNoise) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  Ytask* permits = TaskOf(QStringLiteral("Depot"), 3);  // calendar days, no one
  permits->SetOptimistic(2016);
  permits->SetMostLikely(2016);
  permits->SetPessimistic(4032);
  Ytask* survey = TaskOf(QStringLiteral("Depot"), 1);  // one person of an 8-hour day
  survey->AssignmentList.First()->SetHours(9.6);         // units 1.2
  survey->SetOptimistic(2400);
  survey->SetMostLikely(2400);
  survey->SetPessimistic(2400);
  const QMap<QString, QStringList> before = RoundTripFields(*Common::ThisProject());
  const QString path = ExportTo(QStringLiteral("noise.xml"));
  const QString text = testsupport::ReadTextFile(path);
  const auto value = [&](const QString& task, int field) {
    const QRegularExpression row(QStringLiteral(R"(<Name>%1</Name>.*?<FieldID>%2</FieldID>\s*<Value>([^<]*)</Value>)")
                                     .arg(task)
                                     .arg(field),
                                 QRegularExpression::DotMatchesEverythingOption);
    return row.match(text).captured(1);
  };
  EXPECT_EQ(value(QStringLiteral("Permits"), MSProject::kMostLikelyField), QStringLiteral("PT8H0M0S"));
  EXPECT_EQ(value(QStringLiteral("Permits"), MSProject::kPessimisticField), QStringLiteral("PT16H0M0S"));
  EXPECT_EQ(value(QStringLiteral("Survey site"), MSProject::kMostLikelyField), QStringLiteral("PT33H20M0S"));
  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  const QMap<QString, QStringList> after = RoundTripFields(*Common::ThisProject());
  for (const QString& name : {QStringLiteral("Permits"), QStringLiteral("Survey site")}) {
    EXPECT_EQ(after.value(name), before.value(name)) << name.toStdString();
  }
}

// The file's ID of a task is its row, as the schema has it, so that a reader that orders the rows
// by ID (as Microsoft Project and the import do) keeps a subproject's tasks below its own task:
// tasks 1, 2 (the subproject, with its tasks 20 and 21), 7, 8, 9 and 10 are rows 1 to 8. The
// program's own IDs come back from a field of ours.
TEST_F(Export, TaskIdsAreRowsAndOwnIdsComeBack) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  Yproject* depot = ProjectNamed(QStringLiteral("Depot"));
  Yproject* fitout = ProjectNamed(QStringLiteral("Fitout"));
  for (const auto& [from, to] : {std::pair{2, 7}, std::pair{3, 8}, std::pair{4, 9}, std::pair{5, 10}, std::pair{6, 2}}) {
    depot->TaskList.Find(QString::number(from))->SetTaskID(to);
  }
  fitout->TaskList.Find(QStringLiteral("1"))->SetTaskID(20);
  fitout->TaskList.Find(QStringLiteral("2"))->SetTaskID(21);
  const QString path = ExportTo(QStringLiteral("rows.xml"));
  {
    MSProject::Application app;
    const MSProject::Document& document = ReadBack(app, path);
    QStringList rows;
    for (const auto& task : document.tasks) {
      rows.append(QStringLiteral("%1 %2 %3").arg(task->id).arg(task->name).arg(task->ownTaskId.value_or(0)));
    }
    EXPECT_EQ(rows, (QStringList{"1 Survey site 1", "2 Fitout 2", "3 Electrics 20", "4 Painting 21", "5 Design 7",
                                 "6 Permits 8", "7 Build 9", "8 Handover 10"}));
    QStringList children;
    for (const MSProject::Task* child : document.TaskById(2)->ChildTasks()) children.append(child->name);
    EXPECT_EQ(children, (QStringList{"Electrics", "Painting"}));
    EXPECT_TRUE(document.TaskById(8)->ChildTasks().isEmpty());
  }

  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  const Yproject& back = *Common::ThisProject();
  EXPECT_EQ(KeysOf(back.TaskList), (QStringList{"1", "2", "7", "8", "9", "10"}));
  const Yproject* sub = back.TaskList.Find(QStringLiteral("2"))->Subproject();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->ProjectName(), QStringLiteral("Fitout"));
  EXPECT_EQ(KeysOf(sub->TaskList), (QStringList{"20", "21"}));
  EXPECT_EQ(sub->TaskList.Find(QStringLiteral("21"))->Description, QStringLiteral("Painting"));
  EXPECT_EQ(back.TaskList.Find(QStringLiteral("10"))->Subproject(), nullptr);
  // Links name the rows, and join the same tasks again.
  const Ytask& handover = *back.TaskList.Find(QStringLiteral("10"));
  QStringList required;
  for (const Ydependency* d : handover.DependencyList) required.append(TaskName(d->TaskRequired()));
  std::sort(required.begin(), required.end());
  EXPECT_EQ(required, (QStringList{"Build", "Fitout"}));
}

// A resource without a department ("None") has no group in the file, and comes back without one.
TEST_F(Export, AResourceWithoutDepartmentHasNoGroup) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  ResourceOf(*Common::ThisTemplate(), 5)->SetDepartment(QString());
  const QString path = ExportTo(QStringLiteral("groups.xml"));
  EXPECT_FALSE(testsupport::ReadTextFile(path).contains(QLatin1String("<Group>None</Group>")));
  {
    MSProject::Application app;
    const MSProject::Document& document = ReadBack(app, path);
    EXPECT_EQ(document.ResourceById(5)->group, QString());
    EXPECT_EQ(document.ResourceById(2)->group, QStringLiteral("Civil"));
  }
  Common::FreeAllMemory();
  ASSERT_TRUE(Transfer::ImportMSProject(path));
  EXPECT_EQ(ResourceOf(*Common::ThisTemplate(), 5)->Department(), QStringLiteral("None"));
  EXPECT_EQ(ResourceOf(*Common::ThisTemplate(), 2)->Department(), QStringLiteral("Civil"));
}

// The fields of ours are declared, and their values written, under Microsoft Project's numbers of
// the fields they name.
TEST_F(Export, FieldsOfOursGoUnderMicrosoftProjectsNumbers) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  const QString text = testsupport::ReadTextFile(ExportTo(QStringLiteral("fields.xml")));
  struct Case {
    const char* name;
    int element;  // 20 task, 23 assignment
    int id;
  };
  for (const Case& c : {Case{"Duration1", 20, 188743783}, Case{"Duration2", 20, 188743784},
                        Case{"Duration3", 20, 188743785}, Case{"Number1", 20, 188743767},
                        Case{"Number2", 20, 188743768}, Case{"Text1", 23, 255852632}, Case{"Number1", 23, 255852652},
                        Case{"Text1", 20, 188743731}, Case{"Number3", 20, 188743769}, Case{"Date1", 20, 188743945}}) {
    SCOPED_TRACE(QStringLiteral("%1 of %2").arg(QLatin1String(c.name)).arg(c.element).toStdString());
    const QRegularExpression declaration(
        QStringLiteral(R"(<FieldID>(\d+)</FieldID>\s*<FieldName>%1</FieldName>\s*<CFType>\d+</CFType>\s*<ElemType>%2<)")
            .arg(QLatin1String(c.name))
            .arg(c.element));
    const QRegularExpressionMatch match = declaration.match(text);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1).toInt(), c.id);
  }
  static const QRegularExpression dayFlags(QStringLiteral(R"(<FieldID>(\d+)</FieldID>\s*<Value>[01]{9}</Value>)"));
  const QRegularExpressionMatch flags = dayFlags.match(text);
  ASSERT_TRUE(flags.hasMatch());
  EXPECT_EQ(flags.captured(1).toInt(), 255852632);
}

// A failure while the file is written leaves the old file as it was, and no temporary file.
TEST_F(Export, AFailedExportKeepsTheOldFile) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  const QString path = OutputPath(QStringLiteral("depot.xml"));
  testsupport::WriteFileBytes(path, "the old file");
  TaskOf(QStringLiteral("Depot"), 1)->SetEarlyStart(1e9);  // no date the file can hold
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(Transfer::ExportToMSProject(path), ErrTrap::CallChain);
  EXPECT_EQ(testsupport::ReadFileBytes(path), QByteArray("the old file"));
  EXPECT_EQ(QDir(testsupport::ProgramDataFolder()).entryList({QStringLiteral("depot*")}, QDir::Files),
            QStringList{"depot.xml"});

  // Without a current project there is nothing to export, and the user is told so.
  Common::SetThisProject(nullptr);
  prompter.Answer(praxel::AnswerOk);
  EXPECT_FALSE(Transfer::ExportToMSProject(path));
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("No Projects in Memory"));
  EXPECT_EQ(testsupport::ReadFileBytes(path), QByteArray("the old file"));
}

// A loop of projects, which would be written for ever, is named as the solve names it and nothing
// is written: a project that is its own subproject, two that are each other's, also when only
// the subproject tasks close the loop and the Parent links do not.
TEST_F(Export, ALoopOfSubprojectsIsNamedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(Yproject& depot, Yproject& fitout)> makeLoop;
    const char* message;
  };
  const Case cases[] = {
      {"its own subproject",
       [](Yproject& depot, Yproject&) {
         depot.TaskList.First()->SubprojectField() = &depot;
         depot.SetParent(&depot);
       },
       "Project Depot is its own parent"},
      {"each other's subproject",
       [](Yproject& depot, Yproject& fitout) {
         fitout.TaskList.First()->SubprojectField() = &depot;
         depot.SetParent(&fitout);
       },
       "Project Depot is its own parent through project Fitout"},
      {"by its subproject task alone",
       [](Yproject& depot, Yproject& fitout) { fitout.TaskList.First()->SubprojectField() = &depot; },
       "Project Depot is its own parent through project Fitout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Common::FreeAllMemory();
    LoadFixture(QStringLiteral("exchange.pxa"));
    c.makeLoop(*ProjectNamed(QStringLiteral("Depot")), *ProjectNamed(QStringLiteral("Fitout")));
    const QString path = OutputPath(QStringLiteral("loop.xml"));
    testsupport::WriteFileBytes(path, "the old file");
    prompter.Answer(praxel::AnswerOk);
    EXPECT_FALSE(Transfer::ExportToMSProject(path));
    ASSERT_FALSE(prompter.Asked().isEmpty());
    EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Cannot Export"));
    EXPECT_EQ(prompter.Asked().last().text, QLatin1String(c.message) + QStringLiteral("; no file was written."));
    EXPECT_EQ(testsupport::ReadFileBytes(path), QByteArray("the old file"));
  }
}

// The rows of an earlier transfer are gone with its file: a second export whose task pass does
// not reach a subproject (its task left out) writes neither its tasks nor links to them.
TEST_F(Export, LinksOfAnEarlierTransferAreNotWritten) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  ExportTo(QStringLiteral("first.xml"));
  ProjectNamed(QStringLiteral("Depot"))->AddJournal(testsupport::OleDay(2024, 5, 1));
  TaskOf(QStringLiteral("Depot"), 6)->SetInclude(false);  // from the new journal on
  const QString path = ExportTo(QStringLiteral("second.xml"));
  MSProject::Application app;
  QString error;
  ASSERT_TRUE(app.FileOpen(path, &error)) << error.toStdString();
  const MSProject::Document& document = *app.ActiveProject();
  EXPECT_EQ(document.tasks.size(), 5u);
  EXPECT_EQ(document.TaskById(5)->PredecessorText(), QStringLiteral("4"));
  EXPECT_EQ(document.assignments.size(), 5u) << "the left-out subproject's assignment is not written";
}

// A project whose tasks are all left out writes no task, and its passes, which still step once
// per task, have nothing to divide their progress by: no error, no question, only the tasks named
// as left out.
TEST_F(Export, AProjectWithoutIncludedTasksExportsEmpty) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  Yproject* fitout = ProjectNamed(QStringLiteral("Fitout"));
  fitout->AddJournal(testsupport::OleDay(2024, 5, 1));
  for (Ytask* task : fitout->TaskList) task->SetInclude(false);
  Common::SetThisProject(fitout);
  const QString path = ExportTo(QStringLiteral("fitout.xml"));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_TRUE(prompter.Asked()[0].text.endsWith(
      QLatin1String("\n- what the current journal leaves out: (Fitout) 1: Electrics; (Fitout) 2: Painting")))
      << prompter.Asked()[0].text.toStdString();
  MSProject::Application app;
  QString error;
  ASSERT_TRUE(app.FileOpen(path, &error)) << error.toStdString();
  EXPECT_TRUE(app.ActiveProject()->tasks.empty());
  EXPECT_EQ(app.ActiveProject()->title, QStringLiteral("Fit-out works"));
}

// GNOME Planner's own stylesheet for Microsoft Project XML reads the export: the subproject's
// tasks nested below it, link types and lags, the allocations.
TEST_F(Export, PlannersStylesheetConvertsTheExport) {
  const QString stylesheet = QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl");
  if (!QFile::exists(stylesheet)) GTEST_SKIP() << "GNOME Planner's stylesheets (planner-data) are not installed";
  LoadFixture(QStringLiteral("exchange.pxa"));
  const QString path = ExportTo(QStringLiteral("depot.xml"));
  const std::optional<ProgramRun> run = RunProgram(QStringLiteral("xsltproc"), {stylesheet, path});
  if (!run) GTEST_SKIP() << "xsltproc is not installed";
  ASSERT_EQ(run->exitCode, 0) << run->output.toStdString();
  const QString& planner = run->output;
  EXPECT_TRUE(planner.contains(QLatin1String("<project name=\"Depot extension\""))) << planner.toStdString();
  EXPECT_TRUE(planner.contains(QRegularExpression(QStringLiteral(
      R"(<task id="6" name="Fitout"[^>]*>\s*<predecessors/>\s*<task id="7" name="Electrics")"))))
      << planner.toStdString();
  EXPECT_TRUE(planner.contains(QLatin1String("predecessor-id=\"2\" type=\"FF\" lag=\"-129600\"")))
      << planner.toStdString();
  EXPECT_TRUE(planner.contains(QLatin1String("<resource id=\"9\" name=\"Cy Hart\"")));
  EXPECT_EQ(planner.count(QLatin1String("<allocation ")), 6);
}

}  // namespace

namespace {

// The schema lies beside the checkout; where it does not, the check is reported as skipped rather
// than passed. Every export of the other tests is checked against it as well.
TEST_F(Export, AnExportValidatesAgainstTheSchema) {
  LoadFixture(QStringLiteral("exchange.pxa"));
  const QString path = OutputPath(QStringLiteral("schema-check.xml"));
  prompter.Answer(praxel::AnswerOk);  // what the file left behind
  ASSERT_TRUE(Transfer::ExportToMSProject(path));
  const std::optional<QString> problems = SchemaProblems(path);
  if (!problems) GTEST_SKIP() << "the schema mspdi_pj12.xsd or xmllint is not at hand";
  EXPECT_EQ(*problems, QString());
}

}  // namespace
