/*
 * Fixtures for the view tests. SetUp registers the chart and analysis forms and then starts the
 * program. OpenView solves first and then triggers a menu entry. PrintingViewTest sends the
 * program's printer to PDF on a page of the test's own, and TearDown restores it before the base
 * fixture's TearDown.
 */
#include "ViewFixture.h"

#include "Common.h"
#include "Forms.h"
#include "MainForm.h"
#include "Notifications.h"
#include "Pool.h"
#include "QtCommonDialogs.h"
#include "RegisterAnalysis.h"
#include "RegisterViews.h"
#include "SolveState.h"
#include "YwindowLibrary.h"

#include <QAction>
#include <QPrinter>

void ViewTest::SetUp() {
  ShellTest::SetUp();
  Views::RegisterForms();
  Analysis::RegisterForms();
  StartProgram();
}

void ViewTest::OpenView(const char* menuEntry, const char* form) {
  // On failure the solve's own message explains why, and the view is not opened.
  ASSERT_TRUE(SolveNow()) << Solve::SolveMessage().toStdString();
  mainForm->Control(QString::fromLatin1(menuEntry))->trigger();
  ASSERT_NE(Forms::Find(QString::fromLatin1(form)), nullptr);
}

void ViewTest::OpenSample() {
  // Memory is freed and a new project announced before opening, so nothing of the fixture's
  // projects remains.
  Common::FreeAllMemory();
  Common::BroadcastNewThisProject();
  dialogs.OpenAnswer(QStringLiteral(PRAXEL_SAMPLE));
  mainForm->Control(QStringLiteral("FileOpenMenu"))->trigger();
  ASSERT_NE(Common::ThisProject(), nullptr);
  mainForm->resize(1280, 800);
}

void PrintingViewTest::SetUpPrinter(const QPageLayout& page) {
  QPrinter& printer = praxel::ProgramPrinter();
  // The layout is saved before it is changed, so TearDown can put it back.
  savedLayout = printer.pageLayout();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageLayout(page);
  Ywindow::SetPrinter(&printer);
}

void PrintingViewTest::TearDown() {
  // The chart is unhooked from the printer before the printer's file name and layout are restored.
  Ywindow::SetPrinter(nullptr);
  praxel::ProgramPrinter().setOutputFileName(QString());
  praxel::ProgramPrinter().setPageLayout(savedLayout);
  ViewTest::TearDown();
}
