#pragma once

#include <QList>

#include <functional>

namespace Ywindow {

class Canvas;
class GrobList;
struct ViewWindow;

// The key of a chart on paper: the host's objects in the last row, printed once a job, whole. The
// key falls into parts where the gap between its objects is wider than a letter (a sample with
// its words, a marker with its words); a part is printed at its own place on the first page that
// shows where it starts, when it lies on the paper there. A part that would run off the paper, or
// that starts where no page shows (past the edge of a column wider than the page), waits, and is
// printed on the first piece of a page that shows the key's row and has room for it:
// after the parts printed there at their own place, else at the piece's left, parts one after the
// other, the widest first, as far as they fit. A part that fits no page is left out whole, never printed half off the
// paper.
class PrintedKey {
 public:
  // Starts a new job over the key objects `first` to the end of `grobs` that `inKey` tells.
  void Begin(const GrobList& grobs, int first, const std::function<bool(int)>& inKey);
  bool Contains(int index) const;
  // Prints the parts of the key due on the piece `view` of a page `pageWidth` canvas units wide;
  // `keyTop` is the top of the key's row. Texts are measured by `canvas`, in the printer's font.
  void PrintOn(const GrobList& grobs, Canvas& canvas, const ViewWindow& view, int pageWidth, int keyTop,
               bool remapColors);

 private:
  struct Part {
    QList<int> objects;
    double left = 0;  // chart twips
    double right = 0;
    bool printed = false;
    bool waiting = false;
  };
  void MeasureParts(const GrobList& grobs, const Canvas& canvas, double canvasPerTwip);

  QList<int> objects_;
  QList<Part> parts_;
  bool measured_ = false;
};

}  // namespace Ywindow
