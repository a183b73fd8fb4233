/*
 * Exercises the help window through the running shell and checks paging, history, link clicks, key
 * handling and context help. The Help fixture opens the window with Open, then drives it with
 * clicks, synthetic key presses and direct DisplayHelpPage calls, reading back CurrentPage,
 * BackPages and NextPages. Page lookup and first-word splitting are tested through the ::Help
 * functions on their own. HelpOnTrees does the same for the project and template trees. It
 * activates a tree's subwindow before pressing F1, because context help follows the active window.
 */
#include "FakeForms.h"
#include "Forms.h"
#include "HelpForm.h"
#include "HelpKeys.h"
#include "MainForm.h"
#include "ShellFixture.h"
#include "TreeFixture.h"
#include "TreeView.h"
#include "WelcomeForm.h"
#include "Ytask.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

namespace {

class Help : public ShellTest {
 protected:
  // Forms::Find returns the loaded instance, so later checks see the same window that Open
  // produced.
  HelpForm* Window() { return qobject_cast<HelpForm*>(Forms::Find(QStringLiteral("HelpForm"))); }
  HelpForm* Open(const QString& key) {
    mainForm->Control(QStringLiteral("HelpIndexMenu"));  // the program's own help window
    // qobject_cast yields nullptr when the loaded form is not a HelpForm.
    auto* help = qobject_cast<HelpForm*>(Forms::Load(QStringLiteral("HelpForm")));
    help->DisplayHelpPage(key);
    return help;
  }
  // Clicks the first link to the key on the page shown.
  static void ClickLink(HelpForm* help, const QString& key) {
    QTextBrowser* text = help->ViewableText();
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().charFormat().anchorHref() != key) continue;
        QTextCursor cursor(text->document());
        // The cursor goes one character into the anchor, so the centre of its rectangle lies on
        // the link's own text rather than on its left edge.
        cursor.setPosition(fragment.fragment().position() + 1);
        text->setTextCursor(cursor);
        // Scrolling first keeps the computed point inside the viewport, where the mouse click can
        // land on the link.
        text->ensureCursorVisible();
        const QPoint at = text->cursorRect(cursor).center();
        // The click goes to the viewport, which receives QTextBrowser's mouse events, rather than
        // to the browser widget itself.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return;
      }
    }
    // ADD_FAILURE is non-fatal, so the test goes on and a later assertion on CurrentPage reports
    // the consequence.
    ADD_FAILURE() << "no link to " << key.toStdString() << " on " << help->CurrentPage().toStdString();
  }
  // With PRAXEL_SCREENSHOTS set, saves the help window there under the name.
  static void SaveScreenshot(HelpForm* help, const QString& name) {
    // qgetenv gives an empty array when the variable is unset, so screenshots are skipped by
    // default.
    if (const QByteArray dir = qgetenv("PRAXEL_SCREENSHOTS"); !dir.isEmpty()) {
      // grab renders the window off screen, and save picks the image format from the file name's
      // extension.
      help->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
  }
  static void Type(QWidget* to, Qt::Key key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers the press synchronously and sends no key release, unlike QTest::keyClick
    // in HelpOnTrees.
    QCoreApplication::sendEvent(to, &press);
  }
};

TEST_F(Help, EveryPageIsCompiledIn) {
  for (const QString& key : Common::PageKeys()) {
    QString found = key;
    QString next;
    QString text;
    ::Help::GetHelpPage(found, next, text);
    EXPECT_EQ(found, key);
    EXPECT_TRUE(text.contains(QStringLiteral("<title>") + key + QStringLiteral("</title>"))) << key.toStdString();
  }
  QString icon = QStringLiteral("task.ico");
  QString next;
  QString text = QStringLiteral("old");
  ::Help::GetHelpPage(icon, next, text);
  EXPECT_EQ(icon, QStringLiteral("Task.ico"));
  EXPECT_TRUE(text.isEmpty());
}

