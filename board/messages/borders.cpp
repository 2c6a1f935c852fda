// The ten one-line borders. Questions come first; the file is then changed in
// one short exclusive cycle, so a border another node posted meanwhile stays.
#include <optional>

#include "board/casino/wallet.h"
#include "board/messages/smallboards.h"
#include "board/messages/typednumber.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "line/format.h"

namespace board {
namespace {

constexpr int kAskSlotItem = 232;
constexpr int kOwnSlotOnlyItem = 233;
constexpr int kNotOpenedItem = 234;
constexpr int kShowSlotItem = 235;
constexpr int kAskTextItem = 236;
constexpr int kSignatureItem = 237;
constexpr int kBadSlotItem = 238;
constexpr int kAnonOfferItem = 239;
constexpr int kAnonAskSlotItem = 240;
constexpr int kAnonShowSlotItem = 241;
constexpr int kAnonAskTextItem = 242;
constexpr int kAnonSignatureItem = 243;
constexpr int kAnonBadSlotItem = 244;
constexpr std::int64_t kAnonPrice = 700;
constexpr std::size_t kTextTyped = 76;
constexpr std::size_t kSignatureMax = 75;

// Items of one kind of border post: signed or anonymous.
struct BorderItems {
  int askslot, badslot, show, asktext;
};

// The slot from the menu line or asked with one key; none ends the command.
std::optional<int> askslot(Context& ctx, const CommandCall& call, const BorderItems& items) {
  const std::string typed = call.first.empty()
                                ? ctx.term.prompt(ctx.texts.itemtext(items.askslot), 1)
                                : std::string(call.first);
  const auto slot = typednumber(typed);
  if (!slot) return std::nullopt;
  if (*slot < 0 || *slot >= kBorderSlots) {
    ctx.term.printtext(items.badslot);
    return std::nullopt;
  }
  return slot;
}

// Shows the slot as it stands and takes the new text; none when the borders
// cannot be read.
std::optional<std::string> asktext(Context& ctx, int slot, const BorderItems& items) {
  line::TrackedStream stream = ctx.system.readborders(FileMode::ReadOnly);
  if (!stream) {
    ctx.term.printtext(kNotOpenedItem);
    return std::nullopt;
  }
  stream.close();
  const Border& now = ctx.system.board.borders[static_cast<std::size_t>(slot)];
  ctx.term.printtext(items.show, {slot, now.text});
  return ctx.term.prompt(ctx.texts.itemtext(items.asktext), kTextTyped);
}

}  // namespace

void readborders(Context& ctx) {
  if (line::TrackedStream stream = ctx.system.readborders(FileMode::ReadOnly)) stream.close();
  for (int slot = 0; slot < kBorderSlots; ++slot) {
    const Border& border = ctx.system.board.borders[static_cast<std::size_t>(slot)];
    ctx.term.printboth("%d: %s\n", {slot, ctx.term.foreignfield(border.text)});
    if (ctx.smallboards.borderauthors)
      ctx.term.printboth("%s\n", {ctx.term.foreignfield(border.signature)});
  }
  ctx.term.printboth("\n");
}

namespace {

// Writes the slot in one exclusive cycle and remembers it for the call.
bool storeborder(Context& ctx, int slot, const std::string& text, const std::string& signature) {
  line::TrackedStream stream = ctx.system.readborders(FileMode::Update);
  if (!stream) {
    ctx.term.printtext(kNotOpenedItem);
    return false;
  }
  Border& border = ctx.system.board.borders[static_cast<std::size_t>(slot)];
  border.text = text;
  border.signature = signature.substr(0, kSignatureMax);
  ctx.system.writeborders(std::move(stream));
  ctx.smallboards.borderslot = slot;
  return true;
}

}  // namespace

void readborderscommand(Context& ctx, const CommandCall&) {
  readborders(ctx);
}

void postbordercommand(Context& ctx, const CommandCall& call) {
  const BorderItems items{kAskSlotItem, kBadSlotItem, kShowSlotItem, kAskTextItem};
  const auto slot = askslot(ctx, call, items);
  if (!slot) return;
  // A new caller may keep changing the one border of the call, not all ten.
  if (ctx.user.record.level == 1 && ctx.smallboards.borderslot >= 0 &&
      ctx.smallboards.borderslot != *slot) {
    ctx.term.printtext(kOwnSlotOnlyItem);
    return;
  }
  const auto text = asktext(ctx, *slot, items);
  if (!text) return;
  const std::string signature =
      line::cformat(ctx.texts.itemtext(kSignatureItem),
                    {ctx.user.name, ctx.user.usernumber.value(), ctx.run.callnumber},
                    kSignatureMax + 1)
          .text;
  if (!storeborder(ctx, *slot, *text, signature)) return;
  ctx.log.printtolog("border, #%d, %s\n", {*slot, *text});
}

// Anyone may pay for a border without a name; the new-caller rule does not apply.
void postborderanoncommand(Context& ctx, const CommandCall& call) {
  ctx.term.printtext(kAnonOfferItem);
  if (ctx.term.askyesno() == line::Answer::No) return;
  if (!casino::affordable(ctx, kAnonPrice)) return;
  const BorderItems items{kAnonAskSlotItem, kAnonBadSlotItem, kAnonShowSlotItem, kAnonAskTextItem};
  const auto slot = askslot(ctx, call, items);
  if (!slot) return;
  const auto text = asktext(ctx, *slot, items);
  if (!text) return;
  if (!storeborder(ctx, *slot, *text, std::string(ctx.texts.itemtext(kAnonSignatureItem)))) return;
  ctx.log.printtolog("anonborder, #%d, %s\n", {*slot, *text});
  ctx.user.record.credits -= static_cast<std::int32_t>(kAnonPrice);
  UserStore store = callerstore(ctx);
  savecurrent(store);
}

}  // namespace board
