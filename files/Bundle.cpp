#include "Bundle.h"

#include "Common.h"
#include "Guard.h"
#include "PlanChanges.h"
#include "PooledFile.h"
#include "Prompter.h"
#include "Records.h"
#include "Yfile.h"
#include "Yproject.h"
#include "Ytemplate.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>

namespace Bundle {

namespace {

// Writes every template and project to the file as one step of the caller's guard; True when
// the file is in place.
bool WriteAll(const QString& Path, ErrTrap::Guard& guard) {
  bool saved = false;
  PooledFile pooled(Path);
  Yfile& file = *pooled;
  guard([&] {
    // A file the disk refused is written whole again each time the user asks to retry.
    do {
      if (!file.OpenWrite()) return;
      // A placeholder is no record of the plan: the links that name it are written, and reading
      // them again makes it again.
      Ytemplate* activeTemplate = Common::ThisTemplate();
      Yproject* activeProject = Common::ThisProject();
      if (activeTemplate != nullptr && !activeTemplate->IsPlaceholder()) SaveData(*activeTemplate, file);
      for (const Ytemplate* templ : Common::Templates()) {
        if (templ != activeTemplate && !templ->IsPlaceholder()) SaveData(*templ, file);
      }
      if (activeProject != nullptr && !activeProject->IsPlaceholder()) SaveData(*activeProject, file);
      for (const Yproject* project : Common::Projects()) {
        if (project != activeProject && !project->IsPlaceholder()) SaveData(*project, file);
      }
      file.CloseFile();
    } while (file.SaveAgain());
    saved = file.Written();
  });
  return saved;
}

}  // namespace

bool SaveAll(const QString& Path) {
  ErrTrap::Guard guard(QStringLiteral("Main:SaveAll"));
  const ErrTrap::Doing doing(QStringLiteral("save ") + Path);
  const bool saved = WriteAll(Path, guard);
  if (saved) {
    guard([&] {
      for (Ytemplate* templ : Common::Templates()) templ->SetDirty(false);
      for (Yproject* project : Common::Projects()) project->SetDirty(false);
    });
  }
  return saved;
}

bool SaveCopy(const QString& Path) {
  ErrTrap::Guard guard(QStringLiteral("Main:SaveCopy"));
  const ErrTrap::Doing doing(QStringLiteral("save ") + Path);
  return WriteAll(Path, guard);
}

bool OpenBundle(const QString& Path, FirstRecords* first, const std::function<void()>& whileReading) {
  bool read = false;
  const int failuresBefore = ErrTrap::FailuresAsked();
  ErrTrap::Guard guard(QStringLiteral("Main:OpenBundle"));
  const ErrTrap::Doing doing(QStringLiteral("read ") + Path);
  PooledFile pooled(Path);
  Yfile& file = *pooled;
  // The plan journals read hold what their own solves gave them.
  std::optional<Common::PlanChangesUnmarked> reading(std::in_place);
  // The projects loaded before this file, but for placeholders that only links have named.
  // Merging one of them again would give its tasks every dependency and assignment twice.
  QSet<const Yproject*> loadedBefore;
  // Whether a template or a project was loaded before (but for placeholders), and the file
  // brought a template.
  bool combined = false;
  bool templateRead = false;
  guard([&] {
    file.SetProgressHook(whileReading);
    if (!file.OpenRead()) return;
    for (const Yproject* project : Common::Projects()) {
      if (project->NumJournals > 0) loadedBefore.insert(project);
    }
    combined = !loadedBefore.isEmpty() ||
               std::any_of(Common::Templates().begin(), Common::Templates().end(),
                           [](const Ytemplate* templ) { return !templ->IsPlaceholder(); });
    // A combine that would be refused is refused before any record is read into what is loaded.
    if (!loadedBefore.isEmpty()) {
      for (const QString& name : file.RecordNames(QStringLiteral("PROJECT"), QStringLiteral("ProjectName"))) {
        const Yproject* project = Common::Projects().Find(name);
        if (project == nullptr || !loadedBefore.contains(project)) continue;
        praxel::CurrentPrompter().MsgBox(
            QStringLiteral("The file %1 holds the project \"%2\", which is loaded already. Nothing was read from it.\n\n"
                           "Delete the project first, or open the file with nothing loaded.")
                .arg(Path, project->ProjectName()),
            praxel::MsgOkOnly | praxel::MsgExclamation, QStringLiteral("Project Loaded Already"));
        file.CloseFile();
        return;
      }
    }
    for (QString keyword = file.ReadToken(); !keyword.isEmpty(); keyword = file.ReadToken()) {
      if (keyword == QLatin1String("PROJECT")) {
        QString name;
        file.LoadField(QStringLiteral("ProjectName"), name);
        // A project is found by its name: without one there is no project to read into.
        if (name.isEmpty()) file.RaiseReadError(QStringLiteral("\"ProjectName\" cannot be empty."));
        Yproject* project = Common::FindOrCreateProject(name);
        if (loadedBefore.contains(project)) {
          file.RaiseReadError(QStringLiteral("project \"%1\" is loaded already. Delete it first, or open the file "
                                             "with nothing loaded.")
                                  .arg(project->ProjectName()));
        }
        file.ClaimRecord(project, [&] { return QStringLiteral("Project \"%1\"").arg(name); });
        Common::Projects().MoveToEnd(project);
        if (first != nullptr && first->project == nullptr) first->project = project;
        LoadData(*project, file);
      } else if (keyword == QLatin1String("TEMPLATE")) {
        QString name;
        file.LoadField(QStringLiteral("TemplateName"), name);
        if (name.isEmpty()) file.RaiseReadError(QStringLiteral("\"TemplateName\" cannot be empty."));
        Ytemplate* templ = Common::FindOrCreateTemplate(name);
        templateRead = true;
        file.ClaimRecord(templ, [&] { return QStringLiteral("Template \"%1\"").arg(name); });
        Common::Templates().MoveToEnd(templ);
        if (first != nullptr && first->templ == nullptr) first->templ = templ;
        LoadData(*templ, file);
      } else {
        file.RaiseReadError(QStringLiteral("read \"") + Yfile::Excerpt(keyword) +
                            QStringLiteral("\" when expecting \"PROJECT\" or \"TEMPLATE\""));
      }
    }
    file.CloseFile();
    // A failure the user answered with Ignore leaves the file read in part.
    read = ErrTrap::FailuresAsked() == failuresBefore;
  });
  // Projects read beside loaded ones share their journals from now on (their people, their
  // templates): the plan journals of their dates, theirs among them, were solved without them. A
  // template read beside loaded ones (into one of its name, or one they named) reaches every date.
  reading.reset();
  if (combined) {
    guard([&] {
      constexpr double kEveryDate = -std::numeric_limits<double>::infinity();
      if (templateRead) Common::MarkPlansChangedFrom(kEveryDate);
      for (const Yproject* project : Common::Projects()) {
        if (!loadedBefore.contains(project)) Common::MarkPlansChangedBy(*project, kEveryDate);
      }
    });
  }
  return read;
}

QString RecoverPath(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace Bundle
