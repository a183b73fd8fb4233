// Only regular files are read as plans and settings: a named pipe, a folder, a device or a socket
// is refused at once with a message that names it. A named pipe would otherwise hold the reader
// for ever; NamedPipe frees such a reader after a while, so that a test fails instead of hanging.

#include "Bundle.h"
#include "Guard.h"
#include "NamedPipe.h"
#include "Pool.h"
#include "PxtoolRun.h"
#include "ScriptedPrompter.h"
#include "Settings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <optional>

namespace {

// A socket bound at `path`, as a program that listens on it leaves it.
bool MakeSocket(const QString& path) {
  const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  if (handle < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
  const bool bound = ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(handle);
  return bound;
}

struct NotAFile {
  const char* name;
  QString path;
  const char* kind;  // as the message says it
};

// The four kinds under the names of plans; `extension` gives their kind of plan. The device is
// reached through a link, which is followed to what it names. (An endless device such as
// /dev/zero is given only to pxtool, which a test can stop: a reader that took it in would fill
// the memory.)
class NotFiles {
 public:
  explicit NotFiles(const QString& extension)
      : pipe_(testsupport::DataFolderPath(QStringLiteral("pipe") + extension)) {
    const QString folder = testsupport::DataFolderPath(QStringLiteral("folder") + extension);
    const QString link = testsupport::DataFolderPath(QStringLiteral("device") + extension);
    const QString socket = testsupport::DataFolderPath(QStringLiteral("socket") + extension);
    EXPECT_TRUE(pipe_.Made());
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    EXPECT_TRUE(MakeSocket(socket));
    all_ = {{"named pipe", pipe_.Path(), "a named pipe"},
            {"folder", folder, "a folder"},
            {"link to a device", link, "a device"},
            {"socket", socket, "a socket"}};
  }
  const std::vector<NotAFile>& All() const { return all_; }
  bool ReaderFreed() const { return pipe_.ReaderFreed(); }

 private:
  NamedPipe pipe_;
  std::vector<NotAFile> all_;
};

QString Refusal(const char* kind) { return QStringLiteral("Not a regular file (%1)").arg(QLatin1String(kind)); }

class RegularFiles : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::ClearProgramDataFolder();
    Common::FreeAllMemory();
    Settings::ForgetStore();
  }
  void TearDown() override {
    Common::FreeAllMemory();
    Settings::ForgetStore();
    EXPECT_TRUE(prompter.AllAnswered());
  }
  testsupport::ScriptedPrompter prompter;
};

// A named pipe by each of pxtool's ways in (a plan, Microsoft Project XML, a file to pack), and
// an endless device to unpack. Standard input ("-") stays a pipe on purpose.
TEST_F(RegularFiles, PxtoolRefusesAnythingElseAtOnce) {
  const NamedPipe plan(testsupport::DataFolderPath(QStringLiteral("pipe.pxa")));
  const NamedPipe xml(testsupport::DataFolderPath(QStringLiteral("pipe.xml")));
  const QString device = testsupport::DataFolderPath(QStringLiteral("zero.pxb"));
  ASSERT_TRUE(plan.Made() && xml.Made() && QFile::link(QStringLiteral("/dev/zero"), device));
  const struct {
    QStringList call;
    QString named;
    const char* kind;
  } cases[] = {{{QStringLiteral("solve"), plan.Path()}, plan.Path(), "a named pipe"},
               {{QStringLiteral("solve"), xml.Path()}, xml.Path(), "a named pipe"},
               {{QStringLiteral("pack"), plan.Path(), QStringLiteral("-")}, plan.Path(), "a named pipe"},
               {{QStringLiteral("unpack"), device, QStringLiteral("-")}, device, "a device"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call.join(' ').toStdString());
    const ToolRun run = RunPxtool(c.call);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(c.named) && run.err.contains(Refusal(c.kind)))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
  EXPECT_FALSE(plan.ReaderFreed() || xml.ReaderFreed());
}

// The window's reading (a plan, as File > Open and the backups read it) says it in the File Open
// Error box.
TEST_F(RegularFiles, APlanThatIsNoRegularFileIsRefusedAtOnce) {
  for (const char* extension : {".pxa", ".pxb"}) {
    const NotFiles inputs{QLatin1String(extension)};
    for (const NotAFile& input : inputs.All()) {
      SCOPED_TRACE(input.path.toStdString());
      prompter.Answer(praxel::AnswerOk);
      EXPECT_FALSE(Bundle::OpenBundle(input.path));
      ASSERT_FALSE(prompter.Asked().isEmpty());
      EXPECT_EQ(prompter.Asked().last().title, QStringLiteral("File Open Error"));
      EXPECT_EQ(prompter.Asked().last().text, QStringLiteral("Attempting the read from the file ") + input.path +
                                                  QStringLiteral(" caused the following error: \r\n") + Refusal(input.kind));
    }
    EXPECT_FALSE(inputs.ReaderFreed());
  }
}

// A link to a regular file is that file.
TEST_F(RegularFiles, ALinkToAPlanReadsThePlan) {
  const QString link = testsupport::DataFolderPath(QStringLiteral("link.pxa"));
  ASSERT_TRUE(QFile::link(QStringLiteral(PRAXEL_EXAMPLES "/plant.pxa"), link));
  EXPECT_TRUE(Bundle::OpenBundle(link));
  const ToolRun run = RunPxtool({QStringLiteral("solve"), link});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// The settings are read at the start without a word when there are none; anything in their place
// that is no regular file is as unreadable as a damaged file, told through the error trap, and
// the defaults stand.
TEST_F(RegularFiles, SettingsThatAreNoRegularFileAreToldAndTheDefaultsStand) {
  const QString config = Settings::ConfigFilePath();
  for (const char* kind : {"a named pipe", "a folder", "a device"}) {
    SCOPED_TRACE(kind);
    const QLatin1String made(kind);
    std::optional<NamedPipe> pipe;
    if (made == QLatin1String("a named pipe")) {
      pipe.emplace(config);
    } else {
      ASSERT_TRUE(made == QLatin1String("a folder") ? QDir().mkpath(config) : QFile::link(QStringLiteral("/dev/null"), config));
    }
    Settings::ForgetStore();
    prompter.Answer(praxel::AnswerIgnore);
    Settings::ReadConfigFile();
    EXPECT_FALSE(pipe && pipe->ReaderFreed());
    ASSERT_FALSE(prompter.Asked().isEmpty());
    const QString told = prompter.Asked().last().text;
    EXPECT_TRUE(told.contains(config) && told.contains(Refusal(kind))) << told.toStdString();
    EXPECT_EQ(Settings::ReadSettings(QStringLiteral("AutomaticBackupCombo")), QStringLiteral("off"));
    pipe.reset();
    QFile::remove(config);
    QDir(config).removeRecursively();
  }
}

}  // namespace
