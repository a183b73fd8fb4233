// The Iterative menu: the crash and risk analyses ask for their figure, refuse what no analysis
// can use, ask to change a solve rule that halts, and run with the busy message while the window
// keeps painting.

#include "Common.h"
#include "CrashAnalysis.h"
#include "FakeForms.h"
#include "ForcedWorkers.h"
#include "Forms.h"
#include "MainForm.h"
#include "Notifications.h"
#include "Pool.h"
#include "Poll.h"
#include "QtPrompter.h"
#include "RiskAnalysis.h"
#include "ShellFixture.h"
#include "SolveState.h"
#include "TestSupport.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

namespace {

class AnalysisCommands : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterFake<FakeChart>(QStringLiteral("CrashForm"));
    RegisterFake<FakeChart>(QStringLiteral("RiskForm"));
    RegisterFake<FakeDialog>(QStringLiteral("ProjectEntryForm"));
    plant = StartWithSolvedPlant({1, 2, 3});
    staff = Common::ThisTemplate();
  }

  // Runs an Iterative entry with these texts typed into its input box.
  void Run(const char* entry, const QString& typed) {
    prompter.Type(typed);
    mainForm->Control(QString::fromLatin1(entry))->trigger();
  }

  QString LastProposal() const { return prompter.Asked().last().defaultText; }

  Ytemplate* staff = nullptr;
  Yproject* plant = nullptr;
};

