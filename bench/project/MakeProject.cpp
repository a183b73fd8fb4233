// The generated project files of the timed runs (bench/pxtool_bench.sh, bench/large_plan_bench.sh):
//   praxel_bench_project OUT [TASKS [RESOURCES]]   writes the generated set of projects (10,000
//                                                  tasks and 200 resources unless told) to OUT,
//                                                  the kind by its extension
//   praxel_bench_project --generate TASKS          only generates it, for the generator's share
//   praxel_bench_project --open FILE               opens FILE as the window does and prints the
//                                                  number of tasks read
//   praxel_bench_project --nested DEPTH OUT        writes projects nested DEPTH deep: each has a
//                                                  start, a task standing for the next one and a
//                                                  finish; the last one only a start
//   praxel_bench_project --nested-standing-first DEPTH OUT
//                                                  the same with the standing task first in each
//                                                  project, ahead of its start

#include "Bundle.h"
#include "Common.h"
#include "OleDate.h"
#include "Pool.h"
#include "ProjectGenerator.h"
#include "Ydependency.h"
#include "Yproject.h"
#include "Ytask.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

namespace {

Ydependency* Depend(Ytask* task, Ytask* required) {
  auto* dependency = Common::NewY<Ydependency>(ytDependency);
  dependency->SetTask(task);
  dependency->SetTaskRequired(required);
  return dependency;
}

// Made from the bottom up, so that linking each subproject walks no chain of parents. With
// `standingFirst`, the task standing for the next project is task 1 and the start task 2, so that
// whatever looks for a project's work through its tasks in order meets the chain below first.
int Nested(int depth, bool standingFirst, const QString& path, QTextStream& err) {
  const double start = praxel::ToOleDate(QDate(2024, 1, 1));
  Yproject* below = nullptr;
  for (int level = depth; level >= 0; --level) {
    auto* project = Common::NewY<Yproject>(ytProject);
    project->SetProjectName(QStringLiteral("Level %1").arg(level));
    project->AddJournal(start);
    Ytask* standing = below != nullptr ? project->FindOrCreateTask(standingFirst ? 1 : 2) : nullptr;
    Ytask* first = project->FindOrCreateTask(standingFirst && below != nullptr ? 2 : 1);
    first->Description = QStringLiteral("Start");
    auto* date = Common::NewY<Ydependency>(ytDependency);
    date->SetTask(first);
    date->SetDepDate(start);
    if (below != nullptr) {
      standing->SetSubproject(below);
      Depend(standing, first);
      Ytask* finish = project->FindOrCreateTask(3);
      finish->Description = QStringLiteral("Finish");
      Depend(finish, first);
      Depend(finish, standing);
    }
    below = project;
  }
  Common::SetThisProject(below);
  if (!Bundle::SaveAll(path)) {
    err << "praxel_bench_project: cannot write " << path << "\n";
    return 3;
  }
  return 0;
}

int Open(const QString& path, QTextStream& out, QTextStream& err) {
  if (!Bundle::OpenBundle(path)) {
    err << "praxel_bench_project: cannot read " << path << "\n";
    return 2;
  }
  qsizetype tasks = 0;
  for (const Yproject* project : Common::Projects()) tasks += project->TaskList.Count();
  out << tasks << " tasks\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments().mid(1);
  QTextStream out(stdout);
  QTextStream err(stderr);
  const bool generateOnly = !arguments.isEmpty() && arguments[0] == QLatin1String("--generate");
  if (arguments.size() == 2 && arguments[0] == QLatin1String("--open")) return Open(arguments[1], out, err);
  const bool standingFirst = !arguments.isEmpty() && arguments[0] == QLatin1String("--nested-standing-first");
  if (arguments.size() == 3 && (arguments[0] == QLatin1String("--nested") || standingFirst) &&
      arguments[1].toInt() > 0) {
    return Nested(arguments[1].toInt(), standingFirst, arguments[2], err);
  }
  if (arguments.isEmpty() || arguments.size() > 3 || (generateOnly && arguments.size() != 2)) {
    err << "usage: praxel_bench_project OUT [TASKS [RESOURCES]] | --generate TASKS | --open FILE | --nested[-standing-first] DEPTH OUT\n";
    return 64;
  }
  generator::WorkloadSize size;
  size.tasks = arguments.size() > 1 ? arguments[1].toInt() : 10000;
  size.resources = arguments.size() > 2 ? arguments[2].toInt() : size.tasks / 50;
  if (size.tasks <= 0 || size.resources <= 0) {
    err << "praxel_bench_project: the tasks and resources are positive numbers\n";
    return 64;
  }
  generator::GenerateWorkload(size);
  if (!generateOnly && !Bundle::SaveAll(arguments[0])) {
    err << "praxel_bench_project: cannot write " << arguments[0] << "\n";
    return 3;
  }
  return 0;
}
