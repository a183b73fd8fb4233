/*
 * Checks that the help pages and icon list pass Common::CheckHelpPages as they are, and that each
 * kind of fault is reported with its exact message. The fixture copies every .html page into a
 * temporary folder, and the tests damage only that copy through Edit and WriteFile before running
 * the check on it. The index-order cases put back the untouched index before each move, so faults
 * never add up across cases. A last test fixes how Common::PageFileName turns a key into a file
 * name and how Common::FindPageKey matches an asked name.
 */
#include "HelpKeys.h"
#include "PageCheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kPages = QStringLiteral(PRAXEL_HELP_PAGES);
const QString kIcons = QStringLiteral(PRAXEL_ICON_LIST);

// A failed open is recorded as a test failure, but the function goes on and returns an empty text.
QString ReadFile(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

void WriteFile(const QString& path, const QString& text) {
  QFile file(path);
  // ASSERT_TRUE in a void helper ends only this function; Truncate keeps a shorter text from
  // leaving the old tail behind.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(text.toUtf8());
}

// A copy of the program's pages and icon list, to damage.
class PageCheck : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir().mkpath(Pages()));
    // Only files matching *.html are copied, so the icon list and its pictures stay at their own
    // paths unless a test copies them.
    for (const QString& name : QDir(kPages).entryList({QStringLiteral("*.html")}, QDir::Files)) {
      ASSERT_TRUE(QFile::copy(QDir(kPages).filePath(name), QDir(Pages()).filePath(name)));
    }
  }
  QString Pages() const { return folder.filePath(QStringLiteral("pages")); }
  // Tests name pages by key and the file follows PageFileName, for example Task.Units to
  // task-units.html.
  QString Page(const QString& key) const { return QDir(Pages()).filePath(Common::PageFileName(key)); }
  // The assert makes an edit that finds nothing fail, instead of leaving the page unchanged and
  // the test passing for the wrong reason; replace changes every occurrence of from, not only the
  // first.
  void Edit(const QString& key, const QString& from, const QString& to) {
    QString text = ReadFile(Page(key));
    ASSERT_TRUE(text.contains(from)) << key.toStdString() << ": " << from.toStdString();
    WriteFile(Page(key), text.replace(from, to));
  }

  QTemporaryDir folder;
};

TEST_F(PageCheck, TheProgramsHelpIsWhole) {
  // The pages and icons as they stand must give no fault at all, so any message here is a real
  // fault in the help.
  EXPECT_EQ(Common::CheckHelpPages(kPages, kIcons), QStringList());
}

// Each kind of fault is found and named by its file and what is wrong.
TEST_F(PageCheck, FindsEveryKindOfFault) {
  ASSERT_TRUE(QFile::remove(Page(QStringLiteral("Task.Units"))));
  Edit(QStringLiteral("Effort"), QStringLiteral("<title>Effort</title>"), QStringLiteral("<title>Efort</title>"));
  Edit(QStringLiteral("Budget"), QStringLiteral("</body>"), QStringLiteral("<a href=\"Nowhere\">x</a></body>"));
  Edit(QStringLiteral("Index"), QStringLiteral("<p><a href=\"Vacation\">Vacation</a></p>"), QString());
  WriteFile(QDir(Pages()).filePath(QStringLiteral("stray.html")), QStringLiteral("<html></html>"));
  const QString icons = folder.filePath(QStringLiteral("icons.qrc"));
  WriteFile(icons, ReadFile(kIcons).replace(QStringLiteral("alias=\"Task.ico\""), QStringLiteral("alias=\"Tusk.ico\"")));
  // The pictures go beside the copied list so that the renamed alias is the only icon fault the
  // check can find.
  for (const QString& picture : QDir(QFileInfo(kIcons).dir()).entryList({QStringLiteral("*.svg")})) {
    QFile::copy(QFileInfo(kIcons).dir().filePath(picture), folder.filePath(picture));
  }

  // EXPECT_EQ compares the lists item by item, so both the wording and the order of the messages
  // are fixed here.
  EXPECT_EQ(Common::CheckHelpPages(Pages(), icons),
            (QStringList{QStringLiteral("budget.html: the link \"Nowhere\" leads to no page"),
                         QStringLiteral("effort.html: the title is \"Efort\", not \"Effort\""),
                         QStringLiteral("index.html: the index does not list \"Vacation\""),
                         QStringLiteral("the page \"Task.Units\" is missing (task-units.html)"),
                         QStringLiteral("stray.html: no help key has this page"),
                         QStringLiteral("the icon \"Task.ico\" has no picture")}));
}

