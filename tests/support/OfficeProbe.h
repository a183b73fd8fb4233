#pragma once

#include <QString>

namespace testsupport {

// LibreOffice as a test's outside reader, when it can do the job: installed with the component
// that reads the file ("draw" reads metafiles, "writer" reads RTF), which registers its filters in
// share/registry/<component>.xcd beside the program folder. An installation of the core alone
// cannot load such a file at all.
struct OfficeProbe {
  QString program;  // empty when it cannot do the job
  QString whyNot;   // then: why, for the test's skip message
};
OfficeProbe FindOfficeWith(const QString& component);

// A file converted by LibreOffice: the converted file, or what went wrong.
struct OfficeConversion {
  QString output;  // the converted file; empty when there is none
  QString error;   // then: why, with what LibreOffice said
};
// Converts `file` into `format` ("pdf", "png") in `folder` with the LibreOffice `office`, headless,
// in a user profile of its own that goes when it is done. LibreOffice lets one office at a time
// work on a profile: one started on a profile in use hands the file to the office running there
// and ends before anything is converted. So the copies of a test that run at the same time (its
// locales' passes, ctest -j) never share one, nor the user's own.
OfficeConversion ConvertWithOffice(const QString& office, const QString& file, const QString& format,
                                   const QString& folder);

}  // namespace testsupport
