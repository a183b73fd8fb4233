#include "WorkdaysFrame.h"

#include "Format.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

WorkdaysFrame::WorkdaysFrame(QWidget* parent) : QGroupBox(QStringLiteral("Workdays"), parent) {
  // Each column a layout of its own, read down to its foot before the next: Monday to Friday,
  // then Saturday, Sunday, Holiday, Shutdown. That is the tab order too.
  constexpr std::array<std::array<int, 5>, 2> kColumns{{{2, 3, 4, 5, 6}, {7, 1, -1, 0, 8}}};
  auto* days = new QHBoxLayout(this);
  for (const std::array<int, 5>& kinds : kColumns) {
    auto* column = new QVBoxLayout;
    days->addLayout(column);
    for (const int kind : kinds) {
      if (kind < 0) {
        // The gap between Sunday and Holiday, a day's row high (as Monday's, made already).
        auto* gap = new QWidget(this);
        gap->setFixedHeight(checks_[kColumns[0][0]]->sizeHint().height());
        column->addWidget(gap);
        continue;
      }
      auto* check = new QCheckBox(Common::DayName(kind), this);
      check->setObjectName(QStringLiteral("WorkDayCheck") + QString::number(kind));
      column->addWidget(check);
      checks_[kind] = check;
    }
  }
}
