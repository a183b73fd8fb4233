#pragma once

#include "Prompter.h"

#include <QString>

namespace pxtool {

// Answers every question with its default button (the error trap's box: Abort) and keeps the
// first message, so a command that fails can print it as its one line of error. What a Microsoft
// Project import or export left behind is no error: that message is printed on standard error as
// it comes, line by line, and not kept; nor is a question of Yes and No, which is printed there
// with the answer taken. Installed for as long as it lives.
class ToolPrompter final : public praxel::Prompter {
 public:
  ToolPrompter();
  ~ToolPrompter() override;

  int MsgBox(const QString& text, int style, const QString& title) override;
  QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

  // The first message shown, on one line; empty when none was.
  const QString& FirstMessage() const { return first_; }

 private:
  QString first_;
};

}  // namespace pxtool
