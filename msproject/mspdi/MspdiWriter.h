#pragma once

#include "MspdiNotes.h"

#include <QString>

class QIODevice;

namespace MSProject {

class Document;

// Writes the document as a Microsoft Project XML file (the 2007 interchange schema): every
// element in the schema's order, the tasks in outline order with their outline numbers, one
// standard calendar (Monday to Friday, 8:00 to 12:00 and 13:00 to 17:00) that the project uses,
// and the definitions of the custom fields the tasks and assignments carry. The project's Name
// element holds the document's own project name, or else `fileName`, the name the file is saved
// under. A text longer than its field holds (512 characters, 255 of the project's name) is cut to
// what it holds, and a row nested so deep that its outline number is longer is written without
// one, so that the file stays valid; answers what was cut or left out so, a note each.
Notes WriteMspdi(const Document& document, const QString& fileName, QIODevice& device);

}  // namespace MSProject
