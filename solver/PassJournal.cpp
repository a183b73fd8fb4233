/*
 * Records the earlier values of what each op of a pass changes, so UndoTo can set the model back
 * to the start of any op. BeginOp opens an op for one slice and saves the slice's dates, cost and
 * minutes. While this journal is the active one, the change hooks save a slot's fields once per
 * op, mark the slots that splits made, and save task fields and dependency dates as they were.
 * UndoTo applies entries newest first, so a target saved more than once ends with its oldest
 * value. It then turns the made slots into spares and drops the undone ops.
 */
#include "PassJournal.h"

#include "Journals.h"
#include "ResourceCalendar.h"
#include "TaskResults.h"
#include "Ydependency.h"
#include "Yslice.h"
#include "Ytask.h"

#include <cstdint>
#include <utility>

namespace Solve {

namespace {

PassJournal* activeJournal = nullptr;

// Nothing is recorded while entries are applied.
class Inactive {
 public:
  Inactive() : journal_(std::exchange(activeJournal, nullptr)) {}
  ~Inactive() { activeJournal = journal_; }
  Inactive(const Inactive&) = delete;
  Inactive& operator=(const Inactive&) = delete;

 private:
  PassJournal* journal_;
};

}  // namespace

PassJournal* ActiveJournal() { return activeJournal; }

void SetActiveJournal(PassJournal* journal) { activeJournal = journal; }

void PassJournal::BeginOp(Yslice& slice) {
  opStarts_.push_back(entries_.size());
  opTask_ = slice.Task;
  opTaskFields_ = 0;
  // Only the places the last op filled are cleared, so opening an op costs as much as the slots
  // that op touched, not the whole table.
  for (const std::size_t place : opSlotsUsed_) opSlots_[place] = nullptr;
  opSlotsUsed_.clear();
  Entry entry(Kind::Slice, &slice);
  entry.slice = SliceFields{slice.EarlyStart, slice.EarlyFinish, slice.LaborCost.Ticks(), slice.UseMinutes};
  entries_.push_back(entry);
}

// A slot's first change in an op is enough, since undo needs only its fields at the op's start.
// Past half full, probing would run long, so every change is recorded again; the newest-first undo
// still ends on the oldest copy.
bool PassJournal::FirstInOp(const Yslot& slot) {
  if (opSlotsUsed_.size() >= kSlotTable / 2) return true;
  std::size_t place = (reinterpret_cast<std::uintptr_t>(&slot) >> 4) * 0x9E3779B97F4A7C15u >> 32;
  // Linear probing: the mask keeps the place inside the table and wraps it round, which holds only
  // while kSlotTable is a power of two.
  for (;; ++place) {
    place &= kSlotTable - 1;
    if (opSlots_[place] == &slot) return false;
    if (opSlots_[place] == nullptr) break;
  }
  opSlots_[place] = &slot;
  opSlotsUsed_.push_back(place);
  return true;
}

void PassJournal::SlotChanging(Yslot& slot) {
  if (!FirstInOp(slot)) return;
  Entry entry(Kind::Slot, &slot);
  entry.slot = slot.SaveFields();
  entries_.push_back(entry);
}

void PassJournal::SlotMade(Yslot& slot) {
  Entry entry(Kind::SlotMade, &slot);
  entries_.push_back(entry);
}

void PassJournal::RecordTaskField(Ytask& task, Kind kind) {
  // Marks which fields of the op's own task this op has saved.
  if (&task == opTask_) opTaskFields_ |= Bit(kind);
  Entry entry(kind, &task);
  switch (kind) {
    case Kind::TaskStart: entry.date = task.EarlyStart(); break;
    case Kind::TaskFinish: entry.date = task.EarlyFinish(); break;
    case Kind::TaskLabor: entry.ticks = task.LaborCost().Ticks(); break;
    default: entry.ticks = task.MaterialCost().Ticks(); break;
  }
  entries_.push_back(entry);
}

void PassJournal::DependencyDateChanging(Ydependency& dependency) {
  Entry entry(Kind::Dependency, &dependency);
  entry.date = ReadField(dependency.Project(), dependency.DepDateField());
  entries_.push_back(entry);
}

void PassJournal::Apply(Entry& entry) {
  switch (entry.kind) {
    case Kind::Slot: static_cast<Yslot*>(entry.target)->LoadFields(entry.slot); break;
    case Kind::SlotMade: break;  // its links are in the entries of the slots around it
    case Kind::TaskStart: StoreEarlyStart(*static_cast<Ytask*>(entry.target), entry.date); break;
    case Kind::TaskFinish: StoreEarlyFinish(*static_cast<Ytask*>(entry.target), entry.date); break;
    case Kind::TaskLabor:
      StoreLaborCost(*static_cast<Ytask*>(entry.target), praxel::Currency::FromTicks(entry.ticks));
      break;
    case Kind::TaskMaterial:
      StoreMaterialCost(*static_cast<Ytask*>(entry.target), praxel::Currency::FromTicks(entry.ticks));
      break;
    case Kind::Dependency: StoreDependencyDate(*static_cast<Ydependency*>(entry.target), entry.date); break;
    case Kind::Slice: {
      auto& slice = *static_cast<Yslice*>(entry.target);
      slice.EarlyStart = entry.slice.earlyStart;
      slice.EarlyFinish = entry.slice.earlyFinish;
      slice.LaborCost = praxel::Currency::FromTicks(entry.slice.laborCost);
      slice.UseMinutes = entry.slice.useMinutes;
      break;
    }
  }
}

void PassJournal::Prefetch(std::size_t index) const {
  // A slot spans two cache lines; the other targets' fields lie behind them.
  const auto* target = static_cast<const char*>(entries_[index].target);
  __builtin_prefetch(target);
  __builtin_prefetch(target + 64);
}

// ops counts the ops to keep: UndoTo(0) undoes every op, and a count at or past Ops() undoes none.
void PassJournal::UndoTo(qsizetype ops) {
  if (ops >= Ops()) return;
  SlotsRearranged();
  const Inactive quiet;
  const std::size_t kept = opStarts_[static_cast<std::size_t>(ops)];
  // The targets lie all over memory: each is fetched while the entries after it are applied.
  for (std::size_t i = entries_.size(); i-- > kept;) {
    // The check keeps prefetches inside the undone entries: with kept at 10, entry i prefetches
    // entry i minus kPrefetchAhead only while that index is 10 or more.
    if (i >= kept + kPrefetchAhead) Prefetch(i - kPrefetchAhead);
    Apply(entries_[i]);
  }
  // Out of their chains again, the slots that the splits made become spares.
  for (std::size_t i = kept; i < entries_.size(); ++i) {
    if (entries_[i].kind == Kind::SlotMade) SpareSlot(*static_cast<Yslot*>(entries_[i].target));
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  opStarts_.resize(static_cast<std::size_t>(ops));
}

// The slot table is left as it is, because the next BeginOp clears the places it used.
void PassJournal::Discard() {
  entries_.clear();
  opStarts_.clear();
}

}  // namespace Solve