// The index is in alphabetical order of its entries as shown, whatever their case, a field after
// the entry of its name alone; an entry out of place is named with the one it follows.
TEST_F(PageCheck, FindsAnIndexOutOfOrder) {
  const QString gantt = QStringLiteral("<p><a href=\"Gantt chart\">Gantt chart</a></p>\n");
  const QString cpm = QStringLiteral("<p><a href=\"CPM\">CPM</a></p>\n");
  const QString holiday = QStringLiteral("<p><a href=\"Holiday\">Holiday</a></p>\n");
  const struct {
    const char* name;
    QString entry;
    QString before;  // the entry moved goes before this line
    QString fault;
  } cases[] = {
      {"among the D entries", gantt, QStringLiteral("<p><a href=\"Efficiency\">"),
       QStringLiteral("index.html: \"Efficiency\" is listed after \"Gantt chart\", out of alphabetical order")},
      {"capitals before small letters", cpm, QStringLiteral("<p><a href=\"Copy\">"),
       QStringLiteral("index.html: \"Copy\" is listed after \"CPM\", out of alphabetical order")},
      {"a field before its name alone", holiday, QStringLiteral("<p><a href=\"Shift.Holiday\">"),
       QStringLiteral("index.html: \"Holiday\" is listed after \"Holiday (Resource dialog)\", out of alphabetical order")},
  };
  const QString index = ReadFile(Page(QStringLiteral("Index")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the untouched index read above, so a move made by an earlier case
    // cannot add a second fault.
    WriteFile(Page(QStringLiteral("Index")), index);
    Edit(QStringLiteral("Index"), c.entry, QString());
    // Example: in the first case the Gantt chart line is put just above the Efficiency line, so
    // Efficiency follows Gantt chart and is the entry named as out of place.
    Edit(QStringLiteral("Index"), c.before, c.entry + c.before);
    EXPECT_EQ(Common::CheckHelpPages(Pages(), kIcons), QStringList{c.fault});
  }
}

// A link may name a page by a plural ("Dependencies" finds "Dependency"), as a click does; an
// icon's key is no page.
TEST_F(PageCheck, LinksFindPagesAsAClickDoes) {
  // Dependencies and tasks must resolve by plural and by case, as a click does; Task.ico names an
  // icon, so only that link is reported.
  Edit(QStringLiteral("Budget"), QStringLiteral("</body>"),
       QStringLiteral("<a href=\"Dependencies\">d</a><a href=\"tasks\">t</a><a href=\"Task.ico\">i</a></body>"));
  EXPECT_EQ(Common::CheckHelpPages(Pages(), kIcons),
            QStringList{QStringLiteral("budget.html: the link \"Task.ico\" leads to no page")});
}

TEST(HelpKeys, PageFilesAndSingularForms) {
  struct Case {
    const char* key;
    const char* file;
  };
  // The expected names show the key lowered and each run of spaces and punctuation made into one
  // hyphen, as "Tour 2.10" becomes "tour-2-10.html".
  for (const Case& c : {Case{"Task.Units", "task-units.html"}, Case{"Tour #1", "tour-1.html"},
                        Case{"Tour 2.10", "tour-2-10.html"},
                        Case{"Normal only, halt if more needed", "normal-only-halt-if-more-needed.html"}}) {
    EXPECT_EQ(Common::PageFileName(QString::fromLatin1(c.key)), QString::fromLatin1(c.file)) << c.key;
  }
  struct Lookup {
    const char* asked;
    const char* found;
  };
  // A plural and a difference of case still find the key; Class finds nothing, and an empty
  // question gives an empty key.
  for (const Lookup& c : {Lookup{"Dependencies", "Dependency"}, Lookup{"Tasks", "Task"}, Lookup{"using HELP", "Using help"},
                          Lookup{"Class", ""}, Lookup{"", ""}}) {
    EXPECT_EQ(Common::FindPageKey(QString::fromLatin1(c.asked)), QString::fromLatin1(c.found)) << c.asked;
  }
}

}  // namespace
