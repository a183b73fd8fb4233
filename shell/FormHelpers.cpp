/*
 * Holds shared form helpers for the version text, help pages, page headers, captions, text boxes,
 * currency fields and window fonts. Most of them run inside ErrTrap::Guarded under a label of
 * their own, so a failure goes to the error trap and the caller gets the default or empty result.
 * The font helpers read the per-window settings keyed by the window's object name plus
 * ".FontName", ".FontSize", ".FontBold" and ".FontItalic".
 */
#include "FormHelpers.h"

#include "Color.h"
#include "Common.h"
#include "Currency.h"
#include "Format.h"
#include "Forms.h"
#include "Guard.h"
#include "ProgramInfo.h"
#include "Prompter.h"
#include "Settings.h"
#include "Yproject.h"
#include "Yresource.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QWidget>

#include <optional>

namespace Common {

namespace {

// White for a box that is in use and light grey for one that is not, as the long values that
// ColorFromLong reads.
constexpr std::int32_t kEnabledBack = 0xFFFFFF;
constexpr std::int32_t kDisabledBack = 0xC0C0C0;

}  // namespace

QString GetAppVersion() {
  QString version;
  // The version stays empty when building its text fails, because the trap takes the failure.
  ErrTrap::Guarded(QStringLiteral("Common:GetAppVersion"),
                   [&] { version = praxel::VersionText(praxel::CurrentVersion()); });
  return version;
}

void NotReadyYet() {
  ErrTrap::Guarded(QStringLiteral("Common:NotReadyYet"), [] {
    praxel::CurrentPrompter().MsgBox(QStringLiteral("This feature has not yet been implemented."),
                                     praxel::MsgExclamation, QStringLiteral("Not Ready Yet"));
  });
}

void DisplayHelpPage(const QString& Page) {
  ErrTrap::Guarded(QStringLiteral("Common:DisplayHelpPage"), [&] {
    // When no help window is registered, the user gets the not-ready message instead.
    if (!Forms::IsRegistered(QStringLiteral("HelpForm"))) {
      NotReadyYet();
      return;
    }
    // The call goes by name through the meta-object system, so the help window must expose
    // DisplayHelpPage(QString); the direct connection runs it before this returns.
    QMetaObject::invokeMethod(Forms::Load(QStringLiteral("HelpForm")), "DisplayHelpPage", Qt::DirectConnection,
                              Q_ARG(QString, Page));
  });
}

QString GetPageHeader() {
  QString header;
  ErrTrap::Guarded(QStringLiteral("Common:GetPageHeader"), [&] {
    const Yproject* project = ThisProject();
    // With no project open, the header stays empty.
    if (project == nullptr) return;
    header = project->BuildNodeText();
    // " PM:" and the manager's description are added only when the project has a manager.
    if (const Yresource* manager = project->Manager()) header += QStringLiteral(" PM:") + manager->Description;
  });
  return header;
}

QString WindowCaptionName(const QWidget* window) {
  const QString name = window->objectName();
  // Drops the object name's last four characters: a six-character name gives its first two, and a
  // name of four or fewer gives an empty caption rather than a negative count.
  return name.left(qMax<qsizetype>(0, name.size() - 4));
}

void TextBoxGotFocus(QLineEdit* tb) {
  ErrTrap::Guarded(QStringLiteral("Common:TextBoxGotFocus"), [&] { tb->selectAll(); });
}

void EnableTextBox(QLineEdit* tb, bool flag) {
  ErrTrap::Guarded(QStringLiteral("Common:EnableTextBox"), [&] {
    tb->setEnabled(flag);
    // The back colour follows the enabled state, so a disabled box also looks out of use.
    ShowInUse(tb, flag);
  });
}

void ShowInUse(QWidget* control, bool inUse) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, praxel::ColorFromLong(inUse ? kEnabledBack : kDisabledBack));
  control->setPalette(palette);
}

void CurrencyLostFocus(QLineEdit* tb) {
  ErrTrap::Guarded(QStringLiteral("Common:CurrencyLostFocus"), [&] {
    // Text that does not read as currency is left as typed; a readable amount is written back in
    // the currency format.
    if (const std::optional<praxel::Currency> amount = TextToCurrency(tb->text())) tb->setText(FormatCurrency(*amount));
  });
}

QString DesktopFamily(const QString& name) {
  static const QStringList sans = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                   QStringLiteral("Arial"), QStringLiteral("Small fonts"), QStringLiteral("Tahoma")};
  static const QStringList mono = {QStringLiteral("Courier New"), QStringLiteral("Courier")};
  static const QStringList serif = {QStringLiteral("Times New Roman"), QStringLiteral("Times")};
  // Names are matched without regard to case: any of the sans names maps to the desktop's general
  // font and the Courier names to its fixed font.
  if (sans.contains(name, Qt::CaseInsensitive)) return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  if (mono.contains(name, Qt::CaseInsensitive)) return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  if (serif.contains(name, Qt::CaseInsensitive)) {
    // The desktop's serif face: the family the font configuration gives the generic name.
    QFont font(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    return QFontInfo(font).family();
  }
  // Any other name is passed through unchanged.
  return name;
}

void SetFormFont(QWidget* frm) {
  ErrTrap::Guarded(QStringLiteral("Common:SetFormFont"), [&] {
    const QString name = frm->objectName();
    QWidget* tree = frm->findChild<QWidget*>(QStringLiteral("Tree"));
    // A chart starts in the serif face, a tree in the desktop's own sans.
    QFont font(DesktopFamily(tree != nullptr ? QStringLiteral("MS Sans Serif") : QStringLiteral("Times New Roman")));
    font.setPointSizeF(9);
    const QString fontName = Settings::ReadSettings(name + QStringLiteral(".FontName"));
    // Size, bold and italic are read only when a font name is stored: a size of zero or none keeps
    // 9 points, and bold or italic needs the exact text "True".
    if (!fontName.isEmpty()) {
      font.setFamily(DesktopFamily(fontName));
      const double size = LeadingNumber(Settings::ReadSettings(name + QStringLiteral(".FontSize")));
      if (size > 0) font.setPointSizeF(size);
      font.setBold(Settings::ReadSettings(name + QStringLiteral(".FontBold")) == QLatin1String("True"));
      font.setItalic(Settings::ReadSettings(name + QStringLiteral(".FontItalic")) == QLatin1String("True"));
    }
    frm->setFont(font);
    // The controls follow the window's font where the window has them; any other window is done.
    if (QWidget* chart = frm->findChild<QWidget*>(QStringLiteral("Ywindow"))) {
      // The lookup comes first, so a Ywindow child without SetFont(QWidget*) is simply skipped
      // rather than given a failing invoke.
      const int index = chart->metaObject()->indexOfMethod("SetFont(QWidget*)");
      if (index >= 0) QMetaObject::invokeMethod(chart, "SetFont", Qt::DirectConnection, Q_ARG(QWidget*, frm));
    }
    if (tree != nullptr) tree->setFont(font);
  });
}

}  // namespace Common
