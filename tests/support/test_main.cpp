// The main() of every test program: Qt runs headless, with a private runtime folder and a fresh
// program data folder, and the application object exists before any test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>

#include "TestSupport.h"

#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

// The exit code of a run whose every case was skipped (RegisterSuites.cmake).
constexpr int kAllSkipped = 77;

// The offscreen platform warns each time a top-level window is shown; nothing else is hidden.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("This plugin does not support propagateSizeHints()"))) return;
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

QByteArray MakeTemporaryFolder(const char* pattern) {
  QByteArray path = QDir::tempPath().toLocal8Bit() + '/' + pattern;
  if (mkdtemp(path.data()) == nullptr) std::abort();  // mkdtemp makes it with mode 0700
  return path;
}

// The cases of a suite run in one process: each starts with an empty program data folder, as
// it would in a process of its own.
class FreshDataFolder final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { testsupport::ClearProgramDataFolder(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QByteArray runtimeFolder = MakeTemporaryFolder("praxel-runtime-XXXXXX");
  const QByteArray homeFolder = MakeTemporaryFolder("praxel-home-XXXXXX");
  qputenv("XDG_RUNTIME_DIR", runtimeFolder);
  qputenv("PRAXEL_HOME", homeFolder);
  previousHandler = qInstallMessageHandler(FilterMessages);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDataFolder);

  int result = 0;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Praxel"));
    QLocale::setDefault(testsupport::TestLocale());
    result = RUN_ALL_TESTS();
    // A run whose cases were all skipped (a tool or a right this machine lacks) says so to CTest.
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result == 0 && run.skipped_test_count() > 0 && run.successful_test_count() == 0) result = kAllSkipped;
  }

  QDir(QString::fromLocal8Bit(homeFolder)).removeRecursively();
  QDir(QString::fromLocal8Bit(runtimeFolder)).removeRecursively();
  return result;
}
