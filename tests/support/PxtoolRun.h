#pragma once

#include "TestSupport.h"

#include <QString>
#include <QStringList>

#include <cstddef>

// One run of pxtool, the headless companion, as the tests start it: in the United States English
// locale, whatever the machine's.
struct ToolRun {
  int exitCode;  // -1 for a run that did not end on its own (a signal ended it, or it was stopped)
  QString out;
  QString err;

  // Standard output, line by line, without empty lines.
  QStringList Lines() const;
};

// Runs pxtool with these arguments and waits for it. A run that takes longer than a test's
// patience with a program is stopped and ends with exit code -1 and "pxtool did not end" on
// standard error. With `addressSpace` (bytes) the child's address space is limited to it before
// pxtool starts, as `ulimit -v` limits it.
ToolRun RunPxtool(const QStringList& arguments, std::size_t addressSpace = 0);
