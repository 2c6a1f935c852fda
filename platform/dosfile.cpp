#include "platform/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/dospath.h"
#include "platform/linkmove.h"
#include "platform/uniquefd.h"

namespace platform {
namespace {

// What an fopen mode asks of the host: access, creation, truncation, appending.
struct ModeBits {
  bool valid = false;
  bool reads = false;
  bool writes = false;
  bool creates = false;
  bool truncates = false;
  bool appends = false;
  bool exclusive = false;        // "x": the file must not exist yet
  const char* streammode = "r";  // for fdopen, which never truncates
};

ModeBits parsemode(std::string_view mode) {
  ModeBits bits;
  if (mode.empty()) return bits;
  bool plus = false;
  for (char c : mode.substr(1)) {
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == '+')
      plus = true;
    else if (lower == 'x')
      bits.exclusive = true;
    else if (lower != 'b' && lower != 't')  // text and binary are the same on the host
      return bits;
  }
  switch (std::tolower(static_cast<unsigned char>(mode[0]))) {
    case 'r':
      bits.reads = true;
      bits.writes = plus;
      bits.streammode = plus ? "r+" : "r";
      break;
    case 'w':
      bits.reads = plus;
      bits.writes = bits.creates = bits.truncates = true;
      bits.streammode = plus ? "w+" : "w";
      break;
    case 'a':
      bits.reads = plus;
      bits.writes = bits.creates = bits.appends = true;
      bits.streammode = plus ? "a+" : "a";
      break;
    default:
      return bits;
  }
  bits.valid = !bits.exclusive || bits.truncates;
  return bits;
}

int openflags(bool reads, bool writes, const ModeBits& bits) {
  int flags = O_CLOEXEC | O_NOCTTY;
  flags |= reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
  if (bits.creates) flags |= O_CREAT;
  if (bits.appends) flags |= O_APPEND;
  if (bits.exclusive) flags |= O_EXCL;
  return flags;
}

OpenError openerror(int err) {
  return (err == ENOENT || err == ENOTDIR) ? OpenError::NotFound : OpenError::Other;
}

bool permissionrefused(int err) {
  return err == EACCES || err == EPERM || err == EROFS;
}

// An open descriptor and the lock type its access allows for the sharing mode.
struct LockedOpen {
  UniqueFd fd;
  short locktype = F_UNLCK;
  int err = 0;
};

// A write lock needs a writable descriptor and a read lock a readable one, so
// a read-only deny-all open asks for read and write access, and a write-only
// deny-write open for both as well. Where the host refuses that extra access
// (a read-only file), the open falls back to the access the mode asked for and
// the lock that access allows: a read-only deny-all open then still keeps
// writers out, and a write-only deny-write open keeps everyone out, the
// stricter of the two, rather than nobody.
LockedOpen openforlock(const std::string& path, const ModeBits& bits, ShareMode share) {
  bool reads = bits.reads;
  bool writes = bits.writes;
  short locktype = F_UNLCK;
  if (share == ShareMode::DenyAll) {
    locktype = F_WRLCK;
    writes = true;
  } else if (share == ShareMode::DenyWrite) {
    locktype = F_RDLCK;
    reads = true;
  }
  LockedOpen result;
  result.fd.reset(::open(path.c_str(), openflags(reads, writes, bits), 0666));
  if (!result.fd && permissionrefused(errno) && (reads != bits.reads || writes != bits.writes)) {
    result.fd.reset(::open(path.c_str(), openflags(bits.reads, bits.writes, bits), 0666));
    if (share != ShareMode::DenyNone) locktype = bits.writes ? F_WRLCK : F_RDLCK;
  }
  if (!result.fd) result.err = errno;
  result.locktype = locktype;
  return result;
}

bool lockwhole(int fd, short locktype) {
  struct flock lock {};
  lock.l_type = locktype;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far the file grows
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

OpenResult failed(OpenError error, const char* step, int err = errno) {
  return OpenResult{UniqueFile(), error, Failure{step, err}};
}

// Directory part (with its separator or drive) and last component of a DOS pattern.
std::pair<std::string_view, std::string_view> splitpattern(std::string_view pattern) {
  std::size_t cut = pattern.find_last_of("\\/");
  if (cut == std::string_view::npos) cut = pathdrive(pattern) ? 1 : std::string_view::npos;
  if (cut == std::string_view::npos) return {std::string_view(), pattern};
  return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

}  // namespace

OpenResult sharedopen(std::string_view dospath, std::string_view mode, ShareMode share) {
  const ModeBits bits = parsemode(mode);
  if (!bits.valid) return failed(OpenError::Other, "mode", EINVAL);
  const std::string path = hostpath(dospath);
  LockedOpen opened = openforlock(path, bits, share);
  if (!opened.fd) return failed(openerror(opened.err), "open", opened.err);
  const int fd = opened.fd.get();
  // Each failure below takes its errno before the descriptor's close can change it.
  struct stat st;
  if (::fstat(fd, &st) != 0) return failed(OpenError::Other, "fstat");
  if (S_ISDIR(st.st_mode)) return failed(OpenError::Other, "open", EISDIR);
  if (opened.locktype != F_UNLCK && !lockwhole(fd, opened.locktype)) {
    const int err = errno;
    const bool refused = err == EAGAIN || err == EACCES;
    return failed(refused ? OpenError::SharingViolation : OpenError::Other, "lock", err);
  }
  // Only now that no other holder objects may the old contents go.
  if (bits.truncates && ::ftruncate(fd, 0) != 0) return failed(OpenError::Other, "ftruncate");
  UniqueFile stream(::fdopen(fd, bits.streammode));
  if (!stream) return failed(OpenError::Other, "fdopen");
  opened.fd.release();  // the stream's now
  return OpenResult{std::move(stream), OpenError::None, {}};
}

std::optional<std::string> readsharedfile(std::string_view dospath, ShareMode share) {
  const OpenResult opened = sharedopen(dospath, "rb", share);
  if (!opened.stream) return std::nullopt;
  std::string content;
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, opened.stream)) > 0)
    content.append(buffer, got);
  if (std::ferror(opened.stream) != 0) return std::nullopt;
  return content;
}

