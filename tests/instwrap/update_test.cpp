/*
 * Drives Instwrap updates over a fake installed prefix whose files start as old copies at version
 * 1.0.0, and checks the files, the versions record, Update.log and the single message each update
 * tells. A test writes a medium's Setup.lst and files, then runs Load and Update, or Cancel;
 * RunUpdate does the first pair and can swap in ScriptedInstaller to choose what each find,
 * install and self-registration call returns. Load takes the update lock under
 * prefix/share/praxel, and the lock tests rely on the order Load, then Update, Cancel or the
 * wrapper's end.
 */
#include "FileInstaller.h"
#include "InstwrapFixture.h"
#include "Instwrap.h"
#include "NamedPipe.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace instwrap;

namespace {

// Sorted name=version lines for the three files SetUp installs; the tests compare rewritten
// records against this layout.
const QByteArray kVersionsInstalled = "libywindow.so=1.0.0\npraxel=1.0.0\npxtool=1.0.0\n";

class UpdateTest : public InstwrapFixture {
 protected:
  void SetUp() override {
    InstwrapFixture::SetUp();
    // Each test starts from old praxel, pxtool and library files whose texts it reads back to see
    // what was replaced.
    InstallPrefix({{QStringLiteral("praxel"), "old praxel"}, {QStringLiteral("pxtool"), "old pxtool"}},
                  {{QStringLiteral("libywindow.so"), "old library"}}, kVersionsInstalled);
  }

  // Loads the wrapper for an update and runs it.
  void RunUpdate(FileInstaller* installer = nullptr) {
    Instwrap wrapper(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
    // Without an installer the wrapper copies real files; a ScriptedInstaller makes each result
    // what a case wants.
    if (installer != nullptr) wrapper.SetFileInstaller(installer);
    // Update runs only after a successful Load, which checks the arguments, finds the target and
    // takes the lock.
    ASSERT_TRUE(wrapper.Load());
    EXPECT_EQ(wrapper.SourcePath(), Path(QStringLiteral("media")));
    EXPECT_EQ(wrapper.TargetPath(), Path(QStringLiteral("prefix/bin")));
    wrapper.Update();
  }

  QByteArray UpdateLog() const { return Read(QStringLiteral("prefix/share/praxel/Update.log")); }
  QString UpdateLogPath() const { return Path(QStringLiteral("prefix/share/praxel/Update.log")); }
  QString VersionsPath() const { return Path(QStringLiteral("prefix/share/praxel/versions")); }
};

TEST_F(UpdateTest, InstallsTheListKeepsNewerFilesAndLogsEveryStep) {
  WriteMedia("[Setup]\r\nTitle=PRAXEL\r\n[Files]\r\n"
             "File1=1,,praxel.new,praxel,$(AppPath),,,1/6/2025,10,1.1.0\r\n"
             "File2=1,,libywindow.so,libywindow.so,$(WinSysPath),$(DLLSelfRegister),$(Shared),1/6/2025,11,1.1.0\r\n"
             "File3=1,,pxtool,pxtool,$(AppPath),,,1/6/2025,10,0.9.0\r\n"
             "File4=1,,instwrap,instwrap,$(AppPath)\r\n",
             {{QStringLiteral("praxel.new"), "new praxel"},
              {QStringLiteral("libywindow.so"), "new library"},
              {QStringLiteral("pxtool"), "older pxtool"},
              {QStringLiteral("instwrap"), "new instwrap"}});
  // The source copy is made executable so the test can check that the installed instwrap keeps
  // that bit.
  QFile::setPermissions(Path(QStringLiteral("media/instwrap")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Lines already in update.tmp must open the final log, and the old Update.log must be replaced,
  // not appended to.
  Write(QStringLiteral("update.tmp"), "earlier lines\r\n");
  Write(QStringLiteral("prefix/share/praxel/Update.log"), "the log of the last update\r\n");

  RunUpdate();

  const QString bin = Path(QStringLiteral("prefix/bin"));
  const QString lib = Path(QStringLiteral("prefix/lib"));
  // Every file gets a blank line and a VerFindFile line; the library goes to prefix/lib for
  // $(WinSysPath), only its line with $(DLLSelfRegister) gets a registration step, and pxtool at
  // 0.9.0 against the recorded 1.0.0 gets result 6 and no copy.
  const QString expected = QStringLiteral(
                               "earlier lines\r\n"
                               "\r\n"
                               "VerFindFile(praxel) returned 0 \r\n"
                               "VerInstallFile(0, praxel.new, %1) returned 0 \r\n"
                               "\r\n"
                               "VerFindFile(libywindow.so) returned 0 \r\n"
                               "VerInstallFile(0, libywindow.so, %2) returned 0 \r\n"
                               "DLLSelfRegister(libywindow.so) returned 0 \r\n"
                               "\r\n"
                               "VerFindFile(pxtool) returned 0 \r\n"
                               "VerInstallFile(0, pxtool, %1) returned 6 \r\n"
                               "\r\n"
                               "VerFindFile(instwrap) returned 0 \r\n"
                               "VerInstallFile(0, instwrap, %1) returned 0 \r\n")
                               .arg(bin, lib);
  EXPECT_EQ(QString::fromUtf8(UpdateLog()), expected);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("update.tmp")))) << "the log moved";

