#include "GuardedRun.h"

#include "ErrTrap.h"
#include "RuntimeError.h"
#include "Streams.h"

#include <unistd.h>

#include <cstring>
#include <exception>
#include <new>

namespace pxtool {

namespace {

// Writes the text on standard error as it stands, allocating nothing.
void WriteRaw(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = ::write(STDERR_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace

int RunGuarded(const Command& command, const QStringList& arguments) {
  try {
    return command.run(arguments);
  } catch (const std::bad_alloc&) {
    // Not the program's failure: the machine had too little memory for the work. The message is
    // made in the room the trap keeps for it; where even that is not enough, it is told without
    // the arguments, from text that needs no memory.
    ErrTrap::SpendShortageRoom();
    try {
      PrintError(QStringLiteral("Not enough memory to %1 (%2).")
                     .arg(QString::fromLatin1(command.help), arguments.join(QLatin1Char(' '))));
    } catch (const std::bad_alloc&) {
      WriteRaw("pxtool: Not enough memory to ");
      WriteRaw(command.help);
      WriteRaw(".\n");
    }
  } catch (const praxel::RuntimeError& error) {
    PrintError(QStringLiteral("Internal error %1: %2").arg(error.Number()).arg(error.Description()));
  } catch (const std::exception& error) {
    PrintError(QStringLiteral("Internal error: ") + QString::fromLocal8Bit(error.what()));
  } catch (...) {
    PrintError(QStringLiteral("Internal error: an unknown exception"));
  }
  return kExitSolveError;
}

}  // namespace pxtool
