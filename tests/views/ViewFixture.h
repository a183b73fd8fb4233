#pragma once

#include "ShellFixture.h"

#include <QPageLayout>

// The real main window with the chart views and the analysis views registered as the program
// registers them.
class ViewTest : public ShellTest {
 protected:
  void SetUp() override;

  // Solves (expecting "Solve complete") and opens a view through its Graphics menu entry.
  void OpenView(const char* menuEntry, const char* form);
  // Clears memory and opens the sample project of the run command through File > Open, in a
  // main window of 1280 by 800 pixels.
  void OpenSample();
};

// A view test whose chart control prints on the program's printer into a PDF file, on a page of
// the test's own; the printer's set-up comes back after the test.
class PrintingViewTest : public ViewTest {
 protected:
  void SetUpPrinter(const QPageLayout& page);
  void TearDown() override;

 private:
  QPageLayout savedLayout;
};
