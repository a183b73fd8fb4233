#pragma once

#include <QString>

class QIODevice;

namespace MSProject {

class Document;

// Reads a Microsoft Project XML file into `document`: the project's name, title, start date,
// working time and the week of its calendar, its tasks (outline built, each with a duration its
// dates or work give when the file has none), resources and assignments. Elements the import does
// not use (the calendars' exceptions, baselines, timephased data, elements of later schema
// versions) are skipped, and elements are taken in whatever order they come; what the reading
// changed or left out is noted in the document's readNotes. Returns why the text is no such file
// (not XML, its first element is not a Project, a Project of another namespace, or one of no
// namespace that holds none of the file's elements), or an empty text. A file whose outline is too
// deep to take is one: why is the document's refusal, and the rest is left unread.
QString ReadMspdi(QIODevice& device, Document& document);

}  // namespace MSProject
