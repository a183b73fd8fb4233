// Plans saved from the window on a desktop whose language writes decimals with a comma (German,
// French) are the same files as on a fresh machine: the C library's locale is set as a desktop
// session's LANG sets it, and the saves go through the window's own Save (plain, packed and the
// Microsoft Project export) and the backup timer.

#include "AutoBackup.h"
#include "Common.h"
#include "MainForm.h"
#include "ShellFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>

namespace {

class DesktopLocale : public ShellTest {
 protected:
  // An export names the currency the desktop shows amounts in: that line alone may differ.
  static QByteArray WithoutCurrency(QByteArray text) {
    const qsizetype start = text.indexOf("<CurrencyCode>");
    const qsizetype end = text.indexOf("</CurrencyCode>");
    return start >= 0 && end > start ? text.remove(start, end - start) : text;
  }
  void Open(const QString& path) {
    dialogs.OpenAnswer(path);
    mainForm->Control(QStringLiteral("FileOpenMenu"))->trigger();
  }
  // The plan saved on a desktop, in a folder of its own: the export holds the file's name.
  static QString SavedPath(const char* locale, const QString& kind) {
    const QString folder = testsupport::DataFolderPath(QLatin1String(locale));
    QDir().mkpath(folder);
    return folder + QStringLiteral("/sample.") + kind;
  }
  // File > New, when there is something to clear.
  void New() {
    if (!Common::Projects().IsEmpty() || !Common::Templates().IsEmpty()) {
      mainForm->Control(QStringLiteral("FileNewMenu"))->trigger();
    }
  }
  void Save(const QString& path) {
    dialogs.SaveAnswer(path);
    mainForm->Control(QStringLiteral("FileSaveMenu"))->trigger();
  }
};

TEST_F(DesktopLocale, SavesAndBackupsAreTheSameFilesOnEveryDesktop) {
  StartProgram();
  QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
  mainForm->Backup().SetClock([&now] { return now; });
  mainForm->SetAutoBackupMinutes(10);
  const QStringList kinds = {QStringLiteral("pxa"), QStringLiteral("pxb"), QStringLiteral("xml")};
  QHash<QString, QByteArray> onAFreshMachine;  // by kind, and "backup"
  qsizetype told = 0;  // what each export left behind, and nothing else

  for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(locale);
    testsupport::LocaleScope desktop(locale);
    testsupport::CLibraryLocaleScope library(locale);
    New();
    Open(QStringLiteral(PRAXEL_SAMPLE));
    ASSERT_EQ(prompter.Asked().size(), told);

    QHash<QString, QByteArray> written;
    for (const QString& kind : kinds) {
      const QString path = SavedPath(locale, kind);
      if (kind == QLatin1String("xml")) {
        prompter.Answer(praxel::AnswerOk);
        ++told;
      }
      Save(path);
      ASSERT_EQ(prompter.Asked().size(), told);
      written.insert(kind, WithoutCurrency(testsupport::ReadFileBytes(path)));
    }
    now = now.addSecs(10 * 60);
    mainForm->Backup().Tick(mainForm->AutoBackupMinutes());
    const QString backup = AutoBackup::BackupPath(now.time().minute());
    written.insert(QStringLiteral("backup"), testsupport::ReadFileBytes(backup));
    const QByteArray plain = written.value(QStringLiteral("pxa"));
    EXPECT_TRUE(plain.contains("  BurdenedMultiplier,1.5\r\n"));
    EXPECT_TRUE(plain.contains("  Efficiency,.85\r\n"));

    if (onAFreshMachine.isEmpty()) {
      onAFreshMachine = written;
    } else {
      for (auto at = written.cbegin(); at != written.cend(); ++at) {
        EXPECT_TRUE(at.value() == onAFreshMachine.value(at.key())) << at.key().toStdString() << " differs";
      }
    }
    // What was saved here opens again here, without a word.
    for (const QString& path : {SavedPath(locale, QStringLiteral("pxa")), backup}) {
      New();
      Open(path);
      EXPECT_EQ(prompter.Asked().size(), told) << path.toStdString();
      EXPECT_NE(Common::Projects().Find(QStringLiteral("Warehouse")), nullptr);
    }
  }
}

}  // namespace
