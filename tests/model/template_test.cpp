/*
 * Exercises the template model through GoogleTest: shifts with a 24-hour matrix of twelve-cell
 * rows, resources filed in ascending ID order with per-journal fields, and templates with names,
 * paths, journals and a dirty flag. Each test builds its objects through NewY on a fixture that
 * frees all memory and idles the solver before and after. Errors raised by the model reach a
 * ScriptedPrompter as questions. A test queues its answers first: Abort makes the call throw
 * ErrTrap::CallChain, and Ignore lets it return with nothing changed. Values that depend on the
 * journal are read after moving the template's current journal.
 */
#include "Common.h"
#include "ErrTrap.h"
#include "Pool.h"
#include "ScriptedPrompter.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytemplate.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>
#include <limits>

using namespace Common;
using praxel::Currency;

namespace {

// Tests index these journals 0 to 3 in this order, and AddJournal files by date: a journal added
// at kFebruary + 10 lands at index 2.
constexpr double kJanuary = 45292.0;  // four journal dates, a month apart
constexpr double kFebruary = 45323.0;
constexpr double kMarch = 45352.0;
constexpr double kApril = 45383.0;

class TemplateTest : public testing::Test {
 protected:
  // The solve mode is reset because SetDirty changes it, and the frees give every test fresh pool
  // objects.
  void SetUp() override {
    FreeAllMemory();
    Solve::SetSolveMode(Solve::ModeIdle);
  }
  // AllAnswered fails the test when a queued answer was never used, which means an error the test
  // expected did not happen.
  void TearDown() override {
    FreeAllMemory();
    Solve::SetSolveMode(Solve::ModeIdle);
    EXPECT_TRUE(prompter.AllAnswered());
  }

  // The name set here is the one Templates().Find looks up, and the lookup ignores case.
  static Ytemplate* NewTemplate(const QString& name) {
    auto* templ = NewY<Ytemplate>(ytTemplate);
    templ->SetTemplateName(name);
    return templ;
  }
  // A template with four journals and the third one (index 2) current.
  static Ytemplate* JournaledTemplate(const QString& name) {
    Ytemplate* templ = NewTemplate(name);
    for (double date : {kJanuary, kFebruary, kMarch, kApril}) templ->AddJournal(date);
    // SetJournal selects by date, so CurrentIndex becomes 2. A resource created after this starts
    // in March.
    templ->SetJournal(kMarch);
    return templ;
  }
  // The template is set before the ID. With the template in place, the ID files the resource into
  // that template's ResourceList in ascending order.
  static Yresource* NewResource(Ytemplate* templ, int id) {
    auto* resource = NewY<Yresource>(ytResource);
    resource->SetTemplate(templ);
    resource->SetResourceID(id);
    return resource;
  }
  static QStringList Keys(const Ytemplate* templ) {
    QStringList keys;
    // Key() is the ID written as decimal text, so the result compares directly with Ids().
    for (const Yresource* resource : templ->ResourceList) keys << resource->Key();
    return keys;
  }
  static QStringList Ids(std::initializer_list<int> ids) {
    QStringList keys;
    for (int id : ids) keys << QString::number(id);
    return keys;
  }
  static QStringList ShiftNames(const Ytemplate* templ) {
    QStringList names;
    // The names come in list order. A renamed shift is moved to the end.
    for (const Yshift* shift : templ->ShiftList) names << shift->ShiftName();
    return names;
  }
  // Include in each of the template's journals, current journal left as it was.
  static QList<bool> IncludeByJournal(Ytemplate* templ, const Yresource* resource) {
    // Include() reads the value at CurrentIndex, so the index is stepped directly instead of
    // through SetJournal.
    const int current = templ->CurrentIndex;
    QList<bool> present;
    for (int i = 0; i < templ->NumJournals; ++i) {
      templ->CurrentIndex = i;
      present << resource->Include();
    }
    templ->CurrentIndex = current;
    return present;
  }
  QString OnlyQuestion() const {
    // If the count check fails, the isEmpty guard keeps first() from being called on an empty
    // list.
    EXPECT_EQ(prompter.Asked().size(), 1);
    return prompter.Asked().isEmpty() ? QString() : prompter.Asked().first().text;
  }

