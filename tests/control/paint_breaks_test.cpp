// The breaks a long rebuild takes to let the application paint.

#include "PaintBreaks.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTimer>

using Ywindow::KeepPainting;
using Ywindow::PaintBreaks;

namespace {

// Restored after each case, because SetInterval changes a setting held by the class, not by one
// object.
constexpr int kUsualInterval = 20;

TEST(PaintBreaks, ABreakComesOnlyDuringARebuildAndOnlyWhenDue) {
  const auto restore = qScopeGuard([] { PaintBreaks::SetInterval(kUsualInterval); });
  bool painted = false;
  const QObject thisCase;  // a tick not come by the case's end never comes
  QTimer::singleShot(0, &thisCase, [&] { painted = true; });

  // With no PaintBreaks object alive, KeepPainting takes no break, so the queued zero-delay tick
  // stays pending.
  for (int row = 0; row < 1000; ++row) KeepPainting();
  EXPECT_FALSE(painted) << "no rebuild on the stack";
  EXPECT_FALSE(PaintBreaks::Active());

  // A long interval means no break is due yet, even while a rebuild is active.
  PaintBreaks::SetInterval(60000);
  const PaintBreaks breaks;
  EXPECT_TRUE(PaintBreaks::Active());
  for (int row = 0; row < 1000; ++row) KeepPainting();
  EXPECT_FALSE(painted) << "the interval has not passed";

  // With a zero interval a break is due at once, so the pending tick runs.
  PaintBreaks::SetInterval(0);
  KeepPainting(64);
  EXPECT_TRUE(painted);
}

TEST(PaintBreaks, NestedRebuildsEndWithTheOutermost) {
  {
    const PaintBreaks outer;
    {
      const PaintBreaks inner;
      EXPECT_TRUE(PaintBreaks::Active());
    }
    // Ending the inner rebuild leaves the outer one active.
    EXPECT_TRUE(PaintBreaks::Active());
  }
  EXPECT_FALSE(PaintBreaks::Active());
}

}  // namespace
