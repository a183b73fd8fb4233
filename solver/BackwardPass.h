#pragma once

#include <vector>

class Yproject;
class Ytask;

// The backward pass: after the forward pass, every slice of the solve order and every task with
// slices gets late dates, the latest it may start and finish without moving the finish of its
// project family as the plan journal holds it. A predecessor must finish by the late start of
// each slice that waits for it, less the dependency's offset. Polls before each slice of its
// walks; stopped early, the late dates are partly of the previous solve until the solve reruns.
namespace Solve {

// The offsets of the dependencies, one for each predecessor of each slice in the order the pass
// looks them up: an analysis runs the pass again and again over the same slices and model, and
// keeps them (empty until the first pass fills it).
using PredecessorOffsets = std::vector<double>;

// What every project of the master's tree is measured against: the master's early finish in its
// plan journal; a plan journal never solved has no finish, and the master's finish in the current
// journal (solved just now) stands in for it.
double TargetFinish(Yproject& master);

// With offsets: looked up in the first pass and read from there in the later ones.
void ReverseSolve(PredecessorOffsets* offsets = nullptr);

// The Offset of the first included dependency of the dependent task on the required task whose
// percentages are exactly those given; 0 when there is none.
double FindOffset(const Ytask* required, int fromPercent, const Ytask* dependent, int toPercent);

}  // namespace Solve