void invalidatestream(std::FILE* stream) {
  if (!stream) return;
  std::fflush(stream);
  const int fd = ::fileno(stream);
  if (fd < 0) return;
  const UniqueFd nullfd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (!nullfd) return;
  // Replacing the descriptor in place releases the file and its lock, while the
  // number stays taken so no later open can be reached through this stream.
  ::dup3(nullfd.get(), fd, O_CLOEXEC);
}

MoveResult movenew(std::string_view from_dospath, std::string_view to_dospath) {
  const std::string from = hostpath(from_dospath);
  const std::string to = hostpath(to_dospath);
  const auto failure = [] {
    return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
  };
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return MoveResult::Moved;
  if (errno != EINVAL && errno != ENOSYS) return failure();
  // File systems without the flag: a hard link fails on an existing target too.
  const Status linked = movebylink(from, to);
  if (linked) return MoveResult::Moved;
  return linked.error() == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
}

bool renamenoreplace(std::string_view from_dospath, std::string_view to_dospath) {
  return movenew(from_dospath, to_dospath) == MoveResult::Moved;
}

std::string temporaryname(std::string_view dospath) {
  // The process id keeps nodes of one host apart, the host name nodes of
  // several hosts sharing the board over NFS, the counter one process's files.
  static std::atomic<unsigned> counter{0};
  char host[64] = {};
  ::gethostname(host, sizeof host - 1);
  unsigned hosthash = 2166136261u;
  for (const char* c = host; *c != 0; ++c)
    hosthash = (hosthash ^ static_cast<unsigned char>(*c)) * 16777619u;
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".%x-%ld-%u.$$$", hosthash & 0xFFFFu,
                static_cast<long>(::getpid()), ++counter);
  return std::string(dospath) + suffix;
}

bool renamereplace(std::string_view from_dospath, std::string_view to_dospath) {
  return std::rename(hostpath(from_dospath).c_str(), hostpath(to_dospath).c_str()) == 0;
}

bool removefile(std::string_view dospath) {
  return ::unlink(hostpath(dospath).c_str()) == 0;
}

bool makedirectory(std::string_view dospath) {
  return ::mkdir(hostpath(dospath).c_str(), 0777) == 0;
}

bool removedirectory(std::string_view dospath) {
  return ::rmdir(hostpath(dospath).c_str()) == 0;
}

bool fileexists(std::string_view dospath) {
  struct stat st;
  return ::stat(hostpath(dospath).c_str(), &st) == 0;
}

std::optional<std::int64_t> filesize(std::string_view dospath) {
  struct stat st;
  if (::stat(hostpath(dospath).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(st.st_size);
}

EntryKind entrykind(std::string_view dospath) {
  struct stat st;
  if (::lstat(hostpath(dospath).c_str(), &st) != 0) return EntryKind::Missing;
  if (S_ISLNK(st.st_mode)) return EntryKind::Link;
  if (S_ISREG(st.st_mode)) return EntryKind::File;
  if (S_ISDIR(st.st_mode)) return EntryKind::Directory;
  return EntryKind::Other;
}

std::vector<FoundFile> findfiles(std::string_view dospattern) {
  std::vector<FoundFile> found;
  const auto [dirpart, namepattern] = splitpattern(dospattern);
  if (namepattern.empty()) return found;
  const std::string dir = dirpart.empty() ? std::string(".") : hostpath(dirpart);
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) return found;
  while (dirent* entry = ::readdir(d.get())) {
    std::string_view name(entry->d_name);
    if (name == "." || name == ".." || !doswildmatch(name, namepattern)) continue;
    struct stat st;
    if (::fstatat(::dirfd(d.get()), entry->d_name, &st, 0) != 0) continue;
    found.push_back(FoundFile{std::string(name), static_cast<std::int64_t>(st.st_size),
                              S_ISDIR(st.st_mode), static_cast<std::int64_t>(st.st_mtime)});
  }
  std::sort(found.begin(), found.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

namespace {
DiskSpaceProbe& diskspaceprobe() {
  static DiskSpaceProbe probe;
  return probe;
}
}  // namespace

void setdiskspaceprobe(DiskSpaceProbe probe) {
  diskspaceprobe() = std::move(probe);
}

std::optional<DiskSpace> diskspace(std::string_view dospath) {
  if (const DiskSpaceProbe& probe = diskspaceprobe()) return probe(dospath);
  std::string path = hostpath(dospath);
  struct statvfs vfs;
  while (::statvfs(path.c_str(), &vfs) != 0) {
    if ((errno != ENOENT && errno != ENOTDIR) || path == "." || path == "/") return std::nullopt;
    const std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos)
      path = ".";
    else if (cut == 0)
      path = "/";
    else
      path.erase(cut);
  }
  const auto wide = [](unsigned long long v) {
    constexpr auto top = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(v, top));
  };
  const unsigned long long avail = vfs.f_bavail;
  const unsigned long long unit = vfs.f_frsize;
  const bool overflows = unit != 0 && avail > std::numeric_limits<unsigned long long>::max() / unit;
  return DiskSpace{overflows ? std::numeric_limits<std::int64_t>::max() : wide(avail * unit),
                   wide(vfs.f_bsize)};
}

}  // namespace platform
