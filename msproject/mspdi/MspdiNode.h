#pragma once

#include "MspdiNotes.h"
#include "MspdiValues.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace MSProject {

// An element with its text and child elements: tasks, resources and assignments are small, so
// each is read whole and its fields picked out by name, whatever their order.
struct Node {
  QString name;
  QString text;
  QList<Node> children;

  QString Text(QLatin1String child) const {
    for (const Node& node : children) {
      if (node.name == child) return node.text;
    }
    return QString();
  }
  bool Has(QLatin1String child) const {
    return std::any_of(children.begin(), children.end(), [&](const Node& node) { return node.name == child; });
  }
  std::optional<double> Number(QLatin1String child) const { return ParseNumber(Text(child)); }
  int Integer(QLatin1String child, int otherwise) const {
    const std::optional<double> value = Number(child);
    if (!value || std::fabs(*value) > 2147483647.0) return otherwise;
    return static_cast<int>(*value);
  }
  // The child's text as a note quotes it (cut as names are) when the child is there but holds no
  // number (an empty child too); none when it is not there or holds one.
  std::optional<QString> UnreadNumber(QLatin1String child) const {
    if (!Has(child) || Number(child)) return std::nullopt;
    return TextShown(Text(child).trimmed());
  }
  // The child's text as a note quotes it when the child is there but holds no whole number of 32
  // bits (an ID, a UID, a code, an outline level; an empty child too); none when it is not there or
  // holds one.
  std::optional<QString> UnreadWhole(QLatin1String child) const {
    if (!Has(child)) return std::nullopt;
    const std::optional<double> value = Number(child);
    const bool whole = value && std::fabs(*value) <= 2147483647.0 && *value == std::floor(*value);
    if (whole) return std::nullopt;
    return TextShown(Text(child).trimmed());
  }
};

}  // namespace MSProject
