/*
 * Decides whether a sysop command may go on for a caller on a remote line. Local calls and callers
 * already verified pass at once; others must type the configured password, and success is
 * remembered in the sysop state. Failures are counted there too, and each one makes the next wait
 * longer.
 */
#include "board/sysop/remotecheck.h"

#include <algorithm>
#include <string>

#include "board/system/context.h"
#include "board/users/secretinput.h"
#include "platform/asciitext.h"

namespace board {
namespace {

constexpr int kRemoteSysopOffItem = 261;
constexpr int kRemotePasswordPromptItem = 262;
constexpr int kTooManyAttemptsItem = 263;
constexpr int kWrongPasswordItem = 264;
constexpr int kMaxAttempts = 7;
constexpr std::size_t kPasswordMax = 78;
constexpr std::int64_t kDelayPerFailureMs = 1000;

// Without regard to case, and in a time that does not tell how much matched.
bool samepassword(std::string_view typed, std::string_view setting) {
  // The loop runs over the whole setting and gathers differences instead of stopping at the first.
  // A missing typed character is compared as a zero byte, and unequal lengths already count as a
  // difference.
  unsigned difference = typed.size() == setting.size() ? 0U : 1U;
  for (std::size_t i = 0; i < setting.size(); ++i) {
    const char t = i < typed.size() ? typed[i] : '\0';
    difference |=
        static_cast<unsigned char>(platform::asciilower(t) ^ platform::asciilower(setting[i]));
  }
  return difference == 0;
}

}  // namespace

bool remotesysopcheck(Context& ctx) {
  SysopState& state = ctx.sysop;
  if (ctx.term.locallogon() || state.remoteverified) return true;
  const std::string& setting = ctx.config.remotesysoppassword;
  // An empty setting turns remote access off; it is never matched against an empty entry.
  if (setting.empty()) {
    ctx.term.printtext(kRemoteSysopOffItem);
    return false;
  }
  ctx.term.printtext(kRemotePasswordPromptItem);
  // Echoed as stars, so the secret never shows on either screen.
  std::string typed = inputsecret(ctx.term, kPasswordMax);
  if (ctx.term.callended()) {
    std::fill(typed.begin(), typed.end(), '\0');
    return false;
  }
  const bool right = samepassword(typed, setting);
  std::fill(typed.begin(), typed.end(), '\0');
  // Tested before the result, so after seven failures even the right password is refused.
  if (state.passwordattempts >= kMaxAttempts) {
    ctx.log.printtolog("too many password RemoteSysopPassword attempts\n");
    ctx.term.printtext(kTooManyAttemptsItem);
    return false;
  }
  if (!right) {
    ctx.log.printtolog("Incorrect remote sysop password\n");
    ctx.term.printtext(kWrongPasswordItem);
    // The wait uses the count before it is raised: none after the first failure, 1000 ms after the
    // second, 6000 ms after the seventh.
    ctx.clock.sleep(state.passwordattempts * kDelayPerFailureMs);
    ++state.passwordattempts;
    return false;
  }
  state.remoteverified = true;
  return true;
}

}  // namespace board
