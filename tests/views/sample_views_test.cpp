// The sample project of the run command in the views that the other tests open on small models:
// each opens, shows something, and, with PRAXEL_SCREENSHOTS set, is saved there to be looked at.

#include "CalendarForm.h"
#include "Common.h"
#include "Forms.h"
#include "MainForm.h"
#include "OleDate.h"
#include "PrecedenceForm.h"
#include "ViewFixture.h"
#include "WorkBreakdownForm.h"
#include "Yproject.h"
#include "Ytask.h"
#include "Grob.h"
#include "YwindowControl.h"
#include "ZoomForm.h"

#include <QAction>
#include <QDate>
#include <QImage>
#include <QRadioButton>
#include <QTableWidget>

#include <cmath>

namespace {

using SampleViews = ViewTest;

TEST_F(SampleViews, CalendarZoomAndWorkBreakdownOfTheSample) {
  OpenSample();
  ASSERT_TRUE(SolveNow());
  const double start = Common::ThisProject()->TaskList.First()->EarlyStart();

  mainForm->Control(QStringLiteral("CalendarMenu"))->trigger();
  auto* calendar = qobject_cast<CalendarForm*>(Forms::Find(QStringLiteral("CalendarForm")));
  ASSERT_NE(calendar, nullptr);
  calendar->SetYear(praxel::FromOleDate(start).date().year());
  SaveScreenshot("sample-calendar.png");

  // The first day of work, zoomed: at least one booked slot.
  Forms::Load(QStringLiteral("ZoomForm"));
  auto* zoom = qobject_cast<ZoomForm*>(Forms::Find(QStringLiteral("ZoomForm")));
  zoom->Start(std::floor(start));
  EXPECT_GT(zoom->Chart()->Rows(), 1);
  SaveScreenshot("sample-zoom.png");
  Forms::Unload(zoom);

  mainForm->Control(QStringLiteral("GraphicsWorkBreakdownMenu"))->trigger();
  auto* breakdown = qobject_cast<WorkBreakdownForm*>(Forms::Find(QStringLiteral("WorkBreakdownForm")));
  ASSERT_NE(breakdown, nullptr);
  EXPECT_GT(breakdown->Chart()->Grobs().Count(), 0);
  SaveScreenshot("sample-wbs.png");
}

TEST_F(SampleViews, PrecedenceDiagramOfTheSample) {
  OpenSample();
  OpenView("GraphicsPrecedenceMenu", "PrecedenceForm");
  auto* diagram = qobject_cast<PrecedenceForm*>(Forms::Find(QStringLiteral("PrecedenceForm")));
  ASSERT_NE(diagram, nullptr);
  EXPECT_GE(diagram->IncludeList().size(), Common::ThisProject()->TaskList.Count());
  SaveScreenshot("sample-precedence-numbers.png");
  diagram->findChild<QRadioButton*>(QStringLiteral("StyleOption2"))->click();
  EXPECT_GT(diagram->Chart()->Grobs().Count(), 4 * diagram->IncludeList().size());
  SaveScreenshot("sample-precedence-dates.png");
  diagram->findChild<QRadioButton*>(QStringLiteral("StyleOption3"))->click();
  EXPECT_GT(diagram->Chart()->Grobs().Count(), 4 * diagram->IncludeList().size());
  SaveScreenshot("sample-precedence-dates-and-times.png");
}

// On screen every box of the diagram is closed, also the lowest ones, whose bottom edge lies
// within half a pixel of the end of the cells that scroll the drawing: each edge is black on the
// pixel where the drawing surface puts it.
TEST_F(SampleViews, EveryBoxOfThePrecedenceDiagramIsWholeOnScreen) {
  OpenSample();
  OpenView("GraphicsPrecedenceMenu", "PrecedenceForm");
  YwindowControl* chart = qobject_cast<PrecedenceForm*>(Forms::Find(QStringLiteral("PrecedenceForm")))->Chart();
  QWidget* surface = chart->findChild<QWidget*>(QStringLiteral("ScrollPicture"));
  ASSERT_NE(surface, nullptr);
  ASSERT_TRUE(surface->isVisible());
  const QImage shown = surface->grab().toImage();
  const double twipsX = 1440.0 / surface->logicalDpiX();
  const double twipsY = 1440.0 / surface->logicalDpiY();
  // The surface's top left pixel shows the chart two pixels in from the first cell shown.
  const double left = chart->ColPos(chart->Grid().LeftCol()) + std::lround(2 * twipsX);
  const double top = chart->RowPos(chart->Grid().TopRow()) + std::lround(2 * twipsY);
  const auto pixel = [](double twips, double origin, double twipsPerPixel) {
    return static_cast<int>(std::lround(std::nearbyint(twips - origin) / twipsPerPixel));
  };
  int boxes = 0;
  for (int index = 0; index < chart->Grobs().Count(); ++index) {
    const Ywindow::Grob& box = chart->Grobs().At(index);
    if (box.Kind != Ywindow::GrobBox) continue;
    ++boxes;
    const int middle = pixel((box.X1 + box.X2) / 2.0, left, twipsX);
    const int bottom = pixel(box.Y2, top, twipsY);
    // The window shows the whole diagram: only the surface's end can cut a box.
    ASSERT_LT(bottom, shown.height()) << "the bottom edge of box " << boxes << " lies past the surface";
    EXPECT_EQ(shown.pixelColor(middle, bottom), QColor(Qt::black)) << "the bottom edge of box " << boxes;
    EXPECT_EQ(shown.pixelColor(pixel(box.X2, left, twipsX), pixel((box.Y1 + box.Y2) / 2.0, top, twipsY)),
              QColor(Qt::black))
        << "the right edge of box " << boxes;
  }
  EXPECT_GE(boxes, Common::ThisProject()->TaskList.Count());
  SaveScreenshot("sample-precedence-boxes.png");
}

TEST_F(SampleViews, PreferencesOverTheSample) {
  OpenSample();
  OpenView("GraphicsPrecedenceMenu", "PrecedenceForm");
  mainForm->Control(QStringLiteral("SetupPreferencesMenu"))->trigger();
  QWidget* preferences = Forms::Find(QStringLiteral("PreferencesForm"));
  ASSERT_NE(preferences, nullptr);
  SaveScreenshot("sample-preferences.png");
  Forms::Unload(preferences);
}

}  // namespace
