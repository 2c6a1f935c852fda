/*
 * Keeps a mailbox as a run of numbered files and works by probing for file names, with no index.
 * Counting and the search for a free number walk the run upwards, so a gap would hide the letters
 * behind it; that is why deleteletter closes the gap by renaming. New letters are written under a
 * temporary name and then take their number by a move that does not replace a file. The cached
 * count and the mail pointer in ctx belong to the caller's own mailbox and must change along with
 * it.
 */
#include "board/mail/mailbox.h"

#include <cstdio>
#include <vector>

#include "board/system/context.h"
#include "line/format.h"
#include "platform/dosfile.h"

namespace board::mail {
namespace {

// Past any mailbox the board can build: a scan never runs away on a full disk.
constexpr int kLetterScanLimit = 32767;
constexpr std::size_t kPathLimit = 400;

void copytips(Context& ctx) {
  // Set before the copy, so a copy that fails is not tried again in this run.
  ctx.mail.tipscopied = true;
  copyletter(ctx, ctx.config.sysdir + "\\systips2.eml", letterpath(ctx.config, UserNumber{1}, 1));
}

int countfrom(const Config& config, UserNumber user, int start) {
  // A missing start letter means the cached count is out of date: start 5 with letters 1 to 3
  // counts again from 1 and gives 3.
  if (!letterexists(config, user, start)) return start == 1 ? 0 : countfrom(config, user, 1);
  int k = start;
  while (k < kLetterScanLimit && letterexists(config, user, k + 1)) ++k;
  return k;
}

}  // namespace

std::string letterpath(const Config& config, UserNumber user, int k) {
  return config.bbsmaildir + "\\" + line::cformat("%dM%d.eml", {user.value(), k}, kPathLimit).text;
}

bool letterexists(const Config& config, UserNumber user, int k) {
  return platform::fileexists(letterpath(config, user, k));
}

int firstfreeletter(const Config& config, UserNumber user) {
  int k = 1;
  while (k < kLetterScanLimit && letterexists(config, user, k)) ++k;
  return k;
}

UserNumber ownmailbox(const Context& ctx) {
  return ctx.user.usernumber;
}

int countletters(Context& ctx) {
  const UserNumber user = ownmailbox(ctx);
  int count = countfrom(ctx.config, user, ctx.mail.cachedcount > 0 ? ctx.mail.cachedcount : 1);
  if (count == 0 && user == UserNumber{1} && ctx.logon.accountonemade && !ctx.mail.tipscopied) {
    copytips(ctx);
    count = countfrom(ctx.config, user, 1);
  }
  ctx.mail.cachedcount = count;
  return count;
}

void deleteletter(Context& ctx, int k) {
  const UserNumber user = ownmailbox(ctx);
  if (!platform::removefile(letterpath(ctx.config, user, k))) return;
  if (ctx.mail.cachedcount > 0) --ctx.mail.cachedcount;
  std::int16_t& pointer = ctx.user.record.mailpointer;
  // With letter 2 deleted, a pointer at 4 moves to 3; a pointer at 2 stays and then means the
  // letter that moves down.
  if (k < pointer) --pointer;
  // NOTE: renumbering goes on to the end of the mailbox, however long it is:
  // feedback may fill the sysop's past the usual limit.
  for (int next = k + 1; next < kLetterScanLimit; ++next) {
    // The target number must be free, so the order is upwards: with 2 deleted from letters 1 to 4,
    // 3 becomes 2, 4 becomes 3, and the missing 5 ends the loop.
    if (!platform::renamenoreplace(letterpath(ctx.config, user, next),
                                   letterpath(ctx.config, user, next - 1)))
      break;
  }
}

void clearmailbox(const Config& config, UserNumber user) {
  for (int k = 1; k < kLetterScanLimit; ++k) {
    const std::string path = letterpath(config, user, k);
    if (!platform::fileexists(path)) break;
    platform::removefile(path);
  }
}

namespace {

// The bytes of from under a new temporary name beside to; empty when not.
std::string copytotemporary(Context& ctx, std::string_view from, std::string_view to) {
  line::TrackedStream in = ctx.files.trackedopen(from, "rb");
  if (in == nullptr) return {};
  std::vector<char> bytes;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, in)) > 0;)
    bytes.insert(bytes.end(), block, block + got);
  in.close();
  std::string temporary = platform::temporaryname(to);
  // The x mode fails when the name already exists, so another file is not overwritten.
  line::TrackedStream out = ctx.files.trackedopen(temporary, "wbx");
  if (out == nullptr) return {};
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The result of close counts too, as buffered bytes may fail to reach the disk only then.
  if (out.close() && written) return temporary;
  platform::removefile(temporary);
  return {};
}

}  // namespace

int placeletter(const Config& config, UserNumber user, std::string_view temporary) {
  for (int k = firstfreeletter(config, user); k < kLetterScanLimit; ++k) {
    switch (platform::movenew(temporary, letterpath(config, user, k))) {
      case platform::MoveResult::Moved:
        return k;
      case platform::MoveResult::TargetExists:
        continue;  // another node took this number a moment ago
      case platform::MoveResult::Failed:
        return 0;
    }
  }
  return 0;
}

bool copyletter(Context& ctx, std::string_view from, std::string_view to) {
  // Written under a temporary name, so a reader never sees half a letter.
  const std::string temporary = copytotemporary(ctx, from, to);
  if (temporary.empty()) return false;
  if (platform::renamenoreplace(temporary, to)) return true;
  platform::removefile(temporary);
  return false;
}

int copytomailbox(Context& ctx, std::string_view from, UserNumber user) {
  // Letters start at 1, so number 0 only serves to put the temporary name beside the mailbox.
  const std::string temporary = copytotemporary(ctx, from, letterpath(ctx.config, user, 0));
  if (temporary.empty()) return 0;
  const int k = placeletter(ctx.config, user, temporary);
  if (k == 0) platform::removefile(temporary);
  return k;
}

}  // namespace board::mail
