#include "board/users/userrecord.h"

#include <algorithm>

#include "board/systemfiles/recordbytes.h"
#include "line/foreigntext.h"

namespace board {
namespace {

using namespace recordbytes;
namespace uf = userfield;

constexpr std::size_t kInfoOffsets[kInfoFields] = {
    uf::userinfo1, uf::userinfo1 + 32, uf::userinfo1 + 64, uf::userinfo1 + 96, uf::userinfo1 + 128,
    uf::userinfo6, uf::userinfo6 + 32, uf::userinfo6 + 64, uf::userinfo6 + 96};

constexpr std::uint8_t kMarkerFill = 0x0C;
constexpr std::uint8_t kMarkerEnd = 0x1A;

// A password field holding only the marker bytes is a blank one: no typed
// password may match it (ten Ctrl-L keys would otherwise).
bool ismarker(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<std::uint8_t>(c);
    return b == kMarkerFill || b == kMarkerEnd;
  });
}

void putpassword(std::span<std::uint8_t> bytes, const UserRecord& user) {
  if (user.password.empty()) {
    fill(bytes, uf::password, uf::passwordsize - 1, kMarkerFill);
    bytes[uf::password + uf::passwordsize - 1] = kMarkerEnd;
  } else {
    puttext(bytes, uf::password, uf::passwordsize, user.password);
  }
}

void putpasswordhash(std::span<std::uint8_t> bytes, const UserRecord& user) {
  // An older record's tail is left as it was; a hash owns the whole area so
  // that no piece of an earlier, longer hash remains behind it.
  if (user.passwordhash.empty()) return;
  fill(bytes, uf::passwordhash, uf::passwordhashsize, 0);
  puttext(bytes, uf::passwordhash, uf::passwordhashsize, user.passwordhash);
}

}  // namespace

std::array<std::uint8_t, kUserRecordBytes> encoderecord(const UserRecord& user) {
  std::array<std::uint8_t, kUserRecordBytes> stored = user.raw;
  std::span<std::uint8_t> bytes(stored);
  puts16(bytes, uf::format, user.format);
  puts16(bytes, uf::format + 2, 0);
  // NOTE: the new-account marker (-1) belongs to the call that made the
  // account; stored, it would let any later caller in without a password.
  puts32(bytes, uf::calls, std::max<std::int32_t>(user.calls, 0));
  puts32(bytes, uf::lastcallnumber, user.lastcallnumber);
  puts32(bytes, uf::charsposted, user.charsposted);
  puts32(bytes, uf::credits, user.credits);
  puts32(bytes, uf::delayedcredits1, user.delayedcredits1);
  puts32(bytes, uf::delayedcredits2, user.delayedcredits2);
  puts32(bytes, uf::minutesused, user.minutesused);
  // A byte of another program's is kept while the choice stays automatic.
  if (user.charset != CharsetChoice::Automatic ||
      bytes[uf::charset] <= static_cast<std::uint8_t>(CharsetChoice::Utf8))
    bytes[uf::charset] = static_cast<std::uint8_t>(user.charset);
  puts16(bytes, uf::mailpointer, user.mailpointer);
  puttext(bytes, uf::emulation, uf::emulationsize, user.emulation);
  put16(bytes, uf::flags, user.flags);
  puts16(bytes, uf::rows, user.rows);
  puts16(bytes, uf::level, user.level);
  for (int i = 0; i < kSubBoards; ++i) puts16(bytes, uf::sublevel + 2 * i, user.sublevel[i]);
  puts16(bytes, uf::posts, user.posts);
  puts16(bytes, uf::newscanmark, user.newscanmark);
  puts16(bytes, uf::newscanmark2, user.newscanmark2);
  puts16(bytes, uf::callstoday, user.callstoday);
  puts16(bytes, uf::stopaftermessage, user.stopaftermessage);
  puts16(bytes, uf::readoneold, user.readoneold);
  puttext(bytes, uf::name, uf::namesize, user.name);
  putpassword(bytes, user);
  puttext(bytes, uf::lastcalldate, uf::datesize, user.lastcalldate);
  for (int i = 0; i < kInfoFields; ++i)
    puttext(bytes, kInfoOffsets[i], uf::infosize, user.userinfo[i]);
  puttext(bytes, uf::accessflags, uf::flagssize, user.accessflags);
  for (int i = 0; i < kRoomSlots; ++i)
    puts16(bytes, uf::lastread + 2 * i, static_cast<std::int16_t>(user.lastread[i].value()));
  puttext(bytes, uf::title, uf::titlesize, user.title);
  puttext(bytes, uf::surname, uf::surnamesize, user.surname);
  putpasswordhash(bytes, user);
  return stored;
}