  // Each answer queued with Answer is used by one question, in order. Asked keeps the text of
  // every question.
  testsupport::ScriptedPrompter prompter;
};

// ---- Shifts ----

TEST_F(TemplateTest, ShiftNormalHoursCountsNormalCellsToTheTenth) {
  // A row for the hours a case leaves unlisted, with no N cells.
  const QString idle(12, QLatin1Char('X'));
  const struct {
    const char* name;
    QList<QString> hours;  // from hour 0; the rest of the day is overload
    // Normal hours are N cells over twelve, rounded to a tenth. Three cells give 0.25, shown as
    // 0.3. Nine give 0.75, shown as 0.8. Fifteen give 1.25, shown as 1.3.
    float expected;
  } cases[] = {
      {"three cells, a quarter hour", {QStringLiteral("NNNXXXXXXXXX")}, 0.3f},
      {"nine cells", {QStringLiteral("NNNNNNXXXNNN")}, 0.8f},
      {"no normal time", {QStringLiteral("OOOOOOBBBBBB")}, 0.0f},
      {"only twelve cells of an hour count", {QStringLiteral("NNNNNNNNNNNNNNNNNN")}, 1.0f},
      {"a short hour has no cells past its end", {QStringLiteral("NNNNNN"), QStringLiteral("NNNNNN")}, 1.0f},
      {"halves round up: fifteen cells", {QStringLiteral("NNNNNNNNNNNN"), QStringLiteral("NNNXXXXXXXXX")}, 1.3f},
  };
  // A fresh shift is checked for its 8.0 standard day before the cases overwrite its matrix.
  Yshift* shift = NewTemplate(QStringLiteral("Plant"))->FindOrCreateShift(QStringLiteral("Custom"));
  EXPECT_FLOAT_EQ(shift->NormalHours(), 8.0f);  // the standard day
  for (const auto& c : cases) {
    // Each case rewrites all 24 hours, so no case inherits rows from the one before it.
    for (int hour = 0; hour < Yshift::kHours; ++hour) {
      shift->SetMatrix(hour, hour < c.hours.size() ? c.hours[hour] : idle);
    }
    EXPECT_FLOAT_EQ(shift->NormalHours(), c.expected) << c.name;
  }
}

TEST_F(TemplateTest, NewShiftHasTheStandardDayAndDefaultMultipliers) {
  Yshift* shift = NewTemplate(QStringLiteral("Plant"))->FindOrCreateShift(QStringLiteral("Standard"));
  // Twenty-four letters, one for each hour: 8 X, 4 N, 1 B, 4 N, 4 O, 3 X. Each hour's row is
  // twelve of its letter, and the eight N hours give the 8.0 standard day.
  const QString expected = QStringLiteral("XXXXXXXX") + QStringLiteral("NNNN") + QStringLiteral("B") +
                           QStringLiteral("NNNN") + QStringLiteral("OOOO") + QStringLiteral("XXX");
  for (int hour = 0; hour < Yshift::kHours; ++hour) {
    EXPECT_EQ(shift->Matrix(hour), QString(12, expected.at(hour))) << hour;
  }
  EXPECT_FLOAT_EQ(shift->BurdenedMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(shift->OvertimeMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(shift->OffDayMultiplier, 2.0f);
  // HolidayMultiplier is text, not a float, so it is compared as a string.
  EXPECT_EQ(shift->HolidayMultiplier, QStringLiteral("3"));
  EXPECT_EQ(shift->BuildNodeText(), QStringLiteral("Standard"));
  // The tag prefixes asserted in this file are h for shifts, r for resources and l for templates.
  EXPECT_EQ(shift->Tag(), QStringLiteral("hStandard"));
  EXPECT_EQ(shift->Ytype(), ytShift);
}

TEST_F(TemplateTest, DeletedShiftLeavesItsTemplateAndRenamedShiftMovesToTheEnd) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  for (const char* name : {"Day", "Night", "Weekend"}) templ->FindOrCreateShift(QLatin1String(name));
  Yshift* night = templ->ShiftList.Find(QStringLiteral("Night"));
  // Delete clears the name and detaches the shift from its template. The remaining shifts keep
  // their order.
  night->Delete();
  EXPECT_EQ(night->ShiftName(), QString());
  EXPECT_EQ(night->Template, nullptr);
  EXPECT_EQ(ShiftNames(templ), QStringList({QStringLiteral("Day"), QStringLiteral("Weekend")}));

  // Renaming the first shift changes which shift a newly attached resource works.
  templ->ShiftList.Find(QStringLiteral("Day"))->SetShiftName(QStringLiteral("Early"));
  EXPECT_EQ(ShiftNames(templ), QStringList({QStringLiteral("Weekend"), QStringLiteral("Early")}));
  EXPECT_EQ(templ->ShiftList.Find(QStringLiteral("Day")), nullptr);
  // A new resource gets the first shift in the list, which is now Weekend rather than the renamed
  // Early.
  EXPECT_EQ(NewResource(templ, 1)->Shift()->ShiftName(), QStringLiteral("Weekend"));
}

TEST_F(TemplateTest, ShiftNameInUseIsRefused) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  Yshift* day = templ->FindOrCreateShift(QStringLiteral("Day"));
  templ->FindOrCreateShift(QStringLiteral("Night"));
  // Abort makes the refusal throw. The shift's name and the list stay as they were.
  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(day->SetShiftName(QStringLiteral("night")), ErrTrap::CallChain);  // keys ignore case
  // The message quotes the name as it was typed, not the stored "Night".
  EXPECT_EQ(OnlyQuestion(), QStringLiteral("Internal error 10000: The Shift name \"night\" is already in use."));
  EXPECT_EQ(day->ShiftName(), QStringLiteral("Day"));
  EXPECT_EQ(ShiftNames(templ), QStringList({QStringLiteral("Day"), QStringLiteral("Night")}));
}

// Three out-of-range calls, and three Ignore answers for them. Matrix(24) returns an empty string,
// SetMatrix(-1) writes nothing (so NormalHours stays 8.0), and WorkDay(9) returns false.
TEST_F(TemplateTest, MatrixAndWorkDayRefuseAnIndexOutOfRange) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  Yshift* shift = templ->FindOrCreateShift(QStringLiteral("Day"));
  Yresource* resource = NewResource(templ, 1);
  prompter.Answer(praxel::AnswerIgnore);
  prompter.Answer(praxel::AnswerIgnore);
  prompter.Answer(praxel::AnswerIgnore);
  EXPECT_EQ(shift->Matrix(24), QString());
  shift->SetMatrix(-1, QStringLiteral("NNNNNNNNNNNN"));
  EXPECT_FALSE(resource->WorkDay(9));
  ASSERT_EQ(prompter.Asked().size(), 3);
  for (const auto& question : prompter.Asked()) {
    EXPECT_EQ(question.text, QStringLiteral("Internal error 9: Subscript out of range"));
  }
  EXPECT_FLOAT_EQ(shift->NormalHours(), 8.0f);
}

