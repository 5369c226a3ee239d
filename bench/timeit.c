/* Runs one command and prints how long it took, from just before it is started to just after it
 * has ended, in nanoseconds. The command's own output goes to /dev/null.
 *   timeit COMMAND [ARG...]
 * Exits with the command's status (1 when it could not be run or did not exit normally), so a
 * failed run is never taken for a fast one.
 */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  pid_t pid;
  int status;
  const long long start = now_ns();
  if (posix_spawnp(&pid, argv[1], &actions, NULL, argv + 1, environ) != 0) return 1;
  if (waitpid(pid, &status, 0) != pid) return 1;
  const long long end = now_ns();

  printf("%lld\n", end - start);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
