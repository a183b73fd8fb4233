// Values as stored, in every dialog and on every desktop: a box shows a stored value so that it
// reads back as itself (never rounded, never in exponent form), and an Ok that changes nothing in
// a box keeps the stored value to its last bit and refuses nothing over it, though the dialog
// would refuse the same value typed. Only values the user typed are read and checked.

#include "DialogFixture.h"

#include "CaseName.h"
#include "Common.h"
#include "EntryForm.h"
#include "Prompter.h"
#include "TestSupport.h"
#include "Yassignment.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <functional>

namespace {

class StoredValues : public DialogTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(folder.isValid());
  }
  // A number written with a point, as the desktop writes it.
  static QString InUsersForm(const char* number) {
    return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
  }
  QStringList Saved() const { return SavedLines(folder.filePath(QStringLiteral("stored.pxa"))); }
  static Yassignment* AssignmentOf(const Ytask* task, const Yresource* resource) {
    for (Yassignment* assignment : task->AssignmentList) {
      if (assignment->ResourceRequired() == resource) return assignment;
    }
    return nullptr;
  }

  QTemporaryDir folder;
};

// Each row: a stored value the dialogs would not round-trip or would refuse if typed, the box
// that shows it and what it shows; then an Ok, untouched or after an edit of another box only.
TEST_P(StoredValues, AnOkThatChangesNothingInABoxKeepsItsStoredValue) {
  testsupport::LocaleScope locale(GetParam());
  testsupport::CLibraryLocaleScope library(GetParam());
  Yshift* late = staff->ShiftList.Find(QStringLiteral("Late"));
  ASSERT_NE(late, nullptr);
  Yassignment* boOnBuild = AssignmentOf(build, bo);
  ASSERT_NE(boOnBuild, nullptr);
  struct Case {
    const char* name;
    std::function<void()> store;       // the value as a file brings it
    std::function<QTreeWidgetItem*()> node;
    const char* form;
    const char* box;
    QString shown;
    const char* otherBox;              // edited instead, or none: Ok untouched
    std::function<bool()> kept;        // the stored value, exactly
  };
  const Case cases[] = {
      {"offset of a third of a day", [&] { buildAfterSurvey->SetOffset(1.333); },
       [this] { return NodeOf(buildAfterSurvey); }, "DependencyEntryForm", "OffsetText",
       InUsersForm("1.333") + QStringLiteral(" days"), nullptr, [&] { return buildAfterSurvey->Offset() == 1.333; }},
      {"offset of ten days", [&] { buildAfterSurvey->SetOffset(-10); },
       [this] { return NodeOf(buildAfterSurvey); }, "DependencyEntryForm", "OffsetText",
       QStringLiteral("10 days"), nullptr, [&] { return buildAfterSurvey->Offset() == -10; }},
      {"large multiplier", [&] { late->BurdenedMultiplier = 12345678.0F; },
       [this] { return NodeOf(staff->ShiftList.Find(QStringLiteral("Late"))); }, "ShiftEntryForm",
       "BurdenedMultiplierText", QLocale().toString(12345678), nullptr,
       [&] { return late->BurdenedMultiplier == 12345678.0F; }},
      {"small multiplier", [&] { late->OvertimeMultiplier = 0.1F; },
       [this] { return NodeOf(staff->ShiftList.Find(QStringLiteral("Late"))); }, "ShiftEntryForm",
       "OvertimeMultiplierText", InUsersForm("0.1"), "ShiftNameText", [&] { return late->OvertimeMultiplier == 0.1F; }},
      {"large efficiency", [&] { build->SetEfficiency(1e8); }, [this] { return NodeOf(build); },
       "TaskEntryForm", "EfficiencyText", QLocale().toString(100000000), nullptr,
       [&] { return build->Efficiency() == 1e8; }},
      {"negative estimate", [&] { build->SetMostLikely(-90); }, [this] { return NodeOf(build); },
       "TaskEntryForm", "DescriptionText", QString(), "DescriptionText", [&] { return build->MostLikely() == -90; }},
      {"negative rate", [&] { bo->SetOvertimeRate(praxel::Currency::FromDouble(-12.5)); },
       [this] { return NodeOf(bo); }, "ResourceEntryForm", "TitleText", QString(), "TitleText",
       [&] { return bo->OvertimeRate() == praxel::Currency::FromDouble(-12.5); }},
      {"hours beyond a day", [&] { boOnBuild->SetHours(30); }, [boOnBuild] { return NodeOf(boOnBuild); },
       "AssignmentEntryForm", "HoursText", QStringLiteral("30"), nullptr, [&] { return boOnBuild->Hours() == 30; }},
      {"priority beyond the list", [&] { plant->SetPriority(QStringLiteral("300")); },
       [this] { return NodeOf(plant); }, "ProjectEntryForm", "PriorityText", QStringLiteral("300"),
       "DescriptionText", [&] { return plant->Priority() == QLatin1String("300"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.store();
    NodeOf(build)->setExpanded(true);
    QTreeWidgetItem* node = c.node();
    ASSERT_NE(node, nullptr);
    const QStringList before = Saved();
    Press(node);
    Modify();
    EntryForm* form = OpenDialog(QString::fromLatin1(c.form));
    ASSERT_NE(form, nullptr);
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(Field<QLineEdit>(form, c.box)->text(), c.shown);
    }
    if (c.otherBox != nullptr) Fill(form, c.otherBox, QStringLiteral("Renamed ") + QString::fromLatin1(c.name));
    const QStringList asked = Messages();
    PressOk(form);
    EXPECT_EQ(Messages(), asked);
    EXPECT_EQ(OpenDialog(QString::fromLatin1(c.form)), nullptr) << "the dialog closed";
    EXPECT_TRUE(c.kept());
    const QStringList changed = ChangedLines(before, Saved());
    if (c.otherBox == nullptr) {
      EXPECT_EQ(changed, QStringList());
    }
  }
}

// Typed over, the same boxes read the user's own form and check what was typed: a number the
// plan file cannot keep as typed, or one beyond what the field holds, is refused with a word,
// and an example in the user's form.
TEST_P(StoredValues, TypedValuesAreReadInTheUsersFormAndChecked) {
  testsupport::LocaleScope locale(GetParam());
  testsupport::CLibraryLocaleScope library(GetParam());
  const QString group = QLocale().groupSeparator();
  struct Case {
    const char* name;
    std::function<QTreeWidgetItem*()> node;
    const char* form;
    const char* box;
    QString typed;
    QString refusal;  // empty: taken
  };
  const QString thousandAndAHalf = QStringLiteral("1") + group + InUsersForm("000.5");
  buildAfterSurvey->SetOffset(1);  // after the prerequisite: the offset box is read
  const Case cases[] = {
      {"grouped offset", [this] { return NodeOf(buildAfterSurvey); }, "DependencyEntryForm",
       "OffsetText", thousandAndAHalf + QStringLiteral(" hours"), QString()},
      {"offset with the other separator", [this] { return NodeOf(buildAfterSurvey); },
       "DependencyEntryForm", "OffsetText",
       QStringLiteral("1") + (QLocale().decimalPoint() == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".")) +
           QStringLiteral("5 days"),
       QStringLiteral("such as ") + InUsersForm("1.5") + QStringLiteral(" days")},
      {"grouped estimate", [this] { return NodeOf(build); }, "TaskEntryForm", "EstimateText4",
       thousandAndAHalf, QString()},
      {"estimate that is no number", [this] { return NodeOf(build); }, "TaskEntryForm",
       "EstimateText4", QStringLiteral("many"), QStringLiteral("must be a number, such as ") + InUsersForm("1.5")},
      {"grouped efficiency", [this] { return NodeOf(build); }, "TaskEntryForm", "EfficiencyText",
       thousandAndAHalf, QString()},
      {"multiplier the file rounds", [this] { return NodeOf(staff->ShiftList.Find(QStringLiteral("Late"))); },
       "ShiftEntryForm", "BurdenedMultiplierText", QStringLiteral("12345678"),
       QStringLiteral("kept to 7 significant digits: 12345678 would be saved as ") + QLocale().toString(12345680)},
      {"rate beyond money", [this] { return NodeOf(bo); }, "ResourceEntryForm", "OvertimeRateText",
       QStringLiteral("999999999999999999"), QStringLiteral("The Overtime rate is too large")},
      {"negative rate typed", [this] { return NodeOf(bo); }, "ResourceEntryForm", "OvertimeRateText",
       QStringLiteral("-5"), QStringLiteral("The Overtime rate cannot be below")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NodeOf(build)->setExpanded(true);
    Press(c.node());
    Modify();
    EntryForm* form = OpenDialog(QString::fromLatin1(c.form));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Field<QLineEdit>(form, c.box), nullptr);
    Fill(form, c.box, c.typed);
    const qsizetype asked = Messages().size();
    if (!c.refusal.isEmpty()) prompter.Answer(praxel::AnswerOk);
    PressOk(form);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(Messages().size(), asked) << Messages().join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(OpenDialog(QString::fromLatin1(c.form)), nullptr);
    } else {
      ASSERT_EQ(Messages().size(), asked + 1);
      EXPECT_TRUE(Messages().last().contains(c.refusal)) << Messages().last().toStdString();
      PressCancel(form);
    }
  }
  EXPECT_DOUBLE_EQ(buildAfterSurvey->Offset(), 1000.5 / 24);
  EXPECT_DOUBLE_EQ(build->Efficiency(), 1000.5);
  EXPECT_EQ(staff->ShiftList.Find(QStringLiteral("Late"))->BurdenedMultiplier, 1.5F);
}

INSTANTIATE_TEST_SUITE_P(Locales, StoredValues,
                         testing::Values("C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return testsupport::TestName(info.param);
                         });

}  // namespace
