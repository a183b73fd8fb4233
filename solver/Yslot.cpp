/*
 * Implements the calendar slot: a day of a resource's calendar is a chain of slots linked through
 * NextSlot, and CountMinutes, Delete and Resource walk that chain from this slot onward. Book,
 * Split and Unsolve report the slot to the active pass journal before they change anything, and
 * SaveFields and LoadFields carry everything a pass may change as one value. Most methods run
 * their body inside ErrTrap::Guarded under their own site name.
 */
#include "Yslot.h"

#include "Check.h"
#include "Common.h"
#include "Guard.h"
#include "Journals.h"
#include "PassJournal.h"
#include "Pool.h"
#include "ResourceCalendar.h"
#include "Rounding.h"
#include "ShortDate.h"
#include "TaskResults.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QList>

#include <cmath>

// The kind of time sits in the base's padding (see Yslot.h).
static_assert(sizeof(Yslot) <= 96, "a slot is at most 96 bytes");

void Yslot::Reset() {
  // The rest of the chain is reset link by link, so a long day never recurses deeply.
  Yslot* next = NextSlot;
  // NextSlot is cleared before the loop, and each later slot is unlinked before its own Reset, so
  // that Reset finds no chain and does not loop again.
  NextSlot = nullptr;
  while (next != nullptr) {
    Yslot* after = next->NextSlot;
    next->NextSlot = nullptr;
    next->Reset();
    next = after;
  }
  // The defaults describe a free stretch covering the whole day, from 0 to 1.0.
  StartTime = 0.0;
  EndTime = 1.0;
  taskRequired_ = nullptr;
  taskIdentity_ = 0;
  SlotType = 0;
  LaborCost = praxel::Currency();
  RefResource = nullptr;
}

Yslot::Fields Yslot::SaveFields() const {
  // LaborCost travels as ticks so that Fields is a plain value; RefResource is not part of it, so
  // LoadFields leaves it unchanged.
  return Fields{StartTime, EndTime, SlotType, NextSlot, taskRequired_, taskIdentity_, LaborCost.Ticks()};
}

void Yslot::LoadFields(const Fields& fields) {
  StartTime = fields.startTime;
  EndTime = fields.endTime;
  SlotType = fields.slotType;
  NextSlot = fields.nextSlot;
  taskRequired_ = fields.taskRequired;
  taskIdentity_ = fields.taskIdentity;
  LaborCost = praxel::Currency::FromTicks(fields.laborCost);
}

void Yslot::Book(Ytask* task, praxel::Currency cost) {
  // The journal is told first, so it sees the old booking.
  if (Solve::PassJournal* journal = Solve::ActiveJournal()) journal->SlotChanging(*this);
  taskRequired_ = task;
  // The identity lets TaskRequired notice a task that was freed and later reused by the pool.
  taskIdentity_ = task != nullptr ? task->Identity() : 0;
  LaborCost = cost;
}

bool Yslot::PassOutOfRange() {
  // After the assertion the answer is false, so a pass out of range books nothing.
  ErrTrap::Guarded(QStringLiteral("Yslot:PassOutOfRange"), [&] { TRAP_ASSERT(false, "a pass runs from 0 to 6"); });
  return false;
}

QString Yslot::BuildNodeText() const {
  QString text;
  ErrTrap::Guarded(QStringLiteral("Yslot:BuildNodeText"), [&] {
    text = praxel::DateTimeText(StartTime) + QStringLiteral(" to ") + praxel::DateTimeText(EndTime);
    const Ytask* task = TaskRequired();
    if (task != nullptr) {
      const Yproject* project = task->Project();
      text += QStringLiteral(" (") + (project != nullptr ? project->ProjectName() : QString()) + QStringLiteral(") ") +
              task->BuildNodeText();
    } else {
      text += QStringLiteral(" <available> ");
    }
  });
  return text;
}

std::int32_t Yslot::CountMinutes(const Ytask* task) const {
  std::int32_t result = 0;
  ErrTrap::Guarded(QStringLiteral("Yslot:CountMinutes"), [&] {
    result = 0;
    for (const Yslot* slot = this; slot != nullptr; slot = slot->NextSlot) {
      if (task != nullptr && slot->TaskRequired() == task) {
        // Times are in days, so a slot from 0.25 to 0.5 gives 0.25 × 1440 = 360 minutes; a null
        // task counts nothing.
        result += praxel::ToLong((slot->EndTime - slot->StartTime) * 1440);
      }
    }
  });
  return result;
}

void Yslot::Delete() {
  ErrTrap::Guarded(QStringLiteral("Yslot:Delete"), [&] {
    Solve::SlotsRearranged();
    // The chain is collected before any link is cleared, because clearing a link would cut the
    // walk short; no freed slot is left pointing at another slot or at a task.
    QList<Ypooled*> chain;
    for (Yslot* slot = this; slot != nullptr; slot = slot->NextSlot) chain.append(slot);
    for (Ypooled* object : chain) {
      auto* slot = static_cast<Yslot*>(object);
      slot->NextSlot = nullptr;
      slot->taskRequired_ = nullptr;
    }
    Common::FreeYobjects(chain);
  });
}

Yresource* Yslot::Resource() const {
  Yresource* result = nullptr;
  ErrTrap::Guarded(QStringLiteral("Yslot:Resource"), [&] {
    result = nullptr;
    // The floor of StartTime is the day this chain belongs to, for example 12.75 gives day 12, so
    // only that day of each resource is searched.
    const double day = std::floor(StartTime);
    for (const Ytemplate* templ : Common::Templates()) {
      for (Yresource* resource : templ->ResourceList) {
        if (!resource->Include()) continue;
        for (const Yslot* slot = Solve::FindSlot(*resource, day); slot != nullptr; slot = slot->NextSlot) {
          if (slot == this) {
            result = resource;
            // Returning leaves the lambda, so the first calendar that holds this slot wins.
            return;
          }
        }
      }
    }
  });
  return result;
}

Yslot* Yslot::Split(double SplitTime) {
  Yslot* piece = nullptr;
  ErrTrap::Guarded(QStringLiteral("Yslot:Split"), [&] {
    Solve::PassJournal* journal = Solve::ActiveJournal();
    if (journal != nullptr) journal->SlotChanging(*this);
    piece = Solve::NewSlot();
    // Splitting a slot from 0.25 to 0.75 at 0.5 leaves this slot at 0.25 to 0.5 and links the
    // piece at 0.5 to 0.75 right after it, with the same type.
    if (journal != nullptr) journal->SlotMade(*piece);
    piece->StartTime = SplitTime;
    piece->EndTime = EndTime;
    piece->SlotType = SlotType;
    piece->NextSlot = NextSlot;
    NextSlot = piece;
    EndTime = SplitTime;
  });
  return piece;
}

void Yslot::Unsolve() {
  ErrTrap::Guarded(QStringLiteral("Yslot:Unsolve"), [&] {
    if (Solve::PassJournal* journal = Solve::ActiveJournal()) journal->SlotChanging(*this);
    Ytask* task = TaskRequired();
    // A task left out of the journal being solved was booked by a solve of another journal: its
    // cost in this journal never held the booking.
    if (task != nullptr && task->Include()) Solve::StoreLaborCost(*task, task->LaborCost() - LaborCost);
    // The booking is cleared only after the cost has been moved, because the line above reads
    // LaborCost.
    taskRequired_ = nullptr;
    taskIdentity_ = 0;
    LaborCost = praxel::Currency();
  });
}
