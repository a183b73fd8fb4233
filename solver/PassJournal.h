#pragma once

#include "Yslot.h"

#include <QtGlobal>

#include <cstdint>
#include <vector>

class Ydependency;
class Yslice;
class Ytask;

namespace Solve {

// The changes a run of passes makes to the schedule, kept so that a later pass can start where
// the slices it dates differently begin, instead of from fresh calendars.
//
// A pass dates the slices one after another (each an "op", started with BeginOp). While a journal
// is active (SetActiveJournal), the solver records in it, before it changes them, every slot (its
// times, kind, link, booking and cost), every slot it makes, every task early date and cost, and
// every dependency date; the pass records each slice it dates (its dates, cost and minutes) when
// the op starts. That is all a pass writes that a later op or the analysis reads. A slice's
// multiplier is the analysis's own: no op changes it for good. A day a pass prepares stays
// prepared: once its slots are back as they were made, it is a free day like one not prepared.
//
// Each entry holds the value its target held before the change. So applying the entries of the
// last ops backwards (UndoTo) takes the schedule back to where it stood after the first ops,
// exactly, slot by slot, and the pass goes on from there.
class PassJournal {
 public:
  PassJournal() = default;
  PassJournal(const PassJournal&) = delete;
  PassJournal& operator=(const PassJournal&) = delete;
  ~PassJournal() = default;

  // The ops recorded.
  qsizetype Ops() const { return static_cast<qsizetype>(opStarts_.size()); }

  // Starts the record of the next op, which dates `slice`.
  void BeginOp(Yslice& slice);
  // Takes the changes of the ops from the first `ops` on back out of the schedule and forgets
  // those ops: the slots they made become spares.
  void UndoTo(qsizetype ops);
  // Forgets every op; the schedule stays as it is.
  void Discard();

  // The records the solver makes while the journal is active.
  void SlotChanging(Yslot& slot);
  // A split made the slot.
  void SlotMade(Yslot& slot);
  // The op's own task's fields change many times in an op, and only the value before the op is
  // kept: that check is made here, inline, before anything is recorded.
  void TaskDateChanging(Ytask& task, bool finish) {
    const Kind kind = finish ? Kind::TaskFinish : Kind::TaskStart;
    if (!RecordedInOp(task, kind)) RecordTaskField(task, kind);
  }
  void TaskCostChanging(Ytask& task, bool material) {
    const Kind kind = material ? Kind::TaskMaterial : Kind::TaskLabor;
    if (!RecordedInOp(task, kind)) RecordTaskField(task, kind);
  }
  void DependencyDateChanging(Ydependency& dependency);

 private:
  enum class Kind : std::uint8_t { Slot, SlotMade, TaskStart, TaskFinish, TaskLabor, TaskMaterial, Dependency, Slice };
  struct SliceFields {
    double earlyStart;
    double earlyFinish;
    std::int64_t laborCost;
    std::int32_t useMinutes;
  };
  struct Entry {
    Entry(Kind what, void* object) : kind(what), target(object) {}
    Kind kind;
    void* target;
    union {
      Yslot::Fields slot;
      SliceFields slice;
      double date;
      std::int64_t ticks;
    };
  };

  // Puts the entry's value back into its target.
  static void Apply(Entry& entry);
  // Asks the processor for the target of the entry at `index` ahead of its Apply.
  void Prefetch(std::size_t index) const;
  static constexpr std::size_t kPrefetchAhead = 12;

  static constexpr std::uint8_t Bit(Kind kind) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind)); }
  bool RecordedInOp(const Ytask& task, Kind kind) const { return &task == opTask_ && (opTaskFields_ & Bit(kind)) != 0; }
  void RecordTaskField(Ytask& task, Kind kind);
  // Likewise for a slot, which an op may split, book, free and book again: a small table of the
  // slots the op recorded (when it fills up, slots are recorded again, which is only slower).
  bool FirstInOp(const Yslot& slot);

  std::vector<Entry> entries_;
  std::vector<std::size_t> opStarts_;  // the first entry of each op
  const Ytask* opTask_ = nullptr;
  std::uint8_t opTaskFields_ = 0;  // bits by Kind: the fields of opTask_ recorded in this op
  static constexpr std::size_t kSlotTable = 512;  // a power of 2
  std::vector<const Yslot*> opSlots_ = std::vector<const Yslot*>(kSlotTable, nullptr);
  std::vector<std::size_t> opSlotsUsed_;  // the table's filled places, emptied at the next op
};

// The journal the solver records in, or none (a normal solve).
PassJournal* ActiveJournal();
void SetActiveJournal(PassJournal* journal);

}  // namespace Solve