  EXPECT_EQ(Read(QStringLiteral("prefix/bin/praxel")), "new praxel");
  EXPECT_EQ(Read(QStringLiteral("prefix/lib/libywindow.so")), "new library");
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/pxtool")), "old pxtool") << "the newer copy in place is kept";
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/instwrap")), "new instwrap");
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("prefix/bin/instwrap"))).isExecutable());
  // praxel and the library rise to 1.1.0, pxtool keeps 1.0.0 as its copy was kept, and instwrap,
  // whose list line gives no version, gets no entry.
  EXPECT_EQ(Read(QStringLiteral("prefix/share/praxel/versions")),
            "libywindow.so=1.1.0\npraxel=1.1.0\npxtool=1.0.0\n");
  // Hidden files are counted too, so a dot-named temporary copy left in bin would push the count
  // past three: praxel, pxtool and instwrap.
  EXPECT_TRUE(QDir(bin).entryList(QDir::Files | QDir::Hidden).size() == 3) << "no temporary copy is left";

  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_EQ(prompts_.told[0].text, QStringLiteral("The update process has completed."));
  EXPECT_EQ(prompts_.told[0].title, QStringLiteral("Update Complete"));
  EXPECT_EQ(prompts_.told[0].icon, PromptIcon::Information);
}

// Answers as a test wants and records what it was asked.
class ScriptedInstaller : public FileInstaller {
 public:
  // Each field is one answer or one record for the update under test; InstallFile answers from
  // installResults in order and falls back to 0 once they run out, and installFlags records the
  // flags of every call.
  int findResult = FindFine;
  QString foundIn;
  QList<int> installResults;
  int registerResult = 0;
  QList<int> installFlags;

  int FindFile(int, const QString&, const QString&, const QString&, QString& currentFolder,
               QString& destinationFolder) override {
    currentFolder = foundIn;
    // currentFolder is where a found copy lies, used by the copy-elsewhere case; this destination
    // appears in no expected log, so an install sent there would show up as a log mismatch.
    destinationFolder = QStringLiteral("/recommended/but/unused");
    return findResult;
  }
  int InstallFile(int flags, const QString&, const QString&, const QString&, const QString&, const QString&,
                  const QString&) override {
    installFlags.append(flags);
    return installResults.isEmpty() ? 0 : installResults.takeFirst();
  }
  int SelfRegister(const QString&) override { return registerResult; }
};

