/* Starts a command that saves a plan, waits for the plan's journal (the whole new text, on the
 * disk before the plan is written over) to appear, waits a chosen time more and kills the command
 * with SIGKILL: a crash at a chosen moment of the writing over.
 *
 *   kill_when_journalled JOURNAL DELAY_US COMMAND [ARGUMENTS...]
 *
 * Prints "killed N" (N microseconds after the journal appeared), "ended" when the command ended
 * first; with a DELAY_US below 0 it kills nothing and prints "stood N", how long the journal
 * stood. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

static int Exists(const char* path) {
  struct stat status;
  return lstat(path, &status) == 0;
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
