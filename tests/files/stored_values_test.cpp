// Values that earlier versions let the dialogs store, in plans they saved: such a plan opens, and
// every value reads back as it was stored. The dialogs may refuse such a value when it is typed
// anew; the reader keeps what the file holds, and refuses only what no field can hold.

#include "PxtoolRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QString kSample = QStringLiteral(PRAXEL_EXAMPLES "/sample.pxa");

// The sample with its first line of `keyword` holding `values` instead.
QString SampleWith(const QByteArray& keyword, const QByteArray& values) {
  QList<QByteArray> lines = testsupport::ReadFileBytes(kSample).split('\n');
  const QByteArray start = "  " + keyword + ',';
  for (QByteArray& line : lines) {
    if (!line.startsWith(start)) continue;
    line = start + values + '\r';
    break;
  }
  const QString path = testsupport::DataFolderPath(QStringLiteral("stored.pxa"));
  testsupport::WriteFileBytes(path, lines.join('\n'));
  return path;
}

struct StoredValue {
  const char* name;
  QByteArray keyword;
  QByteArray values;  // as stored, and as written back
};
void PrintTo(const StoredValue& stored, std::ostream* out) { *out << stored.name; }

class StoredValueTest : public testing::TestWithParam<StoredValue> {};

TEST_P(StoredValueTest, OpensAndIsWrittenBackAsStored) {
  const StoredValue& stored = GetParam();
  const QString path = SampleWith(stored.keyword, stored.values);
  ASSERT_TRUE(testsupport::ReadFileBytes(path).contains("  " + stored.keyword + ',' + stored.values + "\r\n"));
  const QString out = testsupport::DataFolderPath(QStringLiteral("again.pxa"));
  QFile::remove(out);

  const ToolRun run = RunPxtool({QStringLiteral("resave"), path, out});

  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(testsupport::ReadFileBytes(out).contains("  " + stored.keyword + ',' + stored.values + "\r\n"))
      << testsupport::ReadFileBytes(out).left(4000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EarlierPlans, StoredValueTest,
    testing::Values(StoredValue{"NegativeBurdenedRate", "BurdenedRate", "-12"},
                    StoredValue{"NegativeOvertimeRate", "OvertimeRate", "-12"},
                    StoredValue{"NegativeOffDayRate", "OffDayRate", "-.001"},
                    StoredValue{"NegativeHolidayRateInOneJournal", "HolidayRate", "285,-2.5"},
                    StoredValue{"NegativeOptimistic", "Optimistic", "-60"},
                    StoredValue{"NegativeMostLikelyInOneJournal", "MostLikely", "-1,960"},
                    StoredValue{"NegativePessimistic", "Pessimistic", "-2147483648"},
                    StoredValue{"HoursAboveADay", "Hours", "25"},
                    StoredValue{"HoursFarAboveADay", "Hours", "1000000000"},
                    StoredValue{"HoursBelowAMinute", "Hours", ".001"},
                    StoredValue{"DependencyDateBeforeDayZero", "DepDate", "01/01/1800 12:00am"}),
    [](const testing::TestParamInfo<StoredValue>& info) { return std::string(info.param.name); });

}  // namespace
