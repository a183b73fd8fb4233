// Inputs that cannot be plans: refused with a message naming the file, before they fill the
// memory. Size alone refuses only what is larger than any text the reader can take, so a large
// plan is read.

#include "BoundedRead.h"
#include "Bundle.h"
#include "Pool.h"
#include "PxtoolRun.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Input {
  const char* name;
  QString path;
  const char* says;     // what the messages say of it
  const char* command;  // the pxtool command that reads it as a text or as packed data
};

// A file of `size` bytes that begins with `head`; sparse, so that it takes no room on the disk.
QString SparseFile(const char* name, qint64 size, const QByteArray& head = QByteArray()) {
  const QString path = testsupport::DataFolderPath(QLatin1String(name));
  testsupport::WriteFileBytes(path, head);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(size)) << name;
  return path;
}

// Packed data of tags that each stand for 128 codes, more of them than the largest text holds:
// the tags are counted before any room is taken for their text. (Without the end mark and the
// check value such data would be damaged too; its size is told first.)
QString PackedPastTheLargestText() {
  const qint64 tags = BoundedRead::kMaxTextBytes / praxel::kLongestPiece + 1;
  const QByteArray packed = QByteArray("\x00\x07", 2).repeated(tags);  // offset 0, 128 codes
  const QString path = testsupport::DataFolderPath(QStringLiteral("claims.pxb"));
  testsupport::WriteFileBytes(path, packed);
  return path;
}

std::vector<Input> Inputs() {
  const char* text = "pack";
  const char* packed = "unpack";
  const QString endlessLine = testsupport::DataFolderPath(QStringLiteral("line.pxa"));
  testsupport::WriteFileBytes(endlessLine, QByteArray(2 << 20, 'x'));
  return {{"one endless line", endlessLine, "no line break", text},
          // The largest text is not refused for its size: its first megabyte is looked at.
          {"largest text", SparseFile("largest.pxa", BoundedRead::kMaxTextBytes, "x"), "no line break", text},
          {"text past the largest", SparseFile("past.pxa", BoundedRead::kMaxTextBytes + 1, "x"),
           "is larger than 2047 MB, too large for a project file", text},
          {"packed file past the largest", SparseFile("past.pxb", BoundedRead::kMaxPackedBytes + 1),
           "is larger than 4096 MB, too large for a project file", packed},
          {"packed text past the largest", PackedPastTheLargestText(),
           "holds a text that is larger than 2047 MB, too large for a project file", packed}};
}

// pxtool's pack and unpack read whole files in the same bounds as the window's reading below.
TEST(InputBounds, PxtoolRefusesAFileThatIsNoPlan) {
  for (const Input& input : Inputs()) {
    SCOPED_TRACE(input.name);
    const ToolRun run = RunPxtool({QLatin1String(input.command), input.path, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(input.path) && run.err.contains(QLatin1String(input.says))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("damaged"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

// The memory this process holds now, in megabytes, as the system counts it; read without taking
// any memory, so that measuring often adds nothing to it.
long ResidentMegabytes() {
  char status[8192] = {};
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const ssize_t size = ::read(fd, status, sizeof status - 1);
  ::close(fd);
  const char* line = size > 0 ? std::strstr(status, "VmRSS:") : nullptr;
  return line != nullptr ? std::strtol(line + 6, nullptr, 10) / 1024 : 0;
}

// A packed file is measured before it is read: one as large as a big plan that holds no end mark
// (here all zeros) is called damaged, with the file named, without being held in memory while it
// is read.
TEST(InputBounds, AHugePackedFileIsJudgedBeforeItIsHeld) {
  constexpr long kFileMegabytes = 128;
  const QString path = SparseFile("zeros.pxb", qint64{kFileMegabytes} << 20);
  testsupport::ScriptedPrompter prompter;
  prompter.Answer(praxel::AnswerIgnore);
  Common::FreeAllMemory();
  const long before = ResidentMegabytes();
  long most = before;
  EXPECT_FALSE(Bundle::OpenBundle(path, nullptr, [&] { most = std::max(most, ResidentMegabytes()); }));
  ASSERT_EQ(prompter.Asked().size(), 1);
  EXPECT_TRUE(prompter.Asked()[0].text.endsWith(QStringLiteral("The file \"%1\" is damaged and cannot be read.").arg(path)))
      << prompter.Asked()[0].text.toStdString();
  EXPECT_LT(most - before, kFileMegabytes / 4) << "megabytes taken while the file was read";
  Common::FreeAllMemory();
}

TEST(InputBounds, TheWindowRefusesAFileThatIsNoPlan) {
  testsupport::ScriptedPrompter prompter;
  for (const Input& input : Inputs()) {
    SCOPED_TRACE(input.name);
    Common::FreeAllMemory();
    prompter.Answer(praxel::AnswerIgnore);
    EXPECT_FALSE(Bundle::OpenBundle(input.path));
    ASSERT_FALSE(prompter.Asked().isEmpty());
    const QString told = prompter.Asked().last().text;
    EXPECT_TRUE(told.contains(input.path) && told.contains(QLatin1String(input.says))) << told.toStdString();
  }
  Common::FreeAllMemory();
}

// A file that is no plan is the user's mistake, not the program's: pxtool tells it in a line that
// quotes the file in part, and writes nothing to the error log.
TEST(InputBounds, PxtoolTellsAReadingErrorShortAndLogsNothing) {
  const QString notAPlan = testsupport::DataFolderPath(QStringLiteral("notes.pxa"));
  testsupport::WriteFileBytes(notAPlan, QByteArray(100000, 'x') + "\n");
  const QString log = testsupport::DataFolderPath(QStringLiteral("ErrTrap.log"));
  QFile::remove(log);
  for (const char* command : {"solve", "resave"}) {
    SCOPED_TRACE(command);
    QStringList arguments{QLatin1String(command), notAPlan};
    if (QLatin1String(command) == QLatin1String("resave")) arguments << testsupport::DataFolderPath(QStringLiteral("out.pxa"));
    const ToolRun run = RunPxtool(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("pxtool: ") + notAPlan + QStringLiteral(", line 1: read \"xxx")));
    EXPECT_LT(run.err.size(), 200) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(log));
  }
}

}  // namespace
