/*
 * Tests the object pool behind the model classes. NewY and NewYObject hand out objects by type
 * code. FreeY puts them back on a free list that the same type code draws from last-in-first-out.
 * Freeing also clears the references that dependencies, assignments, projects and the current
 * project or template hold. Each test starts from FreeAllMemory, so no object from an earlier test
 * can come back. Prompts raised by assertions and guards are answered in advance through the
 * scripted prompter, and the recorded questions are checked afterwards.
 */
#include "Common.h"
#include "Guard.h"
#include "Pool.h"
#include "ScriptedPrompter.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <gtest/gtest.h>

using namespace Common;

namespace {

class PoolTest : public testing::Test {
 protected:
  void SetUp() override { FreeAllMemory(); }
  void TearDown() override {
    FreeAllMemory();
    // Several tests change the solve mode, so it is put back to idle here to keep the next test
    // from starting in a non-idle mode.
    Solve::SetSolveMode(Solve::ModeIdle);
  }
  // An answer is queued with Answer before the call that prompts, and Asked keeps every prompt in
  // the order it was raised, with its title, text and style.
  testsupport::ScriptedPrompter prompter;
};

TEST_F(PoolTest, TheLastObjectFreedComesBackFirstAlreadyReset) {
  Ytask* first = NewY<Ytask>(ytTask);
  Ytask* second = NewY<Ytask>(ytTask);
  first->Description = QStringLiteral("dig");
  Ytask* freedFirst = first;
  Ytask* freedSecond = second;
  // first is freed before second, so second sits on top of the free list.
  FreeY(first);
  FreeY(second);
  EXPECT_EQ(first, nullptr);  // the caller's reference goes too
  Ytask* again = NewY<Ytask>(ytTask);
  // Last in, first out: second was freed last, so it is the first one handed out again.
  EXPECT_EQ(again, freedSecond);
  EXPECT_EQ(NewY<Ytask>(ytTask), freedFirst);
  // The "dig" set before freeing is gone, so the object comes back reset.
  EXPECT_EQ(freedFirst->Description, QString());
  // Both freed tasks have now been taken, so this request gets an object that was never freed.
  EXPECT_NE(NewY<Ytask>(ytTask), freedFirst);  // free list empty: a new one
}

TEST_F(PoolTest, EveryModelTypeCodeMakesItsClass) {
  // Each model type code is paired with the one-letter image type its class reports.
  const struct {
    int code;
    const char* imageType;
  } cases[] = {{ytAssignment, "a"}, {ytDependency, "d"}, {ytProject, "p"}, {ytResource, "r"},
               {ytShift, "h"},      {ytTask, "t"},       {ytTemplate, "l"}};
  for (const auto& c : cases) {
    // The cast checks that the pooled object is a model object; null here means the code made no
    // object or made one of the wrong kind.
    auto* object = dynamic_cast<Ymodel*>(NewYObject(c.code));
    ASSERT_NE(object, nullptr) << c.code;
    EXPECT_EQ(object->Ytype(), c.code);
    EXPECT_EQ(object->ImageType(), QLatin1String(c.imageType));
  }
}

TEST_F(PoolTest, ABadTypeCodeIsAnAssertionAndChangesNothing) {
  // Each code raises the assertion once. AnswerIgnore lets the call go on and return null instead
  // of throwing.
  for (int code : {0, 11, int(ytFile), int(ytSlice)}) {  // file and slice classes are not registered here
    prompter.Answer(praxel::AnswerIgnore);
    EXPECT_EQ(NewYObject(code), nullptr) << code;
  }
  // One prompt for each of the four codes.
  ASSERT_EQ(prompter.Asked().size(), 4);
  EXPECT_EQ(prompter.Asked()[0].text, QStringLiteral("Internal error 10000: Assertion failed"));
}

TEST_F(PoolTest, FreeingTwiceIsRefused) {
  Ydependency* dependency = NewY<Ydependency>(ytDependency);
  Ypooled* alias = dependency;
  FreeY(dependency);
  prompter.Answer(praxel::AnswerAbort);
  // With AnswerAbort the failed assertion throws CallChain instead of returning.
  EXPECT_THROW(FreeYobject(alias), ErrTrap::CallChain);
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("Internal error 10000: Assertion failed"));
  // Handed out once only.
  Ypooled* a = NewYObject(ytDependency);
  // The refused second free must not have put the object on the free list twice; if it had, a and
  // b would be the same object.
  Ypooled* b = NewYObject(ytDependency);
  EXPECT_NE(a, b);
}