// Back and Next walk the history; a new page empties the forward list; the buttons say where they
// lead.
TEST_F(Help, BackAndNextWalkTheHistory) {
  StartProgram();
  HelpForm* help = Open(QStringLiteral("Welcome"));
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->BackCommand()->isEnabled());
  help->DisplayHelpPage(QStringLiteral("Menu"));
  EXPECT_EQ(help->BackCommand()->toolTip(), QStringLiteral("Back to Welcome"));
  // Back moves the current page, Menu, onto the forward list, which the NextPages and tooltip
  // checks then confirm.
  help->BackCommand()->click();
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("Welcome"));
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Welcome"));
  EXPECT_EQ(help->NextPages(), QStringList{QStringLiteral("Menu")});
  EXPECT_EQ(help->NextCommand()->toolTip(), QStringLiteral("Next to Menu"));
  help->NextCommand()->click();
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("Menu"));
  help->BackCommand()->click();
  // This happens after Next then Back, so Welcome is current again; opening Toolbar pushes Welcome
  // onto BackPages and discards Menu from the forward list.
  help->DisplayHelpPage(QStringLiteral("Toolbar"));
  EXPECT_TRUE(help->NextPages().isEmpty());
  EXPECT_FALSE(help->NextCommand()->isEnabled());
  EXPECT_EQ(help->BackPages(), (QStringList{QStringLiteral("Welcome")}));
}

// "Guide me" leads through the list into tour 1 and back to the list; on a tour page a side trip
// and Back still leave Next on the tour.
TEST_F(Help, NextWalksTheTours) {
  StartProgram();
  HelpForm* help = Open(QStringLiteral("Guide me"));
  help->resize(900, 640);
  SaveScreenshot(help, QStringLiteral("help-guide-me.png"));
  QStringList walked{help->CurrentPage()};
  // Eleven clicks give twelve entries: the start page plus one per click, ending back on "Tour
  // list" after Tour 1.8.
  for (int step = 0; step < 11; ++step) {
    help->NextCommand()->click();
    walked.append(help->CurrentPage());
    // This is a string comparison, so among the walked pages only "Tour 1.1" and "Tour 1.2" sort
    // below "Tour 1.3" and get screenshots.
    if (walked.last().startsWith(QLatin1String("Tour 1.")) && walked.last() < QLatin1String("Tour 1.3")) {
      SaveScreenshot(help, QStringLiteral("help-") + Common::PageFileName(walked.last()).replace(QLatin1String(".html"), QLatin1String(".png")));
    }
  }
  EXPECT_EQ(walked, (QStringList{"Guide me", "Tour list", "Tour #1", "Tour 1.1", "Tour 1.2", "Tour 1.3", "Tour 1.4",
                                 "Tour 1.5", "Tour 1.6", "Tour 1.7", "Tour 1.8", "Tour list"}));
  help->DisplayHelpPage(QStringLiteral("Tour 2.16"));
  // Tour 2.16 offers only the tour list as its next page.
  EXPECT_EQ(help->NextPages(), QStringList{QStringLiteral("Tour list")});
  ClickLink(help, QStringLiteral("Save"));
  ASSERT_EQ(help->CurrentPage(), QStringLiteral("Save"));
  // Returning from the side trip to Save must restore the tour's Next target, which the tooltip
  // check then reads.
  help->BackCommand()->click();
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("Tour 2.16"));
  EXPECT_EQ(help->NextCommand()->toolTip(), QStringLiteral("Next to Tour list"));
}

// Keys find their page by plural, case and a control's word; a key without page says so in red.
TEST_F(Help, KeysFindTheirPages) {
  StartProgram();
  struct Case {
    const char* asked;
    const char* caption;
    const char* shown;  // the page whose title is shown; nullptr: the missing-page message
  };
  // Each case covers one rule. Dependencies finds Dependency, so plurals match. "using Help" finds
  // "Using help", so case is ignored. Task.Description keeps its caption but shows the Description
  // page. Task.Nothing has no page.
  for (const Case& c : {Case{"Dependencies", "Dependency", "Dependency"}, Case{"using Help", "Using help", "Using help"},
                        Case{"Task.Units", "Task.Units", "Task.Units"},
                        Case{"Task.Description", "Task.Description", "Description"},
                        Case{"Task.Nothing", "Task.Nothing", nullptr}}) {
    SCOPED_TRACE(c.asked);
    HelpForm* help = Open(QString::fromLatin1(c.asked));
    EXPECT_EQ(help->windowTitle(), QString::fromLatin1(c.caption));
    QTextDocument* page = help->ViewableText()->document();
    if (c.shown != nullptr) {
      EXPECT_EQ(page->metaInformation(QTextDocument::DocumentTitle), QString::fromLatin1(c.shown));
    } else {
      EXPECT_EQ(page->toPlainText(), QStringLiteral("The help screen for Task.Nothing is missing."));
      QTextCursor first(page);
      // A cursor at position 0 reports the format before the first character, so it moves one step
      // to read the first character's own colour and weight.
      first.movePosition(QTextCursor::NextCharacter);
      EXPECT_EQ(first.charFormat().foreground().color(), QColor(240, 0, 0));
      EXPECT_TRUE(first.charFormat().font().bold());
    }
  }
}