// ---- Resources ----

TEST_F(TemplateTest, NewResourceHasItsDefaultsAndCaptions) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  Yresource* resource = NewResource(templ, 12);
  // The node text is the ID alone, or "ID: Description" once a description is set.
  EXPECT_EQ(resource->BuildNodeText(), QStringLiteral("12"));
  resource->Description = QStringLiteral("Welder");
  EXPECT_EQ(resource->BuildNodeText(), QStringLiteral("12: Welder"));
  EXPECT_EQ(resource->Key(), QStringLiteral("12"));
  EXPECT_EQ(resource->Tag(), QStringLiteral("r12"));
  EXPECT_EQ(resource->Ytype(), ytResource);
  EXPECT_TRUE(resource->Include());
  EXPECT_EQ(resource->Department(), QStringLiteral("None"));
  EXPECT_EQ(resource->Title(), QString());
  EXPECT_EQ(resource->BurdenedRate(), Currency());
  EXPECT_EQ(resource->HolidayRate(), Currency());
  EXPECT_EQ(resource->Shift(), nullptr);  // the template has no shift
  for (int kind = 0; kind < Yresource::kDayKinds; ++kind) {
    EXPECT_EQ(resource->WorkDay(kind), kind >= 2 && kind <= 6) << kind;  // Monday to Friday
  }
}

// Outer spaces are trimmed and inner ones are kept. A blank or empty entry is stored as "None".
TEST_F(TemplateTest, DepartmentIsTrimmedAndEmptyMeansNone) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"  Design  ", "Design"}, {"   ", "None"}, {"", "None"}, {"Tool Room", "Tool Room"}, {" R&D", "R&D"},
  };
  Yresource* resource = NewResource(NewTemplate(QStringLiteral("Plant")), 1);
  for (const auto& c : cases) {
    resource->SetDepartment(QLatin1String(c.typed));
    EXPECT_EQ(resource->Department(), QLatin1String(c.stored)) << c.typed;
  }
}

