/*
 * Checks that project records written by SaveData and read back by LoadData come back field for
 * field and write the same bytes again. Each test starts from a model holding only template
 * "Staff" with resources 7 and 8, which the files name as managers and as assignment resources.
 * WriteProjects and ReadProjects open files through PooledFile, and ReadProjects expects a file
 * made only of PROJECT records. Describe turns every journal's values into text lines, so a model
 * before saving and after reading can be compared as two lists. DamagedRecordTest edits kMainLines
 * one line at a time and expects the load to stop with a reading error, and MergeTest reads
 * kMainLines into an already loaded "Main".
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QStringList>

#include "CaseName.h"
#include "Common.h"
#include "ErrTrap.h"
#include "OleDate.h"
#include "Pool.h"
#include "PooledFile.h"
#include "Records.h"
#include "ScriptedPrompter.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yfile.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

namespace {

using praxel::Currency;

// Every date in these tests is an offset in days from this value. For example, March1() + 0.375 is
// 9:00am on 1 March and March1() + 13.5 / 24 is 1:30pm.
double March1() { return praxel::ToOleDate(QDate(2024, 3, 1)); }

// Writes the records of the projects, in this order, as a plain project file.
void WriteProjects(const QString& path, const QList<Yproject*>& projects) {
  // An ASSERT that fails here returns only from this helper, as gtest's fatal assertions do in
  // void functions, and the test goes on to its later checks.
  PooledFile file(path);
  ASSERT_TRUE(file->OpenWrite());
  // Records go out in the order of the list, so one project can name a task whose record comes
  // later in the file; the first test relies on this.
  for (const Yproject* project : projects) SaveData(*project, *file);
  file->CloseFile();
  // Written() is checked only after CloseFile, so a failure while finishing the file also fails
  // the helper.
  ASSERT_TRUE(file->Written());
}

// Reads every PROJECT record of the file into the project of its name, as opening a file does.
void ReadProjects(const QString& path) {
  PooledFile file(path);
  ASSERT_TRUE(file->OpenRead());
  // An empty token ends the loop at the end of the file. Any keyword other than PROJECT fails, so
  // LoadData must read the project's TASK, DEPENDENCY and ASSIGNMENT records itself, or the next
  // token would not be PROJECT.
  for (QString keyword = file->ReadToken(); !keyword.isEmpty(); keyword = file->ReadToken()) {
    ASSERT_EQ(keyword, QStringLiteral("PROJECT"));
    QString name;
    // The name is read ahead of LoadData so that the record lands in the project of that name.
    // That project may be one already loaded (as MergeTest needs) or a placeholder made when an
    // earlier record named it.
    file->LoadField(QStringLiteral("ProjectName"), name);
    LoadData(*Common::FindOrCreateProject(name), *file);
  }
}

// Returns nullptr when no project of that name is loaded; the tests check this before
// dereferencing.
Yproject* Loaded(const QString& name) { return Common::Projects().Find(name); }

// A project with `journals` journals a month apart from 1 March 2024, the first one current.
Yproject* NewProject(const QString& name, int journals) {
  // FindOrCreateProject returns any project already held under this name, and the Description is
  // cleared on it. AProjectWithoutJournalsComesBackWithoutJournals shows that a project that was
  // only named comes back described as "<stub>".
  Yproject* made = Common::FindOrCreateProject(name);
  made->Description.clear();
  // Journals are 30 days apart. With 3 journals the dates are 1 March, 31 March and 30 April 2024
  // (2024 is a leap year), the same dates as kMainLines.
  for (int i = 0; i < journals; ++i) made->AddJournal(March1() + 30 * i);
  // CurrentIndex is set directly to the first journal, so the setters called next change journal
  // 0.
  made->CurrentIndex = 0;
  return made;
}

// SetJournal is given the journal's date rather than an index, and the setters called after it
// change that journal's values.
void MakeCurrent(Yproject* project, int index) { project->SetJournal(project->JournalDates.at(index)); }

Ydependency* NewDependency(Ytask* owner) {
  // NewY makes the object with its type tag ytDependency. SetTask then puts it on the owner task,
  // and Describe and the checks find it there through DependencyList.
  auto* made = Common::NewY<Ydependency>(ytDependency);
  made->SetTask(owner);
  return made;
}

Yassignment* NewAssignment(Ytask* owner, Yresource* resource) {
  // The assignment joins the owner task's AssignmentList and names the resource it needs. That
  // link is written by template name and resource ID, as in "ResourceRequired,Staff,7".
  auto* made = Common::NewY<Yassignment>(ytAssignment);
  made->SetTask(owner);
  made->SetResourceRequired(resource);
  return made;
}

// Seventeen significant digits tell apart any two different doubles, so a value that changes by
// its last bit on the way through the file shows up in the comparison.
QString Number(double value) { return QString::number(value, 'g', 17); }
QString Flag(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }
// Ticks is an integer count, so amounts compare exactly instead of through a rounded decimal.
QString Money(Currency value) { return QString::number(value.Ticks()); }
// A missing link prints "-", and a project prints by name. Links therefore compare by what they
// name, not by pointer, because the pointers differ after a fresh read.
QString NameOf(const Yproject* project) { return project != nullptr ? project->ProjectName() : QStringLiteral("-"); }
QString NameOf(const Ytask* task) {
  // A task prints as project and key, for example "Main:3", since task keys repeat across
  // projects.
  return task != nullptr ? NameOf(task->Project()) + QLatin1Char(':') + task->Key() : QStringLiteral("-");
}
QString NameOf(const Yresource* resource) {
  // A resource prints as template name and key, for example "Staff:7".
  return resource != nullptr ? resource->Template()->TemplateName() + QLatin1Char(':') + resource->Key()
                             : QStringLiteral("-");
}

// Every field of the project and of what it holds, journal by journal, as the model's own
// properties read them; links by the names that identify their targets.
QStringList Describe(Yproject* project) {
  // The header holds the fields kept once per project: name, description, both passwords and the
  // three journal counters.
  QStringList lines{project->ProjectName(), project->Description, project->ViewPassword, project->ModifyPassword,
                    QStringLiteral("plan %1 current %2 of %3")
                        .arg(project->PlanIndex)
                        .arg(project->CurrentIndex)
                        .arg(project->NumJournals)};
  // Journal dates go through Number, so a date that shifts by a fraction of a second after reading
  // shows up.
  for (double date : project->JournalDates) lines << Number(date);
  // Describe sets CurrentIndex directly to each journal in turn so that the getters return that
  // journal's values. The caller's journal is restored at the end; otherwise the later checks of
  // CurrentIndex and Dirty would see the last journal instead.
  const int current = project->CurrentIndex;
  for (int journal = 0; journal < project->NumJournals; ++journal) {
    project->CurrentIndex = journal;
    lines << QStringLiteral("journal %1: %2 %3 %4 %5")
                 .arg(journal)
                 .arg(project->Priority())
                 .arg(project->SolveRules())
                 .arg(NameOf(project->Parent()), NameOf(project->Manager()));
    // Tasks left out of a journal are still listed, with their Include flag, so a task missing
    // after the read shows up as a missing line.
    for (const Ytask* task : project->TaskList) {
      lines << QStringLiteral("task %1 %2 [%3] %4")
                   .arg(task->Key(), NameOf(task->Subproject()), task->Description, Flag(task->Include()));
      lines << QStringList{QString::number(task->EffortUnits()),
                           QString::number(task->Optimistic()),
                           QString::number(task->MostLikely()),
                           QString::number(task->Pessimistic()),
                           Number(task->Efficiency()),
                           Money(task->MaterialCost()),
                           Money(task->LaborCost()),
                           Number(task->EarlyStart()),
                           Number(task->EarlyFinish()),
                           Number(task->LateStart()),
                           Number(task->LateFinish())}
                   .join(' ');
      for (const Ydependency* dependency : task->DependencyList) {
        lines << QStringLiteral("  dependency %1 %2 %3 %4 %5 %6")
                     .arg(Flag(dependency->Include()), Number(dependency->DepDate()),
                          NameOf(dependency->TaskRequired()))
                     .arg(dependency->FromPercent())
                     .arg(dependency->ToPercent())
                     .arg(Number(dependency->Offset()));
      }
      for (const Yassignment* assignment : task->AssignmentList) {
        QString days;
        // The day kinds become a string of '1' and '0' with kDayKinds characters, one per index
        // from 0.
        for (int kind = 0; kind < Yassignment::kDayKinds; ++kind)
          days += QLatin1Char(assignment->WorkDay(kind) ? '1' : '0');
        lines << QStringLiteral("  assignment %1 %2 %3 %4")
                     .arg(Flag(assignment->Include()), NameOf(assignment->ResourceRequired()),
                          Number(assignment->Hours()), days);
      }
    }
  }
  project->CurrentIndex = current;
  return lines;
}

// A clean model holding template "Staff" with the welder (resource 7) and the fitter (resource 8).
// Files are written and read in the program data folder.
class ProjectRecordsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Memory is freed before anything else so that no template, project or placeholder from
    // another test remains. The solve mode is then set to idle before the Staff template is built.
    Common::FreeAllMemory();
    testsupport::ClearProgramDataFolder();
    Solve::SetSolveMode(Solve::ModeIdle);
    MakeStaff();
  }
  void TearDown() override {
    Common::FreeAllMemory();
    Solve::SetSolveMode(Solve::ModeIdle);
    // Every answer scripted for the prompter must have been used; otherwise the test did not reach
    // the prompt it expected.
    EXPECT_TRUE(prompter.AllAnswered());
  }

  // The template a file's assignments and managers name; loading a file into a fresh model
  // finds it by name and the resources by ID.
  void MakeStaff() {
    // The template is found or created by name, the way a loaded file finds it, and is given an
    // empty path.
    Ytemplate* staff = Common::FindOrCreateTemplate(QStringLiteral("Staff"));
    staff->SetPath(QString());
    // The template gets one journal on 1 March before its shift and resources are made.
    staff->AddJournal(March1());
    staff->FindOrCreateShift(QStringLiteral("Day"));
    // IDs 7 and 8 are the IDs the files name; kMainLines has "Manager,Staff,7" and
    // "ResourceRequired,Staff,7".
    welder = staff->FindOrCreateResource(7);
    welder->Description = QStringLiteral("Welder");
    fitter = staff->FindOrCreateResource(8);
    fitter->Description = QStringLiteral("Fitter");
  }

  // A fresh model: nothing loaded but the template.
  void StartAfresh() {
    // FreeAllMemory frees the old welder and fitter. MakeStaff then points both fields at the new
    // resources, so any pointer a test kept from before is no longer valid and must be looked up
    // again.
    Common::FreeAllMemory();
    MakeStaff();
  }

  testsupport::ScriptedPrompter prompter;
  Yresource* welder = nullptr;
  Yresource* fitter = nullptr;
};

// Project "Main" with three journals holds task 2, which from journal 1 on stands for project
// "Sub" (two journals). Main's task 3 depends on Sub's task 5, and task 5 depends back on Main's
// task 1, so whichever project's record comes first names a task whose record comes later.
// Values differ between journals; tasks, dependencies and assignments join in later journals.
TEST_F(ProjectRecordsTest, TwoProjectsComeBackWholeAndWriteTheSameBytes) {
  // Three journals for Main and two for Sub, so per-journal values of both projects are written
  // for two different numbers of journals.
  Yproject* main = NewProject(QStringLiteral("Main"), 3);
  Yproject* sub = NewProject(QStringLiteral("Sub"), 2);
  main->Description = QStringLiteral("Bridge, east span");
  main->ViewPassword = QStringLiteral("peek");
  // A password holding double quotes checks that quoted values are written and read back intact.
  main->ModifyPassword = QStringLiteral("\"change\"");
  main->PlanIndex = 1;
  main->SetSolveRules(3);
  main->SetManager(welder);
  sub->Description = QStringLiteral("Deck");
  sub->SetPriority(QStringLiteral("5"));

  Ytask* pour = sub->FindOrCreateTask(5);
  pour->Description = QStringLiteral("Pour");
  Ytask* design = main->FindOrCreateTask(1);
  design->Description = QStringLiteral("Design");
  design->SetEffortUnits(-480);
  design->SetOptimistic(480);
  design->SetMostLikely(960);
  design->SetPessimistic(1920);
  design->SetEfficiency(0.9);
  design->SetMaterialCost(Currency::FromDouble(1250.5));
  // The four schedule dates fall at 9:00am on 1 March, 6:00pm on 3 March, 9:00am on 2 March and
  // 6:00pm on 4 March.
  design->SetEarlyStart(March1() + 0.375);
  design->SetEarlyFinish(March1() + 2.75);
  design->SetLateStart(March1() + 1.375);
  design->SetLateFinish(March1() + 3.75);
  Ytask* weld = main->FindOrCreateTask(3);
  weld->Description = QStringLiteral("Weld \"seams\"");
  // Weld depends on Pour, whose record comes after Main's when Main is written first.
  Ydependency* onPour = NewDependency(weld);
  onPour->SetTaskRequired(pour);
  onPour->SetFromPercent(50);
  onPour->SetToPercent(100);
  onPour->SetOffset(-1.5);
  // This second dependency names no task, only a date, so its TaskRequired is written empty.
  Ydependency* onDate = NewDependency(weld);
  onDate->SetDepDate(March1() + 13.5 / 24);
  Yassignment* welding = NewAssignment(weld, welder);
  welding->SetHours(7.5);
  // Pour depends back on Design, so when Sub is written first its record names a Main task not yet
  // read.
  Ydependency* afterDesign = NewDependency(pour);
  afterDesign->SetTaskRequired(design);
  NewAssignment(pour, fitter);

  // From here Main's journal 1 is current, so only journal 1 changes: MostLikely is 960 in journal
  // 0 and 1200 in journal 1, and the labor cost and Pour's offset change too.
  MakeCurrent(main, 1);
  main->SetPriority(QStringLiteral("2"));
  design->SetMostLikely(1200);
  design->SetLaborCost(Currency::FromDouble(99.99));
  onPour->SetOffset(2.25);
  Ytask* paint = main->FindOrCreateTask(4);  // exists from journal 1 on
  paint->Description = QStringLiteral("Paint");
  paint->SetEffortUnits(1440);
  MakeCurrent(sub, 1);
  main->FindOrCreateTask(2)->SetSubproject(sub);  // Sub's Parent is Main from journal 1 on
  // Journal 2 of Main: the welding assignment gets day kind 7, 6 hours instead of 7.5, and Main's
  // manager becomes the fitter.
  MakeCurrent(main, 2);
  welding->SetWorkDay(7, true);
  welding->SetHours(6);
  design->SetEarlyFinish(March1() + 40.5);
  NewAssignment(paint, fitter);  // exists from journal 2 on
  main->SetManager(fitter);
  // Back on Sub's journal 1: a changed Optimistic, a dependency left out and other solve rules, so
  // Sub's two journals differ as well.
  MakeCurrent(sub, 1);
  pour->SetOptimistic(30);
  afterDesign->SetInclude(false);
  sub->SetSolveRules(6);
  MakeCurrent(main, 1);  // saved with its second journal current
  MakeCurrent(sub, 0);
  // Dirty is set before writing; the check after the writes shows that SaveData leaves the flag
  // alone.
  main->SetDirty(true);

  // Describe gives each project's current journal back as it was, so the journals current at the
  // write are Main's 1 and Sub's 0.
  const QStringList before = Describe(main) + Describe(sub);
  const QString mainFirst = testsupport::DataFolderPath(QStringLiteral("main-first.pxa"));
  // The same model is written in both orders, so each file has a record that names a task before
  // that task's record comes.
  WriteProjects(mainFirst, {main, sub});
  const QString subFirst = testsupport::DataFolderPath(QStringLiteral("sub-first.pxa"));
  WriteProjects(subFirst, {sub, main});
  EXPECT_TRUE(main->Dirty()) << "writing records leaves the dirty flag to the whole-file writer";

  for (const QString& path : {mainFirst, subFirst}) {
    SCOPED_TRACE(path.toStdString());
    // Each file is read into a fresh model, so nothing from the other file or from the build above
    // can fill a link.
    StartAfresh();
    ReadProjects(path);
    // Both pointers are looked up again because StartAfresh freed the objects they pointed to.
    main = Loaded(QStringLiteral("Main"));
    sub = Loaded(QStringLiteral("Sub"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Describe(main) + Describe(sub), before);
    EXPECT_EQ(main->CurrentIndex, 1);
    // Reading leaves both projects clean, whatever the Dirty flag was when they were written.
    EXPECT_FALSE(main->Dirty());
    EXPECT_FALSE(sub->Dirty());

    // The placeholders made for what a record names before its own record comes are the
    // objects that record filled.
    EXPECT_EQ(Common::Projects().Count(), 2);
    EXPECT_EQ(main->TaskList.Find(QStringLiteral("2"))->Subproject(), sub);
    ASSERT_EQ(sub->TaskList.Count(), 1);
    EXPECT_EQ(main->TaskList.Find(QStringLiteral("3"))->DependencyList.First()->TaskRequired(), sub->TaskList.First());
    EXPECT_EQ(sub->TaskList.First()->DependencyList.First()->TaskRequired(), main->TaskList.First());

    const QString again = testsupport::DataFolderPath(QStringLiteral("again.pxa"));
    // Writing again in the order of the file that was read must give the same bytes, which proves
    // the read lost nothing the writer puts out.
    WriteProjects(again, path == mainFirst ? QList<Yproject*>{main, sub} : QList<Yproject*>{sub, main});
    // An empty file would make the byte comparison pass trivially, so the file read is required to
    // hold something.
    EXPECT_FALSE(testsupport::ReadFileBytes(path).isEmpty());
    EXPECT_EQ(testsupport::ReadFileBytes(again), testsupport::ReadFileBytes(path));
  }
}

// One project as the file keeps it: every record's fields in their fixed order.
const QStringList kMainLines{
    QStringLiteral("PROJECT"),
    QStringLiteral("  ProjectName,Main"),
    QStringLiteral("  Description,Bridge"),
    QStringLiteral("  ViewPassword,\"\""),
    QStringLiteral("  ModifyPassword,\"\""),
    QStringLiteral("  PlanIndex,0"),
    QStringLiteral("  CurrentIndex,2"),
    QStringLiteral("  NumJournals,3"),
    QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am,04/30/2024 12:00am"),
    QStringLiteral("  Priority,1"),
    QStringLiteral("  SolveRules,0"),
    QStringLiteral("  Parent,\"\""),
    QStringLiteral("  Manager,Staff,7"),
    QStringLiteral("TASK"),
    QStringLiteral("  TaskID,1"),
    QStringLiteral("  Subproject,\"\""),
    QStringLiteral("  Description,Design"),
    QStringLiteral("  Include,True"),
    QStringLiteral("  EffortUnits,-60"),
    QStringLiteral("  Optimistic,60"),
    QStringLiteral("  MostLikely,120,120,180"),
    QStringLiteral("  Pessimistic,240"),
    QStringLiteral("  Efficiency,.85"),
    QStringLiteral("  MaterialCost,12.5"),
    QStringLiteral("  LaborCost,0"),
    QStringLiteral("  EarlyStart,03/04/2024 08:00am"),
    QStringLiteral("  EarlyFinish,03/04/2024 05:30pm"),
    QStringLiteral("  LateStart,12/30/1899 12:00am"),
    QStringLiteral("  LateFinish,12/30/1899 12:00am"),
    QStringLiteral("DEPENDENCY"),
    QStringLiteral("  Include,True"),
    QStringLiteral("  DepDate,03/04/2024 08:00am"),
    QStringLiteral("  TaskRequired,\"\""),
    QStringLiteral("  FromPercent,100"),
    QStringLiteral("  ToPercent,0"),
    QStringLiteral("  Offset,0"),
    QStringLiteral("ASSIGNMENT"),
    QStringLiteral("  Include,False,True,True"),
    QStringLiteral("  ResourceRequired,Staff,7"),
    QStringLiteral("  Hours,8"),
    QStringLiteral("  WorkOnHoliday,False"),
    QStringLiteral("  WorkOnSunday,False"),
    QStringLiteral("  WorkOnMonday,True"),
    QStringLiteral("  WorkOnTuesday,True"),
    QStringLiteral("  WorkOnWednesday,True"),
    QStringLiteral("  WorkOnThursday,True"),
    QStringLiteral("  WorkOnFriday,True"),
    QStringLiteral("  WorkOnSaturday,False"),
    QStringLiteral("  WorkOnShutdown,False"),
};

QByteArray FileText(const QStringList& lines) {
  // Each line ends in CR LF, the last one included, and the text is converted to Latin-1 bytes as
  // the file holds them.
  return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

TEST_F(ProjectRecordsTest, AHandWrittenProjectReadsAndWritesBackUnchanged) {
  const QString path = testsupport::DataFolderPath(QStringLiteral("main.pxa"));
  // The file is read into the model of SetUp, where the only objects are Staff, the welder and the
  // fitter, so the Manager and ResourceRequired links resolve to those.
  testsupport::WriteFileBytes(path, FileText(kMainLines));
  ReadProjects(path);

  Yproject* main = Loaded(QStringLiteral("Main"));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->CurrentIndex, 2);
  EXPECT_EQ(main->Manager(), welder);
  Ytask* design = main->TaskList.Find(QStringLiteral("1"));
  ASSERT_NE(design, nullptr);
  // The three MostLikely values are one per journal. A field written with a single value reads
  // back shared instead (see the next test).
  EXPECT_EQ(design->MostLikelyField().Values(), (QList<std::int32_t>{120, 120, 180}));
  EXPECT_EQ(design->MaterialCost(), Currency::FromDouble(12.5));
  // The "05:30pm" in the file is 17:30 on 4 March.
  EXPECT_EQ(design->EarlyFinish(), praxel::ToOleDate(QDateTime(QDate(2024, 3, 4), QTime(17, 30))));
  ASSERT_EQ(design->AssignmentList.Count(), 1);
  const Yassignment* assignment = design->AssignmentList.First();
  EXPECT_EQ(assignment->ResourceRequired(), welder);
  // The assignment's Include is False in journal 0 and True in journals 1 and 2, as the file lists
  // them.
  EXPECT_EQ(assignment->IncludeField().Field().Values(), (QList<bool>{false, true, true}));

  const QString again = testsupport::DataFolderPath(QStringLiteral("again.pxa"));
  WriteProjects(again, {main});
  // The comparison is done as QString so that a failure prints readable text rather than raw
  // bytes.
  EXPECT_EQ(QString::fromLatin1(testsupport::ReadFileBytes(again)), QString::fromLatin1(FileText(kMainLines)));
}

TEST_F(ProjectRecordsTest, ValuesSharedByEveryJournalAreWrittenOnceAndReadBackShared) {
  Yproject* solo = NewProject(QStringLiteral("Solo"), 1);
  solo->FindOrCreateTask(1);
  Yproject* trio = NewProject(QStringLiteral("Trio"), 3);
  Ytask* task = trio->FindOrCreateTask(1);
  // The same value in every journal is written once, as in "Optimistic,60", and reads back as one
  // shared value rather than an array.
  task->OptimisticField().SetValues({60, 60, 60});
  task->MostLikelyField().SetValues({90, 90, 90});
  task->PessimisticField().SetValues({120, 120, 120});
  // Values that differ only below what the file holds (a solve's arithmetic): written as one, as
  // they read back, so that the file saves again as it was read.
  const double afternoon = March1() + 15.5 / 24;
  // The middle value is off by 1e-9 of a day, well under a second, which the minute-precision date
  // text cannot hold. Likewise 0.1 + 0.2 differs from 0.3 only in its last bits, yet it is written
  // as ".3".
  task->LateStartField().SetValues({afternoon, afternoon + 1e-9, afternoon});
  task->EfficiencyField().SetValues({0.3, 0.1 + 0.2, 0.3});

  const QString path = testsupport::DataFolderPath(QStringLiteral("shared.pxa"));
  WriteProjects(path, {solo, trio});
  const QString text = QString::fromLatin1(testsupport::ReadFileBytes(path));
  // A single-journal project writes one journal date on the line.
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n  JournalDates,03/01/2024 12:00am\r\n")));
  for (const QString& line : {QStringLiteral("  Optimistic,60\r\n"), QStringLiteral("  MostLikely,90\r\n"),
                              QStringLiteral("  Pessimistic,120\r\n"), QStringLiteral("  LateStart,03/01/2024 03:30pm\r\n"),
                              QStringLiteral("  Efficiency,.3\r\n")}) {
    EXPECT_TRUE(text.contains(line)) << line.toStdString();
  }

  StartAfresh();
  ReadProjects(path);
  solo = Loaded(QStringLiteral("Solo"));
  ASSERT_NE(solo, nullptr);
  EXPECT_EQ(solo->NumJournals, 1);
  EXPECT_EQ(solo->JournalDates, QList<double>{March1()});
  task = Loaded(QStringLiteral("Trio"))->TaskList.First();
  // IsArray being false means the field was read back as one shared value, not three equal ones.
  EXPECT_FALSE(task->OptimisticField().IsArray());
  EXPECT_FALSE(task->MostLikelyField().IsArray());
  EXPECT_FALSE(task->PessimisticField().IsArray());
  EXPECT_FALSE(task->LateStartField().IsArray());
  EXPECT_FALSE(task->EfficiencyField().IsArray());
  EXPECT_EQ(task->Optimistic(), 60);
  EXPECT_EQ(task->MostLikely(), 90);
  EXPECT_EQ(task->Pessimistic(), 120);
}

// A task, dependency or assignment left out of every journal holds False in each; written as
// one shared False it would read back as present everywhere, because a shared Include reads True.
TEST_F(ProjectRecordsTest, AnObjectLeftOutOfEveryJournalStaysOut) {
  // Two journals: task 1 is present in both, while task 2 joins only in journal 1 and is then left
  // out there too.
  Yproject* duo = NewProject(QStringLiteral("Duo"), 2);
  Ytask* kept = duo->FindOrCreateTask(1);
  MakeCurrent(duo, 1);
  Ytask* dropped = duo->FindOrCreateTask(2);  // joins in journal 1 only
  // Task 2 was never in journal 0, so after this it is False in both journals, as the assert below
  // confirms.
  dropped->SetInclude(false);
  Ydependency* dependency = NewDependency(kept);
  // The dependency and the assignment are made in journal 1 and left out there, so they too are
  // False in every journal.
  dependency->SetInclude(false);
  Yassignment* assignment = NewAssignment(kept, welder);
  assignment->SetInclude(false);
  MakeCurrent(duo, 0);
  const QStringList before = Describe(duo);
  // Both journals hold False, which is the case that must not collapse into one shared value when
  // written.
  ASSERT_EQ(dropped->IncludeField().Field().Values(), (QList<bool>{false, false}));

  const QString path = testsupport::DataFolderPath(QStringLiteral("left-out.pxa"));
  WriteProjects(path, {duo});
  StartAfresh();
  ReadProjects(path);
  duo = Loaded(QStringLiteral("Duo"));
  ASSERT_NE(duo, nullptr);
  EXPECT_EQ(Describe(duo), before);
  // Each journal is checked separately, because reading all-False Include values as one shared
  // value would give True in every journal.
  for (int journal : {0, 1}) {
    MakeCurrent(duo, journal);
    const Ytask* task = duo->TaskList.Find(QStringLiteral("1"));
    EXPECT_FALSE(duo->TaskList.Find(QStringLiteral("2"))->Include()) << journal;
    EXPECT_FALSE(task->DependencyList.First()->Include()) << journal;
    EXPECT_FALSE(task->AssignmentList.First()->Include()) << journal;
  }
}

// A project that was only ever named (a placeholder whose record never came) has no journals;
// it is written with the single date 0 and reads back without journals.
TEST_F(ProjectRecordsTest, AProjectWithoutJournalsComesBackWithoutJournals) {
  // The project is only named and has a task, but no journal is ever added.
  Yproject* named = Common::FindOrCreateProject(QStringLiteral("Named"));
  named->FindOrCreateTask(3);
  const QString path = testsupport::DataFolderPath(QStringLiteral("named.pxa"));
  WriteProjects(path, {named});

  StartAfresh();
  ReadProjects(path);
  named = Loaded(QStringLiteral("Named"));
  ASSERT_NE(named, nullptr);
  // The single date 0 written for it is read as no journals at all, so NumJournals is 0 and the
  // list of dates is empty.
  EXPECT_EQ(named->NumJournals, 0);
  EXPECT_TRUE(named->JournalDates.isEmpty());
  EXPECT_EQ(named->Description, QStringLiteral("<stub>"));
  EXPECT_NE(named->TaskList.Find(QStringLiteral("3")), nullptr);
}

// Damaged records, each a change to the hand-written project; reading stops with the message.
struct DamagedRecord {
  const char* name;
  QString line;         // the line changed
  QStringList becomes;  // what stands there instead (none: the line is missing)
  int at;               // the line the reader stops on
  QString detail;       // what the user is told after "Error reading file <name>, line <at>: "
};
// gtest calls this to print a parameter, so a failing case is shown by its name rather than by its
// bytes.
void PrintTo(const DamagedRecord& damage, std::ostream* out) { *out << damage.name; }

// Reuses the Staff fixture and the scripted prompter, with one damaged record per instance.
class DamagedRecordTest : public ProjectRecordsTest, public testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, StopsTheLoadWithTheReadingError) {
  const DamagedRecord& damage = GetParam();
  QStringList lines = kMainLines;
  // indexOf finds the first match. "  Include,True" stands for the task's Include, which comes
  // before the dependency's, and "  Description,Design" matches the task's line rather than the
  // project's.
  const qsizetype at = lines.indexOf(damage.line);
  ASSERT_GE(at, 0) << damage.name;
  lines.remove(at);
  // When becomes is empty the line is only removed, and every later line moves up by one. Lines
  // added after it shift the later ones down.
  for (qsizetype i = 0; i < damage.becomes.size(); ++i) lines.insert(at + i, damage.becomes.at(i));
  const QString path = testsupport::DataFolderPath(QStringLiteral("damaged.pxa"));
  testsupport::WriteFileBytes(path, FileText(lines));

  // One Abort answer is scripted for the error prompt; after it the load unwinds by throwing
  // ErrTrap::CallChain.
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(ReadProjects(path), ErrTrap::CallChain);
  ASSERT_EQ(prompter.Asked().size(), 1);
  // The prompt text puts "Internal error 10000" in front of the file path, the 1-based line of the
  // edited text and the detail.
  EXPECT_EQ(prompter.Asked().first().text,
            QStringLiteral("Internal error 10000: Error reading file %1, line %2: %3").arg(path).arg(damage.at).arg(damage.detail));
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    testing::Values(
        DamagedRecord{"TaskWithoutInclude",
                      QStringLiteral("  Include,True"),
                      {},
                      18,
                      QStringLiteral("read \"EffortUnits\" when expecting \"Include\"")},
        DamagedRecord{"EffortUnitsThatAreNoUnit",
                      QStringLiteral("  EffortUnits,-60"),
                      {QStringLiteral("  EffortUnits,7")},
                      19,
                      QStringLiteral("\"EffortUnits\" value \"7\" is not a unit of effort.")},
        DamagedRecord{"EffortUnitsThatAreNoUnitInOneJournal",
                      QStringLiteral("  EffortUnits,-60"),
                      {QStringLiteral("  EffortUnits,-60,1440,2147483647")},
                      19,
                      QStringLiteral("\"EffortUnits\" value \"2147483647\" is not a unit of effort.")},
        DamagedRecord{"TooFewJournalDates",
                      QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am,04/30/2024 12:00am"),
                      {QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am")},
                      9,
                      QStringLiteral("\"JournalDates\" holds 2 values for 3 journals.")},
        DamagedRecord{"JournalDatesOutOfOrder",
                      QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am,04/30/2024 12:00am"),
                      {QStringLiteral("  JournalDates,03/01/2024 12:00am,04/30/2024 12:00am,03/31/2024 12:00am")},
                      9,
                      QStringLiteral("\"JournalDates\" holds 03/31/2024 12:00am after 04/30/2024 12:00am: each "
                                     "journal's date is later than the one before.")},
        DamagedRecord{"JournalDateRepeated",
                      QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am,04/30/2024 12:00am"),
                      {QStringLiteral("  JournalDates,03/01/2024 12:00am,03/01/2024 12:00am,04/30/2024 12:00am")},
                      9,
                      QStringLiteral("\"JournalDates\" holds 03/01/2024 12:00am after 03/01/2024 12:00am: each "
                                     "journal's date is later than the one before.")},
        DamagedRecord{"CurrentIndexPastTheLastJournal",
                      QStringLiteral("  CurrentIndex,2"),
                      {QStringLiteral("  CurrentIndex,3")},
                      7,
                      QStringLiteral("\"CurrentIndex\" 3 is not one of the journals 0 to 2 of project \"Main\".")},
        DamagedRecord{"NegativePlanIndex",
                      QStringLiteral("  PlanIndex,0"),
                      {QStringLiteral("  PlanIndex,-1")},
                      6,
                      QStringLiteral("\"PlanIndex\" -1 is not one of the journals 0 to 2 of project \"Main\".")},
        DamagedRecord{"ManagerPerJournal",
                      QStringLiteral("  Manager,Staff,7"),
                      {QStringLiteral("  Manager,Staff,7,Staff,8")},
                      13,
                      QStringLiteral("\"Manager\" holds 2 values for 3 journals.")},
        DamagedRecord{"TaskValuePerJournal",
                      QStringLiteral("  MostLikely,120,120,180"),
                      {QStringLiteral("  MostLikely,120,180")},
                      21,
                      QStringLiteral("\"MostLikely\" holds 2 values for 3 journals.")},
        DamagedRecord{"DependencyLinkPerJournal",
                      QStringLiteral("  TaskRequired,\"\""),
                      {QStringLiteral("  TaskRequired,\"\",\"\",\"\",\"\"")},
                      33,
                      QStringLiteral("\"TaskRequired\" holds 4 values for 3 journals.")},
        DamagedRecord{"AssignmentValuePerJournal",
                      QStringLiteral("  Include,False,True,True"),
                      {QStringLiteral("  Include,False,True")},
                      38,
                      QStringLiteral("\"Include\" holds 2 values for 3 journals.")},
        DamagedRecord{"TaskIdZero",
                      QStringLiteral("  TaskID,1"),
                      {QStringLiteral("  TaskID,0")},
                      15,
                      QStringLiteral("\"TaskID\" cannot be 0.")},
        // Values the field cannot hold.
        DamagedRecord{"EffortUnitsPastTheLargestWholeNumber",
                      QStringLiteral("  EffortUnits,-60"),
                      {QStringLiteral("  EffortUnits,2147483648")},
                      19,
                      QStringLiteral("\"EffortUnits\" value \"2147483648\" is not a whole number from -2147483648 to "
                                     "2147483647.")},
        DamagedRecord{"PessimisticPastTheLargestWholeNumber",
                      QStringLiteral("  Pessimistic,240"),
                      {QStringLiteral("  Pessimistic,1E+12")},
                      22,
                      QStringLiteral("\"Pessimistic\" value \"1E+12\" is not a whole number from -2147483648 to "
                                     "2147483647.")},
        DamagedRecord{"MaterialCostPastTheLargestAmount",
                      QStringLiteral("  MaterialCost,12.5"),
                      {QStringLiteral("  MaterialCost,1E+15")},
                      24,
                      QStringLiteral("\"MaterialCost\" value \"1E+15\" is not an amount from -922337203685477 to "
                                     "922337203685477.")},
        DamagedRecord{"NegativeFromPercent",
                      QStringLiteral("  FromPercent,100"),
                      {QStringLiteral("  FromPercent,-5")},
                      34,
                      QStringLiteral("\"FromPercent\" value \"-5\" is not a whole number from 0 to 100.")},
        DamagedRecord{"ToPercentPastAHundred",
                      QStringLiteral("  ToPercent,0"),
                      {QStringLiteral("  ToPercent,101")},
                      35,
                      QStringLiteral("\"ToPercent\" value \"101\" is not a whole number from 0 to 100.")},
        DamagedRecord{"OffsetPastEveryNumber",
                      QStringLiteral("  Offset,0"),
                      {QStringLiteral("  Offset,1E+400")},
                      36,
                      QStringLiteral("\"Offset\" value \"1E+400\" is not a number within the range of the file.")},
        DamagedRecord{"IncludeNeitherTrueNorFalse",
                      QStringLiteral("  Include,True"),
                      {QStringLiteral("  Include,Maybe")},
                      18,
                      QStringLiteral("\"Include\" value \"Maybe\" is not True or False.")},
        DamagedRecord{"TextAfterTheClosingQuote",
                      QStringLiteral("  Description,Design"),
                      {QStringLiteral("  Description,\"Design\"ed")},
                      17,
                      QStringLiteral("the value \"Design\"ed of \"Description\" has more after its closing quote.")},
        DamagedRecord{"QuoteNeverClosed",
                      QStringLiteral("  Description,Design"),
                      {QStringLiteral("  Description,\"Design")},
                      49,
                      QStringLiteral("the quoted value of \"Description\" is not closed.")},
        // Dates the file cannot write back.
        DamagedRecord{"DateInTheFirstCentury",
                      QStringLiteral("  EarlyStart,03/04/2024 08:00am"),
                      {QStringLiteral("  EarlyStart,03/04/0099 08:00am")},
                      26,
                      QStringLiteral("\"EarlyStart\" value \"03/04/0099 08:00am\" is not a date from 01/01/0100 12:00am "
                                     "to 12/31/9999 11:59pm.")},
        DamagedRecord{"JournalDateInTheFirstCentury",
                      QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am,04/30/2024 12:00am"),
                      {QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/0024 12:00am,04/30/2024 12:00am")},
                      9,
                      QStringLiteral("\"JournalDates\" value \"03/31/0024 12:00am\" is not a date from 01/01/0100 "
                                     "12:00am to 12/31/9999 11:59pm.")},
        DamagedRecord{"DateRoundingIntoTheYear10000",
                      QStringLiteral("  DepDate,03/04/2024 08:00am"),
                      {QStringLiteral("  DepDate,12/31/9999 11:59:45pm")},
                      32,
                      QStringLiteral("\"DepDate\" value \"12/31/9999 11:59:45pm\" is not a date from 01/01/0100 "
                                     "12:00am to 12/31/9999 11:59pm.")},
        DamagedRecord{"DateWithSecondsPastAMinute",
                      QStringLiteral("  DepDate,03/04/2024 08:00am"),
                      {QStringLiteral("  DepDate,03/04/2024 08:00:75am")},
                      32,
                      QStringLiteral("\"DepDate\" value \"03/04/2024 08:00:75am\" is not a date from 01/01/0100 "
                                     "12:00am to 12/31/9999 11:59pm.")},
        DamagedRecord{"YearPastEveryNumber",
                      QStringLiteral("  DepDate,03/04/2024 08:00am"),
                      {QStringLiteral("  DepDate,03/04/9E99 08:00am")},
                      32,
                      QStringLiteral("\"DepDate\" value \"03/04/9E99 08:00am\" is not a date from 01/01/0100 "
                                     "12:00am to 12/31/9999 11:59pm.")},
        // One task twice in one file.
        DamagedRecord{"TaskTwice",
                      QStringLiteral("  WorkOnShutdown,False"),
                      {QStringLiteral("  WorkOnShutdown,False"), QStringLiteral("TASK"), QStringLiteral("  TaskID,1")},
                      51,
                      QStringLiteral("Task 1 of project \"Main\" is in the file twice, at line 15 and at line 51.")}),
    testsupport::CaseName());

// What was read before the failure stays; the project's current journal is the file's again.
TEST_F(ProjectRecordsTest, AStoppedLoadKeepsWhatItReadAndNamesItsProcedures) {
  QStringList lines = kMainLines;
  // The first "  Include,True" is the task's, so the reader fails inside task 1's record after the
  // project fields and the task's Description are read.
  lines.remove(lines.indexOf(QStringLiteral("  Include,True")));
  const QString path = testsupport::DataFolderPath(QStringLiteral("stopped.pxa"));
  testsupport::WriteFileBytes(path, FileText(lines));

  prompter.Answer(praxel::AnswerAbort);
  QString chain;
  try {
    ReadProjects(path);
  } catch (const ErrTrap::CallChain& stopped) {
    chain = stopped.Chain();
  }
  // Yproject:LoadData must come before Ytask:LoadData in the chain text, because the task's reader
  // runs inside the project's.
  const qsizetype projectAt = chain.indexOf(QStringLiteral("  Yproject:LoadData"));
  EXPECT_GE(projectAt, 0) << chain.toStdString();
  EXPECT_GT(chain.indexOf(QStringLiteral("  Ytask:LoadData")), projectAt) << chain.toStdString();

  Yproject* main = Loaded(QStringLiteral("Main"));
  ASSERT_NE(main, nullptr);
  // CurrentIndex 2 and manager 7 are the file's values, read before the failure, and they stay
  // after it.
  EXPECT_EQ(main->CurrentIndex, 2);
  EXPECT_EQ(main->Manager(), welder);
  EXPECT_EQ(main->TaskList.Find(QStringLiteral("1"))->Description, QStringLiteral("Design"));
}

// Project "Main" is loaded with the three journals of the hand-written file; its task 1 has a
// dependency and an assignment of its own, and task 9 is not in the file.
class MergeTest : public ProjectRecordsTest {
 protected:
  // Main gets the same three journal dates as kMainLines, so the file's journal count fits the
  // loaded project.
  void SetUp() override {
    ProjectRecordsTest::SetUp();
    main = NewProject(QStringLiteral("Main"), 3);
    design = main->FindOrCreateTask(1);
    design->Description = QStringLiteral("Old");
    // Optimistic 30 differs from the file's 60, so the check after reading shows the file's value
    // replaced it.
    design->SetOptimistic(30);
    oldDependency = NewDependency(design);
    oldDependency->SetDepDate(March1());
    oldAssignment = NewAssignment(design, fitter);
    // Task 9 is not in the file, and the test checks that reading leaves it in place.
    main->FindOrCreateTask(9)->Description = QStringLiteral("Kept");
    path = testsupport::DataFolderPath(QStringLiteral("merge.pxa"));
    testsupport::WriteFileBytes(path, FileText(kMainLines));
  }

  Yproject* main = nullptr;
  Ytask* design = nullptr;
  Ydependency* oldDependency = nullptr;
  Yassignment* oldAssignment = nullptr;
  QString path;
};

TEST_F(MergeTest, OverwritesTheTaskAndAddsTheFilesDependenciesAndAssignments) {
  // Dirty is set before reading to show that a successful read clears it even on a project that
  // was already loaded.
  main->SetDirty(true);
  ReadProjects(path);

  // The project and task 1 are the same objects as before, filled in place, so outside pointers to
  // them stay valid.
  EXPECT_EQ(Loaded(QStringLiteral("Main")), main);
  EXPECT_EQ(main->TaskList.Find(QStringLiteral("1")), design);
  EXPECT_EQ(design->Description, QStringLiteral("Design"));
  EXPECT_EQ(design->Optimistic(), 60);
  EXPECT_EQ(design->MostLikelyField().Values(), (QList<std::int32_t>{120, 120, 180}));
  ASSERT_EQ(design->DependencyList.Count(), 2);
  // The old dependency keeps its place at index 0, and the file's dependency is added after it
  // rather than replacing it.
  EXPECT_EQ(design->DependencyList.Item(0), oldDependency);
  EXPECT_EQ(design->DependencyList.Item(1)->DepDate(), praxel::ToOleDate(QDateTime(QDate(2024, 3, 4), QTime(8, 0))));
  ASSERT_EQ(design->AssignmentList.Count(), 2);
  // Assignments merge the same way: the old one stays first, and the file's assignment to the
  // welder follows.
  EXPECT_EQ(design->AssignmentList.Item(0), oldAssignment);
  EXPECT_EQ(design->AssignmentList.Item(1)->ResourceRequired(), welder);
  EXPECT_EQ(main->TaskList.Find(QStringLiteral("9"))->Description, QStringLiteral("Kept"));
  EXPECT_EQ(main->CurrentIndex, 2);
  EXPECT_FALSE(main->Dirty());
}

// The loaded tasks' per-journal values are sized for three journals: a file that gives the
// project another number of journals is refused, and the project keeps its own.
TEST_F(MergeTest, RefusesAFileWithAnotherNumberOfJournals) {
  // Three different values make it clear, once the load is refused, that no journal's value was
  // changed.
  design->MostLikelyField().SetValues({10, 20, 30});
  QStringList lines = kMainLines;
  lines.replace(lines.indexOf(QStringLiteral("  NumJournals,3")), QStringLiteral("  NumJournals,2"));
  lines.replace(
      lines.indexOf(QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am,04/30/2024 12:00am")),
      QStringLiteral("  JournalDates,03/01/2024 12:00am,03/31/2024 12:00am"));
  // CurrentIndex is lowered to 1 so that it fits the two journals and the only fault left is the
  // journal count.
  lines.replace(lines.indexOf(QStringLiteral("  CurrentIndex,2")), QStringLiteral("  CurrentIndex,1"));
  testsupport::WriteFileBytes(path, FileText(lines));

  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(ReadProjects(path), ErrTrap::CallChain);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().first().text,
            QStringLiteral("Internal error 10000: Error reading file ") + path + QStringLiteral(", line 9") +
                QStringLiteral(": project \"Main\" is loaded with 3 journals and cannot take 2."));
  // The refused load leaves the project with its three journals and dates, and task 1 with its
  // three values.
  EXPECT_EQ(main->NumJournals, 3);
  EXPECT_EQ(main->JournalDates.size(), 3);
  EXPECT_EQ(design->MostLikelyField().Values(), (QList<std::int32_t>{10, 20, 30}));
}

}  // namespace
