#pragma once
// Settings in an SQLite file on the disk, for the desktop and tests.
#include <filesystem>
#include <memory>

#include "core/SettingsBackend.h"

namespace core {

// How long a save waits for another process (a second copy of the game) to
// finish its own write before giving up on this attempt.
inline constexpr int kSettingsBusyTimeoutMs = 3000;

// An SQLite file, shared safely by several running copies of the game: each
// save is its own committed transaction (write-ahead log where the platform
// has one), and before a read the copy checks whether another one committed
// since, and reads again if so.
//
// A save that fails (the file locked past the busy wait, a full disk) is kept
// and retried with the next save, with one error line per run of failures;
// whatever is still unsaved at exit is written beside the file
// (FILE.unsaved) and stored at the next start.
//
// A file that cannot be written (read-only media, a disk too full to open it
// for writing) is read as it stands and played from; changes then live in
// memory, and each change tries the file again. Only a file that fails its
// integrity check is moved aside (FILE.corrupt-N, named on the error log) and
// replaced by an empty one; a file that is merely in use or cannot be reached
// stays where it is. A stored value that is not a whole number of int range
// is reported once and left out, so its key reads as the caller's default.
std::unique_ptr<SettingsBackend> openSqliteSettingsBackend(const std::filesystem::path& file,
                                                           int busyTimeoutMs = kSettingsBusyTimeoutMs);

}  // namespace core
