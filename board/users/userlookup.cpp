/*
 * Turns what a caller typed into a user number, and checks whether a name is already in use.
 * finduser is the centre: in Name mode a number is only checked against the range of users, while
 * other text is matched against the records from user 1 to scanend. Matches are collected with the
 * file open and printed after it is closed, and their count decides between nobody, one user and
 * several. askforuser repeats this until exactly one user comes back or the caller gives up.
 */
#include "board/users/userlookup.h"

#include <charconv>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "board/systemfiles/recordbytes.h"
#include "board/users/userscan.h"
#include "line/foreigntext.h"
#include "line/textutil.h"
#include "platform/asciitext.h"

namespace board {
namespace {

constexpr int kItemNameTaken = 490;
constexpr int kItemAskUser = 555;
constexpr int kItemNoSuchNumber = 556;
constexpr int kItemSearchHeading = 557;
constexpr int kItemSearchLine = 558;
constexpr int kItemNobodyFound = 559;
constexpr std::size_t kAskUserLength = 30;

// The upper end is exclusive: with a scan end of 101, users 1 to 100 are in range.
bool inrange(const UserStore& store, UserNumber n) {
  return n >= UserNumber{1} && n < scanend(store);
}

// Only the range is checked and no record is read, so the number of a deleted user is returned
// too.
UserNumber bynumber(UserStore& store, line::Terminal& term, UserNumber n) {
  if (inrange(store, n)) return n;
  // A user another node added lies beyond the counters read earlier, so they are read again before
  // the number is refused.
  if (store.rereadsysinfo) store.rereadsysinfo();
  if (inrange(store, n)) return n;
  term.printtext(kItemNoSuchNumber);
  return kNoUser;
}

// The pattern already has a star at each end, so it matches anywhere in a field. A search for 50
// finds a level or call count of exactly 50, and also a name or date containing "50".
bool fieldsmatch(const UserRecord& user, std::string_view pattern, std::optional<int> number) {
  using line::MatchCase;
  using line::wildmatch;
  if (number && (user.level == *number || user.calls == *number)) return true;
  return wildmatch(user.name, pattern, MatchCase::Ignore) ||
         wildmatch(user.userinfo[0], pattern, MatchCase::Ignore) ||
         wildmatch(user.userinfo[1], pattern, MatchCase::Ignore) ||
         wildmatch(user.lastcalldate, pattern, MatchCase::Ignore);
}

// Gives the same name decoderecord would, without the cost of decoding the other fields.
std::string storedname(std::span<const std::uint8_t> bytes) {
  return line::cleanname(recordbytes::gettext(bytes, userfield::name, userfield::namesize));
}

UserNumber result(line::Terminal& term, UserNumber found, int matches) {
  if (matches == 0) {
    term.printtext(kItemNobodyFound);
    return kNoUser;
  }
  term.printboth("\n");
  // found is merely the first match, so it is an answer only when there is no second.
  return matches == 1 ? found : kSeveralUsers;
}

}  // namespace

StopCheck listingstopkey(line::Terminal& term) {
  // The terminal is captured by reference and must outlive the returned check.
  return [&term] {
    if (!term.checkkey()) return false;
    const std::uint8_t key = term.pendingkey();
    // Any other key stays waiting, so it can still serve as input to what follows.
    if (key != ' ' && key != 'A' && key != 'a' && key != 1) return false;
    // The stop key is taken out, or the next prompt would read it as an answer.
    term.droppendingkey();
    return true;
  };
}

std::optional<int> numbertext(std::string_view text) {
  // "007" gives 0 too. In Name mode that leads to the message for an unknown number and not to a
  // name search.
  if (text.starts_with('0')) return 0;
  std::size_t at = 0;
  while (at < text.size() && platform::iswhitespace(text[at])) ++at;
  bool negative = false;
  // from_chars does not accept a plus sign, so the sign is taken off by hand.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return INT_MAX;
  // Text without leading digits, such as "abc", is no number, whereas "12abc" gives 12.
  if (error != std::errc() || value == 0) return std::nullopt;
  // Checked before the sign is applied, so 3000000000 and -3000000000 both give INT_MAX.
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(negative ? -value : value);
}

bool nametaken(UserStore& store, line::Terminal& term, std::string_view name) {
  line::TrackedStream file = openforreading(store);
  if (file == nullptr) return false;
  UserNumber taken = kNoUser;
  UserScan scan(file, UserNumber{1}, scanend(store));
  while (const auto stored = scan.next()) {
    // The current user's own record is passed over, so retyping one's own name, perhaps in other
    // capitals, is no clash.
    if (stored->number != store.currentuser &&
        platform::equalnocase(storedname(stored->bytes), name)) {
      taken = stored->number;
      break;
    }
  }
  // Closed before the message, so that a pause on the screen does not hold the file.
  file.close();
  if (taken == kNoUser) return false;
  term.printtext(kItemNameTaken, {taken.value()});
  return true;
}

UserNumber finduser(UserStore& store, line::Terminal& term, std::string_view text, FindMode mode,
                    const StopCheck& stop, std::string_view field1label) {
  const std::optional<int> number = numbertext(text);
  // In AnyField mode a number does not end the search here; it becomes a further test against
  // level and calls.
  if (mode == FindMode::Name && number) return bynumber(store, term, UserNumber{*number});

  // Other nodes may have signed callers up since the counters were read.
  if (store.rereadsysinfo) store.rereadsysinfo();
  // The matches are gathered first and printed once the file is closed: a
  // screen pause must not keep the other nodes out of the file.
  const std::string pattern = "*" + std::string(text) + "*";
  std::vector<std::pair<UserNumber, UserRecord>> matches;
  // If the file cannot be opened, matches stays empty and the caller is told that nobody was
  // found.
  if (line::TrackedStream file = openforreading(store)) {
    UserScan scan(file, UserNumber{1}, scanend(store));
    while (const auto stored = scan.next()) {
      // A stop ends only the scan; what was gathered so far is still listed and counted.
      if (stop && stop()) break;
      if (mode == FindMode::Name) {
        std::string name = storedname(stored->bytes);
        if (!line::wildmatch(name, pattern, line::MatchCase::Ignore)) continue;
        // In Name mode the collected record holds nothing but the name, so the printing below must
        // not use its other fields.
        UserRecord named;
        named.name = std::move(name);
        matches.emplace_back(stored->number, std::move(named));
      } else {
        UserRecord user = decoderecord(stored->bytes);
        if (fieldsmatch(user, pattern, number))
          matches.emplace_back(stored->number, std::move(user));
      }
    }
    file.close();
  }
  int listed = 0;
  for (const auto& [n, user] : matches) {
    // Stopping the list does not change the result, which is taken from the matches and not from
    // the lines printed.
    if (listed > 0 && stop && stop()) break;
    if (mode == FindMode::Name) {
      term.printboth("%d-%s\n", {n.value(), term.foreignfield(user.name)});
    } else {
      if (listed == 0) term.printtext(kItemSearchHeading, {field1label});
      term.printtext(kItemSearchLine, {n.value(), user.name, static_cast<int>(user.level),
                                       user.calls, user.lastcalldate, user.userinfo[0]});
    }
    ++listed;
  }
  return result(term, matches.empty() ? kNoUser : matches.front().first,
                static_cast<int>(matches.size()));
}

UserNumber askforuser(UserStore& store, line::Terminal& term, std::string_view text,
                      const StopCheck& stop) {
  // Only the first word given with the command is used, but an answer typed at the prompt is
  // searched whole, spaces included.
  std::string answer(platform::firstword(text));
  for (;;) {
    if (answer.empty()) {
      term.printtext(kItemAskUser);
      answer = term.inputline(kAskUserLength);
      if (answer.empty() || term.callended()) return kNoUser;
    }
    const UserNumber n = finduser(store, term, answer, FindMode::Name, stop);
    // kSeveralUsers is -1, so it fails this test just as kNoUser does. The caller is asked again
    // and can then type a number from the list just shown.
    if (n > kNoUser) return n;
    answer.clear();
  }
}

}  // namespace board
