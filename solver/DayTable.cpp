/*
 * Implements the paged day table: Entry makes a page of null entries on a day's first use and
 * widens the page-aligned bounds, while Find answers repeated lookups of one page from a one-page
 * cache before searching the map; clear and swap drop that cache, since it points into pages the
 * map owns.
 */
#include "DayTable.h"

#include <algorithm>
#include <utility>

namespace Solve {

DayTable::Page* DayTable::Find(int number) const {
  if (recent_ != nullptr && recentNumber_ == number) return recent_;
  const auto found = pages_.find(number);
  if (found == pages_.end()) return nullptr;
  recentNumber_ = number;
  recent_ = found->second.get();
  return recent_;
}

Yslot*& DayTable::Entry(int day) {
  const int number = PageOf(day);
  // A page boundary at or below the day, and one at or above it.
  const int below = number * kDaysPerPage;
  // Day 65 gives below 64, above 96; day 64 gives both 64; day −1 (page −1) gives below −32, above
  // 0.
  const int above = day == below ? below : below + kDaysPerPage;
  // An empty table takes this day's bounds outright, so the initial zeros never pull day 0 in.
  lower_ = pages_.empty() ? below : std::min(lower_, below);
  upper_ = pages_.empty() ? above : std::max(upper_, above);
  Page* page = Find(number);
  if (page == nullptr) {
    auto made = std::make_unique<Page>();
    made->fill(nullptr);
    page = made.get();
    pages_.emplace(number, std::move(made));
    recentNumber_ = number;
    recent_ = page;
  }
  return (*page)[Place(day)];
}

std::vector<Yslot*> DayTable::Firsts() const {
  std::vector<Yslot*> firsts;
  ForEachFirst([&](Yslot* first) { firsts.push_back(first); });
  return firsts;
}

void DayTable::clear() {
  pages_.clear();
  lower_ = 0;
  upper_ = 0;
  recent_ = nullptr;
}

void DayTable::swap(DayTable& other) noexcept {
  pages_.swap(other.pages_);
  std::swap(lower_, other.lower_);
  std::swap(upper_, other.upper_);
  // The pages moved with the maps, so each cache would point into the other table.
  recent_ = nullptr;
  other.recent_ = nullptr;
}

std::size_t DayTable::Memory() const {
  // A page and its node in the map.
  return pages_.size() * (sizeof(Page) + 4 * sizeof(void*) + sizeof(std::pair<const int, std::unique_ptr<Page>>));
}

}  // namespace Solve
