/*
 * Settles the terminal's character set from the stored choice, then from what the terminal told,
 * and at logon, as a last resort, from a question whose answer is saved. Local calls and network
 * log-ins are left untouched. applycharset does not ask, so with an automatic choice and nothing
 * told the current set stays.
 */
#include "board/logon/charsetchoice.h"

#include "board/system/callerstore.h"
#include "board/system/context.h"

namespace board {
namespace {

constexpr int kCharsetQuestionItem = 760, kCharsetKeptItem = 761;

std::optional<line::Charset> chosen(CharsetChoice choice) {
  switch (choice) {
    case CharsetChoice::Cp437:
      return line::Charset::Cp437;
    case CharsetChoice::Utf8:
      return line::Charset::Utf8;
    // Automatic yields no set, which sends the callers on to the next source.
    case CharsetChoice::Automatic:
      break;
  }
  return std::nullopt;
}

bool remotecaller(const Context& ctx) {
  return !ctx.term.locallogon() && !ctx.logon.networklogin;
}

// The question shows a small box in UTF-8: a UTF-8 terminal draws it, any
// other shows a row of odd signs, so the caller can tell without knowing the words.
line::Charset askcharset(Context& ctx) {
  const line::Charset before = ctx.term.charset();
  ctx.term.setcharset(line::Charset::Utf8);
  ctx.term.printtext(kCharsetQuestionItem);
  // Only the question goes out as UTF-8; the old set is back before the answer is read.
  ctx.term.setcharset(before);
  return ctx.term.askyesno() == line::Answer::Yes ? line::Charset::Utf8 : line::Charset::Cp437;
}

}  // namespace

void choosecharset(Context& ctx) {
  if (!remotecaller(ctx)) return;
  UserRecord& user = ctx.user.record;
  std::optional<line::Charset> charset = chosen(user.charset);
  if (!charset) charset = ctx.term.terminalcharset();
  if (!charset) {
    charset = askcharset(ctx);
    // Without this a dropped call would store an answer nobody gave, and the question would not
    // come again.
    if (ctx.term.callended()) return;
    user.charset = *charset == line::Charset::Utf8 ? CharsetChoice::Utf8 : CharsetChoice::Cp437;
    UserStore store = callerstore(ctx);
    savecurrent(store);
    ctx.term.setcharset(*charset);
    ctx.term.printtext(kCharsetKeptItem);
    return;
  }
  ctx.term.setcharset(*charset);
}

void applycharset(Context& ctx) {
  if (!remotecaller(ctx)) return;
  if (const std::optional<line::Charset> charset = chosen(ctx.user.record.charset))
    ctx.term.setcharset(*charset);
  else if (const std::optional<line::Charset> told = ctx.term.terminalcharset())
    ctx.term.setcharset(*told);
}

}  // namespace board
