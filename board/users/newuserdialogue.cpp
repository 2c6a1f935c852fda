/*
 * Asks a new caller for a name and then a password, and puts both into the record passed in. The
 * record is blanked first, so a dialogue that breaks off leaves no password behind. Each question
 * repeats until its answer passes, while a lost call or a blacklisted name ends the whole dialogue
 * at once.
 */
#include "board/users/newuserdialogue.h"

#include "board/systemfiles/recordbytes.h"
#include "board/users/blacklist.h"
#include "board/users/secretinput.h"
#include "board/users/userlookup.h"
#include "board/users/userpassword.h"
#include "line/foreigntext.h"
#include "line/textutil.h"
#include "platform/asciitext.h"

namespace board {
namespace {

constexpr int kItemNamePrompt = 491;
constexpr int kItemNameIsNumber = 492;
constexpr int kItemNameTooShort = 493;
constexpr int kItemNameHasControl = 780;
constexpr int kItemPasswordPrompt = 494;
constexpr int kItemPasswordTooShort = 495;
constexpr int kItemPasswordAgain = 496;
constexpr int kItemPasswordsDiffer = 497;
constexpr std::size_t kNameLength = 39;
constexpr std::size_t kShortest = 3;

// The marks of a blank record, which no typed name or password can match.
void blanknameandpassword(UserRecord& user) {
  recordbytes::fill(user.raw, userfield::name, userfield::namesize - 1, 0x1A);
  recordbytes::fill(user.raw, userfield::password, userfield::passwordsize, 0x1A);
  // The last password byte keeps the 0x1A of the fill before; the bytes ahead of it become 0x0C.
  recordbytes::fill(user.raw, userfield::password, userfield::passwordsize - 1, 0x0C);
  user.name.assign(userfield::namesize - 1, '\x1A');
  user.password.clear();
  user.passwordhash.clear();
  user.format = 3;
}

bool ended(const line::Terminal& term) {
  return term.callended();
}

// Compares the first ten characters without regard to case, so "Secret" and "SECRET" agree.
bool samepassword(std::string_view a, std::string_view b) {
  return platform::equalnocase(a.substr(0, 10), b.substr(0, 10));
}

// An acceptable name, or none when the call ended.
std::optional<std::string> askname(UserStore& store, line::Terminal& term, const NameRules& rules) {
  for (;;) {
    term.printtext(kItemNamePrompt);
    std::string name = term.inputline(kNameLength);
    // Tested before the name is looked at, since a lost line can leave it empty or cut short.
    if (ended(term)) return std::nullopt;
    if (line::holdscontrol(name)) {
      term.printtext(kItemNameHasControl);
    } else if (numbertext(name)) {
      term.printtext(kItemNameIsNumber);
    } else if (name.size() < kShortest) {
      term.printtext(kItemNameTooShort);
    } else if (blacklisted(store.files, rules.blacklistpath, name)) {
      // The dialogue stops here even when no fastlogoff is set.
      if (rules.fastlogoff) rules.fastlogoff();
      return std::nullopt;
    } else if (!nametaken(store, term, name)) {
      // capname changes the name only after the checks, which see it as typed.
      line::capname(name);
      return name;
    }
  }
}

// The password typed twice alike, or none when the call ended.
std::optional<std::string> askpassword(line::Terminal& term) {
  for (;;) {
    term.printtext(kItemPasswordPrompt);
    std::string first = inputsecret(term, kPasswordSignificant);
    if (ended(term)) return std::nullopt;
    if (first.size() < kShortest) {
      term.printtext(kItemPasswordTooShort);
      continue;
    }
    term.printtext(kItemPasswordAgain);
    const std::string again = inputsecret(term, kPasswordSignificant);
    if (ended(term)) return std::nullopt;
    // The first entry is handed on, in the case it was typed; the second only confirms it.
    if (samepassword(first, again)) return first;
    term.printtext(kItemPasswordsDiffer);
  }
}

}  // namespace

bool enternameandpassword(UserStore& store, line::Terminal& term, UserRecord& user,
                          const NameRules& rules) {
  blanknameandpassword(user);
  const std::optional<std::string> name = askname(store, term, rules);
  if (!name) return false;
  user.name = *name;
  const std::optional<std::string> password = askpassword(term);
  // Without a password setpassword is not called and the blanked one stays.
  return password && setpassword(user, *password);
}

}  // namespace board
