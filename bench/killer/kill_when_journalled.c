/* Starts a command that saves a plan, waits for the plan's journal (the whole new text, on the
 * disk before the plan is written over) to appear, waits a chosen time more and kills the command
 * with SIGKILL: a crash at a chosen moment of the writing over. A journal is a file whose path
 * begins with JOURNAL ("plan.pxa.saving-", each save's name has a token of its own).
 *
 *   kill_when_journalled JOURNAL DELAY_US COMMAND [ARGUMENTS...]
 *
 * Prints "killed N" (N microseconds after the journal appeared), "ended" when the command ended
 * first; with a DELAY_US below 0 it kills nothing and prints "stood N", how long the journal
 * stood. */
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

static int Exists(const char* prefix) {
  char folder[4096];
  const char* slash = strrchr(prefix, '/');
  const char* name = slash ? slash + 1 : prefix;
  snprintf(folder, sizeof folder, "%.*s", slash ? (int)(slash - prefix) : 1, slash ? prefix : ".");
  DIR* entries = opendir(folder);
  if (!entries) return 0;
  int found = 0;
  for (struct dirent* entry; !found && (entry = readdir(entries));) {
    found = strncmp(entry->d_name, name, strlen(name)) == 0;
  }
  closedir(entries);
  return found;
}

static int Ended(pid_t child) { return waitpid(child, NULL, WNOHANG) == child; }

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s JOURNAL DELAY_US COMMAND [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const char* journal = argv[1];
  const long long delay = atoll(argv[2]);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  while (!Exists(journal)) {
    if (Ended(child)) {
      puts("ended");
      return 0;
    }
    usleep(100);
  }
  const long long appeared = Now();
  if (delay < 0) {
    while (Exists(journal) && !Ended(child)) usleep(100);
    printf("stood %lld\n", Now() - appeared);
    waitpid(child, NULL, 0);
    return 0;
  }
  while (Now() - appeared < delay) {
    if (Ended(child)) {
      puts("ended");
      return 0;
    }
  }
  kill(child, SIGKILL);
  waitpid(child, NULL, 0);
  printf("killed %lld\n", Now() - appeared);
  return 0;
}
