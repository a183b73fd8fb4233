#pragma once

#include <QList>

namespace testsupport {

// What `read` gives in each journal of `holder` (a project or a template), in journal order; the
// current journal is left as it was.
template <class Holder, class Read>
auto ByJournal(Holder* holder, Read read) {
  QList<decltype(read())> values;
  const int current = holder->CurrentIndex;
  for (int journal = 0; journal < holder->NumJournals; ++journal) {
    holder->CurrentIndex = journal;
    values.append(read());
  }
  holder->CurrentIndex = current;
  return values;
}

}  // namespace testsupport
