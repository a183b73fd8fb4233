/*
 * Tracks hidden columns by a heading-and-occurrence key, which Added records for each column index
 * in the current layout.
 */
#include "HiddenColumns.h"

namespace Ywindow {

void HiddenColumns::StartLayout() {
  layout_.clear();
  headingsSeen_.clear();
}

bool HiddenColumns::Added(int col, const QString& heading) {
  // The third column headed "Total" gets the key ("Total", 2).
  const Key key(heading, headingsSeen_.value(heading, 0));
  headingsSeen_.insert(heading, key.second + 1);
  layout_.insert(col, key);
  return hidden_.contains(key);
}

void HiddenColumns::Hide(int col) {
  const auto key = layout_.constFind(col);
  // An index not added in this layout is ignored.
  if (key != layout_.constEnd()) hidden_.insert(*key);
}

void HiddenColumns::Show(int col) {
  const auto key = layout_.constFind(col);
  if (key != layout_.constEnd()) hidden_.remove(*key);
}

bool HiddenColumns::IsHidden(int col) const {
  const auto key = layout_.constFind(col);
  return key != layout_.constEnd() && hidden_.contains(*key);
}

}  // namespace Ywindow
