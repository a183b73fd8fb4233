/*
 * Runs cmake --install of the build tree into the fixture's prefix before each test, then checks
 * the installed layout and a first update over it. The first test checks that files land where
 * expected, that the versions and program-path records are written, that the installed program
 * resolves its library inside the prefix, and, where the desktop tools are present, that the
 * desktop and MIME files pass them. The second runs Instwrap against that real installation to
 * show it finds its target and updates it.
 */
#include "InstwrapFixture.h"
#include "Instwrap.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace instwrap;

namespace {

// This build tree installed into the fixture's prefix, as `cmake --install` does it.
class CmakeInstallTest : public InstwrapFixture {
 protected:
  void SetUp() override {
    InstwrapFixture::SetUp();
    const ProgramRun install = RunProgram(QStringLiteral(PRAXEL_CMAKE_COMMAND),
                                   {QStringLiteral("--install"), QStringLiteral(PRAXEL_BINARY_DIR),
                                    QStringLiteral("--prefix"), Path(QStringLiteral("prefix"))});
    // The install's output is printed on failure, since every later check depends on it.
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
  }
};

TEST_F(CmakeInstallTest, PlacesTheProgramsLibraryDataAndDesktopFiles) {
  for (const char* file : {"bin/praxel", "bin/pxtool", "bin/instwrap", "lib/libywindow.so",
                           "share/praxel/StatusReportLayout.rtf", "share/praxel/examples/sample.pxa",
                           "share/applications/praxel.desktop", "share/mime/packages/praxel.xml",
                           "share/icons/hicolor/scalable/apps/praxel.svg"}) {
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("prefix/") + QString::fromLatin1(file))).isFile()) << file;
  }
  EXPECT_EQ(Read(QStringLiteral("prefix/share/praxel/program-path")), (Path(QStringLiteral("prefix/bin/praxel")) + "\n").toUtf8());
  // The backreference makes all four entries carry the version given for instwrap, and the lines
  // must come in this order with nothing else.
  static const QRegularExpression versions(QStringLiteral(
      "^instwrap=(\\d+\\.\\d+\\.\\d+)\nlibywindow.so=\\1\npraxel=\\1\npxtool=\\1\n$"));
  const QString recorded = QString::fromUtf8(Read(QStringLiteral("prefix/share/praxel/versions")));
  EXPECT_TRUE(versions.match(recorded).hasMatch()) << recorded.toStdString();
  EXPECT_TRUE(Read(QStringLiteral("prefix/share/applications/praxel.desktop")).contains("\nExec=praxel %f\n"));
  // The help's Guide me page tells where an installed copy keeps the sample project.
  QFile guide(QStringLiteral(PRAXEL_HELP_PAGES "/guide-me.html"));
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  // The help names the sample under /usr/local; the captured part after that prefix must also
  // exist under this install's prefix, so the page and the install agree.
  static const QRegularExpression installedSample(
      QStringLiteral("<code>/usr/local/(share/praxel/[^<]*sample\\.pxa)</code>"));
  const QRegularExpressionMatch named = installedSample.match(QString::fromUtf8(guide.readAll()));
  EXPECT_TRUE(named.hasMatch() && QFileInfo(Path(QStringLiteral("prefix/") + named.captured(1))).isFile())
      << named.captured(1).toStdString();

  // The installed program finds the installed library.
  const ProgramRun ldd = RunProgram(QStringLiteral("ldd"), {Path(QStringLiteral("prefix/bin/praxel"))});
  // ldd must show the library reached through prefix/bin/.., beside the installed program, rather
  // than from the build tree.
  EXPECT_TRUE(ldd.output.contains(QStringLiteral("libywindow.so => ") + Path(QStringLiteral("prefix/bin/../lib/libywindow.so"))))
      << ldd.output.toStdString();
  EXPECT_FALSE(ldd.output.contains(QStringLiteral("not found"))) << ldd.output.toStdString();

  const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  const QString updateMime = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
  if (!validate.isEmpty()) {
    const ProgramRun result = RunProgram(validate, {Path(QStringLiteral("prefix/share/applications/praxel.desktop"))});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_EQ(result.output, QString());
  }
  if (!updateMime.isEmpty()) {
    const ProgramRun result = RunProgram(updateMime, {Path(QStringLiteral("prefix/share/mime"))});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    const QString globs = QString::fromUtf8(Read(QStringLiteral("prefix/share/mime/globs2")));
    EXPECT_TRUE(globs.contains(QStringLiteral("application/x-praxel-plan:*.pxa"))) << globs.toStdString();
    EXPECT_TRUE(globs.contains(QStringLiteral("application/x-praxel-bundle:*.pxb"))) << globs.toStdString();
  }
  // The skip comes last so that every check that could run has run; a machine missing either tool
  // reports the test as skipped, not as passed.
  if (validate.isEmpty() || updateMime.isEmpty()) GTEST_SKIP() << "desktop-file-utils or shared-mime-info is not installed";
}

TEST_F(CmakeInstallTest, AnUpdateReplacesOlderFilesAndKeepsNewerOnes) {
  // Its size is kept to show afterwards that the medium's praxel, listed at 0.9.0, did not replace
  // it.
  const qint64 installedSize = QFileInfo(Path(QStringLiteral("prefix/bin/praxel"))).size();
  WriteMedia("[Files]\r\n"
             "File1=1,,praxel,praxel,$(AppPath),,,1/1/2020,12,0.9.0\r\n"
             "File2=1,,pxtool,pxtool,$(AppPath),,,1/1/2099,10,99.0.0\r\n",
             {{QStringLiteral("praxel"), "older praxel"}, {QStringLiteral("pxtool"), "new pxtool"}});
  Instwrap wrapper(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
  // Load needs the program-path record the install wrote to find the target folder.
  ASSERT_TRUE(wrapper.Load()) << "the program path record of the installation is found";
  EXPECT_EQ(wrapper.TargetPath(), Path(QStringLiteral("prefix/bin")));
  wrapper.Update();

  EXPECT_EQ(QFileInfo(Path(QStringLiteral("prefix/bin/praxel"))).size(), installedSize);
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/pxtool")), "new pxtool");
  const QString log = QString::fromUtf8(Read(QStringLiteral("prefix/share/praxel/Update.log")));
  // The kept praxel is logged with result 6, the same result an older pxtool gets in the update
  // tests.
  EXPECT_TRUE(log.contains(QStringLiteral("VerInstallFile(0, praxel, %1) returned 6 \r\n").arg(Path(QStringLiteral("prefix/bin")))))
      << log.toStdString();
  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_EQ(prompts_.told[0].title, QStringLiteral("Update Complete"));
}

}  // namespace
