#include "ToolPrompter.h"

#include "SaveJournal.h"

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

// A question of Yes and No, which the work goes on from whatever the answer.
bool IsYesNoQuestion(int style) {
  const QList<int> answers = praxel::ButtonAnswers(style);
  return answers.contains(praxel::AnswerYes) && answers.contains(praxel::AnswerNo);
}

QString AnswerName(int answer) {
  switch (answer) {
    case praxel::AnswerYes:
      return QStringLiteral("Yes");
    case praxel::AnswerNo:
      return QStringLiteral("No");
    default:
      return QStringLiteral("Cancel");
  }
}

}  // namespace

ToolPrompter::ToolPrompter() { praxel::SetPrompter(this); }

ToolPrompter::~ToolPrompter() { praxel::SetPrompter(nullptr); }

int ToolPrompter::MsgBox(const QString& text, int style, const QString& title) {
  // What is told on the way, and the work goes on.
  if (title == QLatin1String(Transfer::kLeftBehindTitle) || title == QLatin1String(praxel::kSaveCutShortTitle)) {
    PrintError(text);
  } else if (IsYesNoQuestion(style)) {
    // Nobody is there to answer: the question and the answer taken are told, as both change
    // what the command does.
    const int answer = praxel::DefaultAnswer(style);
    PrintError(title + QStringLiteral(": ") + QString(text).simplified() + QStringLiteral(" Answered: ") +
               AnswerName(answer) + QLatin1Char('.'));
    return answer;
  } else if (first_.isEmpty()) {
    first_ = ToolMessage(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
  }
  return praxel::DefaultAnswer(style);
}

QString ToolPrompter::InputBox(const QString&, const QString&, const QString& defaultText) { return defaultText; }

}  // namespace pxtool
