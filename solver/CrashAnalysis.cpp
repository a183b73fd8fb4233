#include "CrashAnalysis.h"

#include "AnalysisRun.h"
#include "AnalysisWorkers.h"
#include "BackwardPass.h"
#include "Common.h"
#include "ForwardPass.h"
#include "Guard.h"
#include "PartnerProcess.h"
#include "PassJournal.h"
#include "Poll.h"
#include "ProjectFamilies.h"
#include "QuickCrashSchedule.h"
#include "Rounding.h"
#include "RunChecks.h"
#include "RuntimeError.h"
#include "ScheduleStash.h"
#include "SliceOrder.h"
#include "SolveState.h"
#include "TaskResults.h"
#include "Yproject.h"
#include "Yslice.h"
#include "Ytask.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Solve {

namespace {

float teamIncrement = 0.0f;
bool passReuse = true;
bool trialsSpared = true;
std::optional<QList<Ycrash>> crashItems;

double FloatOf(const Yslice& slice) { return slice.LateFinish - slice.EarlyFinish; }

// Whether a larger team may shorten the slice, whatever its float: its task follows the crash
// model (HasCrashModel) and has an assignment, and the slice is not empty.
bool TeamMayShorten(const Yslice& slice) {
  const Ytask& task = *slice.Task;
  return HasCrashModel(task) && !task.AssignmentList.IsEmpty() && slice.FromPercent != slice.ToPercent;
}

// The slice's work at the multiplier m, and in whole minutes at its present one: the share of its
// task's most likely estimate divided by m × e^(m−1). At m = 1 this is a normal solve's work.
double CrashedWork(const Yslice& slice, double m) {
  const Ytask& task = *slice.Task;
  return slice.PercentMinutes(task.MostLikely()) / std::pow(task.Efficiency(), m - 1.0) / 100.0 / m;
}
std::int32_t CrashedMinutes(const Yslice& slice) { return praxel::ToLong(CrashedWork(slice, slice.Multiplier)); }

// The active project's finish and total cost as they stand.
Ycrash Outcome() {
  const Yproject* active = Common::ThisProject();
  Ycrash row;
  row.EndDate = active->EarlyFinish();
  row.TotalCost = active->TotalCost();
  return row;
}

// What one trial pass found: the best candidate and the progress of the crashable slices.
struct Trial {
  Yslice* best = nullptr;
  float bestRatio = 0.0f;
  std::int32_t crashable = 0;
  float progress = 0.0f;  // the sum over the crashable slices of m × (−ln e)
};

// What crashing one slice in a trial pass gains: whether it finishes earlier, and the extra
// labour cost per day gained.
struct SliceTrial {
  bool gains = false;
  float ratio = 0.0f;
};

// One run of either variant.
class CrashRun {
 public:
  CrashRun(bool quick, ErrTrap::Guard& guard) : quick_(quick), reuse_(passReuse), guard_(guard) {}

  void Run() {
    guard_([&] { Start(); });
    if (quick_ && reuse_) {
      if (RunQuickFromLastSteps()) return;
      reuse_ = false;
    }
    // The journals go however the run ends, before the analysis hands its spare slots back.
    struct Forget {
      CrashRun& run;
      ~Forget() { run.DiscardJournals(); }
    } forget{*this};
    if (reuse_ && AnalysisWorkerCountForSchedule() >= 2) {
      if (RunWithPartner()) return;
      guard_([&] { StartAgain(); });
    }
    for (;;) {
      bool crashable = false;
      guard_([&] { crashable = SetCrashableFlags(); });
      if (!crashable) return;
      Trial trial;
      guard_([&] { trial = reuse_ ? TrialPassReusing() : TrialPass(); });
      if (Stopped() || trial.best == nullptr) return;
      Yslice& best = *trial.best;
      const float raised = best.Multiplier + teamIncrement;
      guard_([&] {
        if (reuse_) {
          CommitReusing(best, raised);
        } else {
          Commit(best, raised);
        }
      });
      if (Stopped()) return;
      guard_([&] { ShowProgress(trial); });
      guard_([&] { AddRow(best); });
    }
  }

