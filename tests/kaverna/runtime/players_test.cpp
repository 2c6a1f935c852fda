/*
 * Checks how a player's name becomes a number and the number a save file name. playernumber looks
 * the name up in a text list, returns its line number counted from 1, and appends a line for a
 * name it does not find. Since the number is just the position, lines already in the list must
 * keep their places. savefilename then turns a number into a file name.
 */
#include "kaverna/runtime/players.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tempdir.h"

namespace kaverna {
namespace {

TEST(Players, NumbersAreLinesComparedWithoutCase) {
  testsupport::TempDir dir;
  const std::string list = dir.file("USERS.DAT");
  platform::FakeClock clock;
  EXPECT_EQ(playernumber(clock, "John Smith", list), 1);
  EXPECT_EQ(testsupport::readfile(list), "John Smith\r\n");
  EXPECT_EQ(playernumber(clock, "Mary", list), 2);
  EXPECT_EQ(playernumber(clock, "JOHN SMITH", list), 1);
  EXPECT_EQ(playernumber(clock, "mary", list), 2);
  EXPECT_EQ(testsupport::readfile(list), "John Smith\r\nMary\r\n");
}

TEST(Players, ListWrittenElsewhereIsReadAndExtended) {
  testsupport::TempDir dir;
  const std::string list = dir.file("USERS.DAT");
  platform::FakeClock clock;
  // LF line ends, an empty line and no end on the last line.
  testsupport::writefile(list, "alpha\n\nGamma");
  EXPECT_EQ(playernumber(clock, "gamma", list), 3);
  EXPECT_EQ(playernumber(clock, "Delta", list), 4);
  // The unfinished last line gets its CR LF before Delta is added; otherwise the two names would
  // run together as one. The older LF ends stay as they are.
  EXPECT_EQ(testsupport::readfile(list), "alpha\n\nGamma\r\nDelta\r\n");
}

TEST(Players, LongNamesKeepTheirFirst78Characters) {
  testsupport::TempDir dir;
  const std::string list = dir.file("USERS.DAT");
  platform::FakeClock clock;
  const std::string longname(150, 'q');
  EXPECT_EQ(playernumber(clock, longname, list), 1);
  EXPECT_EQ(testsupport::readfile(list), std::string(78, 'q') + "\r\n");
  // The name has to be cut before the comparison too. 150 letters never match a stored line of 78,
  // and each visit would add a new player.
  EXPECT_EQ(playernumber(clock, longname, list), 1);
}

TEST(Players, NewPlayersAtOneMomentNeverShareANumber) {
  testsupport::TempDir dir;
  const std::string list = dir.file("USERS.DAT");
  constexpr int kPlayers = 12;
  // Sized before the threads start, so each one writes its own element and no lock is needed.
  std::vector<int> numbers(kPlayers, 0);
  std::vector<std::thread> nodes;
  for (int i = 0; i < kPlayers; ++i)
    nodes.emplace_back([&, i] {
      // A call without a number counts as 0, which the check for a smallest value of 1 catches.
      numbers[i] =
          playernumber(platform::systemclock(), "player " + std::to_string(i), list).value_or(0);
    });
  for (std::thread& node : nodes) node.join();
  const std::set<int> distinct(numbers.begin(), numbers.end());
  // Twelve different numbers from 1 to 12 leave no gap and no duplicate.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kPlayers));
  EXPECT_EQ(*distinct.begin(), 1);
  EXPECT_EQ(*distinct.rbegin(), kPlayers);
}

TEST(Players, SaveFileNames) {
  EXPECT_EQ(savefilename(1), "PLAYR1.kav");
  EXPECT_EQ(savefilename(12), "PLAYR12.kav");
  EXPECT_EQ(savefilename(100), "PLAYR100.kav");
  // Not cut to eight characters: player 1000 must not share player 100's file.
  EXPECT_EQ(savefilename(1000), "PLAYR1000.kav");
}

}  // namespace
}  // namespace kaverna