// A number written with a point, as the desktop writes it.
QString InUsersForm(const char* number) {
  return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

TEST_F(AnalysisCommands, CrashAsksForTheTeamIncrementAndRunsOnlyOnANumberAboveZero) {
  for (const char* typed : {"", "0", "  "}) {
    Run("IterativeQuickCrashSolveMenu", QString::fromLatin1(typed));
    EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Enter Team Increment"));
    EXPECT_EQ(LastProposal(), InUsersForm("0.25")) << typed;
    EXPECT_EQ(Solve::CrashItems(), nullptr) << typed;
  }
  EXPECT_TRUE(FormCalls().isEmpty());

  Run("IterativeDetailedCrashSolveMenu", InUsersForm("0.5") + QStringLiteral(" people"));
  ASSERT_NE(Solve::CrashItems(), nullptr);
  EXPECT_EQ(FormCalls(), QStringList{QStringLiteral("CrashForm.Start")});
  ASSERT_TRUE(SolveNow());  // the analysis ends by asking for a normal solve
  Run("IterativeQuickCrashSolveMenu", QString());
  EXPECT_EQ(LastProposal(), InUsersForm("0.5"));
}

TEST_F(AnalysisCommands, RiskAsksForTheIterationsAndRunsOnlyOnAWholeNumberAboveZero) {
  Run("IterativeQuickRiskSolveMenu", QStringLiteral("0"));
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Enter Number of Iterations"));
  EXPECT_EQ(LastProposal(), QStringLiteral("100"));
  EXPECT_TRUE(Solve::RiskFinishDates().empty());

  // A fraction is no count of iterations, however near a whole one: it is refused, not rounded.
  for (const char* typed : {"0.4", "20.5", "19.999"}) {
    prompter.Answer(praxel::AnswerOk);
    Run("IterativeQuickRiskSolveMenu", InUsersForm(typed));
    EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Invalid Number of Iterations")) << typed;
    EXPECT_EQ(Solve::RiskIterations(), 100) << typed;
    EXPECT_TRUE(Solve::RiskFinishDates().empty()) << typed;
  }
  EXPECT_TRUE(FormCalls().isEmpty());

  Run("IterativeQuickRiskSolveMenu", InUsersForm("20.0"));
  EXPECT_EQ(Solve::RiskIterations(), 20);
  EXPECT_EQ(Solve::RiskFinishDates().size(), 21U);
  EXPECT_EQ(FormCalls(), QStringList{QStringLiteral("RiskForm.Start")});
  EXPECT_EQ(mainForm->StatusMessageText(), QString());
  ASSERT_TRUE(SolveNow());
  Run("IterativeQuickRiskSolveMenu", QString());
  EXPECT_EQ(LastProposal(), QStringLiteral("20"));
}

// The figures are read in the desktop's own form, its grouping included, whatever follows the
// number ignored; a figure not in that form is refused with an example in it, never read as
// another number. Each row: the text typed, the team increment taken (0: refused) and the count
// of iterations taken (0: refused; -1: not tried, as a risk run takes a while).
TEST_F(AnalysisCommands, FiguresAreReadInTheUsersForm) {
  struct Case {
    const char* locale;
    const char* typed;
    double increment;
    int iterations;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "0,5", 0.5F, -1},           {"de_DE.UTF-8", "1,5 people", 1.5F, -1},
      {"de_DE.UTF-8", "1.5", 0, 0},                {"de_DE.UTF-8", "0.25", 0, -1},
      {"de_DE.UTF-8", "1.000", 1000, 1000},       {"de_DE.UTF-8", "1.000 iterations", 1000, -1},
      {"de_DE.UTF-8", "people", 0, 0},             {"fr_FR.UTF-8", "1 000", 1000, -1},
      {"fr_FR.UTF-8", "1\u202f000", 1000, 1000}, {"fr_FR.UTF-8", "0,75", 0.75F, -1},
      {"fr_FR.UTF-8", "1.5", 0, 0},                {"C.UTF-8", "1.5", 1.5F, -1},
      {"C.UTF-8", "1,000", 1000, -1},              {"C.UTF-8", "1,5", 0, -1},
      {"en_US.UTF-8", "12", 12, 12},
      // A count of iterations with a fraction in the user's form is refused, not rounded.
      {"de_DE.UTF-8", "1,5", 1.5F, 0},             {"de_DE.UTF-8", "1.000,5", 1000.5F, 0},
      {"de_DE.UTF-8", "2,0", 2, 2},                {"fr_FR.UTF-8", "2,5", 2.5F, 0},
      {"fr_FR.UTF-8", "1\u202f000,5", 1000.5F, 0}, {"C.UTF-8", "2.5", 2.5F, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + '"');
    testsupport::LocaleScope locale(c.locale);
    const QString typed = QString::fromUtf8(c.typed);
    FormCalls().clear();
    Solve::SetTeamIncrement(0.25F);
    Solve::SetRiskIterations(100);
    const qsizetype asked = prompter.Asked().size();
    if (c.increment == 0) prompter.Answer(praxel::AnswerOk);
    Run("IterativeQuickCrashSolveMenu", typed);
    if (c.increment == 0) {
      ASSERT_EQ(prompter.Asked().size(), asked + 2);
      EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Invalid Team Increment"));
      EXPECT_TRUE(prompter.Asked().last().text.endsWith(QStringLiteral(", such as ") + InUsersForm("0.5") +
                                                        QLatin1Char('.')))
          << prompter.Asked().last().text.toStdString();
      EXPECT_FALSE(FormCalls().contains(QStringLiteral("CrashForm.Start")));
      EXPECT_FLOAT_EQ(Solve::TeamIncrement(), 0.25F);
    } else {
      EXPECT_EQ(prompter.Asked().size(), asked + 1);
      EXPECT_TRUE(FormCalls().contains(QStringLiteral("CrashForm.Start")));
      EXPECT_FLOAT_EQ(Solve::TeamIncrement(), static_cast<float>(c.increment));
    }
    ASSERT_TRUE(SolveNow());
    if (c.iterations < 0) continue;
    const qsizetype askedRisk = prompter.Asked().size();
    const bool refused = c.iterations == 0;
    if (refused) prompter.Answer(praxel::AnswerOk);
    Run("IterativeQuickRiskSolveMenu", typed);
    if (refused) {
      ASSERT_EQ(prompter.Asked().size(), askedRisk + 2);
      EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Invalid Number of Iterations"));
      EXPECT_EQ(Solve::RiskIterations(), 100);
    } else {
      EXPECT_EQ(Solve::RiskIterations(), c.iterations);
      EXPECT_EQ(Solve::RiskFinishDates().size(), static_cast<std::size_t>(c.iterations) + 1);
    }
    ASSERT_TRUE(SolveNow());
  }
}

// The proposal is the last increment taken, as the desktop writes it, and reads back as itself.
TEST_F(AnalysisCommands, TheIncrementIsProposedInTheUsersForm) {
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
    SCOPED_TRACE(name);
    testsupport::LocaleScope locale(name);
    Solve::SetTeamIncrement(0.1F);
    Run("IterativeQuickCrashSolveMenu", QString());
    EXPECT_EQ(LastProposal(), InUsersForm("0.1"));
    Run("IterativeQuickCrashSolveMenu", LastProposal());
    EXPECT_FLOAT_EQ(Solve::TeamIncrement(), 0.1F);
    ASSERT_TRUE(SolveNow());
  }
}

