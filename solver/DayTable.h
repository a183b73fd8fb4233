#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

class Yslot;

namespace Solve {

// The prepared days of one resource's calendar: the first slot of each day, by day number. Days
// are held in pages of kDaysPerPage consecutive days, a page made when a day in it is first
// prepared, so the memory follows the days prepared, not the span between the first and the last
// (a task dated a thousand years off makes two pages, not a thousand years of empty days). The
// last page looked up is remembered: the passes walk day after day.
class DayTable {
 public:
  static constexpr int kDaysPerPage = 32;

  bool empty() const { return pages_.empty(); }
  // The bounds of the days held, as multiples of kDaysPerPage: the page boundary at or below the
  // first day prepared and the one at or above the last (meaningful when not empty).
  int Lower() const { return lower_; }
  int Upper() const { return upper_; }

  // The day's first slot, or none when the day was not prepared.
  Yslot* At(int day) const {
    const Page* page = Find(PageOf(day));
    return page != nullptr ? (*page)[Place(day)] : nullptr;
  }
  // The day's entry, its page made when there is none; the bounds take the day in.
  Yslot*& Entry(int day);

  // The first slots of the prepared days, in day order.
  std::vector<Yslot*> Firsts() const;
  template <class Visit>
  void ForEachFirst(Visit visit) const {
    for (const auto& [number, page] : pages_) {
      for (Yslot* first : *page) {
        if (first != nullptr) visit(first);
      }
    }
  }

  void clear();
  void swap(DayTable& other) noexcept;
  // The memory of the pages themselves (not of the slots).
  std::size_t Memory() const;

 private:
  using Page = std::array<Yslot*, kDaysPerPage>;

  static int PageOf(int day) { return day >= 0 ? day / kDaysPerPage : -((-day - 1) / kDaysPerPage) - 1; }
  static std::size_t Place(int day) { return static_cast<std::size_t>(day - PageOf(day) * kDaysPerPage); }
  Page* Find(int number) const;

  std::map<int, std::unique_ptr<Page>> pages_;
  int lower_ = 0;
  int upper_ = 0;
  mutable int recentNumber_ = 0;
  mutable Page* recent_ = nullptr;
};

}  // namespace Solve
