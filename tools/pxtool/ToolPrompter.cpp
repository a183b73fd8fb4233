#include "ToolPrompter.h"

#include "RuntimeError.h"
#include "Streams.h"
#include "Transfer.h"
#include "Yfile.h"

namespace pxtool {

namespace {

// A file that cannot be read is at fault, not the program: the trap tells it plainly here (see
// main), and "Error reading file x.pxa, line 90: ..." is told as "x.pxa, line 90: ...".
QString ToolMessage(const QString& text) {
  const QLatin1String readingError(Yfile::kReadErrorLead);
  return text.startsWith(readingError) ? text.mid(readingError.size()) : text;
}

}  // namespace

ToolPrompter::ToolPrompter() { praxel::SetPrompter(this); }

ToolPrompter::~ToolPrompter() { praxel::SetPrompter(nullptr); }

int ToolPrompter::MsgBox(const QString& text, int style, const QString& title) {
  // What is told on the way, and the work goes on.
  if (title == QLatin1String(Transfer::kLeftBehindTitle) || title == QLatin1String(Yfile::kCutShortTitle)) {
    PrintError(text);
  } else if (first_.isEmpty()) {
    first_ = ToolMessage(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
  }
  return praxel::DefaultAnswer(style);
}

QString ToolPrompter::InputBox(const QString&, const QString&, const QString& defaultText) { return defaultText; }

}  // namespace pxtool
