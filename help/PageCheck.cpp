/*
 * Checks a folder of help pages against the help key table and returns each mismatch as one line
 * of text. CheckHelpPages walks every page key, reads its file, compares the page's title with the
 * key and resolves each link through FindPageKey. On the "Index" page it also checks that every
 * key except the Index itself and tour steps is listed, and that the entries are in order.
 * Afterwards it reports html files that no key names, icon keys without a picture in the resource
 * list, and tours that break off or run round in a circle. Every check appends to one faults list,
 * so the lines come in the order the checks run.
 */
#include "PageCheck.h"

#include "HelpKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace Common {

namespace {

// Tour steps ("Tour 2.10") are reached through their tour, not from the index.
bool IsTourStep(const QString& key) {
  // A digit must follow the blank, so "Tour 2.10" matches and "Tour list" does not.
  static const QRegularExpression step(QStringLiteral("^Tour \\d"));
  return step.match(key).hasMatch();
}

QString DecodeEntities(QString text) {
  return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
      .replace(QLatin1String("&gt;"), QLatin1String(">"))
      .replace(QLatin1String("&quot;"), QLatin1String("\""))
      .replace(QLatin1String("&#39;"), QLatin1String("'"))
      .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString ReadText(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty text, so its title compares as "" and it has no
  // links.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The aliases of an icon resource list whose picture file exists beside it.
QSet<QString> IconsPresent(const QString& iconList) {
  QSet<QString> present;
  static const QRegularExpression entry(QStringLiteral("<file\\s+alias=\"([^\"]+)\"\\s*>([^<]+)</file>"));
  const QDir folder = QFileInfo(iconList).dir();
  auto matches = entry.globalMatch(ReadText(iconList));
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    // The picture path is the element's text, taken relative to the list's own folder. An alias
    // whose file is absent stays out of the set, so its icon key is reported.
    if (QFileInfo::exists(folder.filePath(match.captured(2).trimmed()))) present.insert(match.captured(1));
  }
  return present;
}

// The index lists one entry to a paragraph, in alphabetical order of what it shows, whatever the
// case: "ASCII" after "Active", and a field ("Holiday (Resource dialog)") after the entry of its
// name alone. Typing a letter jumps to the first entry that begins with it.
void CheckIndexOrder(const QString& name, const QString& html, QStringList& faults) {
  static const QRegularExpression entry(QStringLiteral("<p>\\s*<a\\s[^>]*>(.*?)</a>\\s*</p>"));
  QString previous;
  auto matches = entry.globalMatch(html);
  while (matches.hasNext()) {
    const QString shown = DecodeEntities(matches.next().captured(1));
    // Against the empty previous text the first entry always compares in order. Case is ignored:
    // "active" sorts before "ascii", so "ASCII" after "Active" passes.
    if (QString::compare(previous, shown, Qt::CaseInsensitive) > 0) {
      faults.append(QStringLiteral("%1: \"%2\" is listed after \"%3\", out of alphabetical order").arg(name, shown, previous));
    }
    previous = shown;
  }
}

void CheckTours(QStringList& faults) {
  for (const QString& page : PageKeys()) {
    QString at = NextPageOf(page);
    // A page without a next page is not part of a tour. Each page of a tour is walked from, so one
    // break is reported once for every page before it.
    if (at.isEmpty()) continue;
    // A tour has far fewer pages than the table has keys: a longer walk goes round in a circle.
    for (int steps = 0; at != QLatin1String("Tour list"); ++steps) {
      if (!PageKeys().contains(at)) {
        faults.append(QStringLiteral("the tour from \"%1\" leads to \"%2\", which has no page").arg(page, at));
        break;
      }
      // Running out of next pages, or taking more steps than the table has slots, both mean the
      // walk never reaches "Tour list".
      if (steps > KeyTable::kSlots || NextPageOf(at).isEmpty()) {
        faults.append(QStringLiteral("the tour from \"%1\" does not end at \"Tour list\"").arg(page));
        break;
      }
      at = NextPageOf(at);
    }
  }
}

}  // namespace

PageLinks ReadPageLinks(const QString& Html) {
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  // Only double-quoted href values are taken.
  static const QRegularExpression link(QStringLiteral("<a\\s[^>]*href=\"([^\"]*)\""));
  PageLinks page;
  page.title = DecodeEntities(title.match(Html).captured(1).trimmed());
  auto matches = link.globalMatch(Html);
  while (matches.hasNext()) page.links.append(DecodeEntities(matches.next().captured(1)));
  return page;
}

QStringList CheckHelpPages(const QString& PagesFolder, const QString& IconList) {
  QStringList faults;
  const QDir folder(PagesFolder);
  QSet<QString> pageFiles;
  for (const QString& key : PageKeys()) {
    const QString name = PageFileName(key);
    pageFiles.insert(name);
    if (!folder.exists(name)) {
      faults.append(QStringLiteral("the page \"%1\" is missing (%2)").arg(key, name));
      continue;
    }
    const QString html = ReadText(folder.filePath(name));
    const PageLinks page = ReadPageLinks(html);
    if (page.title != key) faults.append(QStringLiteral("%1: the title is \"%2\", not \"%3\"").arg(name, page.title, key));
    for (const QString& target : page.links) {
      // Links are trimmed before lookup, but the fault quotes the link as written.
      const QString found = FindPageKey(target.trimmed());
      if (!PageKeys().contains(found)) {
        faults.append(QStringLiteral("%1: the link \"%2\" leads to no page").arg(name, target));
      }
    }
    if (key == QLatin1String("Index")) {
      QSet<QString> listed;
      for (const QString& target : page.links) listed.insert(FindPageKey(target.trimmed()));
      for (const QString& other : PageKeys()) {
        // The Index itself and tour steps need no entry.
        if (other != key && !IsTourStep(other) && !listed.contains(other)) {
          faults.append(QStringLiteral("%1: the index does not list \"%2\"").arg(name, other));
        }
      }
      CheckIndexOrder(name, html, faults);
    }
  }
  // Only .html files directly in the folder are checked. pageFiles also holds the names of missing
  // pages, so those are not reported a second time here.
  for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
    if (!pageFiles.contains(name)) faults.append(QStringLiteral("%1: no help key has this page").arg(name));
  }
  const QSet<QString> icons = IconsPresent(IconList);
  for (const QString& key : IconKeys()) {
    if (!icons.contains(key)) faults.append(QStringLiteral("the icon \"%1\" has no picture").arg(key));
  }
  CheckTours(faults);
  return faults;
}

}  // namespace Common
