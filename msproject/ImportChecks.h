#pragma once

#include <QString>

namespace MSProject {
class Document;
}

namespace Transfer {

// Why the document holds a value the model cannot take, naming the element and the value: a
// negative number of units, a rate or a fixed cost past the largest amount of money either way
// (the fixed cost alone or with the costs of its materials), the effort minutes of an estimate
// past the largest whole number either way, a lag longer than a link can hold, a Duration below 0
// of a task without estimates of ours; or the document's own refusal (an outline too deep). A rate
// or an estimate below 0, which a plan file may keep, is taken. Empty when every value can be
// imported. The import asks this before it changes anything, so that a refused file leaves the
// model as it was.
QString ImportRefusal(const MSProject::Document& document);

}  // namespace Transfer