TEST_F(UpdateTest, InstallerAnswersDecideWhatIsForcedSkippedAndReported) {
  // One run per case: what the installer answers, the log expected after the blank line every file
  // starts with, and whether the message must say the update is incomplete.
  struct Case {
    const char* name;
    int findResult;
    const char* foundIn;
    QList<int> installResults;
    int registerResult;
    const char* logTail;  // %1 the program folder, %2 the versions record
    bool failed;
  } const cases[] = {
      {"file in use is skipped", FindFileInUse, "", {}, 0, "VerFindFile(praxel) returned 2 \r\n", true},
      {"copy elsewhere is replaced where it is", FindCopyElsewhere, "/opt/praxel", {0}, 0,
       "VerFindFile(praxel) returned 1 \r\nVerInstallFile(0, praxel, /opt/praxel) returned 0 \r\n"
       "DLLSelfRegister(praxel) returned 0 \r\n", false},
      {"another file type is forced", FindFine, "", {0x22, 0}, 0,
       "VerFindFile(praxel) returned 0 \r\nVerInstallFile(0, praxel, %1) returned 34 \r\n"
       "VerInstallFile(VIFF_FORCEINSTALL, praxel, %1) returned 0 \r\nDLLSelfRegister(praxel) returned 0 \r\n",
       false},
      {"an older source is not forced even in another language", FindFine, "", {0x2 | 0x4 | 0x8}, 0,
       "VerFindFile(praxel) returned 0 \r\nVerInstallFile(0, praxel, %1) returned 14 \r\n", false},
      {"a forced install that fails", FindFine, "", {0x10, 0x800}, 0,
       "VerFindFile(praxel) returned 0 \r\nVerInstallFile(0, praxel, %1) returned 16 \r\n"
       "VerInstallFile(VIFF_FORCEINSTALL, praxel, %1) returned 2048 \r\n", true},
      {"a failure that forcing cannot mend", FindFine, "", {0x10000}, 0,
       "VerFindFile(praxel) returned 0 \r\nVerInstallFile(0, praxel, %1) returned 65536 \r\n", true},
      {"self-registration that fails", FindFine, "", {0}, 7,
       "VerFindFile(praxel) returned 0 \r\nVerInstallFile(0, praxel, %1) returned 0 \r\n"
       "DLLSelfRegister(praxel) returned 7 \r\n", true},
      {"a file installed that the record cannot list still registers", FindFine, "", {InstallNotRecorded}, 0,
       "VerFindFile(praxel) returned 0 \r\nVerInstallFile(0, praxel, %1) returned 262144 \r\n"
       "The versions record %2 cannot be written: praxel is installed but not listed\r\n"
       "DLLSelfRegister(praxel) returned 0 \r\n", true},
  };
  // A single list line with $(DLLSelfRegister); the cases expect results logged in decimal, so
  // 0x22 appears as 34, 0x2 | 0x4 | 0x8 as 14 and 0x10000 as 65536.
  WriteMedia("[Files]\r\nFile1=1,,praxel,praxel,$(AppPath),$(DLLSelfRegister)\r\n", {});
  // In the table, 34 is retried with VIFF_FORCEINSTALL and then registers, 14 and 65536 are not
  // retried, 14 counting as done and 65536 as failed, and InstallNotRecorded still registers but
  // marks the update incomplete.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the log each time makes the expected text the whole log of this case; with no
    // update.tmp written, it begins with the blank line of its one file.
    QFile::remove(UpdateLogPath());
    prompts_.told.clear();
    ScriptedInstaller installer;
    installer.findResult = c.findResult;
    installer.foundIn = QString::fromUtf8(c.foundIn);
    installer.installResults = c.installResults;
    installer.registerResult = c.registerResult;

    RunUpdate(&installer);

    EXPECT_EQ(QString::fromUtf8(UpdateLog()),
              QStringLiteral("\r\n") + QString::fromUtf8(c.logTail)
                                              .replace(QStringLiteral("%1"), Path(QStringLiteral("prefix/bin")))
                                              .replace(QStringLiteral("%2"), VersionsPath()));
    ASSERT_EQ(prompts_.told.size(), 1);
    EXPECT_EQ(prompts_.told[0].title, c.failed ? QStringLiteral("Update Incomplete") : QStringLiteral("Update Complete"));
    if (c.failed) {
      // An incomplete update must point at Update.log so the steps can be looked up.
      EXPECT_TRUE(prompts_.told[0].text.contains(UpdateLogPath())) << prompts_.told[0].text.toStdString();
    }
  }
}