TEST_F(TemplateTest, ResourceIdInUseIsRefusedAndTheListIsUnchanged) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  NewResource(templ, 3);
  Yresource* five = NewResource(templ, 5);
  prompter.Answer(praxel::AnswerAbort);
  // After the refusal the ID, the key order and the lookup of "5" are all unchanged.
  EXPECT_THROW(five->SetResourceID(3), ErrTrap::CallChain);
  EXPECT_EQ(OnlyQuestion(), QStringLiteral("Internal error 10000: The Resource ID 3 is already in use."));
  EXPECT_EQ(five->ResourceID(), 5);
  EXPECT_EQ(Keys(templ), Ids({3, 5}));
  EXPECT_EQ(templ->ResourceList.Find(QStringLiteral("5")), five);
}

TEST_F(TemplateTest, ResourcesStayInAscendingIdOrder) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  for (int id : {15, 3, 9, 5}) NewResource(templ, id);
  EXPECT_EQ(Keys(templ), Ids({3, 5, 9, 15}));

  Yresource* five = templ->ResourceList.Find(QStringLiteral("5"));
  // Changing the ID moves the resource to its new place in the order and changes its key and tag
  // with it.
  five->SetResourceID(12);
  EXPECT_EQ(Keys(templ), Ids({3, 9, 12, 15}));
  EXPECT_EQ(templ->ResourceList.Find(QStringLiteral("12")), five);
  EXPECT_EQ(templ->ResourceList.Find(QStringLiteral("5")), nullptr);
  EXPECT_EQ(five->Tag(), QStringLiteral("r12"));

  // ID 0 takes the resource out of the template altogether.
  five->SetResourceID(0);
  EXPECT_EQ(Keys(templ), Ids({3, 9, 15}));
  EXPECT_EQ(five->Template(), nullptr);
}

// A deleted resource stays filed, but it no longer counts here. An empty template gives 0.
TEST_F(TemplateTest, HighestResourceIdCountsOnlyIncludedResources) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  EXPECT_EQ(templ->HighestResourceID(), 0);
  for (int id : {3, 9, 15}) NewResource(templ, id);
  EXPECT_EQ(templ->HighestResourceID(), 15);
  templ->ResourceList.Find(QStringLiteral("15"))->Delete();
  EXPECT_EQ(templ->HighestResourceID(), 9);
  for (int id : {3, 9}) templ->ResourceList.Find(QString::number(id))->Delete();
  EXPECT_EQ(templ->HighestResourceID(), 0);
}

// The ID offered to a new resource must be one the template accepts: a resource absent from the
// current journal still holds its ID.
TEST_F(TemplateTest, NextResourceIdIsAboveEveryFiledResource) {
  // Trace: with IDs 7 and 3 filed, Next is 8. After 7 is deleted, Highest drops to 3, but Next
  // stays 8.
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  EXPECT_EQ(templ->NextResourceID(), 1);
  for (int id : {7, 3}) NewResource(templ, id);
  EXPECT_EQ(templ->NextResourceID(), 8);
  templ->ResourceList.Find(QStringLiteral("7"))->Delete();
  EXPECT_EQ(templ->HighestResourceID(), 3);
  EXPECT_EQ(templ->NextResourceID(), 8);
  Yresource* offered = NewResource(templ, templ->NextResourceID());
  EXPECT_EQ(Keys(templ), Ids({3, 7, 8}));
  EXPECT_EQ(offered->ResourceID(), 8);
}

TEST_F(TemplateTest, NextResourceIdPastTheLargestIdIsOverflow) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  // One above the largest int overflows. The answer Ignore makes the call return 1.
  NewResource(templ, std::numeric_limits<int>::max());
  prompter.Answer(praxel::AnswerIgnore);
  EXPECT_EQ(templ->NextResourceID(), 1);
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().front().text, QStringLiteral("Internal error 6: Overflow"));
}

TEST_F(TemplateTest, ResourceAddedInALaterJournalIsAbsentBeforeIt) {
  // The resource is created while March is current, so it is absent from January and February.
  // HighestResourceID follows the current journal: it is 7 in March and 0 in January.
  Ytemplate* templ = JournaledTemplate(QStringLiteral("Plant"));
  Yresource* late = NewResource(templ, 7);
  EXPECT_EQ(IncludeByJournal(templ, late), QList<bool>({false, false, true, true}));
  EXPECT_EQ(templ->HighestResourceID(), 7);
  templ->SetJournal(kJanuary);
  EXPECT_EQ(templ->HighestResourceID(), 0);
}

