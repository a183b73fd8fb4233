/*
 * Finds the first reason to refuse importing a Microsoft Project XML document, as a message, or an
 * empty string when there is none. The document's own refusal comes first, then each resource's
 * rates, then each non-null task's costs, link lags, assignment units and effort. Each limit is
 * tested as a negated `<=`, so a NaN value is refused as well as one past the limit.
 */
#include "ImportChecks.h"

#include "Currency.h"
#include "MspdiDocument.h"
#include "TransferState.h"

#include <cmath>
#include <limits>

namespace Transfer {

namespace {

// The largest 32-bit signed value, as a double: whole effort minutes must fit in it.
constexpr double kLargestLong = std::numeric_limits<std::int32_t>::max();

QString Number(double value) { return MSProject::FormatNumber(value); }

QString TaskRefusal(const MSProject::Task& task) {
  // A summary task becomes a subproject: only its name and description are imported.
  if (!task.ChildTasks().isEmpty()) return QString();
  if (!(std::fabs(task.fixedCost) <= praxel::Currency::kLargestWhole)) {
    return task.Caption() + QStringLiteral(": the fixed cost %1 is past the largest amount, %2")
                               .arg(Number(task.fixedCost), Number(praxel::Currency::kLargestWhole));
  }
  // The costs of its materials go on its material cost with the fixed cost.
  double materialCost = task.fixedCost;
  // A cost assignment with no cost adds 0. For example, a fixed cost of 100 with materials of 30
  // and 20 is checked as 150.
  for (const MSProject::Assignment* assignment : task.CostAssignments()) materialCost += assignment->cost.value_or(0.0);
  if (!(std::fabs(materialCost) <= praxel::Currency::kLargestWhole)) {
    return task.Caption() + QStringLiteral(": its fixed cost and the costs of its materials, %1, are past the largest "
                                          "amount, %2")
                               .arg(Number(materialCost), Number(praxel::Currency::kLargestWhole));
  }
  // An estimate below 0 is taken as the plan file keeps one: what the export writes, the import
  // takes. Another program's Duration below 0 is no length.
  if (!task.ownEstimates && task.duration.value_or(0.0) < 0) {
    // Dereferencing is sound here: `value_or(0.0) < 0` holds only when a duration is present.
    return task.Caption() + QStringLiteral(": a duration of %1 minutes is below 0").arg(Number(*task.duration));
  }
  // A missing duration counts as 0 minutes here, and it is checked against the effort limit with
  // the three estimates.
  const double estimates[] = {task.duration.value_or(0.0), task.optimistic, task.mostLikely, task.pessimistic};
  for (const MSProject::Link& link : task.links) {
    if (!(std::fabs(link.lagTenths) <= MSProject::kLongestLagTenths)) {
      return task.Caption() + QStringLiteral(": the lag of its link to the task with UID %1, %2 tenths of a minute, is "
                                            "longer than a link can hold (%3)")
                                 .arg(link.predecessorUid)
                                 .arg(Number(link.lagTenths), Number(MSProject::kLongestLagTenths));
    }
  }
  for (const MSProject::Assignment* assignment : task.Assignments()) {
    // Written negated so that NaN units are refused too.
    if (!(assignment->units >= 0)) {
      return task.Caption() + QStringLiteral(": the assignment of resource %1 has %2 units, below 0")
                                 .arg(assignment->ResourceID(*task.document))
                                 .arg(Number(assignment->units));
    }
  }
  // The import multiplies the minutes by the summed units into whole effort minutes.
  const double perMinute = EffortPerDurationMinute(task);
  for (const double minutes : estimates) {
    // Absolute values bound negative products too, since own estimates may be below 0. For
    // example, 480 minutes at 2.5 units a minute make 1200 effort minutes, well inside.
    if (!(std::fabs(perMinute * minutes) <= kLargestLong)) {
      return task.Caption() + QStringLiteral(": %1 minutes at %2 units make more effort minutes either way than %3")
                                 .arg(Number(minutes), QString::number(perMinute, 'g', 7), Number(kLargestLong));
    }
  }
  return QString();
}

QString ResourceRefusal(const MSProject::Resource& resource) {
  // The standard rate is checked before the overtime rate, and the message names the first one
  // that fails.
  for (const auto& [what, rate] : {std::pair{"standard", resource.standardRate}, {"overtime", resource.overtimeRate}}) {
    if (!(std::fabs(rate) <= praxel::Currency::kLargestWhole)) {
      return resource.Caption() + QStringLiteral(": the %1 rate %2 is not an amount from -%3 to %3")
                                     .arg(QLatin1String(what), Number(rate), Number(praxel::Currency::kLargestWhole));
    }
  }
  return QString();
}

}  // namespace

QString ImportRefusal(const MSProject::Document& document) {
  // A refusal the document already carries wins over every check below.
  if (!document.refusal.isEmpty()) return document.refusal;
  for (const MSProject::Resource* resource : document.Resources()) {
    const QString refusal = ResourceRefusal(*resource);
    if (!refusal.isEmpty()) return refusal;
  }
  // Resources are checked before tasks, so a bad rate is reported ahead of any task's problem.
  for (const auto& task : document.tasks) {
    if (task->isNull) continue;
    const QString refusal = TaskRefusal(*task);
    if (!refusal.isEmpty()) return refusal;
  }
  return QString();
}

}  // namespace Transfer
