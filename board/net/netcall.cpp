/*
 * Runs the caller's half of a network exchange as a dialogue of text lines. netdial brings up the
 * connection and logs on; netsendroom and netfetchroom then each handle one room and can be
 * repeated on the same line. A false result from any of them means the exchange should not go on.
 * The room functions share the ExchangeBudget.
 */
#include "board/net/netcall.h"

#include <cctype>
#include <string>

#include "board/messages/findentry.h"
#include "board/messages/messagepath.h"
#include "board/messages/roomnumbers.h"
#include "board/net/netserve.h"
#include "board/system/context.h"

namespace board::net {
namespace {

constexpr std::size_t kLineMax = 200;
constexpr std::int64_t kResultSeconds = 60;
constexpr std::int64_t kNamePromptSeconds = 15;
constexpr std::int64_t kAnswerSeconds = 10;
constexpr int kErrorBudget = 50;
constexpr int kDownloadRetries = 4;

// Only the text is lowered, so the word must be given in lower case.
bool beginsnocase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

}  // namespace

bool netdial(Context& ctx, NetLine& line, std::string_view number, int account,
             std::string_view password) {
  std::string answer;
  line.trace(40);
  line.send("ATX3\r\n");
  line.waitfor(answer, kLineMax, -std::int64_t{ctx.config.modemdelaybetweeninit}, "OK");
  // A word that never comes: the modem's chatter is shown for the moment.
  line.waitfor(answer, kLineMax, -300, "abcdefghijklm");
  line.send("ATDT" + std::string(number) + "\r\n");
  // Lines that are no result, such as the modem's echo, are skipped. Each line read gets a new 60
  // seconds, so the limit is on silence, not on the whole dial. Prefixes are enough: "CONNECT
  // 2400" succeeds, and "no" covers both NO CARRIER and NO ANSWER.
  for (;;) {
    if (line.readline(answer, kLineMax, kResultSeconds) == LineRead::Timeout) return false;
    if (beginsnocase(answer, "connect")) break;
    if (beginsnocase(answer, "busy") || beginsnocase(answer, "ring") || beginsnocase(answer, "no"))
      return false;
  }
  line.trace(41);
  // If the prompt is missed, a short line is sent to bring it up again. A second miss does not end
  // the call; the wait for "ready" below decides.
  if (!line.waitforprompt(answer, kLineMax, kNamePromptSeconds, "Enter your name")) {
    line.send(" \b\b\b\b\b\b\b\b\b\r\n");
    line.waitforprompt(answer, kLineMax, 3, "Enter your name");
  }
  line.quiet(2000);
  line.send("\b\b\b\b\b\b\b\b\b");
  line.quiet(1000);
  line.trace(42);
  // Account 12 gives "QarNet1,12," followed by the password. The number is the caller's account on
  // the peer's board.
  line.send("QarNet1," + std::to_string(account) + "," + std::string(password) + "\r\n");
  if (!line.waitfor(answer, kLineMax, kAnswerSeconds, "ready")) return false;
  ctx.term.printlocal("received ready signal\n");
  return true;
}

bool netsendroom(Context& ctx, NetLine& line, const CallingPeer& peer, RoomNumber localroom,
                 int remoteroom, ExchangeBudget& budget) {
  line.trace(50);
  const MessageList& list = ctx.system.board.messages;
  const MessageNumber first = firstatorafter(list, localroom, peer.fromslot);
  // The range ends at the top noted when the exchange began, so messages that arrive during it
  // wait for the next one.
  const MessageNumber last = lastbefore(list, localroom, peer.fromslot, peer.seentop);
  for (MessageNumber number = first; number <= last; ++number) {
    if (!line.carrier()) {
      ctx.term.printlocal("lost carrier\n");
      return false;
    }
    const MessageEntry* entry = findentry(list, localroom, number);
    // Deleted messages and those the peer itself sent never travel.
    if (entry == nullptr || entry->blocks == 0 || entry->author == peer.account) continue;
    if (!sendmessage(ctx, line, remoteroom, messagefilepath(ctx.config, localroom, number)))
      return false;
    ++budget.sent;
  }
  return true;
}

bool netfetchroom(Context& ctx, NetLine& line, const CallingPeer& peer, RoomNumber localroom,
                  int remoteroom, ExchangeBudget& budget) {
  line.trace(60);
  line.quiet(200);
  const std::string request = "download " + std::to_string(remoteroom) + "\r\n";
  line.send(request);
  // Both counters cover the whole fetch and are not reset by a good message. The 50th unknown line
  // ends it, and so does the fifth "error" from the peer, after four repeated requests.
  int errors = kErrorBudget;
  int retries = 0;
  std::string answer;
  for (;;) {
    if (!line.carrier()) {
      ctx.term.printlocal("lost carrier\n");
      return false;
    }
    if (line.readline(answer, kLineMax, kAnswerSeconds) == LineRead::Timeout) {
      // Silence ends a fetch normally; a hang-up does not.
      if (line.carrier()) return true;
      ctx.term.printlocal("lost carrier\n");
      return false;
    }
    const std::string_view text = answer;
    if (text.starts_with("upload")) {
      // Messages are stored under the peer's account as author, which is what makes netsendroom
      // pass over them later. Only Failed ends the fetch; other results go on to the next line.
      if (receivemessage(ctx, line, localroom, peer.account, budget) == Received::Failed)
        return false;
    } else if (text.starts_with("done")) {
      return true;
    } else if (text.starts_with("error")) {
      if (++retries > kDownloadRetries) return false;
      line.quiet(1000);
      line.send(request);
    } else if (!text.empty()) {
      // An unknown line is answered with "error" and counted; blank lines are ignored at no cost.
      line.send("error\r\n");
      if (--errors <= 0) return false;
    }
  }
}

}  // namespace board::net