TEST_F(TemplateTest, DeletedResourceIsAbsentFromTheCurrentJournalOnAndStaysFiled) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  Yresource* resource = NewResource(templ, 4);  // present in every journal
  for (double date : {kJanuary, kFebruary, kMarch, kApril}) templ->AddJournal(date);
  templ->SetJournal(kMarch);
  // Deleting in March clears Include from March onward, while January and February keep true. The
  // resource stays listed and attached, and it is not freed.
  resource->Delete();
  EXPECT_EQ(IncludeByJournal(templ, resource), QList<bool>({true, true, false, false}));
  EXPECT_EQ(templ->ResourceList.Find(QStringLiteral("4")), resource);
  EXPECT_EQ(resource->Template(), templ);
  EXPECT_FALSE(resource->IsFree());
}

TEST_F(TemplateTest, ResourceDeletedOnTheFirstJournalIsAbsentFromEveryJournal) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  // Created on the first journal and deleted there, the resource is absent from both journals.
  for (double date : {kJanuary, kFebruary}) templ->AddJournal(date);
  templ->SetJournal(kJanuary);
  Yresource* resource = NewResource(templ, 4);
  resource->Delete();
  EXPECT_EQ(IncludeByJournal(templ, resource), QList<bool>({false, false}));
}

TEST_F(TemplateTest, AttachedResourceWorksTheFirstShiftInEveryJournal) {
  Ytemplate* templ = JournaledTemplate(QStringLiteral("Plant"));
  Yshift* day = templ->FindOrCreateShift(QStringLiteral("Day"));
  templ->FindOrCreateShift(QStringLiteral("Night"));
  Yresource* resource = NewResource(templ, 1);
  // The shift field holds one value rather than a per-journal array, so January also shows Day.
  EXPECT_FALSE(resource->ShiftField().IsArray());
  templ->SetJournal(kJanuary);
  EXPECT_EQ(resource->Shift(), day);
}

// The copy of Night keeps the standard day, then hour 0 is made N and hours 8 to 16 are made X.
// Only hour 0 is normal, which gives 1.0 hours. January is written with a rate of 40 and March
// with 45.
TEST_F(TemplateTest, ResourceFieldsWrittenOnALaterJournalKeepTheEarlierOnes) {
  Ytemplate* templ = JournaledTemplate(QStringLiteral("Plant"));
  Yshift* day = templ->FindOrCreateShift(QStringLiteral("Day"));
  Yshift* night = templ->FindOrCreateShift(QStringLiteral("Night"));
  night->SetMatrix(0, QStringLiteral("NNNNNNNNNNNN"));
  for (int hour = 8; hour < 17; ++hour) night->SetMatrix(hour, QStringLiteral("XXXXXXXXXXXX"));
  templ->SetJournal(kJanuary);
  Yresource* resource = NewResource(templ, 1);
  resource->SetBurdenedRate(Currency::FromDouble(40));
  templ->SetJournal(kMarch);
  resource->SetBurdenedRate(Currency::FromDouble(45));
  resource->SetShift(night);
  resource->SetWorkDay(7, true);
  EXPECT_FLOAT_EQ(resource->NormalHours(), 1.0f);

  // A journal inserted before March copies February; a deleted one takes its values with it.
  templ->AddJournal(kFebruary + 10);
  // The new journal sits between February and March and becomes current, with February's values:
  // 40, Day, and day 7 off.
  EXPECT_EQ(templ->CurrentIndex, 2);
  EXPECT_EQ(resource->BurdenedRate(), Currency::FromDouble(40));
  EXPECT_EQ(resource->Shift(), day);
  EXPECT_FALSE(resource->WorkDay(7));
  // DeleteJournal removes the current journal, and March becomes current again with its own
  // values.
  templ->DeleteJournal();
  EXPECT_EQ(templ->Journal(), kMarch);
  EXPECT_EQ(resource->BurdenedRate(), Currency::FromDouble(45));
  EXPECT_EQ(resource->Shift(), night);
  EXPECT_TRUE(resource->WorkDay(7));
  templ->SetJournal(kFebruary);
  EXPECT_EQ(resource->BurdenedRate(), Currency::FromDouble(40));
  EXPECT_FLOAT_EQ(resource->NormalHours(), 8.0f);
  // After the delete there is one stored rate for each of the four journals.
  EXPECT_EQ(resource->BurdenedRateField().Values().size(), 4);
}