 private:
  // A pass of the analysis stopped on a solve error: its dates are half-solved, so nothing more
  // is recorded. (No pass halts while the preconditions hold.)
  static bool Stopped() { return SolveMode() != ModeAnalysis; }

  void Start() {
    SetSolveMessage(QStringLiteral("Crashing 0% ..."));
    lastShown_ = 0;
    crashItems.emplace();
    for (Yslice* slice : SliceList()) {
      slice->Multiplier = 1.0f;
      if (quick_) {
        slice->MostLikelyDuration = slice->EarlyFinish - slice->EarlyStart;
        slice->MostLikelyCost = slice->LaborCost;
      }
    }
    crashItems->append(Outcome());
  }

  // Crashes every crashable slice in turn by one increment, dates it crashed and then normally,
  // and keeps the one whose earlier finish costs least per day gained. Every slice ends the pass
  // at its normal dates.
  Trial TrialPass() {
    ResetPriorToPass();
    const QList<Yslice*>& slices = SliceList();
    trials_.assign(static_cast<std::size_t>(slices.size()), SliceTrial());
    for (qsizetype i = 0; i < slices.size(); ++i) {
      if (Stopped()) return Trial();
      trials_[static_cast<std::size_t>(i)] = TrialOf(*slices.at(i));
    }
    return BestOfTrials();
  }

  // The best slice keeps its larger team; the whole schedule is dated again with late dates, which
  // the next marking reads.
  void Commit(Yslice& best, float raised) {
    best.Multiplier = raised;
    ResetPriorToPass();
    for (Yslice* slice : SliceList()) {
      if (Stopped()) return;
      Date(*slice);
    }
    ReverseSolve(&offsets_);
  }

  // The same passes of the detailed variant, each from where it differs from the last pass of its
  // kind. A trial pass dates the slices before the first one whose multiplier or crashable mark
  // changed since the last trial pass exactly as that pass did, calendars and all; a commit pass
  // likewise up to the slice whose team grew. So each kind keeps its own schedule, one in use and
  // the other stashed, with a journal of its last pass (PassJournal.h): a pass takes the changes
  // of its last pass back from that slice on and dates the rest.
  Trial TrialPassReusing() {
    if (!started_) {
      ResetPriorToPass();
      stash_.Begin();  // the commit passes' schedule, fresh
      started_ = true;
      trialInUse_ = true;
    } else if (!trialInUse_) {  // in use still when the user retries a failed trial pass
      stash_.Swap();
      trialInUse_ = true;
    }
    const Trial trial = TrialPassFromChange();
    if (Stopped()) return Trial();
    stash_.Swap();  // back to the commit passes' schedule, which the rows and the marking read
    trialInUse_ = false;
    return trial;
  }

  // The trial pass in the trial passes' schedule, in use: from the first slice that changed.
  Trial TrialPassFromChange() {
    const QList<Yslice*>& slices = SliceList();
    const auto count = static_cast<std::size_t>(slices.size());
    std::size_t from = std::min(trialValid_, count);
    for (std::size_t i = 0; i < from; ++i) {
      if (slices.at(static_cast<qsizetype>(i))->Crashable != trialFlags_[i]) from = i;
    }
    trialJournal_.UndoTo(static_cast<qsizetype>(from));
    trialValid_ = from;
    trials_.resize(count);
    trialFlags_.resize(count);
    SetActiveJournal(&trialJournal_);
    for (std::size_t i = from; i < count; ++i) {
      if (Stopped()) return Trial();
      Yslice& slice = *slices.at(static_cast<qsizetype>(i));
      trialJournal_.BeginOp(slice);
      trialFlags_[i] = slice.Crashable;
      trials_[i] = TrialOf(slice);
    }
    SetActiveJournal(nullptr);
    trialValid_ = count;
    return BestOfTrials();
  }