TEST_F(Help, AClickOnALinkOpensItsPage) {
  StartProgram();
  HelpForm* help = Open(QStringLiteral("Task.Units"));
  ClickLink(help, QStringLiteral("Effort"));
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("Effort"));
  // Following a link records the page it left as history.
  EXPECT_EQ(help->BackPages(), QStringList{QStringLiteral("Task.Units")});
}

// On the index a letter jumps to the first entry that begins with it; elsewhere a letter is left
// to the page. Esc hides the window, closing it hides it too, and the history survives both.
TEST_F(Help, KeysOfTheWindow) {
  StartProgram();
  HelpForm* help = Open(QStringLiteral("Index"));
  QTextBrowser* text = help->ViewableText();
  Type(text, Qt::Key_Q, QStringLiteral("q"));
  // Both a lowercase and an uppercase letter jump, so matching ignores the case of the typed key.
  EXPECT_TRUE(text->textCursor().block().text().startsWith(QLatin1Char('Q')));
  Type(text, Qt::Key_W, QStringLiteral("W"));
  EXPECT_TRUE(text->textCursor().block().text().startsWith(QLatin1Char('W')));
  Type(text, Qt::Key_A, QStringLiteral("a"));
  // After the A entry the cursor sits at the very start of the document.
  EXPECT_EQ(text->textCursor().position(), 0);

  help->DisplayHelpPage(QStringLiteral("Task"));
  Type(text, Qt::Key_Q, QStringLiteral("q"));
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("Task"));
  // Off the index the letter is ignored, so the freshly loaded page keeps its cursor at 0.
  EXPECT_EQ(text->textCursor().position(), 0);

  Type(text, Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
  help->DisplayHelpPage(QStringLiteral("Effort"));
  // close returns false because the close is refused. The window only stays hidden and remains the
  // instance that Forms::Find returns.
  EXPECT_FALSE(help->close());
  EXPECT_FALSE(help->isVisible());
  EXPECT_EQ(Window(), help);
  // Effort was shown while hidden, so Task joined the history, which survived Esc and close.
  EXPECT_EQ(help->BackPages(), (QStringList{QStringLiteral("Index"), QStringLiteral("Task")}));
}

TEST_F(Help, ADoubleClickListsTheHistory) {
  StartProgram();
  HelpForm* help = Open(QStringLiteral("Welcome"));
  help->DisplayHelpPage(QStringLiteral("Menu"));
  help->DisplayHelpPage(QStringLiteral("Task"));
  help->BackCommand()->click();
  // After Back, the current page is Menu with Welcome behind it and Task ahead. A double-click
  // near the window's corner prints both lists, and CurrentPage stays on Menu.
  QTest::mouseDClick(help, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(help->ViewableText()->toPlainText(),
            QStringLiteral("BackPages:\n  1: Welcome\n\nNextPages:\n  1: Task\n"));
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("Menu"));
}