TEST_F(TemplateTest, ResetResourceLeavesItsTemplateAndReturnsToItsDefaults) {
  Ytemplate* templ = JournaledTemplate(QStringLiteral("Plant"));
  templ->FindOrCreateShift(QStringLiteral("Day"));
  Yresource* resource = NewResource(templ, 8);
  resource->Description = QStringLiteral("Fitter");
  resource->SetTitle(QStringLiteral("Lead"));
  resource->SetWorkDay(1, true);
  // Reset takes the resource out of its template, sets its ID to 0, and turns its per-journal
  // arrays back into single default values.
  resource->Reset();
  EXPECT_TRUE(templ->ResourceList.IsEmpty());
  EXPECT_EQ(resource->Template(), nullptr);
  EXPECT_EQ(resource->ResourceID(), 0);
  EXPECT_EQ(resource->Description, QString());
  EXPECT_FALSE(resource->IncludeField().Field().IsArray());
  EXPECT_TRUE(resource->Include());
  EXPECT_EQ(resource->Title(), QString());
  EXPECT_EQ(resource->Shift(), nullptr);
  EXPECT_FALSE(resource->WorkDay(1));
  EXPECT_FALSE(resource->TitleField().IsArray());
}

// ---- Templates ----

TEST_F(TemplateTest, TemplateNameInUseIsRefusedAndBothNamesStay) {
  Ytemplate* alpha = NewTemplate(QStringLiteral("Alpha"));
  Ytemplate* beta = NewTemplate(QStringLiteral("Beta"));
  prompter.Answer(praxel::AnswerAbort);
  // Template names are unique across Templates(). The clash is refused and neither name changes.
  EXPECT_THROW(beta->SetTemplateName(QStringLiteral("Alpha")), ErrTrap::CallChain);
  EXPECT_EQ(OnlyQuestion(),
            QStringLiteral("Internal error 10000: There is already a template with the name \"Alpha\""));
  EXPECT_EQ(alpha->TemplateName(), QStringLiteral("Alpha"));
  EXPECT_EQ(beta->TemplateName(), QStringLiteral("Beta"));
  EXPECT_EQ(Templates().Find(QStringLiteral("Alpha")), alpha);
  EXPECT_EQ(Templates().Find(QStringLiteral("Beta")), beta);
  // The same rule, asked before anything changes; a template's own name in another case is free.
  EXPECT_EQ(beta->TemplateNameRefusal(QStringLiteral("alpha")),
            QStringLiteral("There is already a template with the name \"alpha\""));
  // A template's own name in another case is not a clash.
  EXPECT_EQ(alpha->TemplateNameRefusal(QStringLiteral("ALPHA")), QString());
  EXPECT_EQ(beta->TemplateNameRefusal(QStringLiteral("Gamma")), QString());

  // Ignoring the refusal changes nothing either.
  prompter.Answer(praxel::AnswerIgnore);
  // Ignore returns without renaming, and the collection still holds two templates.
  beta->SetTemplateName(QStringLiteral("ALPHA"));
  EXPECT_EQ(beta->TemplateName(), QStringLiteral("Beta"));
  EXPECT_EQ(Templates().Count(), 2);
}

TEST_F(TemplateTest, RenamingATemplateMovesItToTheEndUnlessTheNameIsUnchanged) {
  Ytemplate* alpha = NewTemplate(QStringLiteral("Alpha"));
  Ytemplate* beta = NewTemplate(QStringLiteral("Beta"));
  // Setting an unchanged name keeps the template's position.
  alpha->SetTemplateName(QStringLiteral("Alpha"));
  EXPECT_EQ(Templates().Items(), QList<Ytemplate*>({alpha, beta}));
  // A new name moves the template to the end and changes its tag and node text.
  alpha->SetTemplateName(QStringLiteral("Gamma"));
  EXPECT_EQ(Templates().Items(), QList<Ytemplate*>({beta, alpha}));
  EXPECT_EQ(Templates().Find(QStringLiteral("Alpha")), nullptr);
  EXPECT_EQ(alpha->Tag(), QStringLiteral("lGamma"));
  EXPECT_EQ(alpha->BuildNodeText(), QStringLiteral("Gamma"));

  // Delete clears the name and takes the template out of Templates(), then FreeY gives it back to
  // the pool.
  alpha->Delete();
  EXPECT_EQ(alpha->TemplateName(), QString());
  EXPECT_EQ(Templates().Items(), QList<Ytemplate*>({beta}));
  FreeY(alpha);
}

