/*
 * Builds a group box with two date text boxes and a column of radio-style options keyed by the
 * days a column stands for, and reports what happens in them through signals. The options are not
 * auto-exclusive. OnToggled keeps at most one checked: when one becomes checked, it unchecks the
 * others and emits OptionSelected. A user's click on an option that is already checked leaves it
 * checked and emits OptionSelected again through the option's callback. FitDateBoxes gives both
 * boxes the width of the widest short date, once at construction and again whenever the font
 * changes.
 */
#include "ScalingPanel.h"

#include "DateRoom.h"
#include "ShortDate.h"
#include "TextBoxRoom.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace Ywindow {

namespace {

// A scale option. Clicking the option already selected keeps it selected and reports it again.
class ScaleOption final : public QRadioButton {
 public:
  ScaleOption(const QString& caption, QWidget* parent, std::function<void()> reselected)
      : QRadioButton(caption, parent), reselected_(std::move(reselected)) {
    // Exclusive by hand, so that every option can also be unselected.
    setAutoExclusive(false);
  }

 protected:
  // Qt calls this on a user click to set the next state. A checked option stays checked and only
  // runs the callback. An unchecked one is checked, which fires toggled and so reaches OnToggled.
  void nextCheckState() override {
    if (isChecked()) {
      reselected_();
    } else {
      setChecked(true);
    }
  }

 private:
  std::function<void()> reselected_;
};

struct OptionCaption {
  int index;
  const char* caption;
};

// The index is both the key in options_ and part of the button's object name, e.g. ScalingOption7
// for Week. The order here is the order down the column.
constexpr OptionCaption kOptions[] = {
    {0, "Automatic"}, {1, "Day"}, {7, "Week"}, {30, "Month"}, {90, "Quarter"},
};

}  // namespace

ScalingPanel::ScalingPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Scaling"), parent),
      earliestText_(new QLineEdit(this)),
      latestText_(new QLineEdit(this)) {
  // From the top: the first date, "to", the last date, then the options, packed as tightly as
  // their own heights allow.
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  earliestText_->setObjectName(QStringLiteral("EarliestText"));
  column->addWidget(earliestText_);
  auto* to = new QLabel(QStringLiteral("to"), this);
  to->setAlignment(Qt::AlignCenter);
  column->addWidget(to);
  latestText_->setObjectName(QStringLiteral("LatestText"));
  column->addWidget(latestText_);
  // A quarter of a line, in integer division, sets the options apart from the dates: a 16-pixel
  // line gives 4 pixels.
  column->addSpacing(fontMetrics().height() / 4);
  for (const OptionCaption& option : kOptions) {
    const int index = option.index;
    auto* button =
        new ScaleOption(QString::fromLatin1(option.caption), this, [this, index] { emit OptionSelected(index); });
    button->setObjectName(QStringLiteral("ScalingOption%1").arg(index));
    column->addWidget(button);
    options_.insert(index, button);
    // toggled fires for user clicks and for setChecked alike, but only when the state actually
    // changes.
    connect(button, &QRadioButton::toggled, this, [this, index](bool checked) { OnToggled(index, checked); });
  }
  // The stretch takes the spare height, so the options stay at the top.
  column->addStretch(1);
  FitDateBoxes();
  connect(earliestText_, &QLineEdit::textChanged, this, &ScalingPanel::EarliestTextChanged);
  connect(latestText_, &QLineEdit::textChanged, this, &ScalingPanel::LatestTextChanged);
}

void ScalingPanel::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // The boxes have their new font already: a font reaches a widget's children first.
  if (event->type() == QEvent::FontChange) FitDateBoxes();
}

void ScalingPanel::FitDateBoxes() {
  const QFontMetricsF metrics(earliestText_->font());
  // Every day that DaysOfEachMonth yields is written as a short date and measured in the boxes'
  // font; the widest of these sets the width.
  const QString widest = praxel::WidestText(praxel::DaysOfEachMonth(), praxel::ShortDateText,
                                            [&](const QString& text) { return metrics.horizontalAdvance(text); });
  // Both boxes get the same fixed width, so the layout no longer widens or narrows them.
  for (QLineEdit* box : {earliestText_, latestText_}) box->setFixedWidth(praxel::TextBoxWidth(box, widest));
}

QString ScalingPanel::EarliestText() const { return earliestText_->text(); }
void ScalingPanel::SetEarliestText(const QString& text) { earliestText_->setText(text); }
QString ScalingPanel::LatestText() const { return latestText_->text(); }
void ScalingPanel::SetLatestText(const QString& text) { latestText_->setText(text); }

int ScalingPanel::SelectedOption() const {
  for (auto option = options_.cbegin(); option != options_.cend(); ++option) {
    // QMap iterates in key order, so the lowest checked index wins. OnToggled keeps the number
    // checked to one.
    if (option.value()->isChecked()) return option.key();
  }
  return -1;
}

bool ScalingPanel::IsSelected(int index) const {
  const QRadioButton* option = options_.value(index);
  return option != nullptr && option->isChecked();
}

void ScalingPanel::Select(int index) {
  // An unknown index finds no button and does nothing. Checking an option that is unchecked fires
  // toggled and so reports it. Checking one that is already checked fires nothing.
  if (QRadioButton* option = options_.value(index)) option->setChecked(true);
}

void ScalingPanel::Unselect(int index) {
  if (QRadioButton* option = options_.value(index)) option->setChecked(false);
}

void ScalingPanel::UnselectAll() {
  for (QRadioButton* option : options_) option->setChecked(false);
}

void ScalingPanel::OnToggled(int index, bool checked) {
  // Only a check counts. Every uncheck returns here at once, including the unchecks this loop
  // causes.
  if (!checked) return;
  for (auto option = options_.cbegin(); option != options_.cend(); ++option) {
    if (option.key() != index) option.value()->setChecked(false);
  }
  emit OptionSelected(index);
}

}  // namespace Ywindow
