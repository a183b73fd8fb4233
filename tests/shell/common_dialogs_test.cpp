/*
 * Exercises the shell's common-dialog helpers and the menu commands built on them: the font
 * dialog, open and save dialogs, printer set-up, Setup > Font and File > Save. The fixture's
 * `dialogs` fake records each request in Asked() and replays answers queued before the call, and
 * `prompter` does the same for message boxes, so every answer must be queued before the action is
 * triggered. Tests that use the main window call StartProgram themselves. The last test swaps in
 * the desktop's real Qt dialogs for one save at a time.
 */
#include "CaseName.h"
#include "Common.h"
#include "CommonDialogService.h"
#include "FakeForms.h"
#include "FileDialogTyping.h"
#include "Forms.h"
#include "MainForm.h"
#include "ModalAnswer.h"
#include "Notifications.h"
#include "QtCommonDialogs.h"
#include "Settings.h"
#include "ShellFixture.h"
#include "Yproject.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QMdiArea>
#include <QWidget>

namespace {

using testsupport::AskedDialog;

// Description and pattern pairs separated by bars, in the order the dialogs are expected to list
// them; every open and save request must carry this exact string.
const QString kFilter =
    QStringLiteral("PRAXEL Bundle (*.pxb)|*.pxb|PRAXEL Ascii (*.pxa)|*.pxa|Microsoft Project XML (*.xml)|*.xml");

// SetUp starts no program, so the tests that need mainForm call StartProgram first.
class CommonDialogs : public ShellTest {};

// The dialog is offered the window's size in whole points; the chosen size is applied and stored
// in whole points, with the other three settings.
TEST_F(CommonDialogs, ShowFontRoundsSizesAndKeepsTheFontInTheSettings) {
  QWidget window;
  // The settings keys are prefixed with the window's object name, so the name must be set before
  // ShowFont.
  window.setObjectName(QStringLiteral("GanttForm"));
  QFont font(QStringLiteral("DejaVu Serif"));
  // 9.75 points is offered to the dialog as 10, and the answer's 10.5 comes back as 11 on the
  // window and in the settings, so both a fraction above a half and an exact half round up here.
  font.setPointSizeF(9.75);
  window.setFont(font);
  // The fields are name, size, bold and italic, matching the four settings checked below.
  dialogs.ChooseFontAnswer({QStringLiteral("DejaVu Sans"), 10.5, true, false});

  EXPECT_TRUE(Help::ShowFont(&window));

  ASSERT_EQ(dialogs.Asked().size(), 1);
  EXPECT_EQ(dialogs.Asked().at(0).font.size, 10);
  EXPECT_EQ(dialogs.Asked().at(0).font.name, QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(window.font().pointSize(), 11);
  EXPECT_TRUE(window.font().bold());
  EXPECT_EQ(Settings::ReadSettings(QStringLiteral("GanttForm.FontName")), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(Settings::ReadSettings(QStringLiteral("GanttForm.FontSize")), QStringLiteral("11"));
  EXPECT_EQ(Settings::ReadSettings(QStringLiteral("GanttForm.FontBold")), QStringLiteral("True"));
  EXPECT_EQ(Settings::ReadSettings(QStringLiteral("GanttForm.FontItalic")), QStringLiteral("False"));
}

TEST_F(CommonDialogs, ACancelledFontDialogChangesNothing) {
  QWidget window;
  window.setObjectName(QStringLiteral("GanttForm"));
  const QFont before = window.font();
  dialogs.CancelFont();
  EXPECT_FALSE(Help::ShowFont(&window));
  EXPECT_EQ(window.font(), before);
  // A cancelled dialog writes no settings key at all.
  EXPECT_EQ(Settings::ReadSettings(QStringLiteral("GanttForm.FontName")), QString());
}

TEST_F(CommonDialogs, FileDialogsOfferTheProjectKindsFromTheStartFolder) {
  // One answer is queued for each of the three calls below; an empty answer stands for a cancelled
  // dialog, so both helpers return an empty string.
  dialogs.OpenAnswer(QString());
  dialogs.SaveAnswer(QString());
  dialogs.SaveAnswer(QString());
  EXPECT_EQ(Help::ShowOpen(QStringLiteral("/plans")), QString());
  EXPECT_EQ(Help::ShowSave(QStringLiteral("/plans"), QString()), QString());
  // Given a current file, the save dialog proposes that path instead of NoName.pxb.
  Help::ShowSave(QStringLiteral("/plans"), QStringLiteral("/plans/office.pxa"));

  ASSERT_EQ(dialogs.Asked().size(), 3);
  for (const AskedDialog& asked : dialogs.Asked()) {
    EXPECT_EQ(asked.request.filter, kFilter);
    EXPECT_EQ(asked.request.filterIndex, 1);
    EXPECT_EQ(asked.request.initialFolder, QStringLiteral("/plans"));
  }
  EXPECT_EQ(dialogs.Asked().at(0).kind, AskedDialog::Kind::Open);
  EXPECT_EQ(dialogs.Asked().at(1).request.fileName, QStringLiteral("NoName.pxb"));
  EXPECT_EQ(dialogs.Asked().at(1).request.defaultExtension, QStringLiteral(".pxb"));
  EXPECT_EQ(dialogs.Asked().at(2).request.fileName, QStringLiteral("/plans/office.pxa"));
}

TEST_F(CommonDialogs, AConfirmedPrinterSetUpRedrawsEveryChart) {
  RegisterFake<FakeChart>(QStringLiteral("GanttForm"));
  StartProgram();
  Show(QStringLiteral("GanttForm"));
  // Clears the calls made while showing the chart, so only what the printer set-up causes is
  // counted.
  FormCalls().clear();
  // A declined set-up must redraw nothing; only the confirmed one calls NewSolution.
  dialogs.PrinterAnswer(false);
  mainForm->Control(QStringLiteral("SetupPrinterMenu"))->trigger();
  EXPECT_TRUE(FormCalls().isEmpty());
  dialogs.PrinterAnswer(true);
  mainForm->Control(QStringLiteral("SetupPrinterMenu"))->trigger();
  EXPECT_EQ(FormCalls(), QStringList{QStringLiteral("GanttForm.NewSolution")});
}

// Setup > Font asks the window in front to change its font; a window without ChangeFont is named
// in the message without its "Form".
TEST_F(CommonDialogs, SetupFontAsksTheWindowInFront) {
  RegisterFake<FakeChart>(QStringLiteral("GanttForm"));
  RegisterFake<FakeDialog>(QStringLiteral("ZoomForm"));
  StartProgram();
  mainForm->MdiArea()->setActiveSubWindow(nullptr);  // the trees are open, none in front
  QAction* setupFont = mainForm->Control(QStringLiteral("SetupFontMenu"));
  prompter.Answer(praxel::AnswerOk);
  setupFont->trigger();
  EXPECT_EQ(prompter.Asked().at(0).text, QStringLiteral("There is no active window."));
  EXPECT_EQ(prompter.Asked().at(0).title, QStringLiteral("Not Applicable"));

  Show(QStringLiteral("GanttForm"));
  setupFont->trigger();
  EXPECT_TRUE(FormCalls().contains(QStringLiteral("GanttForm.ChangeFont")));

  // The fake dialog has no ChangeFont, so the message names it as "Zoom", with "Form" dropped.
  Show(QStringLiteral("ZoomForm"));  // printable: the font command stays usable
  prompter.Answer(praxel::AnswerOk);
  setupFont->trigger();
  ASSERT_EQ(prompter.Asked().size(), 2);
  EXPECT_EQ(prompter.Asked().at(1).text, QStringLiteral("The font function is not supported for Zoom."));
  EXPECT_EQ(prompter.Asked().at(1).title, QStringLiteral("Font Not Supported"));
  EXPECT_EQ(prompter.Asked().at(1).style, praxel::MsgExclamation);
}

// File > Save writes a project file by its kind and puts it at the top of the recent files; a
// binary Microsoft Project file is refused with the advice to use XML, another kind by name. The
// save dialog starts next time in the chosen folder, proposing the chosen file.
struct SaveCase {
  const char* file;
  // Title of the message box expected when the save is refused.
  const char* message;  // nullptr: written
};
// Lets GoogleTest print a failing case by its file name.
void PrintTo(const SaveCase& save, std::ostream* out) { *out << save.file; }

class SaveCommand : public ShellTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCommand, SavesByKind) {
  StartProgram();
  Yproject* plan = AddProject(QStringLiteral("Office move"));
  Common::SetThisProject(plan);
  plan->SetDirty(true);
  Common::BroadcastNewThisProject();
  const QString path = testsupport::DataFolderPath(QString::fromLatin1(GetParam().file));
  dialogs.SaveAnswer(path);
  // Only a refused kind shows a message, so an OK answer is queued just for those cases.
  if (GetParam().message != nullptr) prompter.Answer(praxel::AnswerOk);

  mainForm->Control(QStringLiteral("FileSaveMenu"))->trigger();

  // The current file and start folder follow the chosen name even when the save is refused; the
  // start folder keeps its trailing slash.
  EXPECT_EQ(mainForm->CurrentFile(), path);
  EXPECT_EQ(mainForm->StartDir(), testsupport::ProgramDataFolder() + QLatin1Char('/'));
  if (GetParam().message == nullptr) {
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(plan->Dirty());
    EXPECT_EQ(mainForm->Control(QStringLiteral("FileRecentMenu1"))->text(), QStringLiteral("&1 ") + path);
  } else {
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(plan->Dirty());
    EXPECT_EQ(prompter.Asked().at(0).title, QString::fromLatin1(GetParam().message));
    EXPECT_FALSE(mainForm->Control(QStringLiteral("FileRecentMenu1"))->isVisible());
  }
  // A cancelled second save shows what the dialog proposes next: the previous path, starting in
  // its folder.
  dialogs.SaveAnswer(QString());
  mainForm->Control(QStringLiteral("FileSaveMenu"))->trigger();
  EXPECT_EQ(dialogs.Asked().last().request.fileName, path);
  EXPECT_EQ(dialogs.Asked().last().request.initialFolder, testsupport::ProgramDataFolder() + QLatin1Char('/'));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveCommand,
                         testing::Values(SaveCase{"office.pxb", nullptr}, SaveCase{"office.PXA", nullptr},
                                         SaveCase{"office.mpp", "Microsoft Project XML Needed"},
                                         SaveCase{"office.txt", "File Type Not Recognized"}),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                           // Builds each case's test name from its file name.
                           return testsupport::TestName(info.param.file);
                         });

// File > Save through the desktop's own save dialog: a name typed without an extension is saved
// as the type chosen in the dialog's type list, a Microsoft Project export for the XML type.
TEST_F(CommonDialogs, SaveWritesTheTypeChosenForANameWithoutExtension) {
  const struct {
    const char* type;
    const char* extension;
    // The leading bytes the saved file must start with for that type.
    QByteArray begins;
  } cases[] = {{"Microsoft Project XML (*.xml)", ".xml", "<?xml"}, {"PRAXEL Ascii (*.pxa)", ".pxa", "PROJECT"}};
  // The dialog starts in the folder the program started in.
  const QString before = QDir::currentPath();
  // The program takes its start folder at start-up, so the working folder is changed only around
  // StartProgram and then restored.
  ASSERT_TRUE(QDir::setCurrent(testsupport::ProgramDataFolder()));
  StartProgram();
  QDir::setCurrent(before);
  Yproject* plan = AddProject(QStringLiteral("Office move"));
  Common::SetThisProject(plan);
  plan->SetDirty(true);
  Common::BroadcastNewThisProject();
  praxel::QtCommonDialogs desktop;
  for (const auto& save : cases) {
    QString told;
    // Runs when the real QFileDialog opens modally: it picks the type and types "office" with no
    // extension; what it reports is printed if the check below fails.
    const testsupport::ModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
      told = testsupport::ChooseInFileDialog(dialog, {QString::fromLatin1(save.type)}, QStringLiteral("office"));
    });
    // The real dialogs serve only this one trigger; the fake is put back at once for the rest of
    // the test.
    praxel::SetCommonDialogs(&desktop);
    mainForm->Control(QStringLiteral("FileSaveMenu"))->trigger();
    praxel::SetCommonDialogs(&dialogs);

    const QString saved = testsupport::DataFolderPath(QStringLiteral("office") + QString::fromLatin1(save.extension));
    EXPECT_EQ(mainForm->CurrentFile(), saved) << told.toStdString();
    EXPECT_TRUE(testsupport::ReadFileBytes(saved).startsWith(save.begins)) << saved.toStdString();
    // The bundle type comes first in the list, so a .pxb here would mean the chosen type was
    // ignored.
    EXPECT_FALSE(QFile::exists(testsupport::DataFolderPath(QStringLiteral("office.pxb"))));
  }
  // Neither save showed a message box, and the last one left the project saved.
  EXPECT_TRUE(prompter.Asked().isEmpty());
  EXPECT_FALSE(plan->Dirty());
}

}  // namespace