  // The detailed variant with a partner process (PartnerProcess.h) that runs the trial passes in
  // its copy of the schedule while this one commits. As soon as it has found a step's slice, the
  // partner raises that slice's team and starts the next trial pass with the crashable marks as
  // they were; then it takes the marks that this process's commit gave and dates again from the
  // first that changed, if any, before it answers. So both passes of a step run side by side, and
  // the rows are those of the passes one after the other. Answers False when the partner failed
  // (it ended, stopped answering or answered nonsense): the run is then to go again in this
  // process, which meets any failure itself.
  bool RunWithPartner() {
    bool crashable = false;
    guard_([&] { crashable = SetCrashableFlags(); });
    if (!crashable) return true;
    guard_([&] {
      KeepMarkedDates();
      ResetPriorToPass();
    });
    const QList<Yslice*>& slices = SliceList();
    std::vector<bool> sent;
    for (const Yslice* slice : slices) sent.push_back(slice->Crashable);
    if (!partner_.Start([&](PartnerProcess& self) { PartnerMain(self); })) return false;
    // While it waits for the partner, the window paints and the user may stop the analysis.
    const auto notAborted = [] { return !PollAbort(); };
    for (;;) {
      std::int32_t found = -1;
      if (!partner_.ReceiveAnswer(&found, sizeof found, notAborted)) return Stopped();
      if (found == kNoneGains) return true;
      // A step's slice is one of the crashable ones: any other answer is nonsense, and the
      // partner one that failed.
      if (found < 0 || found >= slices.size() || !slices.at(found)->Crashable) return false;
      Yslice& best = *slices.at(found);
      Trial trial = Progress(SliceList());
      const float raised = best.Multiplier + teamIncrement;
      guard_([&] { CommitReusing(best, raised); });
      if (Stopped()) return true;
      guard_([&] { ShowProgress(trial); });
      guard_([&] { AddRow(best); });
      guard_([&] { crashable = SetCrashableFlags(); });
      if (!crashable) return true;
      // The marks that changed, by place.
      std::vector<std::int32_t> changed{0};
      for (qsizetype i = 0; i < slices.size(); ++i) {
        if (slices.at(i)->Crashable == sent[static_cast<std::size_t>(i)]) continue;
        sent[static_cast<std::size_t>(i)] = slices.at(i)->Crashable;
        changed.push_back(static_cast<std::int32_t>(i));
      }
      changed[0] = static_cast<std::int32_t>(changed.size() - 1);
      if (!partner_.Send(changed.data(), changed.size() * sizeof(std::int32_t), notAborted)) return Stopped();
    }
  }

  // The partner's answer when crashing no slice gains anything: the run ends.
  static constexpr std::int32_t kNoneGains = -1;

  // The partner's side: its schedule is the trial passes' one. It ends on a failure (this process
  // sees its end of the pair close), at the last step, or when this process is gone.
  void PartnerMain(PartnerProcess& self) {
    const QList<Yslice*>& slices = SliceList();
    for (;;) {
      const Trial trial = TrialPassFromChange();
      if (Stopped()) return;
      const std::int32_t found =
          trial.best != nullptr ? static_cast<std::int32_t>(slices.indexOf(trial.best)) : kNoneGains;
      if (!self.SendAnswer(&found, sizeof found) || found == kNoneGains) return;
      trial.best->Multiplier += teamIncrement;
      trialValid_ = std::min(trialValid_, static_cast<std::size_t>(found));
      TrialPassFromChange();  // with the marks as they were
      if (Stopped()) return;
      std::int32_t changes = 0;
      if (!self.Receive(&changes, sizeof changes)) return;
      for (std::int32_t k = 0; k < changes; ++k) {
        std::int32_t place = 0;
        if (!self.Receive(&place, sizeof place) || place < 0 || place >= slices.size()) return;
        Yslice& slice = *slices.at(place);
        slice.Crashable = !slice.Crashable;
      }
    }
  }

