// Talk: callers on several nodes chat on a numbered channel. Each participant
// has a file that the others append their lines to; every node shows and
// empties its own while its caller waits to type.
#include <cstdlib>
#include <string>

#include "board/logon/lockfile.h"
#include "board/menu/activity.h"
#include "board/menu/menucycle.h"
#include "board/messages/typednumber.h"
#include "board/nodes/nodecommands.h"
#include "board/nodes/nodefiles.h"
#include "board/nodes/notepoll.h"
#include "board/system/context.h"
#include "line/format.h"
#include "line/textutil.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board {
namespace {

constexpr int kNoNodeDirectoryItem = 462;
constexpr int kPublicChannelItem = 469;
constexpr int kPublicLocationItem = 470;
constexpr int kChannelLocationItem = 471;
constexpr int kInstructionsItem = 472;
constexpr int kCannotJoinItem = 473;
constexpr int kJoinedItem = 474;
constexpr int kHelpItem = 477;
constexpr int kLeftItem = 478;
// The remainder keeps channels within 0 to 9999, so TALK and the number fit the eight characters
// of a DOS file name.
constexpr int kChannels = 10000;
constexpr std::int64_t kLookMs = 250;
constexpr std::size_t kLineWidth = 78;
constexpr int kTalkLocationPriority = 50;

// One caller's place on one channel. A participant is simply a talk file that exists: tellothers
// finds the others by their files, and look empties the caller's own. The class neither creates
// nor removes that file; talkcommand does both around the loop.
class Talk {
 public:
  Talk(Context& ctx, int channel) : ctx_(ctx), channel_(channel) {
    prompt_ = line::cformat("%.15s> ", {ctx.user.name}, 40).text;
  }

  // Appends text to every other participant of the channel.
  void tellothers(const std::string& text) {
    const std::string dir = ctx_.config.tempdir;
    const std::string pattern = line::cformat("TALK%d.*", {channel_}, 40).text;
    for (const platform::FoundFile& file : platform::findfiles(dir + "\\" + pattern)) {
      const std::size_t dot = file.name.rfind('.');
      const auto number = typednumber(std::string_view(file.name).substr(dot + 1));
      // The extension is the account number. Directories, extensions that give no number or 0, and
      // the caller's own file are passed over, so nobody gets their own line back.
      if (file.directory || !number || *number == 0 || *number == ctx_.user.usernumber.value())
        continue;
      appendnodefile(ctx_, dir + "\\" + file.name, text);
    }
  }

  void setlocation() {
    if (channel_ == 0)
      menu::setactivity(ctx_, ctx_.texts.itemtext(kPublicLocationItem), kTalkLocationPriority);
    else
      menu::setactivity(
          ctx_, line::cformat(ctx_.texts.itemtext(kChannelLocationItem), {channel_}, 80).text,
          kTalkLocationPriority);
  }

  // Waits for the caller's first key, showing notes and talk meanwhile.
  int firstkey() {
    ctx_.term.printdata(prompt_);
    promptshown_ = true;
    // Zero makes the first poll look at once; later looks are kLookMs apart.
    std::int64_t due = 0;
    KeyWaitPoll poll(ctx_.term, [&](std::int64_t now) {
      if (now >= due) {
        look();
        due = now + kLookMs;
      }
      return due;
    });
    return ctx_.term.getkey();
  }

  // One look at the caller's node messages and talk file.
  void look() {
    // Notes are placed before talk lines, and both files are emptied by the taking.
    const std::string text = takenodefile(ctx_, nodemessagepath(ctx_, ctx_.user.usernumber)) +
                             takenodefile(ctx_, mine());
    if (text.empty()) return;
    if (promptshown_ && text.size() > 1) {
      // Back over the prompt, show the lines, and the prompt again below them.
      std::string back = "\b \b";
      // With the prompt "BOB> " of five characters, the first three bytes blank the last column
      // and step onto it, and four more backspaces reach the start of the prompt, where the new
      // text overwrites it.
      back.append(prompt_.size() - 1, '\b');
      ctx_.term.printdata(back);
    }
    ctx_.term.printforeign(text);
    ctx_.term.printdata(prompt_);
  }

