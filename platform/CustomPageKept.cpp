#include "CustomPageKept.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPrinter>

#include <optional>

namespace praxel {

namespace {

bool IsCustom(const QPageLayout& page) { return page.isValid() && page.pageSize().id() == QPageSize::Custom; }

// Whether `object` lies inside `dialog`, in a window of its own or not.
bool Inside(const QObject* object, const QObject* dialog) {
  for (const QObject* parent = object->parent(); parent != nullptr; parent = parent->parent()) {
    if (parent == dialog) return true;
  }
  return false;
}

}  // namespace

std::optional<CustomPageKept::SizeFields> CustomPageKept::SizeShown(const QDialog& setUp) {
  const auto* sizes = setUp.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
  const auto* units = setUp.findChild<QComboBox*>(QStringLiteral("unitCombo"));
  const auto* width = setUp.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
  const auto* height = setUp.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
  if (sizes == nullptr || units == nullptr || width == nullptr || height == nullptr) return std::nullopt;
  return SizeFields{sizes->currentIndex(), units->currentIndex(), width->value(), height->value()};
}

CustomPageKept::CustomPageKept(QDialog& dialog, QPrinter& printer)
    : dialog_(dialog), printer_(printer), before_(printer.pageLayout()) {
  if (IsCustom(before_)) qApp->installEventFilter(this);
}

CustomPageKept::~CustomPageKept() { qApp->removeEventFilter(this); }

void CustomPageKept::Keep() {
  if (!IsCustom(before_)) return;
  if (!pageConfirmed_) {
    printer_.setPageLayout(before_);
  } else if (sizeUntouched_) {
    // The fields showed the size rounded in the set-up's units: the paper keeps its own size, with
    // the orientation and margins confirmed.
    QPageLayout confirmed = printer_.pageLayout();
    confirmed.setPageSize(before_.pageSize());
    printer_.setPageLayout(confirmed);
  }
}

bool CustomPageKept::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* setUp = qobject_cast<QDialog*>(watched);
  if (setUp == nullptr || setUp == &dialog_ || shown_.contains(setUp) || !Inside(setUp, &dialog_)) return false;
  shown_.insert(setUp);
  connect(setUp, &QDialog::finished, this, [this, setUp](int result) {
    if (result != QDialog::Accepted) return;
    pageConfirmed_ = true;
    sizeUntouched_ = shownSize_.has_value() && SizeShown(*setUp) == shownSize_;
  });
  ShowCustomSize(*setUp);
  return false;
}

void CustomPageKept::ShowCustomSize(QDialog& setUp) {
  // The page set-up's own fields, by the names it gives them.
  auto* sizes = setUp.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
  auto* units = setUp.findChild<QComboBox*>(QStringLiteral("unitCombo"));
  auto* width = setUp.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
  auto* height = setUp.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
  if (sizes == nullptr || units == nullptr || width == nullptr || height == nullptr) return;
  // The "Custom" entry is the one that names no size.
  int custom = -1;
  for (int index = 0; index < sizes->count(); ++index) {
    if (!sizes->itemData(index).isValid()) custom = index;
  }
  if (custom < 0 || !units->currentData().canConvert<QPageLayout::Unit>()) return;
  // "Custom" first, which takes the fields' width and height, then the size into the fields in
  // the set-up's units, the paper as it lies: each takes the page along.
  const QRectF paper = before_.fullRect(units->currentData().value<QPageLayout::Unit>());
  sizes->setCurrentIndex(custom);
  width->setValue(paper.width());
  height->setValue(paper.height());
  shownSize_ = SizeShown(setUp);
}

}  // namespace praxel
