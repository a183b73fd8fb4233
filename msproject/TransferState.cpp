/*
 * Holds the one State the import and export share, and converts between a task's Project duration,
 * its effort and its resources' hours and units. Effort per duration minute comes from the summed
 * assignment units unless their single-precision sum is 0. IsCalendarTime uses the same test, so
 * both agree on which tasks are calendar time. StartPass begins each pass of the progress counter,
 * and each IncrementCount call reads ProgressTotal, which StartPass leaves as it is. Messages
 * about what was left behind, and about binary files, go to the current prompter.
 */
#include "TransferState.h"

#include "FileProgress.h"
#include "Guard.h"
#include "Rounding.h"
#include "Transfer.h"
#include "Yresource.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace Transfer {

// A function-local static: it is built on the first call and shared by every caller for the rest
// of the run.
State& TransferState() {
  static State state;
  return state;
}

void StatusMessage(const QString& text) { CurrentFileProgress().StatusMessage(text); }

namespace {

template <class Number>
Number AssignedUnits(const MSProject::Task& task) {
  Number units = 0;
  for (const MSProject::Assignment* assignment : task.Assignments()) units += static_cast<Number>(assignment->units);
  return units;
}

template <class Number>
Number PerDurationMinute(const MSProject::Task& task) {
  if (task.IsElapsed()) return 1;
  // Units that the import's single precision sums to 0 are calendar time in either precision.
  const Number units = AssignedUnits<Number>(task);
  // Checking the float sum as well keeps this in step with IsCalendarTime: units whose float sum
  // is 0 take the calendar branch even when the double sum is not. For example, assignments of 1.0
  // and 0.5 give 1.5.
  if (units != 0 && AssignedUnits<float>(task) != 0) return units;
  // A task without a document uses a default-constructed WorkingTime.
  const MSProject::WorkingTime time = task.document != nullptr ? task.document->workingTime : MSProject::WorkingTime{};
  return static_cast<Number>(MSProject::CalendarMinutesPerWorkingMinute(time));
}

}  // namespace

bool IsCalendarTime(const MSProject::Task& task) { return task.IsElapsed() || AssignedUnits<float>(task) == 0.0f; }

float EffortPerDurationMinute(const MSProject::Task& task) { return PerDurationMinute<float>(task); }

double ExactEffortPerDurationMinute(const MSProject::Task& task) { return PerDurationMinute<double>(task); }

namespace {

int DayCount(const std::array<bool, 9>& days) { return static_cast<int>(std::count(days.begin(), days.end(), true)); }

std::array<bool, 9> DaysOf(const Yresource& resource) {
  std::array<bool, 9> days{};
  for (int kind = 0; kind < Yresource::kDayKinds; ++kind) days[kind] = resource.WorkDay(kind);
  return days;
}

}  // namespace

double HoursOfUnits(double units, const Yresource& resource, const std::array<bool, 9>* days) {
  const double hours = static_cast<double>(resource.NormalHours()) * units;
  if (days == nullptr || DayCount(*days) == 0) return hours;
  // Example: NormalHours 8 and units 0.5 give 4 hours. A resource working 5 day kinds, on an
  // assignment marked for 3, then gives 4 × 5 / 3 ≈ 6.67 hours.
  return hours * DayCount(DaysOf(resource)) / DayCount(*days);
}

double UnitsOfHours(double hours, const Yresource& resource, const std::array<bool, 9>& days) {
  const double normalHours = resource.NormalHours();
  if (normalHours <= 0.0) return 0.0;
  if (DayCount(days) == 0) return hours / normalHours;
  const int resourceDays = DayCount(DaysOf(resource));
  // This inverts HoursOfUnits: 6.67 hours over 3 days of a 5-day, 8-hour resource gives 6.67 × 3 /
  // (8 × 5) = 0.5. A resource with no day kinds marked gives 0 instead of dividing by zero.
  return resourceDays > 0 ? hours * DayCount(days) / (normalHours * resourceDays) : 0.0;
}

// Days × 14400 gives tenths of a minute (1440 minutes × 10). Because the value is rounded before
// the comparison, an offset up to half a tenth over the limit rounds to it and still counts as
// held.
bool OffsetPastTheFile(double offset) { return std::round(std::fabs(offset) * 14400.0) > MSProject::kLongestLagTenths; }

void StartPass(const QString& text) {
  State& state = TransferState();
  state.ProgressText = text;
  state.ProgressCount = 0;
}

void IncrementCount() {
  ErrTrap::Guarded(QStringLiteral("Transfer:IncrementCount"), [] {
    State& state = TransferState();
    ++state.ProgressCount;
    // Without a total there is no percentage to show, but the count still grows.
    if (state.ProgressTotal <= 0) return;
    const long percent = praxel::ToLong(static_cast<double>(state.ProgressCount) * 100.0 / state.ProgressTotal);
    // The status changes only when the whole percentage changes, so a long pass costs one message
    // per percent, not one per step.
    if (percent == state.LastPercent) return;
    StatusMessage(state.ProgressText + QStringLiteral(" %1%").arg(percent));
    state.LastPercent = percent;
  });
}

void TellLeftBehind(const QString& lead, const QStringList& paragraphs) {
  if (paragraphs.isEmpty()) return;
  praxel::CurrentPrompter().MsgBox(lead + QStringLiteral("\n\n") + paragraphs.join(QStringLiteral("\n\n")),
                                   praxel::MsgExclamation, QLatin1String(kLeftBehindTitle));
}

// Compares the last four characters, lower-cased, so ".XML" matches but "plan.xml.bak" does not.
bool IsMSProjectXml(const QString& path) { return path.right(4).toLower() == QLatin1String(".xml"); }

bool IsBinaryMSProject(const QString& path) { return path.right(4).toLower() == QLatin1String(".mpp"); }

void BinaryFileMessage(const QString& path) {
  praxel::CurrentPrompter().MsgBox(
      QStringLiteral("The file \"") + QDir::toNativeSeparators(path) +
          QStringLiteral("\" is a Microsoft Project file in its binary form, which PRAXEL cannot read or write.\n\n"
                         "Please save the project from Microsoft Project as \"XML Format (*.xml)\" and use that "
                         "file instead."),
      praxel::MsgExclamation, QStringLiteral("Microsoft Project XML Needed"));
}

bool MSProjectInstalled() { return true; }

}  // namespace Transfer
