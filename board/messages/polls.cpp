// The polls of POLL.DAT. The area is read to show the polls and every change
// (a vote, a new poll) is one short exclusive cycle on the file, so nobody's
// vote is lost to another node and no node waits while a caller thinks.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/messages/pollarea.h"
#include "board/messages/smallboards.h"
#include "board/messages/typednumber.h"
#include "board/system/context.h"
#include "line/format.h"

namespace board {
namespace {

constexpr int kNotOpenedItem = 245;
constexpr int kPollHeaderItem = 246;
constexpr int kAskVoteItem = 247;
constexpr int kNoVoteItem = 248;
constexpr int kAskPollItem = 249;
constexpr int kBadPollItem = 250;
constexpr int kOldQuestionItem = 251;
constexpr int kAskQuestionItem = 252;
constexpr int kAuthorWordItem = 253;
constexpr int kAskChoicesItem = 254;
constexpr int kEndWordItem = 255;
constexpr int kOtherEndWordItem = 256;
constexpr std::int16_t kMostVotes = 32767;

PollBytes pollarea(Context& ctx) {
  return PollBytes(ctx.system.board.poll);
}

bool readpolls(Context& ctx) {
  line::TrackedStream stream = ctx.system.readpoll(FileMode::ReadOnly);
  if (!stream) return false;
  return true;
}

// One exclusive cycle on POLL.DAT: the area as it is now, changed, written.
template <typename Change>
bool changepolls(Context& ctx, Change change) {
  line::TrackedStream stream = ctx.system.readpoll(FileMode::Update);
  if (!stream) return false;
  change(pollarea(ctx));
  ctx.system.writepoll(std::move(stream));
  return true;
}

// Ctrl-A, a blank or A stops the listing; other keys are passed over.
bool listingstopped(Context& ctx) {
  if (!ctx.term.checkkey()) return false;
  const int key = ctx.term.getkey();
  return key == line::kAbortMarker || key == ' ' || key == 'A' || key == 'a';
}

// The results of one poll; false when the caller stopped the listing.
bool showresults(Context& ctx, const Poll& poll, bool withtexts) {
  const int count = poll.choicecount();
  std::int64_t total = 0;
  for (int j = 1; j <= count; ++j) total += poll.votes[static_cast<std::size_t>(j)];
  if (total == 0) total = 1;
  for (int j = 1; j <= count; ++j) {
    const auto index = static_cast<std::size_t>(j);
    const std::int64_t votes = poll.votes[index];
    const std::int64_t percent = votes * 100 / total;
    if (withtexts)
      ctx.term.printboth("%d: %-3d %3d%% %s\n",
                         {j, votes, percent, ctx.term.foreignfield(poll.choices[index])});
    else
      ctx.term.printboth("%d: %-3d %3d%%\n", {j, votes, percent});
    if (listingstopped(ctx)) return false;
  }
  ctx.term.printboth("\n");
  return true;
}

// Lists the choices and counts the caller's vote; the poll comes back as the
// file holds it after the vote.
Poll vote(Context& ctx, int k, Poll poll) {
  const int count = poll.choicecount();
  for (int j = 1; j <= count; ++j)
    ctx.term.printboth("%d: %s\n",
                       {j, ctx.term.foreignfield(poll.choices[static_cast<std::size_t>(j)])});
  ctx.term.printboth("\n");
  const auto choice = typednumber(ctx.term.prompt(ctx.texts.itemtext(kAskVoteItem), 1));
  if (!choice || *choice < 1 || *choice > count) {
    ctx.term.printtext(kNoVoteItem);
    return poll;
  }
  const bool counted = changepolls(ctx, [&](PollBytes area) {
    const std::int16_t now = readpoll(area, k).votes[static_cast<std::size_t>(*choice)];
    // A full counter stays full rather than turning negative.
    writepollvotes(area, k, *choice, static_cast<std::int16_t>(std::min(now + 1, int{kMostVotes})));
  });
  if (!counted) ctx.term.printtext(kNotOpenedItem);
  return readpoll(pollarea(ctx), k);
}

void pollvote(Context& ctx) {
  if (!readpolls(ctx)) {
    ctx.term.printtext(kNotOpenedItem);
    return;
  }
  const bool looking = ctx.smallboards.voted;
  for (int k = 1; k <= kPolls; ++k) {
    Poll poll = readpoll(pollarea(ctx), k);
    if (!poll.exists()) continue;
    ctx.term.printtext(kPollHeaderItem, {k, poll.author});
    ctx.term.printboth("%s\n\n", {ctx.term.foreignfield(poll.question)});
    if (!looking) poll = vote(ctx, k, poll);
    if (ctx.term.callended() || !showresults(ctx, poll, looking)) break;
  }
  ctx.smallboards.voted = true;
}

std::optional<int> askpollnumber(Context& ctx, const CommandCall& call) {
  const std::string typed = call.first.empty()
                                ? ctx.term.prompt(ctx.texts.itemtext(kAskPollItem), 1)
                                : std::string(call.first);
  const auto k = typednumber(typed);
  if (!k) return std::nullopt;
  if (*k < 1 || *k > kPolls) {
    ctx.term.printtext(kBadPollItem);
    return std::nullopt;
  }
  return k;
}

bool endsthechoices(Context& ctx, const std::string& answer) {
  return answer.empty() || answer == ctx.texts.itemtext(kEndWordItem) ||
         answer == ctx.texts.itemtext(kOtherEndWordItem);
}

}  // namespace

void pollvotecommand(Context& ctx, const CommandCall&) {
  pollvote(ctx);
}

void viewpollcommand(Context& ctx, const CommandCall&) {
  const bool voted = ctx.smallboards.voted;
  ctx.smallboards.voted = true;
  pollvote(ctx);
  ctx.smallboards.voted = voted;
}

void makepollcommand(Context& ctx, const CommandCall& call) {
  const auto k = askpollnumber(ctx, call);
  if (!k) return;
  if (!readpolls(ctx)) {
    ctx.term.printtext(kNotOpenedItem);
    return;
  }
  ctx.term.printtext(kOldQuestionItem, {readpoll(pollarea(ctx), *k).question});
  const std::string question =
      ctx.term.prompt(ctx.texts.itemtext(kAskQuestionItem), kPollTextTyped);
  const std::string author =
      line::cformat(
          "%s %s  %d",
          {ctx.texts.itemtext(kAuthorWordItem), ctx.user.name, ctx.user.usernumber.value()}, 200)
          .text;
  ctx.term.printtext(kAskChoicesItem);
  std::vector<std::string> choices;
  while (static_cast<int>(choices.size()) < kPollChoices && !ctx.term.callended()) {
    ctx.term.printboth("%d: ", {static_cast<int>(choices.size()) + 1});
    std::string answer = ctx.term.inputline(kPollTextTyped);
    if (endsthechoices(ctx, answer)) break;
    choices.push_back(std::move(answer));
  }
  if (ctx.term.callended()) return;  // a poll half asked is not written
  ctx.term.printboth("\n");
  const bool written = changepolls(ctx, [&](PollBytes area) {
    writepolltext(area, *k, kPollQuestionAt, question);
    writepolltext(area, *k, kPollAuthorAt, author);
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const int j = static_cast<int>(i) + 1;
      writepolltext(area, *k, pollchoiceat(j), choices[i]);
      writepollvotes(area, *k, j, 0);
    }
    const int ended = static_cast<int>(choices.size()) + 1;
    if (ended <= kPollChoices) writepolltext(area, *k, pollchoiceat(ended), "");
  });
  if (!written) ctx.term.printtext(kNotOpenedItem);
}

}  // namespace board