// A file installed whose version the record cannot take stays in place (it is whole), but the
// update does not say it completed: the message and the log name the file the record misses.
TEST_F(UpdateTest, AVersionsRecordThatCannotBeWrittenIsReported) {
  const QString recordFolder = Path(QStringLiteral("prefix/share/praxel"));
  // Kept so the folder can be made writable again after each case, whether or not the case ran.
  const QFileDevice::Permissions folderPermissions = QFileInfo(recordFolder).permissions();
  struct Case {
    const char* name;
    std::function<bool()> spoilRecord;  // false when this machine lets the record be written anyway
    QByteArray list;
    const char* heading;
    bool logMoved;
  } const cases[] = {
      {"the record's folder is read-only",
       [&] {
         QFile::setPermissions(recordFolder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::ExeOther);
         QFile probe(QDir(recordFolder).filePath(QStringLiteral("probe")));
         if (!probe.open(QIODevice::WriteOnly)) return true;
         probe.remove();  // the superuser writes into any folder
         return false;
       },
       "[Files]\r\nFile1=1,,praxel,praxel,$(AppPath),,,1/6/2025,10,1.1.0\r\n", "not everything was recorded", false},
      {"a folder stands at the record's name, and a file is missing",
       [&] { return QFile::remove(VersionsPath()) && QDir().mkpath(VersionsPath()); },
       "[Files]\r\nFile1=1,,praxel,praxel,$(AppPath),,,1/6/2025,10,1.1.0\r\nFile2=1,,ghost,ghost,$(AppPath)\r\n",
       "not everything was installed", true},
  };
  // The praxel source is written once; each case then puts in its own Setup.lst.
  WriteMedia({}, {{QStringLiteral("praxel"), "new praxel"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(QStringLiteral("media/Setup.lst"), c.list);
    prompts_.told.clear();
    Instwrap wrapper(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
    // The record is spoiled only after Load has succeeded, so what fails is the update's writing
    // and not its start.
    ASSERT_TRUE(wrapper.Load());
    const bool spoiled = c.spoilRecord();
    // Read after spoiling, so what is compared later is the spoiled state the update must leave
    // alone.
    const QByteArray recordBefore = Read(QStringLiteral("prefix/share/praxel/versions"));
    if (spoiled) wrapper.Update();
    // Permissions go back before any early exit, so the next case and the fixture's cleanup find a
    // writable folder.
    QFile::setPermissions(recordFolder, folderPermissions);
    // A machine that lets the record be written anyway cannot show this fault, so that case is
    // passed over.
    if (!spoiled) continue;

    EXPECT_EQ(Read(QStringLiteral("prefix/bin/praxel")), "new praxel");
    // Two files, praxel and pxtool; ghost is missing from the medium and never arrives.
    EXPECT_EQ(QDir(Path(QStringLiteral("prefix/bin"))).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary copy is left";
    EXPECT_EQ(Read(QStringLiteral("prefix/share/praxel/versions")), recordBefore);
    ASSERT_EQ(prompts_.told.size(), 1);
    const QString text = prompts_.told[0].text;
    EXPECT_EQ(prompts_.told[0].title, QStringLiteral("Update Incomplete"));
    EXPECT_EQ(prompts_.told[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The update process has ended, but %1:\n\n").arg(c.heading)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("praxel is installed, but the versions record %1 cannot be written and does not list it")
            .arg(VersionsPath())))
        << text.toStdString();
    // The log is named where it stayed when it could not move beside the record.
    const QString logPath = c.logMoved ? UpdateLogPath() : Path(QStringLiteral("update.tmp"));
    // In the read-only case the log cannot move beside the record, so the message names
    // update.tmp, where it stayed.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Every step is written in the log %1.").arg(logPath))) << text.toStdString();
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("VerInstallFile(0, praxel, %1) returned 262144 \r\n"
                                             "The versions record %2 cannot be written: praxel is installed but "
                                             "not listed\r\n")
                                  .arg(Path(QStringLiteral("prefix/bin")), VersionsPath())));
  }
}

TEST_F(UpdateTest, NamesThatReachOutsideTheFolderAreRefused) {
  // File1's source and the destinations of File2, File3 and File4 leave the folder through .., by
  // an absolute path or by being .. itself; only File5 is plain.
  WriteMedia("[Files]\r\n"
             "File1=1,,../outside,praxel,$(AppPath)\r\n"
             "File2=1,,pxtool,../../escaped,$(AppPath)\r\n"
             "File3=1,,pxtool,/tmp/instwrap-absolute-name,$(AppPath)\r\n"
             "File4=1,,pxtool,..,$(AppPath)\r\n"
             "File5=1,,pxtool,pxtool,$(AppPath)\r\n",
             {{QStringLiteral("pxtool"), "new pxtool"}});
  // The file File1 points at really exists, so its refusal cannot come from a missing source.
  Write(QStringLiteral("outside"), "a file beside the media folder");

  RunUpdate();

  EXPECT_EQ(Read(QStringLiteral("prefix/bin/praxel")), "old praxel");
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("escaped"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("prefix/escaped"))));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/instwrap-absolute-name")));
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/pxtool")), "new pxtool") << "the sound line still installs";

  const QString log = QString::fromUtf8(UpdateLog());
  // The log opens with a blank line and then the refusal, quoting the whole list line.
  EXPECT_TRUE(log.startsWith(QStringLiteral(
      "\r\nRefused file line (a name is not a plain file name): File1=1,,../outside,praxel,$(AppPath)\r\n")))
      << log.toStdString();
  // Four refusals, one for each of File1 to File4, while File5 is installed.
  EXPECT_EQ(log.count(QStringLiteral("Refused file line")), 4);
  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_EQ(prompts_.told[0].title, QStringLiteral("Update Incomplete"));
  EXPECT_EQ(prompts_.told[0].icon, PromptIcon::Warning);
  for (const char* line : {"File1=1,,../outside", "File2=1,,pxtool,../../escaped", "File3=1,,pxtool,/tmp/", "File4="}) {
    EXPECT_TRUE(prompts_.told[0].text.contains(QString::fromUtf8(line))) << line;
  }
}

