#include "CustomPageKept.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPrinter>

#include <algorithm>
#include <cmath>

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

CustomPageKept::CustomPageKept(QDialog& dialog, QPrinter& printer)
    : dialog_(dialog), printer_(printer), before_(printer.pageLayout()) {
  if (IsCustom(before_)) qApp->installEventFilter(this);
}

CustomPageKept::~CustomPageKept() { qApp->removeEventFilter(this); }

void CustomPageKept::Keep() {
  if (!IsCustom(before_)) return;
  if (!pageConfirmed_) {
    printer_.setPageLayout(before_);
    return;
  }
  // The set-up's fields show the size rounded in their units (to a hundredth of an inch at the
  // coarsest): a size confirmed within that of the page's own is the page's own, with the
  // orientation and margins confirmed.
  QPageLayout confirmed = printer_.pageLayout();
  const QSizeF own = before_.pageSize().size(QPageSize::Millimeter);
  const QSizeF shown = confirmed.pageSize().size(QPageSize::Millimeter);
  constexpr double kHundredthOfAnInch = 0.254;  // millimetres
  const auto near = [](double a, double b) { return std::abs(a - b) < kHundredthOfAnInch; };
  if (near(std::min(shown.width(), shown.height()), std::min(own.width(), own.height())) &&
      near(std::max(shown.width(), shown.height()), std::max(own.width(), own.height()))) {
    confirmed.setPageSize(before_.pageSize());
    printer_.setPageLayout(confirmed);
  }
}

bool CustomPageKept::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* setUp = qobject_cast<QDialog*>(watched);
  if (setUp == nullptr || setUp == &dialog_ || shown_.contains(setUp) || !Inside(setUp, &dialog_)) return false;
  shown_.insert(setUp);
  connect(setUp, &QDialog::finished, this, [this](int result) {
    if (result == QDialog::Accepted) pageConfirmed_ = true;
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
}

}  // namespace praxel