// The real input boxes on a German desktop: each proposes its figure with the decimal comma and
// takes what is typed in that form; a figure in another form is refused with an example in it.
// With PRAXEL_SCREENSHOTS set, the boxes are saved there to be looked at.
TEST_F(AnalysisCommands, TheRealPromptsOnAGermanDesktop) {
  testsupport::LocaleScope locale("de_DE.UTF-8");
  testsupport::CLibraryLocaleScope library("de_DE.UTF-8");
  praxel::QtPrompter real;
  praxel::SetPrompter(&real);
  const auto restore = qScopeGuard([this] { praxel::SetPrompter(&prompter); });
  // Each box that opens, in turn: saved as that picture, then given that text (an input box) or
  // closed (a message box). What each showed is kept.
  struct Step {
    const char* picture;
    QString typed;
  };
  QList<Step> steps;
  QStringList shown;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || !box->isVisible() || steps.isEmpty()) return;
    const Step step = steps.takeFirst();
    if (const QString dir = QString::fromLocal8Bit(qgetenv("PRAXEL_SCREENSHOTS")); !dir.isEmpty()) {
      box->grab().save(QDir(dir).filePath(QString::fromLatin1(step.picture)));
    }
    if (auto* input = qobject_cast<QInputDialog*>(box)) {
      shown.append(input->textValue());
      input->setTextValue(step.typed);
      input->accept();
    } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
      shown.append(message->text());
      message->accept();
    }
  });
  watch.start();

  steps = {{"prompt-team-increment-de_DE.png", QStringLiteral("1,5")}};
  mainForm->Control(QStringLiteral("IterativeQuickCrashSolveMenu"))->trigger();
  EXPECT_EQ(shown, QStringList{QStringLiteral("0,25")});
  EXPECT_FLOAT_EQ(Solve::TeamIncrement(), 1.5F);
  ASSERT_TRUE(SolveNow());

  shown.clear();
  steps = {{"prompt-team-increment-point-de_DE.png", QStringLiteral("0.5")},
           {"prompt-team-increment-refused-de_DE.png", QString()}};
  mainForm->Control(QStringLiteral("IterativeQuickCrashSolveMenu"))->trigger();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("1,5"), QStringLiteral("The team increment must be a number above 0, such as 0,5.")}));
  EXPECT_FLOAT_EQ(Solve::TeamIncrement(), 1.5F);

  // A fraction with the decimal comma is no count: refused with the message, nothing run.
  shown.clear();
  steps = {{"prompt-iterations-fraction-de_DE.png", QStringLiteral("1,5")},
           {"prompt-iterations-refused-de_DE.png", QString()}};
  mainForm->Control(QStringLiteral("IterativeQuickRiskSolveMenu"))->trigger();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("100"),
                                QStringLiteral("The number of iterations must be a whole number from 1 to 2.147.483.647.")}));
  EXPECT_EQ(Solve::RiskIterations(), 100);
  EXPECT_TRUE(Solve::RiskFinishDates().empty());

  shown.clear();
  steps = {{"prompt-iterations-de_DE.png", QStringLiteral("1.000")}};
  mainForm->Control(QStringLiteral("IterativeQuickRiskSolveMenu"))->trigger();
  EXPECT_EQ(shown, QStringList{QStringLiteral("100")});
  EXPECT_EQ(Solve::RiskIterations(), 1000);
  EXPECT_EQ(Solve::RiskFinishDates().size(), 1001U);
  ASSERT_TRUE(SolveNow());
  EXPECT_TRUE(steps.isEmpty());
}

// Any team increment above 0 is taken. One larger than any with which a team of the plan (at 0.85
// efficiency) works faster finds no step: the crash window opens on the baseline alone, and the
// increment is the next proposal.
TEST_F(AnalysisCommands, CrashTakesAnyIncrementAboveZero) {
  for (const char* typed : {"18.2", "100"}) {
    Run("IterativeDetailedCrashSolveMenu", InUsersForm(typed));
    ASSERT_NE(Solve::CrashItems(), nullptr) << typed;
    EXPECT_EQ(Solve::CrashItems()->size(), 1) << typed;
    ASSERT_TRUE(SolveNow());
  }
  EXPECT_EQ(FormCalls().count(QStringLiteral("CrashForm.Start")), 2);
  Run("IterativeQuickCrashSolveMenu", QString());
  EXPECT_EQ(LastProposal(), QStringLiteral("100"));
}

