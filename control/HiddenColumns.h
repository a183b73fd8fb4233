#pragma once

#include "YwindowExport.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <utility>

namespace Ywindow {

// The columns the user has hidden by dragging them narrow. Each is remembered by its heading (and,
// among columns of one heading, by how many came before it), so that it stays hidden in every
// later layout wherever it then stands, and no other column is hidden in its place when the
// columns before it change (a new date range, another scale). Dragged open again, it is shown
// from then on. Columns added without a heading of their own (the date columns) are never hidden.
class YWINDOW_EXPORT HiddenColumns {
 public:
  // A new layout: its columns are added afresh.
  void StartLayout();
  // A column added to the layout at index `col` under its heading; answers whether the user has
  // hidden it.
  bool Added(int col, const QString& heading);

  // The user dragged the column at `col` down to nothing, or open again.
  void Hide(int col);
  void Show(int col);
  // Whether the column at `col` of the layout is one the user hid.
  bool IsHidden(int col) const;

 private:
  using Key = std::pair<QString, int>;  // the heading, and how many columns of it came before

  QHash<int, Key> layout_;  // the key of each column added to the layout, by index
  QHash<QString, int> headingsSeen_;
  QSet<Key> hidden_;
};

}  // namespace Ywindow
