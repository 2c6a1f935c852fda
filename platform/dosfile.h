// DOS file services on the host: opens with sharing modes (open-file-description
// locks taken without waiting), renames that never replace, find first/next with
// DOS wildcards, free space and cluster size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/uniquefile.h"

namespace platform {

enum class ShareMode { DenyNone, DenyWrite, DenyAll };

enum class OpenError { None, NotFound, SharingViolation, Other };

struct OpenResult {
  // Closes the file when the result goes, unless the stream is moved out.
  UniqueFile stream;
  OpenError error = OpenError::None;
  // Without a stream: the step that failed ("open", "lock", ...) and its errno.
  Failure failure;
};

// Opens a DOS path with an fopen mode ("r", "rb", "w", "a", "r+b", "wbx" for a
// file that must not exist yet, ...) under a
// sharing mode. Truncating modes lock before they truncate. The descriptor is
// close-on-exec. A refused lock is SharingViolation, a missing file NotFound.
OpenResult sharedopen(std::string_view dospath, std::string_view mode, ShareMode share);
// Every byte of a file opened for reading under a sharing mode; none when it
// cannot be opened or a read fails (half a file is not the file).
std::optional<std::string> readsharedfile(std::string_view dospath, ShareMode share);

// Flushes a stream and swaps its descriptor for one that reaches no file, for a
// stream closed behind its user's back: later writes fail (at the latest when
// the buffer is flushed), reads see end of file, and no file opened afterwards
// can be reached through it. The stream itself stays valid until fclose.
void invalidatestream(std::FILE* stream);

enum class MoveResult { Moved, TargetExists, Failed };
// Rename that never replaces: TargetExists when another file holds the name.
MoveResult movenew(std::string_view from_dospath, std::string_view to_dospath);
// Rename that fails when the target exists (DOS semantics).
bool renamenoreplace(std::string_view from_dospath, std::string_view to_dospath);
// A name beside dospath for a file still being written, unique to this host
// and process, so two nodes writing the same file never share one.
std::string temporaryname(std::string_view dospath);
// Rename that atomically replaces the target (for whole-file rewrites).
bool renamereplace(std::string_view from_dospath, std::string_view to_dospath);
bool removefile(std::string_view dospath);
bool makedirectory(std::string_view dospath);
// Removes an empty directory; false when it holds anything or is missing.
bool removedirectory(std::string_view dospath);
bool fileexists(std::string_view dospath);
std::optional<std::int64_t> filesize(std::string_view dospath);

enum class EntryKind { Missing, File, Directory, Link, Other };
// What lies at a DOS path; a symbolic link in its last component is not followed.
EntryKind entrykind(std::string_view dospath);

struct FoundFile {
  std::string name;  // as stored on disk
  std::int64_t size = 0;
  bool directory = false;
  std::int64_t mtime = 0;  // seconds since the epoch
};

// find first/next: every entry of the pattern's directory whose name matches the
// DOS wildcard of its last component, sorted by name.
std::vector<FoundFile> findfiles(std::string_view dospattern);

struct DiskSpace {
  std::int64_t freebytes = 0;     // f_bavail * f_frsize
  std::int64_t clusterbytes = 0;  // allocation unit (f_bsize)
};
// Free space of the file system that holds the DOS path (or its nearest existing parent).
std::optional<DiskSpace> diskspace(std::string_view dospath);

// Stands in for the file systems' answers (a nearly full disk in a test);
// an empty function asks the host again.
using DiskSpaceProbe = std::function<std::optional<DiskSpace>(std::string_view dospath)>;
void setdiskspaceprobe(DiskSpaceProbe probe);

}  // namespace platform
