// The desktop's standard dialogs as the program shows them, answered as a user would.

#include "FileDialogTyping.h"
#include "ModalAnswer.h"
#include "QtCommonDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QTemporaryDir>

namespace {

// Ok without a change gives back the font the dialog was opened on, in every style of a family.
TEST(QtFontDialog, OkWithoutAChangeGivesBackTheFontItOpenedOn) {
  const praxel::FontChoice fonts[] = {
      {QStringLiteral("DejaVu Serif"), 9, false, false},
      {QStringLiteral("DejaVu Sans"), 10, false, false},
      {QStringLiteral("DejaVu Sans"), 12, true, false},
      {QStringLiteral("DejaVu Serif"), 11, false, true},
      {QStringLiteral("DejaVu Sans Mono"), 8, true, true},
  };
  praxel::QtCommonDialogs dialogs;
  for (const praxel::FontChoice& preset : fonts) {
    const testsupport::ModalAnswer<QFontDialog> ok([](QFontDialog* dialog) { dialog->accept(); });
    praxel::FontChoice font = preset;
    ASSERT_TRUE(dialogs.ChooseFont(font)) << preset.name.toStdString();
    EXPECT_EQ(font.name, preset.name);
    EXPECT_EQ(font.size, preset.size) << preset.name.toStdString();
    EXPECT_EQ(font.bold, preset.bold) << preset.name.toStdString() << " " << preset.size;
    EXPECT_EQ(font.italic, preset.italic) << preset.name.toStdString() << " " << preset.size;
  }
}

TEST(QtFontDialog, CancelKeepsTheFont) {
  praxel::QtCommonDialogs dialogs;
  const testsupport::ModalAnswer<QFontDialog> cancel([](QFontDialog* dialog) { dialog->reject(); });
  praxel::FontChoice font{QStringLiteral("DejaVu Sans"), 10, true, false};
  EXPECT_FALSE(dialogs.ChooseFont(font));
  EXPECT_EQ(font.name, QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(font.bold);
}

// The file dialogs as the program asks for them: three types, the first preselected.
const QString kBundle = QStringLiteral("PRAXEL Bundle (*.pxb)");
const QString kAscii = QStringLiteral("PRAXEL Ascii (*.pxa)");
const QString kXml = QStringLiteral("Microsoft Project XML (*.xml)");

praxel::FileDialogRequest ProjectFileRequest(const QString& folder) {
  praxel::FileDialogRequest request;
  request.filter =
      kBundle + QStringLiteral("|*.pxb|") + kAscii + QStringLiteral("|*.pxa|") + kXml + QStringLiteral("|*.xml");
  request.filterIndex = 1;
  request.initialFolder = folder;
  return request;
}

// A name typed without an extension is saved as the type chosen last in the type list; a name
// typed with an extension keeps it, and the proposed name takes the chosen type's extension.
struct SaveCase {
  QStringList types;  // chosen in this order
  const char* typed;  // "": the proposed name kept
  const char* saved;
};

TEST(QtFileDialogs, SaveGivesTheChosenTypesExtensionToABareName) {
  const SaveCase cases[] = {
      {{}, "plan", "plan.pxb"},
      {{kAscii}, "plan", "plan.pxa"},
      {{kXml}, "plan", "plan.xml"},
      {{kXml, kBundle}, "plan", "plan.pxb"},
      {{kAscii}, "", "NoName.pxa"},
      {{kXml}, "", "NoName.xml"},
      {{kAscii}, "plan.pxb", "plan.pxb"},
      {{kXml}, "Plan.PXA", "Plan.PXA"},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  praxel::FileDialogRequest request = ProjectFileRequest(folder.path());
  request.defaultExtension = QStringLiteral(".pxb");
  request.fileName = QStringLiteral("NoName.pxb");
  praxel::QtCommonDialogs dialogs;
  for (const SaveCase& save : cases) {
    const QString typed = QString::fromLatin1(save.typed);
    QString told;
    const testsupport::ModalAnswer<QFileDialog> answer(
        [&](QFileDialog* dialog) { told = testsupport::ChooseInFileDialog(dialog, save.types, typed); });
    EXPECT_EQ(dialogs.ChooseSaveFile(request), QDir(folder.path()).filePath(QString::fromLatin1(save.saved)))
        << save.types.join(QStringLiteral(", ")).toStdString() << " / " << save.typed << ": " << told.toStdString();
  }
}

// The question before replacing a file is asked of the file the bare name stands for.
TEST(QtFileDialogs, SaveAsksBeforeReplacingTheFileOfTheChosenType) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile existing(folder.filePath(QStringLiteral("plan.pxa")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("PROJECT\n");
  existing.close();
  praxel::FileDialogRequest request = ProjectFileRequest(folder.path());
  request.defaultExtension = QStringLiteral(".pxb");
  praxel::QtCommonDialogs dialogs;
  QString told;
  const testsupport::ModalAnswer<QFileDialog> answer(
      [&](QFileDialog* dialog) { told = testsupport::ChooseInFileDialog(dialog, {kAscii}, QStringLiteral("plan")); });
  EXPECT_EQ(dialogs.ChooseSaveFile(request), QString());  // not replaced
  EXPECT_TRUE(told.contains(QStringLiteral("plan.pxa"))) << told.toStdString();
}

// In the open dialog too a name typed without an extension is looked for as the chosen type.
TEST(QtFileDialogs, OpenLooksForABareNameAsTheChosenType) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"plan.pxb", "plan.pxa", "plan.xml"}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const struct {
    QStringList types;
    const char* opened;
  } cases[] = {{{}, "plan.pxb"}, {{kAscii}, "plan.pxa"}, {{kXml}, "plan.xml"}};
  praxel::QtCommonDialogs dialogs;
  for (const auto& open : cases) {
    QString told;
    const testsupport::ModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
      told = testsupport::ChooseInFileDialog(dialog, open.types, QStringLiteral("plan"));
    });
    EXPECT_EQ(dialogs.ChooseOpenFile(ProjectFileRequest(folder.path())),
              folder.filePath(QString::fromLatin1(open.opened)))
        << open.opened << ": " << told.toStdString();
  }
}

}  // namespace