TEST_F(Help, TheHelpMenuOpensItsPages) {
  StartProgram();
  struct Case {
    const char* menu;
    const char* page;
  };
  for (const Case& c : {Case{"HelpWelcomeMenu", "Welcome"}, Case{"HelpUsingHelpMenu", "Using help"},
                        Case{"HelpMenuMenu", "Menu"}, Case{"HelpToolbarMenu", "Toolbar"},
                        Case{"HelpGuideMeMenu", "Guide me"}, Case{"HelpIndexMenu", "Index"},
                        Case{"HelpTechnicalSupportMenu", "Technical Support"}}) {
    mainForm->Control(QString::fromLatin1(c.menu))->trigger();
    ASSERT_NE(Window(), nullptr) << c.menu;
    EXPECT_EQ(Window()->CurrentPage(), QString::fromLatin1(c.page)) << c.menu;
  }
  // None of the menu entries raised a prompt through the fixture's prompter.
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

TEST(HelpWords, FirstWordOfACaptionOrAControlName) {
  struct Case {
    const char* text;
    const char* word;
  };
  // Splitting stops at a space, a dot or an uppercase letter after the first character. So
  // "OKCommand" gives "O", while an empty or single-letter text is returned as it is.
  for (const Case& c : {Case{"Task entry", "Task"}, Case{"UnitsCombo", "Units"}, Case{"DescriptionText", "Description"},
                        Case{"OKCommand", "O"}, Case{"Task.Units", "Task"}, Case{"", ""}, Case{"x", "x"}}) {
    EXPECT_EQ(::Help::GetFirstWord(QString::fromLatin1(c.text)), QString::fromLatin1(c.word)) << c.text;
  }
}

// Context help: the index with no window open; a dialog's caption and focused control; a view's
// own page; F1 anywhere in a window of the client area; the toolbar's Help button.
TEST_F(Help, ContextHelpFitsTheActiveWindow) {
  StartProgram();
  // With no active subwindow, the toolbar's Help button falls back to the Index page.
  mainForm->MdiArea()->setActiveSubWindow(nullptr);
  for (QAction* button : mainForm->ToolbarButtons()) {
    if (button->objectName() == QLatin1String("Help")) button->trigger();
  }
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Index"));
  EXPECT_TRUE(prompter.Asked().isEmpty());

  RegisterFake<FakeChart>(QStringLiteral("GanttForm"));
  QWidget* chart = Show(QStringLiteral("GanttForm"));
  // F1 in a child widget resolves to this window property rather than to the focused control.
  chart->setProperty("HelpKey", QStringLiteral("Gantt chart"));
  auto* inside = new QLineEdit(chart);
  inside->show();
  inside->setFocus();
  Type(inside, Qt::Key_F1);
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Gantt chart"));

  RegisterFake<FakeDialog>(QStringLiteral("TaskEntryForm"));
  QWidget* dialog = Show(QStringLiteral("TaskEntryForm"));
  dialog->setWindowTitle(QStringLiteral("Task entry"));
  auto* units = new QLineEdit(dialog);
  units->setObjectName(QStringLiteral("UnitsCombo"));
  units->show();
  units->setFocus();
  // The dialog's caption gives "Task" and the control name "UnitsCombo" gives "Units", which join
  // into the key "Task.Units".
  Type(units, Qt::Key_F1);
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Task.Units"));
}

// The welcome screen: F1 opens the page of its focused button; the guide button opens the tours.
TEST_F(Help, FromTheWelcomeScreen) {
  StartProgram(true);
  auto* welcome = qobject_cast<WelcomeForm*>(Forms::Find(QStringLiteral("WelcomeForm")));
  ASSERT_NE(welcome, nullptr);
  welcome->OkCommand()->setFocus();
  Type(welcome->OkCommand(), Qt::Key_F1);
  ASSERT_NE(Window(), nullptr);
  // The focused OK button's page key is the welcome form's name followed by ".Ok".
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Welcome.Ok"));
  welcome->GuideMeCommand()->click();
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Guide me"));
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

// The trees: the page of the selected node's kind, or of the tree itself.
class HelpOnTrees : public TreeTest {
 protected:
  HelpForm* Window() { return qobject_cast<HelpForm*>(Forms::Find(QStringLiteral("HelpForm"))); }
  // F1 in a tree, which is the active window then.
  void F1(TreeView* tree) {
    // The tree's parent widget is framed by a subwindow, which is activated so that context help
    // resolves to that tree.
    mainForm->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Forms::FrameOf(tree->parentWidget())));
    QTest::keyClick(tree, Qt::Key_F1);
  }
};

TEST_F(HelpOnTrees, WithoutAProjectOrTemplate) {
  StartProgram();
  F1(ProjectTreeView());
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Project Tree without project"));
  F1(TemplateTreeView());
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Template Tree without template"));
}

// Nothing selected is the tree's own page (the template tree once raised an internal error).
TEST_F(HelpOnTrees, PagesByTheSelectedNode) {
  StartWithModel();
  // Clearing the current item leaves no node selected, so F1 must fall back to the tree's own
  // page.
  TemplateTreeView()->setCurrentItem(nullptr);
  F1(TemplateTreeView());
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Template Tree"));
  Press(DepartmentNode(QStringLiteral("Sales")));
  F1(TemplateTreeView());
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Department"));
  // The project tree's node for build shows the Task page, chosen by the kind of the selected
  // node.
  Press(NodeOf(build));
  F1(ProjectTreeView());
  EXPECT_EQ(Window()->CurrentPage(), QStringLiteral("Task"));
  EXPECT_TRUE(prompter.Asked().isEmpty());
}

}  // namespace