// The source folder is not trusted: a link listed there is not followed, a pipe is not read (it
// would wait for ever), and a link already at a destination is replaced, not written through.
TEST_F(UpdateTest, OnlyRegularFilesOfTheSourceFolderAreCopiedAndNoLinkIsWrittenThrough) {
  Write(QStringLiteral("secret"), "a file outside the source folder");
  Write(QStringLiteral("outside-target"), "a file outside the installation");
  WriteMedia("[Files]\r\n"
             "File1=1,,praxel,praxel,$(AppPath)\r\n"
             "File2=1,,pipe,pipe,$(AppPath)\r\n"
             "File3=1,,folder,folder,$(AppPath)\r\n"
             "File4=1,,pxtool,pxtool,$(AppPath)\r\n",
             {{QStringLiteral("pxtool"), "new pxtool"}});
  // media/praxel is a symbolic link to a file outside the medium; copying through it would install
  // that file's text.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("secret")), Path(QStringLiteral("media/praxel"))));
  // Opening a named pipe for reading waits for a writer, so an update that read it would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("media/pipe"))).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("media/folder"))));
  // The installed pxtool is a link out of the installation.
  QFile::remove(Path(QStringLiteral("prefix/bin/pxtool")));
  // A link at the destination: writing through it would change outside-target instead of the
  // installation.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside-target")), Path(QStringLiteral("prefix/bin/pxtool"))));

  RunUpdate();

  EXPECT_EQ(Read(QStringLiteral("prefix/bin/praxel")), "old praxel") << "the link's target was not copied";
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("prefix/bin/pipe"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("prefix/bin/folder"))));
  EXPECT_EQ(Read(QStringLiteral("outside-target")), "a file outside the installation");
  // The link is replaced by a regular file that holds the new text.
  EXPECT_FALSE(QFileInfo(Path(QStringLiteral("prefix/bin/pxtool"))).isSymLink());
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/pxtool")), "new pxtool");

  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_EQ(prompts_.told[0].title, QStringLiteral("Update Incomplete"));
  for (const char* name : {"praxel", "pipe", "folder"}) {
    EXPECT_TRUE(prompts_.told[0].text.contains(QStringLiteral("%1 was refused: in the source folder it is not a regular file")
                                                   .arg(QString::fromUtf8(name))))
        << prompts_.told[0].text.toStdString();
  }
}

// The versions record holds "name=version" lines: a name that would forge a line is refused, and a
// forged or damaged line never keeps a genuine update out.
TEST_F(UpdateTest, TheVersionsRecordCannotBeForged) {
  // File1's destination praxel=99.9 would add a line of its own to the name=version record; File2
  // is a genuine update.
  WriteMedia("[Files]\r\n"
             "File1=1,,forged,praxel=99.9,$(AppPath),,,1/6/2025,10,1.0.0\r\n"
             "File2=1,,praxel,praxel,$(AppPath),,,1/6/2025,10,1.2.0\r\n",
             {{QStringLiteral("forged"), "forged"}, {QStringLiteral("praxel"), "new praxel"}});
  // The praxel line is damaged, with two = signs; the update must still install praxel 1.2.0.
  Write(QStringLiteral("prefix/share/praxel/versions"), "praxel=99.9=1\npxtool=1.0.0\nlibywindow.so=1.0.0\n");

  RunUpdate();

  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("prefix/bin/praxel=99.9"))));
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/praxel")), "new praxel") << "the damaged line kept the update out";
  // The record is rewritten sorted, with the damaged line dropped, praxel at 1.2.0 and nothing for
  // the refused name.
  EXPECT_EQ(Read(QStringLiteral("prefix/share/praxel/versions")), "libywindow.so=1.0.0\npraxel=1.2.0\npxtool=1.0.0\n");
  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_TRUE(prompts_.told[0].text.contains(
      QStringLiteral("Refused, the versions record cannot hold the name: File1=1,,forged,praxel=99.9")))
      << prompts_.told[0].text.toStdString();
}