  std::string mine() const { return talkpath(ctx_, channel_, ctx_.user.usernumber); }
  // The name is cut to 15 characters and "> " adds two, so at least 61 columns remain for typing.
  std::size_t linewidth() const { return kLineWidth - prompt_.size(); }
  const std::string& prompt() const { return prompt_; }

 private:
  Context& ctx_;
  int channel_;
  std::string prompt_;
  bool promptshown_ = false;
};

// What the caller's line asks for.
enum class TalkLine { Leave, Help, Command, Say };

// The location talk replaced comes back whatever its priority.
void restorelocation(Context& ctx, const std::string& text, int priority) {
  // Set directly instead of through setactivity, which takes a priority into account.
  ctx.menu.activity = text;
  ctx.menu.activitypriority = priority;
  writelocation(ctx, text);
}

// The order matters: "/q", "/s" and "/?" also begin with a slash and must be caught before the
// general command test. A question mark asks for help only when it stands alone; "? hello" is said
// to the channel.
TalkLine kindof(const std::string& text) {
  if (platform::equalnocase(text, "/q") || platform::equalnocase(text, "/s"))
    return TalkLine::Leave;
  if (text == "?" || text == "/?") return TalkLine::Help;
  if (!text.empty() && text[0] == '/') return TalkLine::Command;
  return TalkLine::Say;
}

}  // namespace

void talkcommand(Context& ctx, const CommandCall& call) {
  if (!hasnodedirectory(ctx)) {
    ctx.term.printtext(kNoNodeDirectoryItem);
    return;
  }
  // Kept before setlocation replaces them; both the refused join and the normal end put them back.
  const std::string keptlocation = ctx.menu.activity;
  const int keptpriority = ctx.menu.activitypriority;
  // No number gives channel 0, the public one, and 12345 gives 2345. The sign is dropped before
  // the remainder is taken, so the channel cannot be negative.
  const int channel =
      static_cast<int>(std::llabs(typednumber<long long>(call.first).value_or(0)) % kChannels);
  Talk talk(ctx, channel);
  if (channel == 0) ctx.term.printtext(kPublicChannelItem);
  talk.setlocation();
  ctx.term.printtext(kInstructionsItem);
  // Creating the file is what joins the channel, and "wb" also drops lines left from an earlier
  // talk. It is closed at once because from here on other nodes append to it and look empties it.
  line::TrackedStream own = ctx.files.trackedopen(talk.mine(), "wb");
  if (own == nullptr) {
    ctx.term.printtext(kCannotJoinItem);
    restorelocation(ctx, keptlocation, keptpriority);
    return;
  }
  own.close();
  auto item = [&](int n) {
    return line::cformat(ctx.texts.itemtext(n), {ctx.user.name}, 200).text;
  };
  talk.tellothers(item(kJoinedItem));
  while (!ctx.term.callended()) {
    const int key = talk.firstkey();
    if (ctx.term.callended()) break;
    // firstkey has already consumed the first character of the line, so it is handed back for
    // inputline to read. The poll ended with firstkey, so no talk breaks into a line once typing
    // has begun.
    ctx.term.holdkey(static_cast<std::uint8_t>(key), ctx.term.lastkeylocal());
    const std::string text = ctx.term.inputline(talk.linewidth());
    const TalkLine kind = kindof(text);
    if (kind == TalkLine::Leave) break;
    if (kind == TalkLine::Help) {
      ctx.term.printtext(kHelpItem);
    } else if (kind == TalkLine::Command) {
      // The slash is removed and the rest runs as a menu command, which may set an activity of its
      // own; setlocation then names the channel again.
      menu::chooseentry(ctx, std::string_view(text).substr(1), menu::KeyMode::CommandLine);
      talk.setlocation();
    } else if (!text.empty()) {
      talk.tellothers(line::cformat("%.20s> %s\n", {ctx.user.name, text}, 200).text);
    }
  }
  // Leaving by command and an ended call seen by the loop both come here. Removing the file
  // afterwards takes the caller off the channel, as tellothers goes by the files it finds.
  talk.tellothers(item(kLeftItem));
  platform::removefile(talk.mine());
  restorelocation(ctx, keptlocation, keptpriority);
  ctx.term.printboth("\n");
}

}  // namespace board
