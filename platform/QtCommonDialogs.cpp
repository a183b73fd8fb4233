#include "QtCommonDialogs.h"

#include "CustomPageKept.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>

namespace praxel {

namespace {

// One type of the dialog's type list: its description, which shows its pattern ("PRAXEL Ascii
// (*.pxa)"), and the extension a name typed without one gets while the type is chosen ("pxa").
struct FileType {
  QString description;
  QString extension;
};

// The extension of a pattern of one extension ("*.pxa": "pxa"); for any other pattern ("*.*",
// "*.pxa;*.pxb") the fallback.
QString PatternExtension(const QString& pattern, const QString& fallback) {
  static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.([^*?\\[\\];. ]+)$"));
  const QRegularExpressionMatch match = oneExtension.match(pattern.trimmed());
  return match.hasMatch() ? match.captured(1) : fallback;
}

// The request's "Description|pattern|Description|pattern" as the dialog's types.
QList<FileType> FileTypes(const FileDialogRequest& request, const QString& fallback) {
  const QStringList parts = request.filter.split(QLatin1Char('|'));
  QList<FileType> types;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    types.append({parts.at(i), PatternExtension(parts.at(i + 1), fallback)});
  }
  return types;
}

void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
  QString fallback = request.defaultExtension;
  if (fallback.startsWith(QLatin1Char('.'))) fallback.remove(0, 1);
  const QList<FileType> types = FileTypes(request, fallback);
  QStringList descriptions;
  for (const FileType& type : types) descriptions.append(type.description);
  dialog.setNameFilters(descriptions);
  if (request.filterIndex >= 1 && request.filterIndex <= types.size()) {
    dialog.selectNameFilter(descriptions.at(request.filterIndex - 1));
  }
  dialog.setDirectory(request.initialFolder);
  // A name typed without an extension is given the chosen type's, which the dialog adds before it
  // looks for the file or asks whether to replace it: "plan" with the Ascii type is "plan.pxa".
  dialog.setDefaultSuffix(fallback);
  const auto followType = [&dialog, types](const QString& description) {
    for (const FileType& type : types) {
      if (type.description == description) dialog.setDefaultSuffix(type.extension);
    }
  };
  followType(dialog.selectedNameFilter());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followType);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

QString Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

}  // namespace

bool QtCommonDialogs::ChooseFont(FontChoice& font) {
  QFont preset(font.name);
  if (font.size > 0) preset.setPointSizeF(font.size);
  preset.setBold(font.bold);
  preset.setItalic(font.italic);
  // The dialog selects a style by the name the font's family gives it ("Book", "Bold Oblique");
  // left to guess from weight and slant it may pick the family's first style, a condensed italic.
  const QFontInfo shown(preset);
  if (shown.family().compare(preset.family(), Qt::CaseInsensitive) == 0) preset.setStyleName(shown.styleName());
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, preset, QApplication::activeWindow());
  if (!ok) return false;
  font = {chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
  return true;
}

QString QtCommonDialogs::ChooseOpenFile(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  Prepare(dialog, request);
  return Run(dialog);
}

QString QtCommonDialogs::ChooseSaveFile(const FileDialogRequest& request) {
  // Qt's save dialog asks before overwriting and accepts only folders that exist.
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  Prepare(dialog, request);
  return Run(dialog);
}

bool QtCommonDialogs::SetUpPrinter() {
  QPrintDialog dialog(&ProgramPrinter(), QApplication::activeWindow());
  // The set-up form: printer, paper and orientation, no print range or copies. Printing into a PDF
  // file stays among the printers, so that a machine without any printer can still print. Its
  // Print button asks, once, before a file that exists is replaced, and No keeps the dialog open
  // to choose another; it refuses a folder and a file that cannot be written.
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
  CustomPageKept custom(dialog, ProgramPrinter());
  if (dialog.exec() != QDialog::Accepted) return false;
  custom.Keep();
  return true;
}

QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

}  // namespace praxel