TEST_F(UpdateTest, MissingFilesAreReportedWithTheLogsPlace) {
  // praxel is listed but absent from the medium; pxtool is present and must not appear in the
  // message.
  WriteMedia("[Files]\r\nFile1=1,,praxel,praxel,$(AppPath)\r\nFile2=1,,pxtool,pxtool,$(AppPath)\r\n",
             {{QStringLiteral("pxtool"), "new pxtool"}});
  RunUpdate();
  ASSERT_EQ(prompts_.told.size(), 1);
  const QString text = prompts_.told[0].text;
  EXPECT_EQ(prompts_.told[0].title, QStringLiteral("Update Incomplete"));
  EXPECT_TRUE(text.contains(QStringLiteral("praxel cannot be read from the source folder"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("pxtool"))) << text.toStdString();
  EXPECT_TRUE(text.contains(UpdateLogPath())) << text.toStdString();
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/praxel")), "old praxel");

  // Without Setup.lst the update reports the list itself as unreadable.
  QFile::remove(Path(QStringLiteral("media/Setup.lst")));
  prompts_.told.clear();
  RunUpdate();
  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_TRUE(prompts_.told[0].text.startsWith(QStringLiteral("The update process has ended, but not everything")));
  EXPECT_TRUE(prompts_.told[0].text.contains(QStringLiteral("Setup.lst cannot be read from ")));

  // A named pipe in its place is refused at once, not waited on.
  const NamedPipe pipe(Path(QStringLiteral("media/Setup.lst")));
  ASSERT_TRUE(pipe.Made());
  prompts_.told.clear();
  RunUpdate();
  EXPECT_FALSE(pipe.ReaderFreed());
  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_TRUE(prompts_.told[0].text.contains(QStringLiteral("Setup.lst cannot be read from "))) << prompts_.told[0].text.toStdString();
  EXPECT_TRUE(prompts_.told[0].text.contains(QStringLiteral("Not a regular file (a named pipe)")))
      << prompts_.told[0].text.toStdString();
}

TEST_F(UpdateTest, CancelMovesTheLogOverTheLastOne) {
  // update.tmp holds the steps so far; Cancel must still move it over the previous Update.log, and
  // it tells nothing.
  Write(QStringLiteral("update.tmp"), "started\r\n");
  Write(QStringLiteral("prefix/share/praxel/Update.log"), "the last update\r\n");
  Instwrap wrapper(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
  ASSERT_TRUE(wrapper.Load());
  wrapper.Cancel();
  EXPECT_EQ(UpdateLog(), "started\r\n");
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("update.tmp"))));
  EXPECT_TRUE(prompts_.told.isEmpty());

  // A log that is named Update.log in its place already stays.
  Instwrap again({Path(QStringLiteral("media")), UpdateLogPath()}, Path(QStringLiteral("media")), Desktop(), prompts_);
  ASSERT_TRUE(again.Load());
  again.Cancel();
  EXPECT_EQ(UpdateLog(), "started\r\n");
}

// Two updates of one installation at once would each read and rewrite the versions record, and
// each move its log over Update.log (the same log path, as a medium's launcher passes it, even
// removes the other's). While one update is open, a second is refused with a message that names
// the running one, and touches neither the installation nor the logs; once the first has ended, an
// update runs again.
TEST_F(UpdateTest, ASecondUpdateWhileOneIsOpenIsRefusedAndNamesTheRunningOne) {
  // Each medium lists many files of its own.
  auto writeMedium = [this](const QString& folder, const QString& prefix) {
    // Twenty files per medium, each with version 2.0.i, so a record entry shows which medium and
    // which line put it there.
    QByteArray list = "[Files]\r\n";
    for (int i = 1; i <= 20; ++i) {
      const QString name = QStringLiteral("%1%2.so").arg(prefix).arg(i);
      list += QStringLiteral("File%1=1,,%2,%2,$(AppPath),,,1/6/2025,10,2.0.%1\r\n").arg(i).arg(name).toUtf8();
      Write(folder + QLatin1Char('/') + name, name.toUtf8());
    }
    Write(folder + QStringLiteral("/Setup.lst"), list);
  };
  writeMedium(QStringLiteral("media"), QStringLiteral("first"));
  writeMedium(QStringLiteral("media2"), QStringLiteral("second"));
  const QString bin = Path(QStringLiteral("prefix/bin"));
  // Every file that is in place has its line in the record and its install in Update.log.
  auto expectEveryInstalledFileRecorded = [&] {
    // A newline is put in front so that every entry, the first too, sits between two newlines; for
    // example first1.so=2.0.1 then cannot match inside the line of first10.so.
    const QString versions = QLatin1Char('\n') + QString::fromUtf8(Read(QStringLiteral("prefix/share/praxel/versions")));
    const QString log = QString::fromUtf8(UpdateLog());
    for (const char* prefix : {"first", "second"}) {
      for (int i = 1; i <= 20; ++i) {
        const QString name = QStringLiteral("%1%2.so").arg(QLatin1String(prefix)).arg(i);
        // Only files that reached bin are checked, so the same check fits both before and after
        // the second update.
        if (!QFileInfo::exists(QDir(bin).filePath(name))) continue;
        EXPECT_TRUE(versions.contains(QStringLiteral("\n%1=2.0.%2\n").arg(name).arg(i))) << name.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("VerInstallFile(0, %1, %2) returned 0 \r\n").arg(name, bin)))
            << name.toStdString();
      }
    }
  };
  // The second update gets its own medium but the same update.tmp as the first.
  const QStringList secondArguments{Path(QStringLiteral("media2/")), Path(QStringLiteral("update.tmp"))};

  Instwrap first(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
  // first now holds the update lock until it has updated or ended.
  ASSERT_TRUE(first.Load());
  {
    ScriptedPrompts secondPrompts;
    Instwrap second(secondArguments, Path(QStringLiteral("media2")), Desktop(), secondPrompts);
    // Whether the refusal comes from Load or from Update, exactly one message must be told.
    if (second.Load()) second.Update();  // its window's Update button
    ASSERT_EQ(secondPrompts.told.size(), 1);
    // Both wrappers run in this test process, so the holder named is this process's pid with
    // first's medium.
    EXPECT_EQ(secondPrompts.told[0].text.toStdString(),
              QStringLiteral("Another update of PRAXEL in %1 is running (process %2, from %3). Let it end, "
                             "then start this update again.")
                  .arg(bin)
                  .arg(QCoreApplication::applicationPid())
                  .arg(Path(QStringLiteral("media")))
                  .toStdString());
    EXPECT_EQ(secondPrompts.told[0].title, QStringLiteral("Update PRAXEL"));
    EXPECT_EQ(secondPrompts.told[0].icon, PromptIcon::Warning);
  }
  first.Update();

  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_EQ(prompts_.told[0].text, QStringLiteral("The update process has completed."));
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/first20.so")), "first20.so");
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("prefix/bin/second1.so")))) << "the refused update installed";
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("update.tmp"))));
  // Exactly the first medium's twenty files were looked at; none of the second's lines reached
  // this log.
  EXPECT_EQ(QString::fromUtf8(UpdateLog()).count(QStringLiteral("VerFindFile(")), 20);
  expectEveryInstalledFileRecorded();

  // The first has ended: the second runs now, and its log replaces the first's.
  ScriptedPrompts againPrompts;
  Instwrap again(secondArguments, Path(QStringLiteral("media2")), Desktop(), againPrompts);
  ASSERT_TRUE(again.Load());
  again.Update();
  ASSERT_EQ(againPrompts.told.size(), 1);
  EXPECT_EQ(againPrompts.told[0].title, QStringLiteral("Update Complete"));
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/second20.so")), "second20.so");
  // Three lines from SetUp plus twenty from each medium: 3 + 20 + 20 = 43.
  EXPECT_EQ(QString::fromUtf8(Read(QStringLiteral("prefix/share/praxel/versions"))).count(QLatin1Char('\n')), 43);
  EXPECT_TRUE(UpdateLog().contains("VerInstallFile(0, second1.so, "));
}