  // The quick variant in a schedule kept from step to step (QuickCrashSchedule.h): its trials read
  // the slices' starts as the last step dated them, and a step dates again only what it moves.
  // Answers False, having done nothing, for a plan that schedule cannot keep: the passes then run
  // over every slice.
  bool RunQuickFromLastSteps() {
    std::optional<QuickCrashSchedule> schedule;
    guard_([&] { schedule.emplace(*Common::ThisProject()); });
    if (!schedule || !schedule->Usable()) return false;
    bool dated = false;
    for (;;) {
      bool crashable = false;
      guard_([&] { crashable = dated ? MarkCrashable(schedule->Analysed()) : SetCrashableFlags(); });
      if (!crashable) return true;
      if (!dated) {
        guard_([&] { schedule->DateAll(); });
        dated = true;
      }
      Trial trial;
      guard_([&] { trial = QuickTrials(schedule->Analysed()); });
      if (Stopped() || trial.best == nullptr) return true;
      // Reckoned once: a step the user retries raises the team by one increment all the same.
      Yslice& best = *trial.best;
      const float raised = best.Multiplier + teamIncrement;
      guard_([&] { schedule->Raise(best, raised); });
      if (Stopped()) return true;
      guard_([&] { ShowProgress(trial); });
      guard_([&] { AddRow(best); });
      PollAbort();  // the window paints between steps; nothing stops an analysis
    }
  }

  // The quick trials of the crashable slices among the candidates as they stand dated: each
  // crashed by one increment from its start. The first of the lowest cost per day gained wins.
  static Trial QuickTrials(const std::vector<Yslice*>& candidates) {
    Trial trial = Progress(candidates);
    for (Yslice* slice : candidates) {
      if (!slice->Crashable || slice->Task->Subproject() != nullptr) continue;
      const float raised = slice->Multiplier + teamIncrement;
      const double crashedFinish = slice->EarlyStart + QuickDuration(*slice, raised);
      if (!(crashedFinish < slice->EarlyFinish)) continue;  // gains nothing: not priced
      const praxel::Currency crashedCost = QuickCost(*slice, raised);
      const auto ratio =
          static_cast<float>((crashedCost - slice->LaborCost).ToDouble() / (slice->EarlyFinish - crashedFinish));
      if (trial.best == nullptr || ratio < trial.bestRatio) {
        trial.best = slice;
        trial.bestRatio = ratio;
      }
    }
    return trial;
  }

  // The dates that the first marking read, for a run that goes again.
  void KeepMarkedDates() {
    markedDates_.clear();
    for (const Yslice* slice : SliceList()) {
      markedDates_.push_back({slice->EarlyStart, slice->EarlyFinish, slice->LateStart, slice->LateFinish});
    }
  }

  // Back to where the run started, for it to go again in this process: the commit passes'
  // changes taken back (the schedule is the fresh one the first pass found), the slices' dates
  // those of the normal solve again, every multiplier 1, and no row but the first, the normal
  // schedule's.
  void StartAgain() {
    partner_.End();
    SetActiveJournal(nullptr);
    commitJournal_.UndoTo(0);
    commitValid_ = 0;
    const QList<Yslice*>& slices = SliceList();
    for (qsizetype i = 0; i < slices.size() && i < static_cast<qsizetype>(markedDates_.size()); ++i) {
      Yslice& slice = *slices.at(i);
      const SliceDates& kept = markedDates_[static_cast<std::size_t>(i)];
      slice.EarlyStart = kept.earlyStart;
      slice.EarlyFinish = kept.earlyFinish;
      slice.LateStart = kept.lateStart;
      slice.LateFinish = kept.lateFinish;
    }
    for (Yslice* slice : slices) slice->Multiplier = 1.0f;
    crashItems->resize(1);
  }

