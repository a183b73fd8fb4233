#pragma once

#include "Ypooled.h"

#include <array>
#include <optional>

class Ytemplate;

// A shift: one working day in five-minute cells, the same in every journal. Each of the 24
// hours holds 12 codes: "N" normal, "O" overtime, "B" break, "X" overload.
class Yshift final : public Ymodel {
 public:
  static constexpr int kHours = 24;

  // The codes of an hour of the standard day, which a new shift works: overload until 8, normal
  // time to noon, an hour's break, normal time to 5, overtime to 9, overload after.
  static QString StandardHour(int hour);

  float BurdenedMultiplier = 1.5f;
  float OvertimeMultiplier = 1.5f;
  float OffDayMultiplier = 2.0f;
  QString HolidayMultiplier = QStringLiteral("3");  // held as text, as the file holds it
  Ytemplate* Template = nullptr;  // the owning template, set directly before the name

  int Ytype() const override { return ytShift; }
  void Reset() override;

  QString BuildNodeText() const override { return shiftName_; }
  QString ImageType() const override { return QStringLiteral("h"); }
  QString Key() const override { return shiftName_; }

  const QString& ShiftName() const { return shiftName_; }
  // Renames and re-keys at the end of the template's ShiftList, refusing a name in use;
  // an empty name takes the shift out of its template.
  void SetShiftName(const QString& name);
  // Why the shift may not take the name in `templ` (its own, or the one it is about to join):
  // "The Shift name "Day" is already in use." when another shift of the template holds it, in any
  // letter case; empty when it may.
  QString ShiftNameRefusal(const Ytemplate& templ, const QString& name) const;
  // Hour 0..23; another hour is error 9 "Subscript out of range".
  QString Matrix(int hour) const;
  void SetMatrix(int hour, const QString& codes);

  // The holiday multiplier as a number: the file's form ("3.5"), or a decimal comma ("3,5") as
  // earlier versions stored what a user typed on such a desktop. Nothing for any other text.
  std::optional<double> HolidayMultiplierNumber() const;
  // Stores the holiday multiplier in the file's form, the same on every desktop: 3.5 as "3.5".
  void SetHolidayMultiplierNumber(double multiplier);

  // Hours of normal time in the day, to one decimal.
  float NormalHours() const;

  // Takes the shift out of its template; refused while a resource of the template works it.
  void Delete();

 private:
  QString shiftName_;
  std::array<QString, kHours> matrix_;
};
