/*
 * A line edit that holds a money amount. SetAmount stores the exact loaded value in loaded_, and
 * the first user edit drops it. After that, Amount and Money read the text instead: Amount at full
 * precision, Money to the cent the money format shows. ShowMoney rewrites the text and also drops
 * loaded_. So a box that is never touched hands back exactly what it was given.
 */
#include "MoneyText.h"

#include "Format.h"
#include "RuntimeError.h"

MoneyText::MoneyText(QWidget* parent) : QLineEdit(parent) {
  // textEdited fires only for the user's edits, not for setText, so SetAmount's own setText keeps
  // loaded_.
  connect(this, &QLineEdit::textEdited, this, [this] { loaded_.reset(); });
}

void MoneyText::SetAmount(double amount) {
  const QString text = Common::FormatCurrency(amount);
  if (text.isEmpty()) return;  // beyond the range of money: the trap has said so
  loaded_ = amount;
  setText(text);
}

void MoneyText::EnterAmount(praxel::Currency amount) {
  // Compared as money, so a box already holding this amount keeps its text and any exact loaded
  // value.
  if (Money() == amount) return;
  ShowMoney(amount);
}

std::optional<double> MoneyText::Amount() const {
  if (loaded_) return loaded_;
  return Common::TextToNumber(text());
}

std::optional<praxel::Currency> MoneyText::Money() const {
  if (loaded_) {
    try {
      return praxel::Currency::FromDouble(*loaded_);
    } catch (const praxel::RuntimeError&) {
      return std::nullopt;  // beyond the range of money
    }
  }
  const std::optional<praxel::Currency> typed = Common::TextToCurrency(text());
  if (!typed) return std::nullopt;
  // The amount as the money format shows it: the cents the user sees.
  return Common::ShownCurrency(*typed);
}

void MoneyText::ShowAsMoney() {
  if (loaded_) return;  // not edited: shown so already
  if (const std::optional<praxel::Currency> money = Money()) ShowMoney(*money);
}

void MoneyText::ShowMoney(praxel::Currency amount) {
  loaded_.reset();
  setText(Common::FormatCurrency(amount));
}

QString MoneyText::Refusal(const QString& field) const {
  // Money has already failed here; text that still reads as a number can only be beyond the range
  // of money.
  if (Common::TextToNumber(text())) {
    return QStringLiteral("The %1 is too large: an amount of money is at most %2.")
        .arg(field, Common::FormatCurrency(praxel::Currency::kLargestWhole));
  }
  return QStringLiteral("The %1 must be an amount of money, such as %2.").arg(field, Common::FormatCurrency(1250.5));
}

QString MoneyText::BelowZeroRefusal(const QString& field) {
  return QStringLiteral("The %1 cannot be below %2.").arg(field, Common::FormatCurrency(0.0));
}
