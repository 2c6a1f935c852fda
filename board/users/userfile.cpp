/*
 * Keeps user records in a file of fixed-size slots, where a user's number alone decides the place.
 * loaduser and savecurrent do a whole job: they build the path, open the file, move one record and
 * close. readrecord, readname and writerecord work on a file the caller has already opened, so
 * several steps can share one open. A missing file is made, with its header record in slot 0, by
 * savecurrent and, under a narrower condition, by openforreading.
 */
#include "board/users/userfile.h"

#include <algorithm>
#include <array>

#include "line/foreigntext.h"
#include "line/format.h"

namespace board {
namespace {

// Bytes readname fetches from the start of the name field. It must not be less than
// userfield::namesize, since that many are then copied out of the buffer.
constexpr std::size_t kNameAreaBytes = 44;

bool seekto(std::FILE* file, long offset) {
  return std::fseek(file, offset, SEEK_SET) == 0;
}

// Slot 0 is the header, so user 3 starts at 3 * 2048 = 6144. The last user, 32767, starts at
// 67106816, which fits a 32-bit long.
long recordoffset(UserNumber n) {
  return static_cast<long>(n.value()) * static_cast<long>(kUserRecordBytes);
}

// kNoUser passes here, so savecurrent has to refuse it separately or it would overwrite the
// header.
bool validnumber(UserNumber n) {
  return n >= kNoUser && n <= UserNumber{kMaxUsers};
}

// Makes the file with its header unless another node made it first; the
// exclusive open keeps two nodes from both writing a header.
bool createwithheader(UserStore& store) {
  // Append mode creates the file but never truncates it, so records another node has just written
  // survive.
  line::TrackedStream file = store.files.trackedopen(userlogpath(store.sysdir), "ab");
  if (file == nullptr) return false;
  bool ok = true;
  if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == 0) {
    const std::array<std::uint8_t, kUserRecordBytes> header = headerrecord();
    ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
  }
  // Closing comes first in the expression so that it happens even after a failed write; its own
  // result counts because buffered bytes may fail only then.
  return file.close() && ok;
}

// An answer of 0 is taken as present. Asked after a failed open, this tells an absent file from
// one that is there but could not be opened.
bool missing(const UserStore& store) {
  return line::TrackedFiles::fileexists(userlogpath(store.sysdir)) != 0;
}

}  // namespace

std::string userlogpath(std::string_view sysdir) {
  return line::cformat("%s\\userlog.dat", {sysdir}, 260).text;
}

// A counter of 0 becomes 1, which leaves a scan from user 1 nothing to visit; 40000 becomes 32768,
// one past the last possible user.
UserNumber scanend(const UserStore& store) {
  const int next = store.nextuser ? store.nextuser() : 1;
  return UserNumber{std::clamp(next, 1, kMaxUsers + 1)};
}

bool savecurrent(UserStore& store) {
  if (store.currentuser <= kNoUser || !validnumber(store.currentuser)) return false;
  const std::string path = userlogpath(store.sysdir);
  line::TrackedStream file = store.files.trackedopen(path, "r+b");
  // NOTE: appending would put any record but the first in the wrong slot, so
  // the file is made with its header first and then opened for update.
  if (file == nullptr && missing(store) && createwithheader(store))
    file = store.files.trackedopen(path, "r+b");
  if (file == nullptr) return false;
  const bool ok = writerecord(file, store.currentuser, store.current);
  return file.close() && ok;
}

line::TrackedStream openforreading(UserStore& store) {
  const std::string path = userlogpath(store.sysdir);
  line::TrackedStream file = store.files.trackedopen(path, "rb");
  // On a board that has already taken calls, a missing file stays an error here and is not
  // replaced by an empty one.
  const bool newinstallation = store.callnumber && store.callnumber() == 0;
  if (file == nullptr && newinstallation && missing(store) && createwithheader(store))
    file = store.files.trackedopen(path, "rb");
  return file;
}

line::TrackedStream openforupdate(UserStore& store) {
  return store.files.trackedopen(userlogpath(store.sysdir), "r+b");
}

// The bytes go to a local buffer first, so a short read leaves user as it was.
bool readrecord(std::FILE* file, UserNumber n, UserRecord& user) {
  if (file == nullptr || !validnumber(n) || !seekto(file, recordoffset(n))) return false;
  std::array<std::uint8_t, kUserRecordBytes> bytes{};
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  user = decoderecord(bytes);
  return true;
}

// Sets only the name and its raw bytes; the rest of user keeps its earlier contents, so the result
// must not be written back as a full record.
bool readname(std::FILE* file, UserNumber n, UserRecord& user) {
  if (file == nullptr || !validnumber(n)) return false;
  if (!seekto(file, recordoffset(n) + static_cast<long>(userfield::name))) return false;
  std::array<std::uint8_t, kNameAreaBytes> bytes{};
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  std::copy_n(bytes.begin(), userfield::namesize, user.raw.begin() + userfield::name);
  std::string name;
  // A name that fills its field has no zero byte after it, hence the limit on length as well.
  for (std::size_t i = 0; i < userfield::namesize && bytes[i] != 0; ++i)
    name += static_cast<char>(bytes[i]);
  user.name = line::cleanname(name);
  return true;
}

bool writerecord(std::FILE* file, UserNumber n, const UserRecord& user) {
  if (file == nullptr || !validnumber(n) || !seekto(file, recordoffset(n))) return false;
  const std::array<std::uint8_t, kUserRecordBytes> bytes = encoderecord(user);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  // Flushing here lets a write error show in this result instead of at a later close.
  return std::fflush(file) == 0;
}

bool loaduser(UserStore& store, UserNumber n, UserRecord& user) {
  // Clearing needs no file, so borrowrecord can restore a caller who is nobody.
  if (n == kNoUser) {
    user = UserRecord{};
    return true;
  }
  line::TrackedStream file = openforreading(store);
  if (file == nullptr) return false;
  const bool ok = readrecord(file, n, user);
  return ok;
}

}  // namespace board
