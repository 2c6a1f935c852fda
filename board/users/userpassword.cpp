#include "board/users/userpassword.h"

#include <cctype>
#include <string>

#include "platform/secrethash.h"

namespace board {
namespace {

// What the hash is made of: the significant characters, upper-cased, so the
// comparison rule stays what it always was.
std::string passwordkey(std::string_view clear) {
  std::string key(clear.substr(0, kPasswordSignificant));
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

void wipe(std::string& text) {
  for (char& c : text) c = 0;
  text.clear();
}

}  // namespace

bool setpassword(UserRecord& user, std::string_view clear) {
  std::string key = passwordkey(clear);
  std::string hash = platform::hashsecret(key);
  wipe(key);
  if (hash.empty()) return false;
  user.passwordhash = std::move(hash);
  wipe(user.password);
  return true;
}

bool checkpassword(UserRecord& user, std::string_view typed, bool& rehashed) {
  rehashed = false;
  std::string key = passwordkey(typed);
  bool right = false;
  if (!user.passwordhash.empty()) {
    right = platform::secretmatches(key, user.passwordhash);
  } else if (!user.password.empty()) {
    // An empty clear field is a zeroed record, not a password anyone typed.
    right = passwordkey(user.password) == key;
    if (right) rehashed = setpassword(user, typed);
  }
  wipe(key);
  return right;
}

}  // namespace board
