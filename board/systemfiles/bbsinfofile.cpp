/*
 * Turns the shared counters and the casino prices into label-and-value lines and back. Both
 * directions walk the same order: the two board counters, credits and users of the named games,
 * the prices of all games, then credits and users of the other games. Reading goes by position and
 * hands the scanner no label, so a change of order on one side needs the same change on the other.
 */
#include "board/systemfiles/bbsinfofile.h"

#include "board/systemfiles/textform.h"

namespace board {

namespace {

// The games of the first twenty lines, in their order, with their labels.
struct NamedGame {
  int game;
  const char* name;
};
// The order here is the order of the lines, not of the game numbers: game 1 comes first and game 0
// fifth. The table holds 0 to 8 once each, which is why the unnamed games start at 9.
constexpr NamedGame kNamedGames[] = {{1, "slot"},        {2, "double"}, {3, "greed"},
                                     {4, "craps"},       {0, "spinit"}, {8, "bignum"},
                                     {7, "virushunter"}, {6, "six"},    {5, "roulette"}};
constexpr int kFirstUnnamedGame = 9;
constexpr std::size_t kValueColumn = 20;  // the value starts in column 21

void valueline(std::string& out, std::string label, std::int32_t value) {
  label += ':';
  // The longest named label, "virushuntercredits:", has 19 characters and so keeps one space
  // before its value.
  if (label.size() < kValueColumn) label.resize(kValueColumn, ' ');
  addline(out, label + std::to_string(value));
}

void take(std::optional<std::int32_t> value, std::int32_t& field) {
  if (value) field = *value;
}

}  // namespace

std::string encodebbsinfo(const BbsCounters& counters,
                          const std::array<std::int32_t, kGames>& prices) {
  std::string out;
  valueline(out, "commandnumber", counters.commandnumber);
  valueline(out, "jackpot", counters.jackpot);
  for (const auto& named : kNamedGames) {
    valueline(out, std::string(named.name) + "credits", counters.gamecredits[named.game]);
    valueline(out, std::string(named.name) + "user", counters.gameusers[named.game]);
  }
  for (int game = 0; game < kGames; ++game)
    addline(out, "casinogameprice" + std::to_string(game) + ":   " + std::to_string(prices[game]));
  for (int game = kFirstUnnamedGame; game < kGames; ++game) {
    addline(out, "gamecredits" + std::to_string(game) + ":       " +
                     std::to_string(counters.gamecredits[game]));
    addline(out, "gameuser" + std::to_string(game) + ":          " +
                     std::to_string(counters.gameusers[game]));
  }
  addline(out, "");
  out.push_back(kEndOfText);
  return out;
}

void decodebbsinfo(std::string_view bytes, BbsCounters& counters,
                   std::array<std::int32_t, kGames>& prices) {
  const std::string text = textmode(bytes);
  ValueScanner values(text);
  take(values.next32(), counters.commandnumber);
  take(values.next32(), counters.jackpot);
  for (const auto& named : kNamedGames) {
    take(values.next32(), counters.gamecredits[named.game]);
    take(values.next32(), counters.gameusers[named.game]);
  }
  for (auto& price : prices) {
    // Set before the read, so a missing price ends as the default and not as what the caller
    // passed in.
    price = kDefaultGamePrice;
    take(values.next32(), price);
  }
  for (int game = kFirstUnnamedGame; game < kGames; ++game) {
    take(values.next32(), counters.gamecredits[game]);
    take(values.next32(), counters.gameusers[game]);
  }
}

}  // namespace board