// A closing backslash is dropped only from longer paths. "C:\" has three characters and is kept as
// it is, while "C:\a\" becomes "C:\a".
TEST_F(TemplateTest, PathDropsAClosingBackslashOnlyFromFourCharactersOn) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"C:\\", "C:\\"}, {"C:\\a\\", "C:\\a"}, {"C:\\Plans\\", "C:\\Plans"}, {"C:\\Plans", "C:\\Plans"}, {"", ""},
  };
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  for (const auto& c : cases) {
    templ->SetPath(QLatin1String(c.typed));
    EXPECT_EQ(templ->Path(), QLatin1String(c.stored)) << c.typed;
  }
}

// Each SetDirty(true) sets the solve mode to requested, even when the template is already dirty.
// SetDirty(false) leaves the mode idle.
TEST_F(TemplateTest, SettingDirtyAsksForAFreshSolve) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  templ->SetDirty(false);
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeIdle);
  templ->SetDirty(true);
  EXPECT_TRUE(templ->Dirty());
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
  Solve::SetSolveMode(Solve::ModeIdle);
  templ->SetDirty(true);  // already dirty: asks again
  EXPECT_EQ(Solve::SolveMode(), Solve::ModeRequested);
}

// The shift lookup ignores case, so "NIGHT" finds the same shift and the list still holds one.
TEST_F(TemplateTest, FindOrCreateMakesPlaceholdersOnceAndFindsThemAgain) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  Yshift* night = templ->FindOrCreateShift(QStringLiteral("Night"));
  EXPECT_EQ(night->Template, templ);
  EXPECT_EQ(templ->FindOrCreateShift(QStringLiteral("NIGHT")), night);
  EXPECT_EQ(templ->ShiftList.Count(), 1);

  // A created resource gets the description "<stub>" and the template's first shift. A second call
  // returns it and leaves its description alone.
  Yresource* resource = templ->FindOrCreateResource(21);
  EXPECT_EQ(resource->Description, QStringLiteral("<stub>"));
  EXPECT_EQ(resource->Template(), templ);
  EXPECT_EQ(resource->Shift(), night);
  EXPECT_EQ(templ->ResourceList.Find(QStringLiteral("21")), resource);
  resource->Description = QStringLiteral("Crane");
  EXPECT_EQ(templ->FindOrCreateResource(21), resource);
  EXPECT_EQ(resource->Description, QStringLiteral("Crane"));
  EXPECT_EQ(templ->ResourceList.Count(), 1);
}

TEST_F(TemplateTest, FreedTemplateFreesItsShiftsAndResourcesAndComesBackClean) {
  Ytemplate* templ = JournaledTemplate(QStringLiteral("Plant"));
  templ->Description = QStringLiteral("Main works");
  templ->ViewPassword = QStringLiteral("look");
  templ->ModifyPassword = QStringLiteral("touch");
  templ->SetPath(QStringLiteral("/plans/main"));
  Yshift* shift = templ->FindOrCreateShift(QStringLiteral("Day"));
  Yresource* resource = NewResource(templ, 3);
  // object keeps the address, so the next allocation can be compared with it.
  Ytemplate* object = templ;
  templ->Delete();
  FreeY(templ);
  EXPECT_TRUE(shift->IsFree());
  EXPECT_TRUE(resource->IsFree());

  // The pool hands back the freed template, and every field is back at its empty default.
  Ytemplate* reused = NewY<Ytemplate>(ytTemplate);
  ASSERT_EQ(reused, object);
  EXPECT_EQ(reused->Description, QString());
  EXPECT_EQ(reused->TemplateName(), QString());
  EXPECT_EQ(reused->Path(), QString());
  EXPECT_EQ(reused->ViewPassword, QString());
  EXPECT_EQ(reused->ModifyPassword, QString());
  EXPECT_EQ(reused->NumJournals, 0);
  EXPECT_EQ(reused->CurrentIndex, 0);
  EXPECT_TRUE(reused->JournalDates.isEmpty());
  EXPECT_TRUE(reused->ShiftList.IsEmpty());
  EXPECT_TRUE(reused->ResourceList.IsEmpty());
  EXPECT_TRUE(Templates().IsEmpty());
}

// ---- Faults that are mended ----