// Neither analysis can use a negative figure, nor the risk analysis more iterations than a Long
// or its table of deviates counts: it is refused with a message, and the last figure stays the
// proposal.
TEST_F(AnalysisCommands, FiguresNoAnalysisCanUseAreRefused) {
  struct Case {
    const char* entry;
    const char* typed;
    const char* title;
    const char* saying;
  };
  for (const Case& c : {Case{"IterativeQuickCrashSolveMenu", "-0.25", "Invalid Team Increment", "above 0"},
                        Case{"IterativeDetailedRiskSolveMenu", "-5", "Invalid Number of Iterations", "from 1"},
                        Case{"IterativeDetailedRiskSolveMenu", "3000000000", "Invalid Number of Iterations", "from 1"},
                        Case{"IterativeQuickRiskSolveMenu", "2147483647", "Invalid Number of Iterations", "at most "}}) {
    prompter.Answer(praxel::AnswerOk);
    Run(c.entry, InUsersForm(c.typed));
    EXPECT_EQ(prompter.Asked().last().title, QString::fromLatin1(c.title)) << c.typed;
    EXPECT_TRUE(prompter.Asked().last().text.contains(QString::fromLatin1(c.saying)))
        << prompter.Asked().last().text.toStdString();
  }
  // The most the last names is written as the user writes numbers.
  const QString figure = prompter.Asked().last().text.section(QStringLiteral("at most "), 1).section(QLatin1Char(':'), 0, 0);
  bool number = false;
  EXPECT_EQ(QLocale().toString(QLocale().toLongLong(figure, &number)), figure);
  EXPECT_TRUE(number) << figure.toStdString();
  EXPECT_EQ(Solve::CrashItems(), nullptr);
  EXPECT_TRUE(Solve::RiskFinishDates().empty());
  EXPECT_FLOAT_EQ(Solve::TeamIncrement(), 0.25F);
  EXPECT_EQ(Solve::RiskIterations(), 100);
  EXPECT_TRUE(FormCalls().isEmpty());
}

// Only the first project whose rule halts is named; Yes opens it in the project dialog, and no
// analysis runs either way.
TEST_F(AnalysisCommands, AHaltingSolveRuleIsNamedAndOpenedInsteadOfTheAnalysis) {
  Yproject* depot = AddStaffedChain(QStringLiteral("Depot"), staff, {1});
  depot->SetSolveRules(2);
  AddStaffedChain(QStringLiteral("Yard"), staff, {1})->SetSolveRules(4);
  ASSERT_TRUE(SolveNow());
  prompter.Answer(praxel::AnswerYes);
  mainForm->Control(QStringLiteral("IterativeQuickCrashSolveMenu"))->trigger();
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Halt Rule Must Be Changed"));
  EXPECT_EQ(prompter.Asked().at(0).text,
            QStringLiteral("The project Depot has a solve rule that halts on an error.  Crash requires that the rule be "
                           "changed so that it will continue (extend) and not halt.\n\nDo you want to change the solve "
                           "rule?"));
  EXPECT_EQ(FormCalls(), QStringList{QStringLiteral("ProjectEntryForm.StartModify")});
  EXPECT_EQ(FakeDialog::modified, depot);
  Forms::Unload(Forms::Find(QStringLiteral("ProjectEntryForm")));

  prompter.Answer(praxel::AnswerNo);
  mainForm->Control(QStringLiteral("IterativeDetailedRiskSolveMenu"))->trigger();
  EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("Halt Rule Must Be Changed"));
  EXPECT_TRUE(prompter.Asked().last().text.contains(QStringLiteral("Risk analysis requires")));
  EXPECT_EQ(Solve::CrashItems(), nullptr);
  EXPECT_TRUE(Solve::RiskFinishDates().empty());
}

