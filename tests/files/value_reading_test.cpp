// Values of the sample plan that the reader cannot take exactly, through pxtool: each is refused
// naming the file, the line, the field and what the field holds, never read as another value.

#include "PxtoolRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QString kSample = QStringLiteral(PRAXEL_EXAMPLES "/sample.pxa");
constexpr int kHoursLine = 586;  // the Hours of the first assignment

// The sample with one line replaced.
QString SampleWithLine(int number, const QByteArray& line) {
  QList<QByteArray> lines = testsupport::ReadFileBytes(kSample).split('\n');
  lines[number - 1] = line + '\r';
  const QString path = testsupport::DataFolderPath(QStringLiteral("changed.pxa"));
  testsupport::WriteFileBytes(path, lines.join('\n'));
  return path;
}

// "8" followed by an Arabic-Indic one would read as 0 hours, the task taking no time.
TEST(ValueReading, HoursInDigitsOfAnotherScriptAreRefused) {
  const QString path = SampleWithLine(kHoursLine, "  Hours,8\u0661");
  const QString out = testsupport::DataFolderPath(QStringLiteral("out.pxa"));
  const ToolRun run = RunPxtool({QStringLiteral("resave"), path, out});
  EXPECT_EQ(run.exitCode, 2);
  const QString refusal = QStringLiteral("%1, line %2: \"Hours\" value \"8\u0661\" is not a number").arg(path).arg(kHoursLine);
  EXPECT_TRUE(run.err.contains(refusal)) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