  void CommitReusing(Yslice& best, float raised) {
    const QList<Yslice*>& slices = SliceList();
    const auto count = static_cast<std::size_t>(slices.size());
    const auto at = static_cast<std::size_t>(slices.indexOf(&best));
    const std::size_t from = std::min(commitValid_, at);
    commitJournal_.UndoTo(static_cast<qsizetype>(from));
    commitValid_ = from;
    best.Multiplier = raised;
    SetActiveJournal(&commitJournal_);
    for (std::size_t i = from; i < count; ++i) {
      if (Stopped()) return;
      Yslice& slice = *slices.at(static_cast<qsizetype>(i));
      commitJournal_.BeginOp(slice);
      Date(slice);
    }
    SetActiveJournal(nullptr);
    commitValid_ = count;
    trialValid_ = std::min(trialValid_, at);
    ReverseSolve(&offsets_);
  }

  void DiscardJournals() {
    partner_.End();
    SetActiveJournal(nullptr);
    trialJournal_.Discard();
    commitJournal_.Discard();
    stash_.End();
  }

  // One slice of a trial pass: a crashable slice is dated crashed by one increment, then normally;
  // any other normally. Answers what crashing it gains.
  SliceTrial TrialOf(Yslice& slice) {
    if (!slice.Crashable) {
      Date(slice);
      return SliceTrial();
    }
    const float m = slice.Multiplier;
    // A failed dating leaves the slice at its own multiplier too, for a retried pass.
    struct KeepMultiplier {
      Yslice& slice;
      float m;
      ~KeepMultiplier() { slice.Multiplier = m; }
    } keep{slice, m};
    return quick_ ? QuickTrialOf(slice, m) : DetailedTrialOf(slice, m);
  }

  // A task's dates, kept across a trial booking that must leave them as they were.
  struct TaskDates {
    double start;
    double finish;
  };
  static TaskDates TaskDatesOf(const Ytask& task) { return TaskDates{task.EarlyStart(), task.EarlyFinish()}; }
  static void PutBack(Ytask& task, const TaskDates& dates) {
    StoreEarlyStart(task, dates.start);
    StoreEarlyFinish(task, dates.finish);
  }

  // A slice's finish and cost after one dating: for the detailed variant its task's cost, which
  // holds the booking.
  struct Dating {
    double finish;
    praxel::Currency cost;
  };

  // The quick trial: the crashed dating is arithmetic, and finishes earlier exactly when the
  // larger team's duration is shorter; a trial whose duration is not is neither dated nor priced,
  // so a team however large costs nothing and overflows nothing.
  SliceTrial QuickTrialOf(Yslice& slice, float m) {
    slice.Multiplier = m + teamIncrement;
    if (!(QuickDuration(slice, slice.Multiplier) < QuickDuration(slice, m))) {
      slice.Multiplier = m;
      Date(slice);
      return SliceTrial();
    }
    DateQuick(slice, false);
    const Dating crashed{slice.EarlyFinish, slice.LaborCost};
    slice.Multiplier = m;
    DateQuick(slice, true);
    FinishQuick(slice);
    return Gain(crashed, Dating{slice.EarlyFinish, slice.LaborCost});
  }