TEST_F(PoolTest, FreeingAProjectFreesItsTasksAndTheirChildren) {
  Yproject* project = FindOrCreateProject(QStringLiteral("Build"));
  Ytask* task = project->FindOrCreateTask(1);
  auto* dependency = NewY<Ydependency>(ytDependency);
  dependency->SetTask(task);
  auto* assignment = NewY<Yassignment>(ytAssignment);
  assignment->SetTask(task);
  // The project is deleted before it is freed, and freeing it cascades to its task and to the
  // dependency and assignment attached to that task.
  project->Delete();
  FreeY(project);
  EXPECT_TRUE(task->IsFree());
  EXPECT_TRUE(dependency->IsFree());
  EXPECT_TRUE(assignment->IsFree());
  // Each type code gets back its own freed object, whatever order the types are asked for in.
  EXPECT_EQ(NewYObject(ytAssignment), assignment);
  EXPECT_EQ(NewYObject(ytDependency), dependency);
  EXPECT_EQ(NewYObject(ytTask), task);
}

TEST_F(PoolTest, IdentitiesAreUniqueAmongLiveObjects) {
  auto* a = NewY<Ydependency>(ytDependency);
  auto* b = NewY<Ydependency>(ytDependency);
  EXPECT_NE(a->Key(), b->Key());
  const QString oldKey = a->Key();
  FreeY(a);
  // A key is not reused even when the freed object's memory comes back as the new one.
  EXPECT_NE(NewY<Ydependency>(ytDependency)->Key(), oldKey);
}

TEST_F(PoolTest, FindOrCreateMakesOnePlaceholderPerName) {
  // An empty name makes no placeholder.
  EXPECT_EQ(FindOrCreateProject(QString()), nullptr);
  Yproject* project = FindOrCreateProject(QStringLiteral("Bridge"));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->Description, QStringLiteral("<stub>"));
  EXPECT_EQ(Projects().Count(), 1);
  // The name differs only in case, so the existing project is returned and the count stays at 1.
  EXPECT_EQ(FindOrCreateProject(QStringLiteral("BRIDGE")), project);  // keys ignore case
  EXPECT_EQ(Projects().Count(), 1);

  Ytemplate* templ = FindOrCreateTemplate(QStringLiteral("Crew"));
  ASSERT_NE(templ, nullptr);
  // A template placeholder is marked through its Path, where a project's is marked through its
  // Description.
  EXPECT_EQ(templ->Path(), QStringLiteral("<stub>"));
  EXPECT_EQ(FindOrCreateTemplate(QStringLiteral("crew")), templ);
  EXPECT_EQ(FindOrCreateTemplate(QString()), nullptr);
}

TEST(FixNameConflict, StepsTheSuffix) {
  // A one-character suffix in parentheses is stepped by one character code, so "Plan(B)" becomes
  // "Plan(C)" and "X(Z)" becomes "X([)". Any other ending gets "(B)" appended, as with "N(10)" and
  // "x)".
  const struct {
    const char* name;
    const char* fixed;
  } cases[] = {{"ab", "ab(B)"},       {"X(Z)", "X([)"}, {"N(10)", "N(10)(B)"}, {"(A)", "(B)"},
               {"Plan(B)", "Plan(C)"}, {"a", "a(B)"},    {"", "(B)"},           {"x)", "x)(B)"}};
  for (const auto& c : cases) {
    QString name = QString::fromLatin1(c.name);
    FixNameConflict(name);
    EXPECT_EQ(name, QLatin1String(c.fixed)) << c.name;
  }
}

TEST_F(PoolTest, GuardsWarnWhenNothingIsActive) {
  prompter.Answer(praxel::AnswerOk);
  EXPECT_FALSE(ThisProjectSolved());
  // With no project loaded, the guard stops at the warning and never looks at the solve mode.
  ASSERT_EQ(prompter.Asked().size(), 1);  // only the warning, no solve message
  EXPECT_EQ(prompter.Asked()[0].title, QStringLiteral("No Projects in Memory"));
  EXPECT_EQ(prompter.Asked()[0].text,
            QStringLiteral("There are no projects loaded in memory.\n\nPlease use the File menu to Open a file "
                           "containing one or more projects, or use the Project menu to create a New one."));
  EXPECT_EQ(prompter.Asked()[0].style, praxel::MsgExclamation);

  prompter.Answer(praxel::AnswerOk);
  EXPECT_FALSE(ThisTemplateSet());
  EXPECT_EQ(prompter.Asked()[1].title, QStringLiteral("No Templates in Memory"));
  EXPECT_TRUE(prompter.Asked()[1].text.endsWith(QStringLiteral("or use the Template menu to create a New one.")));
}

