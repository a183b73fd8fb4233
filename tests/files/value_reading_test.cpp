// Values of the sample plan that the reader cannot take exactly, through pxtool: each is refused
// naming the file, the line, the field and what the field holds, never read as another value.

#include "PxtoolRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QString kSample = QStringLiteral(PRAXEL_EXAMPLES "/sample.pxa");
constexpr int kOffsetLine = 582;  // the sample's first Offset, of task 1 of the first project
constexpr int kHoursLine = 586;   // the Hours of its first assignment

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

// An offset is at most as long as the longest duration the sheets show; a longer one is refused
// when the plan is read, rather than stopping the sheet on an internal error.
TEST(ValueReading, AnOffsetLongerThanADurationIsRefusedAndTheLongestShown) {
  const QString bound = QStringLiteral("a number of days from -6405119470038038 to 6405119470038038");
  for (const char* offset : {"1E+16", "-1E+16", "6405119470038039"}) {
    SCOPED_TRACE(offset);
    const QString path = SampleWithLine(kOffsetLine, QByteArray("  Offset,") + offset);
    const ToolRun run = RunPxtool({QStringLiteral("sheet"), path, QStringLiteral("2")});
    EXPECT_EQ(run.exitCode, 2);
    const QString refusal = QStringLiteral("%1, line %2: \"Offset\" value \"%3\" is not %4.")
                                .arg(path)
                                .arg(kOffsetLine)
                                .arg(QLatin1String(offset), bound);
    EXPECT_TRUE(run.err.contains(refusal)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Internal error"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
  // The longest offset is read and shown; the solve names the task it carries past the last date.
  const ToolRun longest =
      RunPxtool({QStringLiteral("sheet"), SampleWithLine(kOffsetLine, "  Offset,6405119470038038"), QStringLiteral("2")});
  EXPECT_EQ(longest.exitCode, 1);
  EXPECT_FALSE(longest.err.contains(QStringLiteral("Internal error"))) << longest.err.toStdString();
  EXPECT_TRUE(longest.err.contains(QStringLiteral("Task 1 (Site survey) of Warehouse: its Offset of ")) &&
              longest.err.contains(QStringLiteral(" days dates it past 12/31/9999.")))
      << longest.err.toStdString();
  EXPECT_TRUE(longest.out.contains(QStringLiteral("+ 213503982334601.27 months"))) << longest.out.toStdString();
}

}  // namespace
