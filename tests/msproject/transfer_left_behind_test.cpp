// After an export, one message lists what of the plan the file could not carry: each kind of
// thing with the objects it applies to, and nothing when the file carries the whole plan. pxtool
// prints what an import or export left behind.

#include "Common.h"
#include "HeadlessSolve.h"
#include "MspdiNotes.h"
#include "PxtoolRun.h"
#include "ShortDate.h"
#include "TestSupport.h"
#include "Transfer.h"
#include "TransferTestSupport.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <functional>

namespace {

const double kMarch1 = testsupport::OleDay(2024, 3, 1);
const double kApril1 = testsupport::OleDay(2024, 4, 1);

// A plan the file carries whole: project Yard, whose task 2 Paint waits for the finish of task 1
// Prime and is worked by Ann, of template Crew, who works the standard day of shift Day from
// Monday to Friday.
struct Plan {
  Ytemplate* crew = nullptr;
  Yresource* ann = nullptr;
  Yproject* yard = nullptr;
  Ytask* prime = nullptr;
  Ytask* paint = nullptr;
  Ydependency* link = nullptr;
};

Ytemplate* NewTemplate(const QString& name) {
  auto* templ = Common::NewY<Ytemplate>(ytTemplate);
  templ->SetTemplateName(name);
  templ->AddJournal(kMarch1);
  return templ;
}

Yshift* NewShift(Ytemplate* templ, const QString& name) {
  auto* shift = Common::NewY<Yshift>(ytShift);
  shift->Template = templ;
  shift->SetShiftName(name);
  return shift;
}

Yresource* NewResource(Ytemplate* templ, int id, const QString& name) {
  auto* resource = Common::NewY<Yresource>(ytResource);
  resource->SetTemplate(templ);
  resource->SetResourceID(id);
  resource->Description = name;
  return resource;
}

Yproject* NewProject(const QString& name) {
  auto* project = Common::NewY<Yproject>(ytProject);
  project->SetProjectName(name);
  project->AddJournal(kMarch1);
  return project;
}

Ytask* NewTask(Yproject* project, int id, const QString& name) {
  auto* task = Common::NewY<Ytask>(ytTask);
  task->SetProject(project);
  task->SetTaskID(id);
  task->Description = name;
  return task;
}

Ydependency* NewLink(Ytask* task, Ytask* required) {
  auto* dependency = Common::NewY<Ydependency>(ytDependency);
  dependency->SetTask(task);
  dependency->SetTaskRequired(required);
  return dependency;
}

void Assign(Ytask* task, Yresource* resource) {
  auto* assignment = Common::NewY<Yassignment>(ytAssignment);
  assignment->SetTask(task);
  assignment->SetResourceRequired(resource);
}

// Paint, of that effort in working time, is worked eight hours a day by Ann and by Sam, of
// template Hire, whom the file leaves behind.
void KeepSomePeople(Plan& plan, std::int32_t effort) {
  plan.paint->SetEffortUnits(-60);
  plan.paint->SetMostLikely(effort);
  plan.paint->SetOptimistic(effort);
  plan.paint->SetPessimistic(effort);
  Ytemplate* hire = NewTemplate(QStringLiteral("Hire"));
  Yresource* sam = NewResource(hire, 7, QStringLiteral("Sam"));
  sam->SetShift(NewShift(hire, QStringLiteral("Day")));
  plan.ann->SetShift(plan.crew->ShiftList.First());
  Assign(plan.paint, sam);
  for (Yassignment* assignment : plan.paint->AssignmentList) assignment->SetHours(8);
}

Plan MakePlan() {
  Plan plan;
  plan.crew = NewTemplate(QStringLiteral("Crew"));
  NewShift(plan.crew, QStringLiteral("Day"));
  plan.ann = NewResource(plan.crew, 1, QStringLiteral("Ann"));
  plan.yard = NewProject(QStringLiteral("Yard"));
  plan.prime = NewTask(plan.yard, 1, QStringLiteral("Prime"));
  plan.paint = NewTask(plan.yard, 2, QStringLiteral("Paint"));
  plan.link = NewLink(plan.paint, plan.prime);
  Assign(plan.paint, plan.ann);
  Common::SetThisTemplate(plan.crew);
  Common::SetThisProject(plan.yard);
  return plan;
}

// A shift of that name whose normal time runs from `from` to `to` o'clock, overload otherwise.
Yshift* ShiftWorking(Ytemplate* templ, const QString& name, int from, int to) {
  Yshift* shift = NewShift(templ, name);
  for (int hour = 0; hour < Yshift::kHours; ++hour) {
    const bool working = from < to ? hour >= from && hour < to : hour >= from || hour < to;
    shift->SetMatrix(hour, QString(12, working ? QLatin1Char('N') : QLatin1Char('X')));
  }
  return shift;
}

const QString kShifts = QStringLiteral(
    "- shifts and their hours (every resource in the file works Monday to Friday, 8:00 to 12:00 and 13:00 to 17:00, "
    "and an imported resource takes the template's first shift, in a new template the standard day with overtime "
    "to 21:00): ");
const QString kPercentLinks = QStringLiteral(
    "- dependencies at a percentage of a task, written as finish to start (on a date: as the task's earliest start): ");
const QString kJournals = QStringLiteral("- every journal but the current one: ");
const QString kPeopleShare = QStringLiteral(
    "- the work of people not in the file on tasks that keep others (each comes back with the share of the people in "
    "the file by their hours a day, which they work in the days the whole team took; as the solve shares the work of "
    "a task's last day evenly among its people at work, it may end earlier or later on that day): ");

class ExportLeftBehind : public TransferTest {};

// Each kind of thing the file cannot carry, made in the plan, is named with what it applies to;
// a plan of several of them has them all in the one message, in the order of the kinds.
TEST_F(ExportLeftBehind, EachThingTheFileCannotCarryIsNamed) {
  struct Case {
    const char* name;
    std::function<void(Plan&)> change;
    QStringList lines;
  };
  const QString march1 = praxel::ShortDateText(kMarch1);
  const Case cases[] = {
      {"a link at 30 %", [](Plan& plan) { plan.link->SetFromPercent(30); },
       {kPercentLinks + QStringLiteral("(Yard) 2: Paint at 0 % after 30 % of (Yard) 1: Prime")}},
      {"twelve links at 30 %: the first ten named",
       [](Plan& plan) {
         plan.link->SetFromPercent(30);
         for (int id = 3; id <= 13; ++id) NewLink(NewTask(plan.yard, id, QString()), plan.prime)->SetFromPercent(30);
       },
       {kPercentLinks + QStringLiteral("(Yard) 2: Paint at 0 % after 30 % of (Yard) 1: Prime; (Yard) 3 at 0 % after 30 % "
                                       "of (Yard) 1: Prime; (Yard) 4 at 0 % after 30 % of (Yard) 1: Prime; (Yard) 5 at 0 % "
                                       "after 30 % of (Yard) 1: Prime; (Yard) 6 at 0 % after 30 % of (Yard) 1: Prime; "
                                       "(Yard) 7 at 0 % after 30 % of (Yard) 1: Prime; (Yard) 8 at 0 % after 30 % of "
                                       "(Yard) 1: Prime; (Yard) 9 at 0 % after 30 % of (Yard) 1: Prime; (Yard) 10 at 0 % "
                                       "after 30 % of (Yard) 1: Prime; (Yard) 11 at 0 % after 30 % of (Yard) 1: Prime; "
                                       "and 2 more")}},
      {"two links at 30 % of one task, from its start and from its finish, which read alike",
       [](Plan& plan) {
         plan.link->SetFromPercent(30);
         NewLink(plan.paint, plan.prime)->SetFromPercent(30);
       },
       {kPercentLinks + QStringLiteral("(Yard) 2: Paint at 0 % after 30 % of (Yard) 1: Prime")}},
      {"two links of one long offset to one task, which read alike",
       [](Plan& plan) {
         plan.link->SetOffset(200000);
         NewLink(plan.paint, plan.prime)->SetOffset(200000);
       },
       {QStringLiteral("- offsets longer than a link can hold (each written as the longest, 149130.8 days): (Yard) 2: "
                       "Paint after (Yard) 1: Prime, 200000 days")}},
      {"a date at the middle of a task",
       [](Plan& plan) {
         Ydependency* date = NewLink(plan.prime, nullptr);
         date->SetDepDate(kApril1);
         date->SetToPercent(50);
       },
       {kPercentLinks + QStringLiteral("(Yard) 1: Prime at 50 % after ") + praxel::ShortDateText(kApril1)}},
      {"journals of the project and the template",
       [](Plan& plan) {
         plan.yard->AddJournal(kApril1);
         plan.crew->AddJournal(kApril1);
       },
       {kJournals + QStringLiteral("template Crew (%1); project Yard (%1)").arg(march1)}},
      {"two shifts besides the standard day",
       [](Plan& plan) {
         plan.ann->SetShift(ShiftWorking(plan.crew, QStringLiteral("Night"), 22, 6));
         NewResource(plan.crew, 2, QStringLiteral("Bob"))->SetShift(ShiftWorking(plan.crew, QStringLiteral("Early"), 6, 14));
         NewResource(plan.crew, 3, QStringLiteral("Cy"));  // the standard day
       },
       {kShifts + QStringLiteral("Night; Early")}},
      {"the standard day with overtime only to 19:00",
       [](Plan& plan) {
         Yshift* office = NewShift(plan.crew, QStringLiteral("Office"));
         for (int hour : {19, 20}) office->SetMatrix(hour, QString(12, QLatin1Char('X')));
         plan.ann->SetShift(office);
       },
       {kShifts + QStringLiteral("Office")}},
      {"a resource's own days", [](Plan& plan) { plan.ann->SetWorkDay(7, true); },  // Saturday
       {QStringLiteral("- the work days of resources (their assignments keep their own days): resource 1: Ann")}},
      {"a holiday rate", [](Plan& plan) { plan.ann->SetHolidayRate(praxel::Currency::FromDouble(80)); },
       {QStringLiteral("- off-day and holiday rates (an imported resource takes its overtime rate for both): resource "
                       "1: Ann")}},
      {"priorities (the solve rules of the project and its subproject are in the file)",
       [](Plan& plan) {
         plan.yard->SetSolveRules(3);
         Yproject* gate = NewProject(QStringLiteral("Gate"));
         gate->SetParent(plan.yard);
         gate->SetSolveRules(3);
         NewTask(plan.yard, 3, QString())->SetSubproject(gate);
         NewProject(QStringLiteral("Shed"))->SetPriority(QStringLiteral("5"));  // not in the file
         plan.yard->SetPriority(QStringLiteral("2"));
         gate->SetPriority(QStringLiteral("2"));
       },
       {QStringLiteral("- the priority and manager of projects: Yard; Gate")}},
      {"an efficiency", [](Plan& plan) { plan.paint->SetEfficiency(1.0); },
       {QStringLiteral("- the efficiencies of tasks (an imported task takes 0.85): (Yard) 2: Paint")}},
      {"a task and a link left out of the current journal",
       [](Plan& plan) {
         Ytask* fence = NewTask(plan.yard, 3, QStringLiteral("Fence"));
         Ydependency* again = NewLink(plan.paint, plan.prime);
         plan.yard->AddJournal(kApril1);
         fence->SetInclude(false);
         again->SetInclude(false);
       },
       {kJournals + QStringLiteral("project Yard (%1)").arg(march1),
        QStringLiteral("- what the current journal leaves out: 1 dependency of (Yard) 2: Paint; (Yard) 3: Fence")}},
      {"a person of another template",
       [](Plan& plan) { Assign(plan.paint, NewResource(NewTemplate(QStringLiteral("Hire")), 7, QStringLiteral("Sam"))); },
       {QStringLiteral("- assignments to people of other templates: (Yard) 2: Paint to 7: Sam")}},
      {"a person of another template assigned twice, as two drops of that person on the task assign them",
       [](Plan& plan) {
         Yresource* sam = NewResource(NewTemplate(QStringLiteral("Hire")), 7, QStringLiteral("Sam"));
         Assign(plan.paint, sam);
         Assign(plan.paint, sam);
       },
       {QStringLiteral("- assignments to people of other templates: (Yard) 2: Paint to 7: Sam")}},
      {"a task of working time whose only person is of another template",
       [](Plan& plan) {
         plan.paint->SetEffortUnits(-60);
         plan.paint->SetMostLikely(480);
         plan.paint->AssignmentList.First()->SetResourceRequired(
             NewResource(NewTemplate(QStringLiteral("Hire")), 7, QStringLiteral("Sam")));
       },
       {QStringLiteral("- assignments to people of other templates: (Yard) 2: Paint to 7: Sam"),
        QStringLiteral("- the work of tasks none of whose people is in the file (each comes back as calendar time of "
                       "its solved length): (Yard) 2: Paint")}},
      // The people kept do their share of the work, in the time the whole team took.
      {"a task of working time that keeps some of its people",
       [](Plan& plan) { KeepSomePeople(plan, 480); },
       {QStringLiteral("- assignments to people of other templates: (Yard) 2: Paint to 7: Sam"),
        kPeopleShare + QStringLiteral("(Yard) 2: Paint (240 of 480 minutes)")}},
      {"a template with a description",
       [](Plan& plan) { plan.crew->Description = QStringLiteral("Painters and their mates"); },
       {QStringLiteral("- the description of the template: Crew")}},
      {"a task of another project",
       [](Plan& plan) { NewLink(plan.paint, NewTask(NewProject(QStringLiteral("Other")), 1, QStringLiteral("Survey"))); },
       {QStringLiteral("- dependencies on tasks that are not in the file: (Yard) 2: Paint after (Other) 1: Survey")}},
      {"a task waiting for the start and the finish of one task of another project",
       [](Plan& plan) {
         Ytask* survey = NewTask(NewProject(QStringLiteral("Other")), 1, QStringLiteral("Survey"));
         NewLink(plan.paint, survey)->SetFromPercent(0);
         NewLink(plan.paint, survey);
       },
       {QStringLiteral("- dependencies on tasks that are not in the file: (Yard) 2: Paint after (Other) 1: Survey")}},
      {"a link at 30 %, journals and shifts",
       [](Plan& plan) {
         plan.link->SetFromPercent(30);
         plan.yard->AddJournal(kApril1);
         plan.ann->SetShift(ShiftWorking(plan.crew, QStringLiteral("Night"), 22, 6));
         NewResource(plan.crew, 2, QStringLiteral("Bob"))->SetShift(ShiftWorking(plan.crew, QStringLiteral("Early"), 6, 14));
       },
       {kShifts + QStringLiteral("Night; Early"),
        kPercentLinks + QStringLiteral("(Yard) 2: Paint at 0 % after 30 % of (Yard) 1: Prime"),
        kJournals + QStringLiteral("project Yard (%1)").arg(march1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Common::FreeAllMemory();
    Plan plan = MakePlan();
    c.change(plan);
    const qsizetype asked = prompter.Asked().size();
    prompter.Answer(praxel::AnswerOk);
    const QString path = OutputPath(QStringLiteral("yard.xml"));
    ASSERT_TRUE(Transfer::ExportToMSProject(path));
    ASSERT_EQ(prompter.Asked().size(), asked + 1);
    EXPECT_EQ(prompter.Asked().last().title, QLatin1String(Transfer::kLeftBehindTitle));
    EXPECT_EQ(prompter.Asked().last().text,
              QStringLiteral("The file \"%1\" was written, but Microsoft Project XML cannot carry all of this plan. "
                             "Left behind:\n\n")
                      .arg(path) +
                  c.lines.join(QLatin1Char('\n')));
  }
}

// A task that keeps only some of its people comes back with their share of its work by their hours
// a day, which they alone work in the days the whole team took: Ann, of eight hours a day, does her
// eight of Paint's 16 hours beside Sam's eight in the day they took. The solve shares out the last
// day's work evenly among the people at work, whatever their hours: where Sam gives four hours a
// day, the two share the two hours left on the second day an hour each, and Ann, who comes back
// with 560 of its 840 minutes (8 of every 12 hours), ends 20 minutes later that day, as the
// message says she may.
TEST_F(ExportLeftBehind, ATaskThatKeepsSomeOfItsPeopleLastsAsLongButOnItsLastDay) {
  struct Case {
    int samHours;
    std::int32_t effort;
    std::int32_t kept;
    int minutesLater;
  };
  for (const Case& c : {Case{8, 16 * 60, 8 * 60, 0}, Case{4, 14 * 60, 560, 20}}) {
    SCOPED_TRACE(c.samHours);
    Common::FreeAllMemory();
    Plan plan = MakePlan();
    KeepSomePeople(plan, c.effort);
    plan.paint->AssignmentList.Items().last()->SetHours(c.samHours);
    NewLink(plan.prime, nullptr)->SetDepDate(kMarch1);
    ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
    const double start = plan.paint->EarlyStart();
    const double finish = plan.paint->EarlyFinish();
    ASSERT_GT(finish, start);
    prompter.Answer(praxel::AnswerOk);
    const QString path = OutputPath(QStringLiteral("yard.xml"));
    ASSERT_TRUE(Transfer::ExportToMSProject(path));
    EXPECT_TRUE(prompter.Asked().last().text.contains(kPeopleShare + QStringLiteral("(Yard) 2: Paint (%1 of %2 minutes)")
                                                                        .arg(c.kept)
                                                                        .arg(c.effort)))
        << prompter.Asked().last().text.toStdString();

    Common::FreeAllMemory();
    ASSERT_TRUE(Transfer::ImportMSProject(path));
    ASSERT_EQ(Solve::SolveHeadless(), QStringLiteral("Solve complete"));
    const Ytask* paint = TaskOf(QStringLiteral("Yard"), 2);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->MostLikely(), c.kept);
    ASSERT_EQ(paint->AssignmentList.Count(), 1);
    EXPECT_EQ(praxel::DateTimeText(paint->EarlyStart()), praxel::DateTimeText(start));
    EXPECT_EQ(praxel::DateTimeText(paint->EarlyFinish()), praxel::DateTimeText(finish + c.minutesLater / 1440.0));
  }
}

// A task of a long name that 300 tasks of long names wait for at 50 %: the message names the first
// ten links and the first ten names cut for the file, each task by its name cut as a message quotes
// it, and counts the rest.
TEST_F(ExportLeftBehind, ManyNotesOfLongNamesAreToldInAMessageOfItsOwnSize) {
  Plan plan = MakePlan();
  plan.prime->Description = QString(50000, QLatin1Char('p'));
  for (int id = 3; id <= 302; ++id) {
    NewLink(NewTask(plan.yard, id, QString(600, QLatin1Char('n'))), plan.prime)->SetFromPercent(50);
  }
  prompter.Answer(praxel::AnswerOk);
  ASSERT_TRUE(Transfer::ExportToMSProject(OutputPath(QStringLiteral("yard.xml"))));
  ASSERT_EQ(prompter.Asked().size(), 1);
  const QString told = prompter.Asked().last().text;
  const QString prime = QStringLiteral("(Yard) 1: ") + QString(MSProject::kLongestTextShown, QLatin1Char('p')) + QChar(0x2026);
  const QString other = QString(MSProject::kLongestTextShown, QLatin1Char('n')) + QChar(0x2026);
  EXPECT_EQ(told.count(other + QStringLiteral(" at 0 % after 50 % of ") + prime + QLatin1Char(';')), 10)
      << told.left(3000).toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("; and 290 more\n"))) << told.right(3000).toStdString();
  // Prime's name and the 300 others are cut to 512 characters in the file.
  EXPECT_EQ(told.count(QStringLiteral(", cut to its first 512 characters of ")), 10);
  EXPECT_TRUE(told.endsWith(QStringLiteral("; and 291 more"))) << told.right(3000).toStdString();
  EXPECT_LT(told.size(), 8000);
}

// A plan the file carries whole, with links of every type between whole tasks, exports without a
// word.
TEST_F(ExportLeftBehind, APlanTheFileCarriesWholeIsExportedWithoutAWord) {
  Plan plan = MakePlan();
  Ytask* coat = NewTask(plan.yard, 3, QStringLiteral("Coat"));
  for (const auto& [from, to] : {std::pair{0, 0}, std::pair{100, 100}, std::pair{0, 100}}) {
    Ydependency* link = NewLink(coat, plan.paint);
    link->SetFromPercent(from);
    link->SetToPercent(to);
  }
  NewLink(plan.prime, nullptr)->SetDepDate(kMarch1);
  ASSERT_TRUE(Transfer::ExportToMSProject(OutputPath(QStringLiteral("yard.xml"))));
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// pxtool prints what was left behind on standard error, and the resave goes on: a summary task's
// link on the way in, the sample's other journals on the way out.
TEST(PxtoolLeftBehind, WhatATransferLeftBehindIsPrinted) {
  testsupport::ClearProgramDataFolder();
  const QString summary = WriteDataFile(
      QStringLiteral("plan.xml"),
      MspdiDocumentText(MspdiTask(1, 1) + MspdiTask(2, 1, QStringLiteral("<PredecessorLink><PredecessorUID>1"
                                                                         "</PredecessorUID></PredecessorLink>")) +
                        MspdiTask(3, 2)));
  const ToolRun imported = RunPxtool({QStringLiteral("resave"), summary, testsupport::DataFolderPath(QStringLiteral("plan.pxa"))});
  EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  EXPECT_TRUE(imported.err.startsWith(QLatin1String("pxtool: The rest of the project was imported. Left behind:\n")))
      << imported.err.toStdString();
  EXPECT_TRUE(imported.err.contains(QLatin1String("\ntask 2 (Task 2) of plan waits for 1\n"))) << imported.err.toStdString();

  const ToolRun exported = RunPxtool(
      {QStringLiteral("resave"), QStringLiteral(PRAXEL_SAMPLE), testsupport::DataFolderPath(QStringLiteral("sample.xml"))});
  EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  EXPECT_TRUE(exported.err.contains(QLatin1String("Microsoft Project XML cannot carry all of this plan. Left behind:")))
      << exported.err.toStdString();
  EXPECT_TRUE(exported.err.contains(QLatin1String("\n- every journal but the current one: ")))
      << exported.err.toStdString();
}

}  // namespace
