// Choosing journals in the status bar's list: a switch solves the journal chosen and changes
// nothing a later switch would not give back.

#include "SampleJournals.h"

#include "Bundle.h"
#include "Currency.h"
#include "TestSupport.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QStringList>

namespace {

// The lines of `after` that differ from those of `before`, each with its number.
QStringList LinesChanged(const QString& before, const QString& after) {
  const QStringList was = before.split(u'\n');
  const QStringList is = after.split(u'\n');
  QStringList changed;
  for (qsizetype i = 0; i < std::max(was.size(), is.size()); ++i) {
    const QString old = i < was.size() ? was.at(i) : QString();
    const QString now = i < is.size() ? is.at(i) : QString();
    if (old != now) changed << QStringLiteral("%1: %2 -> %3").arg(i + 1).arg(old.trimmed(), now.trimmed());
  }
  return changed;
}

}  // namespace

// The sample opened on 6 April; 6 April solved, then 2 March, 6 April, 2 March and 6 April chosen
// in turn for both of its projects, each saved.
// Warehouse 18, added on 6 April, books labour there; 2 March leaves it out, and its solve frees
// that booking without taking its cost off the task, which in 2 March never held it. So each
// journal's file is the same every time it is chosen, and no labour cost goes below nothing.
TEST_F(SampleJournals, SwitchingJournalsLeavesEveryStoredValueAsItWas) {
  const Ytask* added = Find(QStringLiteral("Warehouse"))->TaskList.Find(QStringLiteral("18"));
  ASSERT_NE(added, nullptr);
  ASSERT_FALSE(added->IncludeField().In(0));
  QStringList files;
  for (const double date : {april, march, april, march, april}) {
    ChooseDate(date);
    ChooseProject(Find(QStringLiteral("Office move")));
    ChooseDate(date);
    ChooseProject(Find(QStringLiteral("Warehouse")));
    ASSERT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
    const QString path = testsupport::DataFolderPath(QStringLiteral("switch-%1.pxa").arg(files.size()));
    ASSERT_TRUE(Bundle::SaveAll(path));
    files << FileText(path);
    EXPECT_GT(added->LaborCostField().Get(1), praxel::Currency()) << praxel::ShortDateText(date).toStdString();
    for (const Yproject* project : Common::Projects()) {
      for (const Ytask* task : project->TaskList) {
        for (const praxel::Currency cost : task->LaborCostField().Values()) {
          EXPECT_GE(cost, praxel::Currency()) << project->ProjectName().toStdString() << ' ' << task->Key().toStdString();
        }
      }
    }
  }
  EXPECT_EQ(LinesChanged(files[1], files[3]), QStringList()) << "2 March chosen again";
  EXPECT_EQ(LinesChanged(files[2], files[4]), QStringList()) << "6 April chosen again";
}
