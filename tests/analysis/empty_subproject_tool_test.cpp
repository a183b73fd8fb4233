// A task standing for a subproject that has no task yet, as a programme's first step has it: Main's
// Survey (40 hours from 2 March 2026), 2 standing for Fitout, Handover (8 hours) waiting for 2's
// finish, Fixings (16 hours) waiting for 2's finish to start and for Survey's finish to go beyond
// half, and End waiting for the rest. Fitout takes no time: 2 is dated at Main's start, and what
// waits for it is dated and booked from there, never from 30 December 1899. The solve says why.

#include "PxtoolRun.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

const QString kProgramme = QStringLiteral(PRAXEL_ANALYSIS_DATA "/data/empty-subproject.pxa");
// Main's only work, Handover, waits for the task standing for Fitout; Main has no date of its own
// and starts at its journal's date, 2 March 2026.
const QString kOnlyWork = QStringLiteral(PRAXEL_ANALYSIS_DATA "/data/only-work-waits.pxa");
// The same plan on a journal of 1 January 1850, as a file may hold one: before the first day a
// solve can date.
const QString kJournalBefore1900 = QStringLiteral(PRAXEL_ANALYSIS_DATA "/data/journal-before-1900.pxa");

QStringList Rows(const QStringList& arguments) {
  const ToolRun run = RunPxtool(arguments);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral("1899")) || run.out.contains(QStringLiteral("1900"))) << run.out.toStdString();
  return run.Lines();
}

TEST(PxtoolEmptySubproject, WorkWaitingForItIsDatedAndBookedFromTheProjectsStart) {
  EXPECT_EQ(Rows({QStringLiteral("solve"), kProgramme}),
            QStringList({QStringLiteral("Solve complete (Fitout has no task with a date in this journal: (Main) 2: "
                                        "Fitout: No task yet takes no time, at 3/2/2026)"),
                         QStringLiteral("Main\t1\t03/02/2026 12:00am\t03/06/2026 05:00pm\t03/05/2026 12:00am\t03/09/2026 05:00pm\t4000"),
                         QStringLiteral("Main\t2\t03/02/2026 12:00am\t03/02/2026 12:00am\t03/02/2026 12:00am\t03/02/2026 12:00am\t0"),
                         QStringLiteral("Main\t3\t03/02/2026 12:00am\t03/02/2026 05:00pm\t03/10/2026 12:00am\t03/10/2026 05:00pm\t800"),
                         QStringLiteral("Main\t4\t03/10/2026 05:00pm\t03/10/2026 05:00pm\t03/10/2026 05:00pm\t03/10/2026 05:00pm\t0"),
                         QStringLiteral("Main\t5\t03/02/2026 12:00am\t03/10/2026 05:00pm\t03/02/2026 12:00am\t03/10/2026 05:00pm\t1600")}));

  // The project summary: the standing task takes no time on Main's first day; Handover has its
  // true dates and slack.
  const QStringList summary = Rows({QStringLiteral("sheet"), kProgramme, QStringLiteral("3")});
  ASSERT_EQ(summary.size(), 7);
  EXPECT_EQ(summary[2], QStringLiteral("2: Fitout: No task yet\t\t\t3/2/2026\t3/2/2026\t3/2/2026\t3/2/2026\t0\t0\t0\t$0.00\t$0.00\t$0.00"));
  EXPECT_EQ(summary[3], QStringLiteral("3: Handover\t2: Fitout: No task yet\t8 hours\t3/2/2026\t3/2/2026 5:00 PM\t3/10/2026\t"
                                       "3/10/2026 5:00 PM\t17 hours\t1.14 weeks\t17 hours\t$0.00\t$800.00\t$800.00"));

  // Every booking lies in March 2026: Fixings' first half waited for 2, and its resource is
  // Survey's, busy until Friday 6 March.
  const QStringList byResource = Rows({QStringLiteral("sheet"), kProgramme, QStringLiteral("5")});
  EXPECT_EQ(byResource.mid(1),
            QStringList({QStringLiteral("1: Ann Lee\tMain: Programme start\t1: Survey\t3/2/2026 8:00 AM\t3/6/2026 5:00 PM\t40.0\t\t\t\t40.0"),
                         QStringLiteral("1: Ann Lee\tMain: Programme start\t5: Fixings\t3/9/2026 8:00 AM\t3/10/2026 5:00 PM\t16.0\t\t\t\t16.0"),
                         QStringLiteral("2: Bo Park\tMain: Programme start\t3: Handover\t3/2/2026 8:00 AM\t3/2/2026 5:00 PM\t8.0\t\t\t\t8.0")}));
  const QStringList byProject = Rows({QStringLiteral("sheet"), kProgramme, QStringLiteral("6")});
  EXPECT_EQ(byProject.mid(1),
            QStringList({QStringLiteral("Main: Programme start\t1: Survey\t1: Ann Lee\t3/2/2026 8:00 AM\t3/6/2026 5:00 PM\t40.0\t\t\t\t40.0"),
                         QStringLiteral("Main: Programme start\t3: Handover\t2: Bo Park\t3/2/2026 8:00 AM\t3/2/2026 5:00 PM\t8.0\t\t\t\t8.0"),
                         QStringLiteral("Main: Programme start\t5: Fixings\t1: Ann Lee\t3/9/2026 8:00 AM\t3/10/2026 5:00 PM\t16.0\t\t\t\t16.0")}));
}

TEST(PxtoolEmptySubproject, TheAnalysesOfWorkWaitingForItMeasureItsTrueFinish) {
  for (const QString& variant : {QStringLiteral("--detailed"), QStringLiteral("--quick")}) {
    const QStringList crash = Rows({QStringLiteral("crash"), kOnlyWork, variant});
    ASSERT_FALSE(crash.isEmpty()) << variant.toStdString();
    EXPECT_EQ(crash[0], QStringLiteral("\t0\t0\t0\t03/02/2026 05:00pm\t800")) << variant.toStdString();
    EXPECT_EQ(Rows({QStringLiteral("risk"), kOnlyWork, QStringLiteral("--iterations"), QStringLiteral("3"), variant}),
              QStringList({QStringLiteral("0\t03/02/2026 05:00pm\t800"), QStringLiteral("1\t03/02/2026 05:00pm\t800"),
                           QStringLiteral("2\t03/02/2026 05:00pm\t800"), QStringLiteral("3\t03/02/2026 05:00pm\t800")}))
        << variant.toStdString();
  }
}

// Nothing gives the standing task a date there: the solve is refused naming the subproject, the
// standing task and the task that waits for it.
TEST(PxtoolEmptySubproject, AJournalBeforeTheFirstDayGivesNoDateToStartFrom) {
  const ToolRun run = RunPxtool({QStringLiteral("solve"), kJournalBefore1900});
  EXPECT_NE(run.exitCode, 0);
  ASSERT_FALSE(run.Lines().isEmpty());
  EXPECT_EQ(run.Lines().first(),
            QStringLiteral("No date to start from: Fitout has no task in this journal, so (Main) 2: Handover, which waits "
                           "for (Main) 1: Fitout: No task yet, would start where (Main) 1: Fitout: No task yet could, and "
                           "neither a dependency of (Main) 1: Fitout: No task yet nor a task of Main or of a project above "
                           "it that starts on a date says where that is, and the journal's date, 1/1/1850, is too early to "
                           "date it (a solve dates 12/30/1899 to 12/31/9999)."));
}

}  // namespace