TEST_F(PoolTest, ThisProjectSolvedTellsWhyNot) {
  // With a project set, the result depends only on the solve mode.
  SetThisProject(FindOrCreateProject(QStringLiteral("P")));
  const struct {
    int mode;
    bool solved;
    const char* title;
  } cases[] = {{Solve::ModeIdle, true, nullptr},
               {Solve::ModeError, false, "Solve Error"},
               {Solve::ModeSolving, false, "Waiting For Solve To Complete"},
               {Solve::ModeRequested, false, "Waiting For Solve To Complete"},
               {Solve::ModeAnalysis, false, "Waiting For Solve To Complete"}};
  for (const auto& c : cases) {
    Solve::SetSolveMode(c.mode);
    const qsizetype asked = prompter.Asked().size();
    // Only the modes that refuse raise a prompt, so an answer is queued just for them; idle
    // returns true silently.
    if (c.title != nullptr) prompter.Answer(praxel::AnswerOk);
    EXPECT_EQ(ThisProjectSolved(), c.solved) << c.mode;
    if (c.title != nullptr) {
      ASSERT_EQ(prompter.Asked().size(), asked + 1);
      EXPECT_EQ(prompter.Asked().last().title, QLatin1String(c.title));
    }
  }
  // Idle asked nothing, so Asked[0] comes from ModeError and Asked[1] from ModeSolving.
  EXPECT_EQ(prompter.Asked()[0].text,
            QStringLiteral("The requested operation cannot be performed until the error in solve is corrected."));
  EXPECT_EQ(prompter.Asked()[1].text,
            QStringLiteral("The requested operation cannot be performed until the background solve is complete."));
}

// A task freed for good must not stay named by other tasks' dependencies: the pool would hand
// the object out again as some other task.
TEST_F(PoolTest, AFreedTaskIsForgottenByTheDependenciesThatNamedIt) {
  Yproject* project = FindOrCreateProject(QStringLiteral("P"));
  // The project has a single journal, so deleting the task frees it outright.
  project->AddJournal(100.0);
  Ytask* required = project->FindOrCreateTask(1);
  Ytask* dependent = project->FindOrCreateTask(2);
  auto* dependency = NewY<Ydependency>(ytDependency);
  dependency->SetTask(dependent);
  dependency->SetTaskRequired(required);
  required->Delete();  // exists in the only journal: freed
  ASSERT_TRUE(required->IsFree());
  EXPECT_EQ(dependency->TaskRequired(), nullptr);  // now a date dependency

  // The freed task's object comes back as a new task, and the dependency must not point at it
  // again.
  Ytask* reused = NewY<Ytask>(ytTask);
  EXPECT_EQ(reused, required);
  EXPECT_EQ(dependency->TaskRequired(), nullptr);
}

