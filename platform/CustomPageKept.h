#pragma once

#include <QObject>
#include <QPageLayout>
#include <QSet>

class QDialog;
class QPrinter;

namespace praxel {

// Keeps a printer's custom paper size through the desktop's print dialog, as a named size is kept.
// The dialog's page set-up lists the named sizes and a "Custom" entry, and finds a printer's
// size among the named ones only: it falls back to the first (Letter) for a custom one, and a
// print after it, or after the set-up opened and confirmed unchanged, comes out on Letter. While
// an object of this class lives, the page set-up shows the printer's custom size as "Custom" with
// its width and height when it opens; when the dialog is confirmed without the page set-up
// confirmed in it, Keep gives the printer back its page, and when the set-up was confirmed with a
// size within its fields' rounding of the page's own, the page's own size.
class CustomPageKept : public QObject {
 public:
  CustomPageKept(QDialog& dialog, QPrinter& printer);
  ~CustomPageKept() override;
  CustomPageKept(const CustomPageKept&) = delete;
  CustomPageKept& operator=(const CustomPageKept&) = delete;

  // After the dialog was confirmed: the printer's page as it was, unless the user confirmed a page
  // in the dialog's page set-up.
  void Keep();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCustomSize(QDialog& setUp);

  QDialog& dialog_;
  QPrinter& printer_;
  const QPageLayout before_;
  QSet<QObject*> shown_;
  bool pageConfirmed_ = false;
};

}  // namespace praxel