// Deleting a shift that a resource works in any journal would leave the resource on a nameless
// shift that no saved file can name: the delete is refused and nothing changes.
TEST_F(TemplateTest, ShiftThatAResourceWorksInAnyJournalCannotBeDeleted) {
  // Night is set only in April, yet the delete is refused while January is current.
  Ytemplate* templ = JournaledTemplate(QStringLiteral("Plant"));
  templ->FindOrCreateShift(QStringLiteral("Day"));
  Yshift* night = templ->FindOrCreateShift(QStringLiteral("Night"));
  Yresource* resource = NewResource(templ, 12);
  resource->Description = QStringLiteral("Night watch");
  templ->SetJournal(kApril);
  resource->SetShift(night);  // only in the last journal
  templ->SetJournal(kJanuary);

  prompter.Answer(praxel::AnswerAbort);
  EXPECT_THROW(night->Delete(), ErrTrap::CallChain);
  EXPECT_EQ(OnlyQuestion(),
            QStringLiteral("Internal error 10000: The Shift \"Night\" is used by resource 12: Night watch, and "
                           "cannot be deleted."));
  EXPECT_EQ(night->ShiftName(), QStringLiteral("Night"));
  EXPECT_EQ(night->Template, templ);
  EXPECT_EQ(ShiftNames(templ), QStringList({QStringLiteral("Day"), QStringLiteral("Night")}));

  // Ignore lets Delete return, and Night stays in the list.
  prompter.Answer(praxel::AnswerIgnore);
  night->Delete();
  EXPECT_EQ(night->ShiftName(), QStringLiteral("Night"));
  EXPECT_EQ(templ->ShiftList.Count(), 2);

  // Once no journal uses it, it goes.
  templ->SetJournal(kFebruary);
  // After February is set to Day, the delete goes through. Only two questions in total shows this
  // last delete asked nothing.
  resource->SetShift(templ->ShiftList.First());
  night->Delete();
  EXPECT_EQ(ShiftNames(templ), QStringList({QStringLiteral("Day")}));
  EXPECT_EQ(prompter.Asked().size(), 2);
}

// A placeholder template has no shift until its record is read; resources named before that
// simply have no shift yet.
TEST_F(TemplateTest, ResourceOfATemplateWithoutShiftsHasNoShift) {
  // A placeholder template made by FindOrCreateTemplate has no shifts. Its resource is created
  // without a question, has no shift, and has 0 normal hours.
  Ytemplate* placeholder = FindOrCreateTemplate(QStringLiteral("Later"));
  Yresource* resource = placeholder->FindOrCreateResource(5);
  EXPECT_TRUE(prompter.Asked().isEmpty());
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->Shift(), nullptr);
  EXPECT_EQ(placeholder->ResourceList.Find(QStringLiteral("5")), resource);
  EXPECT_FLOAT_EQ(resource->NormalHours(), 0.0f);
}

// A matrix of only O cells gives 0 normal hours, and no question is asked.
TEST_F(TemplateTest, ResourceOnAShiftWithoutNormalTimeHasNoNormalHours) {
  Ytemplate* templ = NewTemplate(QStringLiteral("Plant"));
  Yshift* overtimeOnly = templ->FindOrCreateShift(QStringLiteral("Overtime only"));
  for (int hour = 0; hour < Yshift::kHours; ++hour) overtimeOnly->SetMatrix(hour, QStringLiteral("OOOOOOOOOOOO"));
  Yresource* resource = NewResource(templ, 1);
  EXPECT_FLOAT_EQ(resource->NormalHours(), 0.0f);
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// Keys ignore case, so a template or shift renamed in case alone would be refused as a clash
// with itself.
TEST_F(TemplateTest, ChangingOnlyTheCaseOfANameIsNoClash) {
  // Changing only the case is not refused. Lookups in any case still find the same template and
  // shift, and the shift list still holds one.
  Ytemplate* templ = NewTemplate(QStringLiteral("plant"));
  Yshift* shift = templ->FindOrCreateShift(QStringLiteral("day"));
  templ->SetTemplateName(QStringLiteral("Plant"));
  shift->SetShiftName(QStringLiteral("Day"));
  EXPECT_TRUE(prompter.Asked().isEmpty());
  EXPECT_EQ(templ->TemplateName(), QStringLiteral("Plant"));
  EXPECT_EQ(Templates().Find(QStringLiteral("plant")), templ);
  EXPECT_EQ(shift->ShiftName(), QStringLiteral("Day"));
  EXPECT_EQ(templ->ShiftList.Find(QStringLiteral("DAY")), shift);
  EXPECT_EQ(templ->ShiftList.Count(), 1);
}

}  // namespace
