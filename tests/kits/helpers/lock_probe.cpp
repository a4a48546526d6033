// lock_probe FOLDER exclusive|shared PROGRAM [exec COMMAND...|wait]: takes the
// folder lock as PROGRAM would and prints the outcome on one line; then
// starts COMMAND with the lock handed over, or holds the lock until its
// standard input ends. For the folder lock tests.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kits/dos/folder_lock.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  dos::FolderLock lock;
  std::string message;
  const dos::LockMode mode = std::strcmp(argv[2], "shared") == 0 ? dos::LockMode::Shared : dos::LockMode::Exclusive;
  const char* words[] = {"held", "read-only", "in use", "failed"};
  const dos::LockOutcome outcome = lock.Acquire(argv[1], argv[3], mode, message);
  std::printf("%s %s%s%s\n", words[static_cast<int>(outcome)], message.c_str(), lock.TakenOver() ? "taken over" : "",
              std::getenv("SUITE_FOLDER_LOCK") ? " (hand-over left in the environment)" : "");
  std::fflush(stdout);
  if (argc > 5 && std::strcmp(argv[4], "exec") == 0) {
    lock.PrepareHandOver();
    ::execv(argv[5], argv + 5);
    return 3;
  }
  if (argc > 4 && std::strcmp(argv[4], "wait") == 0) {
    char c;
    while (::read(0, &c, 1) > 0) {
    }
  }
  return outcome == dos::LockOutcome::Held ? 0 : 1;
}