  // The detailed trial: the larger team is booked, its booking taken back, and the slice booked
  // at its present team. More work can finish earlier: on days of overtime or overload, or with
  // minutes counted as done, the larger team's days may go further. Two trials are spared a
  // booking that cannot change what they find:
  //   the same whole minutes at both teams book alike and finish alike;
  //   a larger team with more than twice the work (or more than can be counted) is tried only
  //   when the normal booking, made first, leaves it a chance: work of more than n times the most
  //   a day takes off (MostMinutesADay) is not done by the n-th day from the slice's start, so if
  //   that day is not before the normal finish the larger team cannot finish earlier. Such a
  //   team may be beyond every calendar, and its booking would run far past every other slice.
  SliceTrial DetailedTrialOf(Yslice& slice, float m) {
    const float raised = m + teamIncrement;
    const std::int32_t normalMinutes = MinutesAt(slice, m);
    const double crashedWork = std::nearbyint(CrashedWork(slice, raised));
    const double largest = std::numeric_limits<std::int32_t>::max();
    if (crashedWork == normalMinutes && trialsSpared) {
      DateDetailed(slice);
      return SliceTrial();
    }
    const bool bounded = !trialsSpared || (crashedWork <= 2.0 * std::max(normalMinutes, 1) && crashedWork <= largest);
    if (!bounded) {
      const praxel::Currency sliceCost = slice.LaborCost;
      const TaskDates before = TaskDatesOf(*slice.Task);
      DateDetailed(slice);
      if (!FinishesEarlierAtAll(slice, crashedWork)) return SliceTrial();
      PutBack(*slice.Task, before);
      slice.Unsolve();
      slice.LaborCost = sliceCost;
    }
    slice.Multiplier = raised;
    const Dating crashed = BookTrial(slice);
    slice.Multiplier = m;
    DateDetailed(slice);
    return Gain(crashed, Dating{slice.EarlyFinish, slice.Task->LaborCost()});
  }

  // Whether work of `minutes` may finish the slice, from its start, before its normal booking
  // just made does.
  static bool FinishesEarlierAtAll(const Yslice& slice, double minutes) {
    const double start = std::floor(slice.EarlyStart);
    const double days = std::ceil(slice.EarlyFinish - start);
    return minutes <= days * static_cast<double>(MostMinutesADay(*slice.Task));
  }

  // Books the slice at its present multiplier as a trial and takes the booking back: its task's
  // dates stay as they were.
  static Dating BookTrial(Yslice& slice) {
    Ytask& task = *slice.Task;
    const TaskDates before = TaskDatesOf(task);
    DateDetailed(slice);
    PutBack(task, before);
    const Dating booked{slice.EarlyFinish, task.LaborCost()};
    slice.Unsolve();
    return booked;
  }

  // What the crashed dating gains over the normal one: a strictly earlier finish, and its extra
  // labour cost per day gained.
  static SliceTrial Gain(const Dating& crashed, const Dating& normal) {
    if (!(crashed.finish < normal.finish)) return SliceTrial();
    return SliceTrial{true, static_cast<float>((crashed.cost - normal.cost).ToDouble() / (normal.finish - crashed.finish))};
  }

  // The crashable slices among the candidates and their progress at their present multipliers.
  template <class Slices>
  static Trial Progress(const Slices& candidates) {
    Trial trial;
    for (const Yslice* slice : candidates) {
      if (!slice->Crashable) continue;
      ++trial.crashable;
      trial.progress += static_cast<float>(slice->Multiplier * -std::log(slice->Task->Efficiency()));
    }
    return trial;
  }

  // The pass's outcome from the trials of its slices, in solve order: the first of the lowest cost
  // per day gained, and the progress of the crashable slices.
  Trial BestOfTrials() const {
    Trial trial = Progress(SliceList());
    const QList<Yslice*>& slices = SliceList();
    for (qsizetype i = 0; i < slices.size(); ++i) {
      const SliceTrial& tried = trials_[static_cast<std::size_t>(i)];
      if (tried.gains && (trial.best == nullptr || tried.ratio < trial.bestRatio)) {
        trial.best = slices.at(i);
        trial.bestRatio = tried.ratio;
      }
    }
    return trial;
  }

