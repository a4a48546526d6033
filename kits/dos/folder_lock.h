#pragma once
// One writer per data folder. A program that writes a data folder (lotto/,
// stock/) holds its lock for the whole run: an flock on the folder's own
// descriptor, which no removal or replacement of a file in it can take away.
// The file ".folder-lock" in it only names the holder ("tickex 4711") for a
// refused second program. The lock is handed over across program starts: before a sibling
// is started the descriptor is kept open across exec and named in the
// environment, and the started program's Acquire takes it over, so
// numbix -> numbfile -> numbix and tickex -> folio -> tickex never let go.
//
// Taking the exclusive lock also finishes what an interrupted run left in
// the folder: a multi-file change (file_change.h) is completed or dropped,
// then stale temporaries of the atomic write are removed. Nothing of that
// runs under a shared lock, which is for programs that only read.
//
// Typical use, at start, after entering the folder and before any file:
//
//   dos::FolderLock lock;
//   std::string why;
//   switch (lock.Acquire(".", "tickex", dos::LockMode::Exclusive, why)) {
//     case dos::LockOutcome::Held: break;                // go on
//     case dos::LockOutcome::ReadOnlyFolder: break;      // go on, change nothing
//     default: fprintf(stderr, "tickex: %s\n", why.c_str()); return 1;
//   }
//   ...
//   dos.beforeStart = [&] { lock.PrepareHandOver(); };
//   dos.afterFailedStart = [&] { lock.CancelHandOver(); };
#include <string>

#include "kits/dos/file_io.h"

namespace dos {

inline constexpr const char* FolderLockFileName = ".folder-lock";

enum class LockMode { Exclusive, Shared };

enum class LockOutcome {
  Held,            // the lock is ours in the mode asked for
  ReadOnlyFolder,  // we may not write the folder: held shared where a lock file exists,
                   // otherwise not at all (nobody can write there who we could meet)
  InUse,           // another program holds it; the message names it
  Failed,          // the lock file cannot be used, or recovery failed; the message says why
};

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() = default;  // the descriptor closes, which lets go of the lock
  FolderLock(FolderLock&&) noexcept = default;
  FolderLock& operator=(FolderLock&&) noexcept = default;

  // Takes the lock of `folder` for `program` (never waits). On anything but
  // Held, `message` is one line without the program's name, for example
  // "the data folder /home/u/data/stock is in use by folio (process 4711)".
  // After a ReadOnlyFolder outcome `message` says why the folder is read-only.
  LockOutcome Acquire(const std::string& folder, const std::string& program, LockMode mode, std::string& message);

  bool Held() const { return file_.IsOpen(); }
  bool Exclusive() const { return Held() && mode_ == LockMode::Exclusive; }
  // The lock came from the program that started this one (never let go).
  bool TakenOver() const { return takenOver_; }
  // What an interrupted multi-file change left and Acquire finished, in
  // words ("" when there was nothing); on a folder that cannot be written,
  // that such a change waits there unfinished.
  const std::string& RecoveryReport() const { return recovery_; }

  // Why the program started next could not take this lock over, or "" when
  // it can: the folder is gone, or another folder took its name since
  // Acquire and another program holds that one. Asked before a start, so that a
  // hand-over bound to fail leaves the user in the running program.
  std::string HandOverFault() const;

  // Just before exec: the descriptor survives the exec and the environment
  // names it. CancelHandOver undoes both when the start failed.
  void PrepareHandOver();
  void CancelHandOver();

  // Lets go now.
  void Release();
  // Lets go, and removes the lock file when this run made it: for a program
  // that found no data of its own in the folder and leaves it as it was.
  void ReleaseUntouched();
  // The folder under the name the lock was taken for is still the one locked.
  bool HoldsFolder() const;

 private:
  File file_;
  std::string folder_;  // as given to the last Acquire that let the program run
  LockMode mode_ = LockMode::Exclusive;
  bool takenOver_ = false;
  bool madeLockFile_ = false;  // the lock file was not there before this run
  std::string recovery_;
};

}  // namespace dos
