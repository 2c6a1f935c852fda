// Buying a game that is for sale and setting the price of an owned one.
#include <string>
#include <vector>

#include "board/casino/casinocommands.h"
#include "board/casino/checkletter.h"
#include "board/casino/ownership.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"
#include "line/format.h"

namespace board::casino {

namespace {

constexpr int kNoneForSaleItem = 127;
constexpr int kForSaleHeadItem = 128;
constexpr int kWhichToBuyItem = 129;
constexpr int kNotForSaleItem = 130;
constexpr int kCannotAffordItem = 131;
constexpr int kSellerGetsItem = 132;
constexpr int kPotCheckTextItem = 133;
constexpr int kSaleFailedItem = 134;
constexpr int kPriceCheckTextItem = 135;
constexpr int kBoughtItem = 136;
constexpr int kOwnsNoneItem = 137;
constexpr int kOwnedHeadItem = 138;
constexpr int kNotOnSaleWordItem = 139;
constexpr int kWhichToPriceItem = 140;
constexpr int kNotYoursItem = 141;
constexpr int kPriceNoteItem = 142;
constexpr int kPricePromptItem = 143;
constexpr int kPriceKeptItem = 144;
constexpr int kPriceSetItem = 145;
constexpr int kWithdrawnItem = 146;
// Nine characters keep a typed price at 999999999 or less, which fits the 32 bits of the price.
constexpr std::size_t kPriceAnswerMax = 9;
constexpr std::size_t kTextLimit = 2000;

// The price is widened before the fee is added, so a price near the 32-bit limit cannot overflow
// the sum.
long long total(const Context& ctx, int game) {
  return static_cast<long long>(gameprice(ctx, game)) + purchasefee(game);
}

// A game number typed as one character; 0 for anything but 1 to 9.
int typedgame(Context& ctx, int promptitem) {
  const int game = leadingnumber(ctx.term.prompt(ctx.texts.itemtext(promptitem), 1));
  return game >= kFirstForSale && game <= kLastForSale ? game : 0;
}

std::string itemformatted(Context& ctx, int item, std::initializer_list<line::FormatArg> args) {
  return line::cformat(ctx.texts.itemtext(item), args, kTextLimit).text;
}

// Pays the seller the pot by check; the pot is empty once the letter is sent.
void paypottoseller(Context& ctx, int game, int seller) {
  // The pot is read and emptied within one update of the board data, so the amount on the check is
  // the amount taken out. If the letter fails, the pot keeps its credits.
  ctx.system.updatebbsinfo([&](BoardData& board) {
    std::int32_t& pot = board.counters.gamecredits[static_cast<std::size_t>(game)];
    const std::string text = itemformatted(ctx, kPotCheckTextItem, {gamename(ctx, game), pot});
    if (sendcheckletter(ctx, seller, pot, text)) pot = 0;
  });
}

// Pays the seller the agreed price by check and hands the game over; false
// when the letter could not be written, or another node changed the price
// or sold the game since the caller agreed.
bool paypricetoseller(Context& ctx, int game, int seller, std::int32_t price) {
  // Stays false on each early return from the update, which is how a refused sale reaches the
  // caller of this method.
  bool sold = false;
  const bool written = ctx.system.updatebbsinfo([&](BoardData& board) {
    const auto at = static_cast<std::size_t>(game);
    const std::int32_t owner = board.counters.gameusers[at];
    // An owner of 0 or less counts as user 1, by the same rule that chose the seller in
    // buycasinogamecommand. The two must agree, or a game without an owner could not be sold.
    if (board.gameprices[at] != price || (owner > 0 ? owner : 1) != seller) return;
    const std::string text = itemformatted(
        ctx, kPriceCheckTextItem,
        {gamename(ctx, game), price, ctx.user.usernumber.value(), ctx.user.record.name});
    // The letter goes out before credits, owner and pot are touched, so a failure here leaves all
    // three as they were.
    if (!sendcheckletter(ctx, seller, price, text)) return;
    // The buyer pays price and fee together: game 2 at 5000 costs 5000 + 10000 = 15000 credits.
    // The seller's check is for the price alone, and the fee goes into the pot below.
    addclamped(ctx.user.record.credits, -std::int64_t{price} - purchasefee(game));
    board.counters.gameusers[at] = ctx.user.usernumber.value();
    addclamped(board.counters.gamecredits[at], purchasefee(game));
    sold = true;
  });
  // Both are needed: the update itself can succeed although the sale was turned down inside it.
  return written && sold;
}

}  // namespace

// The sale takes two updates of the board data, one for the pot and one for price and ownership.
// The second compares the game with what the buyer agreed to.
void buycasinogamecommand(Context& ctx, const CommandCall&) {
  ctx.system.savebbsinfo();
  // A price of 0 or more puts a game on sale; a negative one keeps it off the list.
  std::vector<int> forsale;
  for (int game = kFirstForSale; game <= kLastForSale; ++game)
    if (gameprice(ctx, game) >= 0) forsale.push_back(game);
  if (forsale.empty()) {
    ctx.term.printtext(kNoneForSaleItem);
    return;
  }
  ctx.term.printtext(kForSaleHeadItem);
  for (const int game : forsale) {
    // Game 1 at a price of 5000 is listed as 5000 + 30000 = 35000.
    ctx.term.printboth("[%d] %-19s #%-7ld %-11ld + %-13ld = %ld\n",
                       {game, gamename(ctx, game), gameowner(ctx, game), gameprice(ctx, game),
                        purchasefee(game), total(ctx, game)});
  }
  ctx.term.printboth("\n");
  const int game = typedgame(ctx, kWhichToBuyItem);
  if (game == 0) return;
  // The caller can type any game from 1 to 9, including one that was not listed.
  if (gameprice(ctx, game) < 0) {
    ctx.term.printtext(kNotForSaleItem);
    return;
  }
  if (!affordable(ctx, total(ctx, game))) {
    ctx.term.printtext(kCannotAffordItem, {total(ctx, game), gamename(ctx, game)});
    return;
  }
  ctx.term.printtext(kSellerGetsItem, {gameprice(ctx, game)});
  if (ctx.term.askyesno() != line::Answer::Yes) return;
  // Seller and price are held in locals so that the update can compare them with the board data as
  // it is then.
  const int seller = gameowner(ctx, game) > 0 ? gameowner(ctx, game) : 1;
  const std::int32_t price = gameprice(ctx, game);
  // The old pot must go out before the sale adds the buyer's fee; the other way round, the fee
  // would be sent to the seller with the pot.
  paypottoseller(ctx, game, seller);
  if (!paypricetoseller(ctx, game, seller, price)) {
    ctx.term.printtext(kSaleFailedItem);
    return;
  }
  ctx.term.printtext(kBoughtItem, {price, purchasefee(game)});
  settle(ctx);
}

// The menu line may give the game first and the price second; whatever is missing is asked for.
void setsellingpricecommand(Context& ctx, const CommandCall& call) {
  ctx.system.savebbsinfo();
  int game = leadingnumber(call.first);
  if (game == 0) {
    std::vector<int> owned;
    for (int g = kFirstForSale; g <= kLastForSale; ++g)
      if (maymanage(ctx, g)) owned.push_back(g);
    if (owned.empty()) {
      ctx.term.printtext(kOwnsNoneItem);
      return;
    }
    ctx.term.printtext(kOwnedHeadItem);
    for (const int g : owned) {
      if (gameprice(ctx, g) < 0) {
        ctx.term.printboth(
            "[%d] %-19s %-11ld                           %s\n",
            {g, gamename(ctx, g), gameprice(ctx, g), ctx.texts.itemtext(kNotOnSaleWordItem)});
      } else {
        ctx.term.printboth("[%d] %-19s %-11ld + %-21ld = %ld\n",
                           {g, gamename(ctx, g), gameprice(ctx, g), purchasefee(g), total(ctx, g)});
      }
    }
    ctx.term.printboth("\n");
    // With a single game to manage there is nothing to choose, so the question is skipped.
    game = owned.size() > 1 ? typedgame(ctx, kWhichToPriceItem) : owned.front();
    if (game == 0) return;
  }
  if (game < kFirstForSale || game > kLastForSale) return;
  // The list holds only manageable games, but a number from the menu line or the prompt can name
  // another one, so the right is checked again here.
  if (!maymanage(ctx, game)) {
    ctx.term.printtext(kNotYoursItem, {gamename(ctx, game)});
    return;
  }
  std::int32_t price = 0;
  if (call.second.empty()) {
    ctx.term.printtext(kPriceNoteItem);
    const std::string answer =
        ctx.term.prompt(ctx.texts.itemtext(kPricePromptItem), kPriceAnswerMax);
    // Only an empty answer keeps the old price. A negative number withdraws the game from sale.
    if (answer.empty()) {
      ctx.term.printtext(kPriceKeptItem);
      return;
    }
    price = leadingnumber(answer);
    if (price < 0)
      ctx.term.printtext(kWithdrawnItem);
    else
      ctx.term.printtext(kPriceSetItem, {price});
  } else {
    // A price from the menu line is stored without the note or a confirming text.
    price = leadingnumber(call.second);
  }
  // Set inside the update, so the chosen price replaces whatever the board data holds at that
  // moment. A negative price is stored as it is and marks the game as not on sale.
  ctx.system.updatebbsinfo([game, price](BoardData& board) {
    board.gameprices[static_cast<std::size_t>(game)] = price;
  });
}

}  // namespace board::casino