  // The step's average progress of the crashable slices toward the multiplier beyond which a
  // larger team lengthens a slice; it never goes down on screen and never shows 100.
  void ShowProgress(const Trial& trial) {
    // Capped before it becomes a whole number: a tiny efficiency gives a huge logarithm.
    const int percent = praxel::ToInteger(std::min(std::floor(100.0 * trial.progress / trial.crashable), 99.0));
    if (percent <= lastShown_) return;
    lastShown_ = percent;
    SetSolveMessage(QStringLiteral("Crashing %1% ...").arg(percent));
  }

  void AddRow(const Yslice& best) {
    Ycrash row = Outcome();
    row.Task = best.Task;
    row.FromPercent = best.FromPercent;
    row.ToPercent = best.ToPercent;
    row.Multiplier = best.Multiplier;
    crashItems->append(row);
  }

  // Dates a slice once with its present multiplier, as the last dating of the pass.
  void Date(Yslice& slice) {
    if (quick_) {
      DateQuick(slice, false);
      FinishQuick(slice);
    } else {
      DateDetailed(slice);
    }
  }

  static void DateDetailed(Yslice& slice) {
    slice.UseMinutes = MinutesAt(slice, slice.Multiplier);
    SolveOneSlice(slice);
  }

  // The slice's work at the multiplier m, for the detailed variant.
  static std::int32_t MinutesAt(Yslice& slice, float m) {
    const float present = std::exchange(slice.Multiplier, m);
    std::int32_t minutes = 0;
    NamingTheCrashedTask(*slice.Task, [&] { minutes = CrashedMinutes(slice); });
    slice.Multiplier = present;
    return minutes;
  }

  // Places the slice after its predecessors and the task's earlier slices (or keeps its start) and
  // scales the duration and cost of the last solve by the multiplier.
  static void DateQuick(Yslice& slice, bool keepStart) {
    Ytask& task = *slice.Task;
    if (task.Subproject() != nullptr) {
      SolveSubproject(slice);
      return;
    }
    const double m = slice.Multiplier;
    if (!keepStart) slice.EarlyStart = QuickStart(slice);
    slice.EarlyFinish = slice.EarlyStart + QuickDuration(slice, m);
    slice.LaborCost = QuickCost(slice, m);
  }

  // After a slice's last quick dating in a pass: its cost and finish go to its task, and the first
  // slice of a task gives it its start, so that the task counts in the project's dates.
  static void FinishQuick(Yslice& slice) {
    Ytask& task = *slice.Task;
    if (task.Subproject() != nullptr) return;  // rolled up by SolveSubproject
    StoreLaborCost(task, task.LaborCost() + slice.LaborCost);
    StoreEarlyFinish(task, slice.EarlyFinish);
    if (task.EarlyStart() == 0.0) StoreEarlyStart(task, slice.EarlyStart);
  }