// A dependency on a freed task waits for the date the last solve stored for it. Where no solve
// dated it (the zero date, 30 Dec 1899), it waits for a date the journal has for its task's place:
// the dependent's own start, else its project's start there, else the journal's date.
TEST_F(PoolTest, AFreedTaskNeverLeavesADependencyWaitingForTheZeroDate) {
  struct Case {
    const char* name;
    double stored;          // the dependency's date as the last solve left it
    double dependentStart;  // 0: never dated
    double otherStart;      // another task of the project; 0: never dated
    double waitsFor;
  };
  // Traced with the journal dated 100. When the stored date is 0 and the dependent's start is 120,
  // it waits for 120. When the dependent is undated too, task 3's 110 is the project's start. When
  // everything is 0, it falls back to the journal date of 100.
  const Case cases[] = {
      {"a date the solve stored stays", 130.0, 120.0, 110.0, 130.0},
      {"the dependent's own start", 0.0, 120.0, 110.0, 120.0},
      {"the project's start", 0.0, 0.0, 110.0, 110.0},
      {"the journal's date", 0.0, 0.0, 0.0, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its project from an empty pool.
    FreeAllMemory();
    Yproject* project = FindOrCreateProject(QStringLiteral("P"));
    project->AddJournal(100.0);
    Ytask* required = project->FindOrCreateTask(1);
    Ytask* dependent = project->FindOrCreateTask(2);
    project->FindOrCreateTask(3)->EarlyStartField().SetSingle(c.otherStart);
    dependent->EarlyStartField().SetSingle(c.dependentStart);
    auto* dependency = NewY<Ydependency>(ytDependency);
    dependency->SetTask(dependent);
    dependency->SetTaskRequired(required);
    dependency->DepDateField().SetSingle(c.stored);
    // Freeing directly instead of through Delete leaves the dependency alive, so only the link is
    // cleared.
    FreeYobjects({required});  // as a project's delete frees the tasks that stood for it
    ASSERT_FALSE(dependency->IsFree());
    EXPECT_EQ(dependency->TaskRequired(), nullptr);
    EXPECT_EQ(dependency->DepDate(), c.waitsFor);
  }
}

// Each journal that has the dependency gets its own date; one that lacks it keeps its value.
TEST_F(PoolTest, AFreedTaskDatesTheDependenciesOnItJournalByJournal) {
  Yproject* project = FindOrCreateProject(QStringLiteral("P"));
  project->AddJournal(100.0);
  project->AddJournal(200.0);
  ASSERT_EQ(project->NumJournals, 2);
  Ytask* required = project->FindOrCreateTask(1);
  Ytask* dependent = project->FindOrCreateTask(2);
  // The dependent is undated on the journal dated 100 and starts at 230 on the one dated 200.
  dependent->EarlyStartField().SetValues({0.0, 230.0});
  auto* dependency = NewY<Ydependency>(ytDependency);
  dependency->SetTask(dependent);
  dependency->TaskRequiredField().SetSingle(required);
  dependency->DepDateField().SetSingle(0.0);
  dependency->IncludeField().SetSingle(true);
  // Made on the later journal, the current one: the first keeps its date as it was.
  auto* madeLater = NewY<Ydependency>(ytDependency);
  madeLater->SetTask(dependent);
  madeLater->TaskRequiredField().SetSingle(required);
  madeLater->DepDateField().SetSingle(0.0);
  // madeLater is left out of journal 0, so its value there must survive the free.
  ASSERT_FALSE(madeLater->IncludeField().In(0));
  FreeYobjects({required});
  EXPECT_EQ(dependency->TaskRequiredField().Get(0), nullptr);
  EXPECT_EQ(dependency->TaskRequiredField().Get(1), nullptr);
  // Journal 0 has nothing dated, so it falls back to the journal date of 100; journal 1 takes the
  // dependent's start of 230.
  EXPECT_EQ(dependency->DepDateField().Values(), QList<double>({100.0, 230.0}));
  // madeLater keeps its 0 in journal 0, where it is excluded, and still takes 230 in journal 1.
  EXPECT_EQ(madeLater->DepDateField().Values(), QList<double>({0.0, 230.0}));
}

TEST_F(PoolTest, FreedResourcesShiftsAndProjectsAreForgottenToo) {
  Ytemplate* templ = FindOrCreateTemplate(QStringLiteral("Crew"));
  Yshift* shift = templ->FindOrCreateShift(QStringLiteral("Day"));
  Yresource* resource = templ->FindOrCreateResource(7);
  EXPECT_EQ(resource->Shift(), shift);

  Yproject* parent = FindOrCreateProject(QStringLiteral("Parent"));
  Yproject* child = FindOrCreateProject(QStringLiteral("Child"));
  Ytask* standIn = parent->FindOrCreateTask(1);
  standIn->SetSubproject(child);
  // The template's resource is made the manager of a project outside the template, so freeing the
  // template must reach across to that project.
  parent->SetManager(resource);
  auto* assignment = NewY<Yassignment>(ytAssignment);
  assignment->SetTask(standIn);
  assignment->SetResourceRequired(resource);
  SetThisTemplate(templ);
  // Both current selections point at objects about to be freed, so both must be cleared.
  SetThisProject(child);

  templ->Delete();
  FreeY(templ);
  EXPECT_EQ(parent->Manager(), nullptr);
  EXPECT_EQ(assignment->ResourceRequired(), nullptr);
  EXPECT_EQ(ThisTemplate(), nullptr);

  child->Delete();
  FreeY(child);
  EXPECT_EQ(standIn->Subproject(), nullptr);
  EXPECT_EQ(ThisProject(), nullptr);
}

TEST_F(PoolTest, FreeAllMemoryDropsEverything) {
  Yproject* project = FindOrCreateProject(QStringLiteral("P"));
  project->FindOrCreateTask(3);
  FindOrCreateTemplate(QStringLiteral("T"))->FindOrCreateResource(1);
  SetThisProject(project);
  // The recorded solve error names a task, so FreeAllMemory has to clear that reference too.
  Solve::SolveError(QStringLiteral("Effort without resources"), project->TaskList.First());
  FreeAllMemory();
  EXPECT_EQ(Projects().Count(), 0);
  EXPECT_EQ(Templates().Count(), 0);
  EXPECT_EQ(ThisProject(), nullptr);
  EXPECT_EQ(Solve::SolveErrorObject(), nullptr);
  // After a full reset the pool still hands out new objects.
  EXPECT_NE(NewYObject(ytProject), nullptr);  // the pool works on afterwards
}

}  // namespace