UserRecord decoderecord(std::span<const std::uint8_t> input) {
  UserRecord user;
  const std::size_t length = std::min(input.size(), kUserRecordBytes);
  std::copy_n(input.begin(), length, user.raw.begin());
  std::span<const std::uint8_t> bytes(user.raw);
  user.format = gets16(bytes, uf::format);
  // A marker an older installation stored is an account with no calls yet.
  user.calls = std::max<std::int32_t>(gets32(bytes, uf::calls), 0);
  user.lastcallnumber = gets32(bytes, uf::lastcallnumber);
  user.charsposted = gets32(bytes, uf::charsposted);
  user.credits = gets32(bytes, uf::credits);
  user.delayedcredits1 = gets32(bytes, uf::delayedcredits1);
  user.delayedcredits2 = gets32(bytes, uf::delayedcredits2);
  user.minutesused = gets32(bytes, uf::minutesused);
  // A value this board never writes reads as the automatic choice.
  const std::uint8_t charset = bytes[uf::charset];
  if (charset <= static_cast<std::uint8_t>(CharsetChoice::Utf8))
    user.charset = static_cast<CharsetChoice>(charset);
  user.mailpointer = gets16(bytes, uf::mailpointer);
  user.emulation = gettext(bytes, uf::emulation, uf::emulationsize);
  user.flags = get16(bytes, uf::flags);
  user.rows = gets16(bytes, uf::rows);
  user.level = gets16(bytes, uf::level);
  for (int i = 0; i < kSubBoards; ++i) user.sublevel[i] = gets16(bytes, uf::sublevel + 2 * i);
  user.posts = gets16(bytes, uf::posts);
  user.newscanmark = gets16(bytes, uf::newscanmark);
  user.newscanmark2 = gets16(bytes, uf::newscanmark2);
  user.callstoday = gets16(bytes, uf::callstoday);
  user.stopaftermessage = gets16(bytes, uf::stopaftermessage);
  user.readoneold = gets16(bytes, uf::readoneold);
  // Names reach every other caller's screen: an older record's control bytes go.
  user.name = line::cleanname(gettext(bytes, uf::name, uf::namesize));
  user.password = gettext(bytes, uf::password, uf::passwordsize);
  if (ismarker(user.password)) user.password.clear();
  user.lastcalldate = gettext(bytes, uf::lastcalldate, uf::datesize);
  for (int i = 0; i < kInfoFields; ++i)
    user.userinfo[i] = gettext(bytes, kInfoOffsets[i], uf::infosize);
  user.accessflags = gettext(bytes, uf::accessflags, uf::flagssize);
  for (int i = 0; i < kRoomSlots; ++i)
    user.lastread[i] = MessageNumber{gets16(bytes, uf::lastread + 2 * i)};
  user.title = line::cleanname(gettext(bytes, uf::title, uf::titlesize));
  user.surname = line::cleanname(gettext(bytes, uf::surname, uf::surnamesize));
  // Only a crypt text counts as a hash: an older record's tail was never ours.
  std::string hash = gettext(bytes, uf::passwordhash, uf::passwordhashsize);
  if (hash.starts_with('$')) user.passwordhash = std::move(hash);
  return user;
}

std::array<std::uint8_t, kUserRecordBytes> headerrecord() {
  std::array<std::uint8_t, kUserRecordBytes> header{};
  std::span<std::uint8_t> bytes(header);
  put16(bytes, 0, 3);
  put16(bytes, 2, 0);
  constexpr std::string_view kBanner = "QarBBS Version 3.0  ";
  std::copy(kBanner.begin(), kBanner.end(), header.begin() + 4);
  header[24] = 0x0A;
  header[25] = 0x1A;
  header[26] = 0;
  fill(bytes, 27, 119, 0x1A);
  fill(bytes, 146, 11, 0x0C);
  fill(bytes, 157, 1891, 0x1A);
  return header;
}

}  // namespace board