// An update left without its window's buttons (the program ended) lets the next one run; a lock
// that cannot be taken at all refuses the update with the reason.
TEST_F(UpdateTest, TheUpdateLockEndsWithItsUpdateAndAFailureToTakeItIsReported) {
  WriteMedia("[Files]\r\nFile1=1,,pxtool,pxtool,$(AppPath)\r\n", {{QStringLiteral("pxtool"), "new pxtool"}});
  {
    Instwrap abandoned(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
    // This wrapper takes the lock in Load and ends at the close of the block with neither Update
    // nor Cancel.
    ASSERT_TRUE(abandoned.Load());
  }
  Instwrap next(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
  // Its end released the lock, so another Load succeeds.
  EXPECT_TRUE(next.Load());
  next.Cancel();
  EXPECT_TRUE(prompts_.told.isEmpty());

  const QString lockPath = Path(QStringLiteral("prefix/share/praxel/update.lock"));
  // The lock file is still on disk after the earlier wrappers; removing it makes room for a
  // folder.
  ASSERT_TRUE(QFile::remove(lockPath));
  ASSERT_TRUE(QDir().mkpath(lockPath));  // a folder where the lock file belongs
  // A refused update must touch neither the log it was given nor the installed pxtool.
  Write(QStringLiteral("update.tmp"), "kept\r\n");
  Instwrap blocked(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
  EXPECT_FALSE(blocked.Load());
  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_TRUE(prompts_.told[0].text.startsWith(
      QStringLiteral("The update of PRAXEL in %1 cannot start: its lock %2 cannot be taken: ")
          .arg(Path(QStringLiteral("prefix/bin")), lockPath)))
      << prompts_.told[0].text.toStdString();
  EXPECT_EQ(prompts_.told[0].icon, PromptIcon::Critical);
  EXPECT_EQ(Read(QStringLiteral("update.tmp")), "kept\r\n");
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/pxtool")), "old pxtool");
}

// Whatever stands at the lock's name, the update never changes another file through it: a hard
// link to a file elsewhere is locked but neither written nor emptied, and the update runs; a
// symbolic link or a named pipe is not taken, and the update is refused with the reason.
TEST_F(UpdateTest, TheUpdateLockNeverWritesAnotherFile) {
  struct Planted {
    const char* name;
    std::function<bool(const QByteArray& lock, const QByteArray& other)> plant;
    const char* refusal;  // the reason told; none when the update runs
  };
  // Only the hard link lets the update run; the other two plants must make Load refuse with the
  // reason given.
  const Planted cases[] = {
      {"hard link", [](const QByteArray& lock, const QByteArray& other) { return ::link(other, lock) == 0; }, nullptr},
      {"symbolic link", [](const QByteArray& lock, const QByteArray& other) { return ::symlink(other, lock) == 0; },
       "cannot be taken: "},
      {"named pipe", [](const QByteArray& lock, const QByteArray&) { return ::mkfifo(lock, 0600) == 0; },
       "cannot be taken: it is not a regular file"},
  };
  WriteMedia("[Files]\r\nFile1=1,,pxtool,pxtool,$(AppPath)\r\n", {{QStringLiteral("pxtool"), "new pxtool"}});
  const QString lockPath = Path(QStringLiteral("prefix/share/praxel/update.lock"));
  const QByteArray notes = "notes of someone else\n";
  for (const Planted& planted : cases) {
    SCOPED_TRACE(planted.name);
    prompts_.told.clear();
    // Clears what the previous case planted.
    QFile::remove(lockPath);
    // Rewritten each case, so a plant always points at a fresh notes file whose text is known.
    Write(QStringLiteral("elsewhere/notes"), notes);
    ASSERT_TRUE(planted.plant(QFile::encodeName(lockPath), QFile::encodeName(Path(QStringLiteral("elsewhere/notes")))));

    Instwrap wrapper(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
    const bool loaded = wrapper.Load();
    // Checked while the wrapper still exists and holds whatever it could lock, before Update or
    // its end.
    EXPECT_EQ(Read(QStringLiteral("elsewhere/notes")), notes) << "while the lock is held";
    if (planted.refusal == nullptr) {
      ASSERT_TRUE(loaded);
      wrapper.Update();
      ASSERT_EQ(prompts_.told.size(), 1);
      EXPECT_EQ(prompts_.told[0].title, QStringLiteral("Update Complete"));
    } else {
      EXPECT_FALSE(loaded);
      ASSERT_EQ(prompts_.told.size(), 1);
      EXPECT_TRUE(prompts_.told[0].text.contains(QLatin1String(planted.refusal))) << prompts_.told[0].text.toStdString();
    }
    EXPECT_EQ(Read(QStringLiteral("elsewhere/notes")), notes);
  }
}

// The lock is the system's file lock, which other processes see: held by one that wrote no
// holder line, it still refuses the update, and once that process has ended the update runs.
TEST_F(UpdateTest, AnUpdateLockHeldByAnotherProcessRefusesTheUpdate) {
  const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
  if (flock.isEmpty()) GTEST_SKIP() << "flock (util-linux) is not installed";
  WriteMedia("[Files]\r\nFile1=1,,pxtool,pxtool,$(AppPath)\r\n", {{QStringLiteral("pxtool"), "new pxtool"}});
  // flock holds the lock while its command runs, until its input ends; the command does not.
  QProcess holder;
  // --close keeps the lock's descriptor out of the shell command, so only flock holds it; cat
  // waits on its input, keeping flock running until the test closes the write channel.
  holder.start(flock, {QStringLiteral("--close"), Path(QStringLiteral("prefix/share/praxel/update.lock")),
                       QStringLiteral("-c"), QStringLiteral("echo locked && exec cat")});
  // flock runs the echo only after it holds the lock, so reading its output means the update below
  // meets a held lock.
  ASSERT_TRUE(holder.waitForReadyRead(testsupport::kProgramPatienceMilliseconds)) << "the other process holds the lock";

  Instwrap refused(UpdateArguments(), Path(QStringLiteral("media")), Desktop(), prompts_);
  EXPECT_FALSE(refused.Load());
  ASSERT_EQ(prompts_.told.size(), 1);
  // The holder wrote no line naming itself, so the message names no process or medium, unlike the
  // in-process case.
  EXPECT_EQ(prompts_.told[0].text.toStdString(),
            QStringLiteral("Another update of PRAXEL in %1 is running. Let it end, then start this update again.")
                .arg(Path(QStringLiteral("prefix/bin")))
                .toStdString());
  // The fixture never wrote update.tmp here, so a file at that path would mean the refused update
  // opened its log.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("update.tmp")))) << "the refused update opened its log";

  // Ending cat's input ends the command, and flock releases the lock when it exits.
  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(testsupport::kProgramPatienceMilliseconds));
  RunUpdate();
  EXPECT_EQ(Read(QStringLiteral("prefix/bin/pxtool")), "new pxtool");
}

TEST_F(UpdateTest, AnUpdateWithoutItsArgumentsExplainsThem) {
  // Only the medium is passed, without the log path, so Load must refuse and say two arguments are
  // needed.
  Instwrap wrapper({Path(QStringLiteral("media"))}, Path(QStringLiteral("media")), Desktop(), prompts_);
  EXPECT_FALSE(wrapper.Load());
  ASSERT_EQ(prompts_.told.size(), 1);
  EXPECT_TRUE(prompts_.told[0].text.contains(QStringLiteral("two arguments"))) << prompts_.told[0].text.toStdString();
}

}  // namespace
