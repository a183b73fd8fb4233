/*
 * Lays out the status bar's five panels by hand: each child is placed at PanelRect, which reads
 * one width array. The constructor and Arrange fill that array and call PlacePanels, and
 * resizeEvent places the panels again so their height follows the widget's. The two message panels
 * paint their own text through FittedText while text() keeps the whole message. An event filter on
 * them turns mouse presses into PanelClicked with panel number 4 or 5.
 */
#include "StatusPanels.h"

#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>

namespace {

// Widths before the first layout.
constexpr int kDesignWidth = 140;

// A panel whose message, when it is wider than the panel, ends at the last whole word that fits,
// followed by an ellipsis: never cut in the middle of a word. text() stays the whole message, and
// the tooltip shows it whole while it is cut; else the tooltip names the panel.
class MessagePanel final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // A tooltip shows the whole message only while the painted text differs from it; otherwise
  // QLabel handles the event and shows the tooltip set in MakePanel, which names the panel.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip && Shown() != text()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
      return true;
    }
    return QLabel::event(event);
  }

  // QFrame's paint is called instead of QLabel's, so the frame is drawn but QLabel never paints
  // the whole text; the fitted text is drawn in its place.
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(Room(), Qt::AlignLeft | Qt::AlignVCenter, Shown());
  }

 private:
  // This is the contents rect shrunk by the margin on every side and by 2 more pixels left and
  // right. Paint and tooltip both fit against this width, so they agree on when the message is
  // cut.
  QRect Room() const { return contentsRect().adjusted(margin() + 2, margin(), -margin() - 2, -margin()); }
  QString Shown() const { return StatusPanels::FittedText(text(), fontMetrics(), Room().width()); }
};

QLabel* MakePanel(QWidget* parent, const QString& toolTip) {
  auto* panel = new MessagePanel(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setToolTip(toolTip);
  panel->setTextFormat(Qt::PlainText);
  return panel;
}

}  // namespace

StatusPanels::StatusPanels(QWidget* parent)
    : QWidget(parent),
      solvePanel_(MakePanel(this, QStringLiteral("solve progress"))),
      busyPanel_(MakePanel(this, QStringLiteral("status message"))) {
  const char* const names[] = {"ProjectCombo", "TemplateCombo", "JournalCombo"};
  const char* const tips[] = {"active project", "active template", "active journal"};
  for (int i = 0; i < 3; ++i) {
    combos_[i] = new QComboBox(this);
    combos_[i]->setObjectName(QString::fromLatin1(names[i]));
    combos_[i]->setToolTip(QString::fromLatin1(tips[i]));
  }
  solvePanel_->setObjectName(QStringLiteral("SolvePanel"));
  busyPanel_->setObjectName(QStringLiteral("BusyPanel"));
  solvePanel_->installEventFilter(this);
  busyPanel_->installEventFilter(this);
  // Until Arrange runs, panels 1 to 4 are 140 wide and panel 5 is 280 (index 4 holds panel 5), so
  // sizeHint starts at 840.
  widths_.fill(kDesignWidth);
  widths_[4] = 2 * kDesignWidth;
  PlacePanels();
}

QString StatusPanels::FittedText(const QString& message, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(message) <= width) return message;
  // Each pass cuts at the next space further back, trims blanks and adds the ellipsis. For a
  // too-wide "solve task 12" it tries "solve task…", then "solve…". A space at index 0 ends the
  // search.
  const QString ellipsis(QChar(0x2026));
  for (qsizetype end = message.lastIndexOf(QLatin1Char(' ')); end > 0;
       end = message.lastIndexOf(QLatin1Char(' '), end - 1)) {
    const QString words = message.left(end).trimmed() + ellipsis;
    if (metrics.horizontalAdvance(words) <= width) return words;
  }
  // Not even the first word fits: as much of it as does.
  return metrics.elidedText(message, Qt::ElideRight, width);
}

void StatusPanels::Arrange(int clientWidth) {
  // Integer division drops the remainder: 1000 gives 166 to each of panels 1 to 4 and 333 to panel
  // 5, 997 in all. updateGeometry reports the changed size hint.
  for (int i = 0; i < 4; ++i) widths_[i] = clientWidth / 6;
  widths_[4] = clientWidth / 3;
  PlacePanels();
  updateGeometry();
}

QRect StatusPanels::PanelRect(int panel) const {
  int left = 0;
  // Panel numbers run 1 to 5 and index widths_ one lower. The left edge is the sum of the widths
  // before the panel, so panel 3 starts at widths_[0] + widths_[1].
  for (int i = 0; i < panel - 1; ++i) left += widths_[i];
  return QRect(left, 0, widths_[panel - 1], height());
}

QSize StatusPanels::sizeHint() const {
  int width = 0;
  for (const int panel : widths_) width += panel;
  return QSize(width, combos_[0]->sizeHint().height());
}

void StatusPanels::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlacePanels();
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == solvePanel_) emit PanelClicked(4);
    if (watched == busyPanel_) emit PanelClicked(5);
  }
  // Presses are only observed; passing the event on lets the label still receive them.
  return QWidget::eventFilter(watched, event);
}

void StatusPanels::PlacePanels() {
  for (int i = 0; i < 3; ++i) combos_[i]->setGeometry(PanelRect(i + 1));
  solvePanel_->setGeometry(PanelRect(4));
  busyPanel_->setGeometry(PanelRect(5));
}