// A new programme whose only task stands for a project with no task yet has no finish date: each
// analysis says so, naming it, before it asks for its figure, and nothing runs.
TEST_F(AnalysisCommands, AProjectWithoutAFinishIsRefusedByName) {
  Yproject* programme = AddProject(QStringLiteral("Programme"));
  programme->SetSolveRules(1);
  Yproject* empty = AddProject(QStringLiteral("Empty"));
  empty->SetSolveRules(1);
  programme->FindOrCreateTask(1)->SetSubproject(empty);
  Activate(staff, programme);
  ASSERT_TRUE(SolveNow());
  for (const char* entry : {"IterativeQuickCrashSolveMenu", "IterativeDetailedCrashSolveMenu",
                            "IterativeQuickRiskSolveMenu", "IterativeDetailedRiskSolveMenu"}) {
    SCOPED_TRACE(entry);
    const bool crash = QString::fromLatin1(entry).contains(QLatin1String("Crash"));
    const QString analysis = crash ? QStringLiteral("Crash") : QStringLiteral("Risk analysis");
    prompter.Answer(praxel::AnswerOk);
    const qsizetype asked = prompter.Asked().size();
    mainForm->Control(QString::fromLatin1(entry))->trigger();
    ASSERT_EQ(prompter.Asked().size(), asked + 1) << "no figure is asked for";
    EXPECT_EQ(prompter.Asked().last().title, analysis + QStringLiteral(" Cannot Run"));
    EXPECT_EQ(prompter.Asked().last().text,
              QStringLiteral("The project Programme has no finish date: none of its tasks has a date in this "
                             "journal.  ") +
                  analysis + QStringLiteral(" requires a project with a finish date."));
  }
  EXPECT_TRUE(prompter.AllAnswered());
  EXPECT_TRUE(FormCalls().isEmpty());
  EXPECT_EQ(Solve::CrashItems(), nullptr);
  EXPECT_TRUE(Solve::RiskFinishDates().empty());
}

// The detailed analyses of the sample project, started from the menu: while each runs (the risk
// analysis's iterations in worker processes, the crash analysis's trial passes in a partner
// process) the window paints and its timers tick, with the busy message shown; the user's input
// is dropped, so nothing can change the model under the analysis, and nothing typed or clicked
// meanwhile reaches a window after it (a key to close a window would close the result window).
TEST_F(AnalysisCommands, AnalysesOfTheSampleRunWhileTheWindowKeepsAnswering) {
  struct Case {
    const char* entry;
    const char* typed;
    const char* busy;
    const char* form;
    bool (*finished)();  // whether the analysis left its results
  };
  const Case cases[] = {
      {"IterativeDetailedRiskSolveMenu", "20", "Risk solve in progress ...", "RiskForm.Start",
       [] { return Solve::RiskFinishDates().size() == 21U; }},
      {"IterativeDetailedCrashSolveMenu", "0.5", "Crash solve in progress ...", "CrashForm.Start",
       [] { return Solve::CrashItems() != nullptr && Solve::CrashItems()->size() > 1; }},
  };
  // Two processes, as on the smallest machine with partners.
  const ForcedWorkers workers("2");
  // Another window, where the user types and clicks during the analysis.
  QWidget other;
  auto* typing = new QLineEdit(&other);
  auto* button = new QPushButton(QStringLiteral("Go"), &other);
  button->move(0, 40);
  other.show();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Common::FreeAllMemory();
    Common::BroadcastNewThisProject();
    dialogs.OpenAnswer(QStringLiteral(PRAXEL_SAMPLE));
    mainForm->Control(QStringLiteral("FileOpenMenu"))->trigger();
    ASSERT_NE(Common::ThisProject(), nullptr);
    ASSERT_TRUE(SolveNow());
    Solve::SetPumpInterval(0);
    FormCalls().clear();
    int ticksDuringRun = 0;
    QString busyText;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      if (Solve::SolveMode() != Solve::ModeAnalysis) return;
      if (++ticksDuringRun == 1) {
        QCoreApplication::postEvent(typing, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        const QPointF at(button->rect().center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier));
        }
      }
      busyText = mainForm->StatusMessageText();
    });
    ticker.start();
    Run(c.entry, InUsersForm(c.typed));
    ticker.stop();
    EXPECT_GT(ticksDuringRun, 0);
    EXPECT_EQ(busyText, QString::fromLatin1(c.busy));
    EXPECT_EQ(FormCalls(), QStringList{QString::fromLatin1(c.form)});
    EXPECT_TRUE(c.finished());
    QCoreApplication::processEvents();
    EXPECT_EQ(typing->text(), QString()) << "a key typed during the analysis";
    EXPECT_EQ(clicks, 0) << "a click made during the analysis";
    EXPECT_TRUE(SolveNow());
  }
}

}  // namespace