  bool quick_;
  bool reuse_;
  ErrTrap::Guard& guard_;
  int lastShown_ = 0;
  std::vector<SliceTrial> trials_;  // by position in the solve order, of the last trial pass
  PredecessorOffsets offsets_;
  // The detailed variant's second schedule and journals, how many of their first ops still hold,
  // and the crashable marks the trial pass's ops were made with.
  bool started_ = false;
  bool trialInUse_ = false;  // the trial passes' schedule is the one in use
  ScheduleStash stash_;
  PartnerProcess partner_;
  struct SliceDates {
    double earlyStart;
    double earlyFinish;
    double lateStart;
    double lateFinish;
  };
  std::vector<SliceDates> markedDates_;  // of the slices, as the run found them
  PassJournal trialJournal_;
  PassJournal commitJournal_;
  std::size_t trialValid_ = 0;
  std::size_t commitValid_ = 0;
  std::vector<bool> trialFlags_;
};

// A task whose efficiency is so small that its first crash step would take more minutes (or cost
// more) than can be counted is refused before any pass, named with its field. A first step whose
// larger team is no faster is left to its trial, which books it only where it may gain
// (DetailedTrialOf).
void RefuseUncrashableEfficiency() {
  const double m = 1.0 + teamIncrement;
  for (const Yslice* slice : SliceList()) {
    const Ytask& task = *slice->Task;
    if (!HasCrashModel(task)) continue;
    const double efficiency = task.Efficiency();
    const float factor = CrashFactor(efficiency, m);
    if (!(factor * m > 1.0)) continue;
    const double minutes = std::abs(static_cast<double>(task.MostLikely())) / factor / m;
    const double cost = std::abs(slice->MostLikelyCost.ToDouble()) / factor;
    const bool countable = minutes < std::numeric_limits<std::int32_t>::max() && cost < praxel::Currency::kLargestWhole;
    if (countable) continue;
    praxel::RaiseInputError(ValueOwnerText(task) +
                            QStringLiteral("its Efficiency of %1 is too small to crash it.").arg(efficiency, 0, 'g', 15));
  }
}

void CrashSolve(bool quick, const QString& location) {
  const ErrTrap::Doing doing(QStringLiteral("run the crash analysis"));
  ErrTrap::Guard guard(location);
  bool ready = false;
  guard([&] {
    ready = false;
    RefuseUnlessReady(QStringLiteral("Crash"));
    if (!(teamIncrement > 0.0f)) praxel::RaiseProgramError(QStringLiteral("The team increment must be greater than 0."));
    RefuseUncrashableEfficiency();
    ready = true;
  });
  if (!ready) return;
  RunAnalysis(QStringLiteral("Crash solve in progress"), !quick, [&] { CrashRun(quick, guard).Run(); });
}

}  // namespace

float TeamIncrement() { return teamIncrement; }

void SetTeamIncrement(float Increment) { teamIncrement = Increment; }

void SetCrashPassReuse(bool Reuse) { passReuse = Reuse; }

void SetCrashTrialsSpared(bool Spared) { trialsSpared = Spared; }

const QList<Ycrash>* CrashItems() { return crashItems ? &*crashItems : nullptr; }

void ClearCrashItems() { crashItems.reset(); }

void SetCrashItems(QList<Ycrash> Items) { crashItems = std::move(Items); }

void ForgetCrashedTask(const Ypooled* Object) {
  // Only tasks stand in the rows; the many slices a solve frees pass by at once.
  if (!crashItems || Object == nullptr || Object->Ytype() != ytTask) return;
  for (Ycrash& row : *crashItems) {
    if (row.Task == Object) row.Task = nullptr;
  }
}

bool SetCrashableFlags() {
  bool marked = false;
  ErrTrap::Guarded(QStringLiteral("Solve:SetCrashableFlags"), [&] {
    marked = false;
    const Yproject* active = Common::ThisProject();
    MasterCache masters;
    // The slices of tasks of the active project or one of its subprojects.
    std::vector<Yslice*> candidates;
    for (Yslice* slice : SliceList()) {
      slice->Crashable = false;
      if (active != nullptr && masters.Of(slice->Task->Project()) == active) candidates.push_back(slice);
    }
    marked = MarkCrashable(candidates);
  });
  return marked;
}

bool MarkCrashable(const std::vector<Yslice*>& candidates) {
  // The critical slice: the first in solve order with the smallest float.
  const Yslice* critical = nullptr;
  for (const Yslice* slice : candidates) {
    if (critical == nullptr || FloatOf(*slice) < FloatOf(*critical)) critical = slice;
  }
  bool marked = false;
  for (Yslice* slice : candidates) {
    slice->Crashable = FloatOf(*slice) <= FloatOf(*critical) && TeamMayShorten(*slice);
    if (slice->Crashable) marked = true;
  }
  return marked;
}

void DetailedCrashSolve() { CrashSolve(false, QStringLiteral("Solve:DetailedCrashSolve")); }

void QuickCrashSolve() { CrashSolve(true, QStringLiteral("Solve:QuickCrashSolve")); }

}  // namespace Solve
