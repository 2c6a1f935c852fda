// The label-and-value files, the room table and the ad lines: the exact text
// written, and what a reader takes from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/messages/adlinesfile.h"
#include "board/messages/roomsfile.h"
#include "board/systemfiles/bbsinfofile.h"
#include "board/systemfiles/sysinfofile.h"

namespace board {
namespace {

// Checks each text format in both directions: a filled struct is encoded and compared with the
// expected bytes, then the text is decoded into a fresh struct and compared with what went in.
// Hand-written inputs show what the readers accept, cut, clamp or leave alone. Expected text
// written with bare \n goes through crlf, because the encoders end lines with CR LF and close the
// text with the byte 0x1A. The room tests share a fixture that gathers the reader's complaints
// through a callback.
std::string crlf(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

TEST(SysInfoFile, WritesElevenLinesAnEmptyLineAndTheEndByte) {
  SysInfo info;
  info.nextuser = 12;
  info.callnumber = 345;
  info.boardnewscallnumber = -1;
  info.automsgcallnumber = 300;
  info.midnighteventday = 17;
  info.newusers = 11;
  info.reserved = {1, 2, 3, -4};
  info.reservedlast = 5;
  info.posts = 99;  // never saved
  // The numbered labels are fixed too: newusers goes to 8FC0, the four reserved values to 8FC1
  // through 8FC4, and reservedlast to 8FC5.
  EXPECT_EQ(encodesysinfo(info), crlf("nextuser:             12\n"
                                      "callnumber:           345\n"
                                      "boardnewscallnumber:  -1\n"
                                      "automsgcallnumber:    300\n"
                                      "midnighteventday:     17\n"
                                      "8FC0: 11\n"
                                      "8FC1: 1\n"
                                      "8FC2: 2\n"
                                      "8FC3: 3\n"
                                      "8FC4: -4\n"
                                      "8FC5: 5\n"
                                      "\n") +
                                     "\x1A");
  SysInfo back;
  decodesysinfo(encodesysinfo(info), back);
  EXPECT_EQ(back.nextuser, 12);
  EXPECT_EQ(back.callnumber, 345);
  EXPECT_EQ(back.boardnewscallnumber, -1);
  EXPECT_EQ(back.midnighteventday, 17);
  EXPECT_EQ(back.reserved[3], -4);
  EXPECT_EQ(back.reservedlast, 5);
  // The 99 has no line in the text, so the fresh struct keeps its own 0.
  EXPECT_EQ(back.posts, 0);
}

TEST(SysInfoFile, ReadsValuesByOrderNotLabelAndStopsAtTheEndByte) {
  struct Case {
    std::string text;
    std::int32_t nextuser, callnumber;
    std::int16_t midnighteventday;
  };
  // The blank after a colon is optional, and midnighteventday is the fifth value, so the second
  // text, cut short by 0x1A, leaves it at -1. Numbers too large are clamped to the field's width:
  // 70000 becomes 32767. The literal is split after \x1A because the b of boardnews would
  // otherwise count as another hex digit.
  const std::vector<Case> cases = {
      {"a: 7\nb:8\nc:0\nd:0\ne: 3\n", 7, 8, 3},
      {"nextuser: 4\r\ncallnumber: 9\r\n\x1A"
       "boardnews: 77\n",
       4, 9, -1},
      {"nextuser: 99999999999\ncallnumber: -99999999999\nx:0\ny:0\nz: 70000\n", INT32_MAX,
       INT32_MIN, INT16_MAX},
      {"", -1, -1, -1},
  };
  for (const auto& c : cases) {
    SysInfo info;
    // -1 marks a field the reader did not touch; a preset 0 could pass for a value read.
    info.nextuser = info.callnumber = -1;
    info.midnighteventday = -1;
    decodesysinfo(c.text, info);
    EXPECT_EQ(info.nextuser, c.nextuser) << c.text;
    EXPECT_EQ(info.callnumber, c.callnumber) << c.text;
    EXPECT_EQ(info.midnighteventday, c.midnighteventday) << c.text;
  }
}

TEST(BbsInfoFile, WritesValuesFromColumn21InTheGameOrder) {
  BbsCounters counters;
  counters.commandnumber = 5;
  counters.jackpot = 1000;
  // Credits and users differ from slot to slot, so a value written under the wrong label shows up.
  for (int game = 0; game < kGames; ++game) {
    counters.gamecredits[game] = 100 + game;
    counters.gameusers[game] = game;
  }
  std::array<std::int32_t, kGames> prices;
  prices.fill(20000);
  prices[3] = 500;
  std::string text = encodebbsinfo(counters, prices);
  // Games 0 to 8 have named labels, in the order 1, 2, 3, 4, 0, 8, 7, 6, 5, with credits and user
  // together.
  std::string expected =
      "commandnumber:      5\n"
      "jackpot:            1000\n"
      "slotcredits:        101\nslotuser:           1\n"
      "doublecredits:      102\ndoubleuser:         2\n"
      "greedcredits:       103\ngreeduser:          3\n"
      "crapscredits:       104\ncrapsuser:          4\n"
      "spinitcredits:      100\nspinituser:         0\n"
      "bignumcredits:      108\nbignumuser:         8\n"
      "virushuntercredits: 107\nvirushunteruser:    7\n"
      "sixcredits:         106\nsixuser:            6\n"
      "roulettecredits:    105\nrouletteuser:       5\n";
  for (int game = 0; game < kGames; ++game)
    expected +=
        "casinogameprice" + std::to_string(game) + ":   " + std::to_string(prices[game]) + "\n";
  // Games from 9 on have numbered labels, and their lines follow all the prices instead of joining
  // the named pairs.
  for (int game = 9; game < kGames; ++game) {
    expected += "gamecredits" + std::to_string(game) + ":       " + std::to_string(100 + game) +
                "\n" + "gameuser" + std::to_string(game) + ":          " + std::to_string(game) +
                "\n";
  }
  EXPECT_EQ(text, crlf(expected + "\n") + "\x1A");
  // Twenty characters of padded label, one digit and CR LF make 23.
  EXPECT_EQ(text.substr(0, 23), "commandnumber:      5\r\n");

  BbsCounters back;
  std::array<std::int32_t, kGames> backprices{};
  decodebbsinfo(text, back, backprices);
  EXPECT_EQ(back.gamecredits, counters.gamecredits);
  EXPECT_EQ(back.gameusers, counters.gameusers);
  EXPECT_EQ(back.jackpot, 1000);
  EXPECT_EQ(backprices, prices);
}

TEST(BbsInfoFile, MissingPriceLinesGiveTheDefaultPrice) {
  BbsCounters counters;
  // Starting from zeros, the 20000 can only come from the decoder.
  std::array<std::int32_t, kGames> prices{};
  decodebbsinfo("commandnumber: 3\r\njackpot: 4\r\n\x1A", counters, prices);
  EXPECT_EQ(counters.commandnumber, 3);
  EXPECT_EQ(counters.jackpot, 4);
  for (auto price : prices) EXPECT_EQ(price, 20000);
}

class RoomsFileTest : public ::testing::Test {
 protected:
  void read(const std::string& text) {
    // The callback gets a string_view, so the text is copied into a string that outlives the call.
    decoderooms(text, rooms, [this](std::string_view m) { messages.emplace_back(m); });
  }
  RoomTable rooms{};
  std::vector<std::string> messages;
};

TEST_F(RoomsFileTest, WritesTheTableThenTheAccessOptions) {
  // The initialiser gives level before subop, but a row has subop first: room 2 is written as 1,
  // 8, Sysop.
  rooms[1] = Room{"Lobby", 0, 0, ""};
  rooms[2] = Room{"Sysop", 8, 1, "sz"};
  rooms[100] = Room{"Open Sub-board", 0, 12, ""};
  std::string text = encoderooms(rooms);
  EXPECT_EQ(text.substr(0, 32), "0   0   Lobby\r\n1   8   Sysop\r\n0 ");
  EXPECT_NE(text.find("\r\n12  0   Open Sub-board\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\naccessoptions\r\n1:\r\n2:sz\r\n3:\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), "\r\n199:\r\n\x1A");

  RoomTable back{};
  decoderooms(text, back, [](std::string_view) {});
  EXPECT_EQ(back[2].name, "Sysop");
  EXPECT_EQ(back[2].level, 8);
  EXPECT_EQ(back[2].subop, 1);
  EXPECT_EQ(back[2].accessoptions, "sz");
  EXPECT_EQ(back[100].name, "Open Sub-board");
  EXPECT_EQ(back[100].subop, 12);
}

// The reader drops the rows after 197 and gives slot 198 level -1 as its end mark. Encoding that
// table again writes the mark as an ordinary row, followed by the untouched room 199 as zeros.
TEST_F(RoomsFileTest, OnlyRooms1To197AreTakenAnd198EndsTheTable) {
  for (int r = 1; r <= kLastRoom; ++r) rooms[r] = Room{"Room " + std::to_string(r), 1, 0, ""};
  std::string text = encoderooms(rooms);
  RoomTable back{};
  decoderooms(text, back, [](std::string_view) {});
  EXPECT_EQ(back[197].name, "Room 197");
  EXPECT_EQ(back[198].level, -1);
  EXPECT_EQ(back[198].name, "");
  std::string again = encoderooms(back);
  EXPECT_NE(again.find("\r\n0   -1  \r\n0   0   \r\naccessoptions"), std::string::npos);
}

TEST_F(RoomsFileTest, LinesAreReadAsTheBoardReadsThem) {
  // Rows fill the rooms from 1 upward, and a name is cut to 31 characters. Junk after the table is
  // passed over until the section label. Options are cut to 9 characters and lose trailing blanks
  // but keep leading ones. 5:x is out of sequence and reported, yet it is stored and makes 6 the
  // next number expected; 300:y does not move that count, so 6 passes without complaint. The line
  // without a colon ends the section, so 7:late is not taken.
  read(
      "  3 -5 Far Room\n"
      "0 0    Blanks before\n"
      "0 1\n"
      "0 2 " +
      std::string(40, 'n') +
      "\n"
      "7\n"
      "junk\n"
      "accessoptions\n"
      "1:abc\n"
      "2:abcdefghijkl   \n"
      "5:x\n"
      "300:y\n"
      "6:  q  \n"
      "no colon\n"
      "7:late\n");
  EXPECT_EQ(rooms[1].subop, 3);
  EXPECT_EQ(rooms[1].level, 0);  // a negative level is stored as 0
  EXPECT_EQ(rooms[1].name, "Far Room");
  EXPECT_EQ(rooms[2].name, "Blanks before");
  EXPECT_EQ(rooms[3].level, 1);
  EXPECT_EQ(rooms[3].name, "");
  EXPECT_EQ(rooms[4].name, std::string(31, 'n'));
  EXPECT_EQ(rooms[5].level, -1);  // "7" alone ended the table
  EXPECT_EQ(rooms[1].accessoptions, "abc");
  EXPECT_EQ(rooms[2].accessoptions, "abcdefghi");
  EXPECT_EQ(rooms[5].accessoptions, "x");
  EXPECT_EQ(rooms[6].accessoptions, "  q");
  EXPECT_EQ(rooms[7].accessoptions, "");
  // Each message gives the number found, then the number expected at that point.
  EXPECT_EQ(messages, (std::vector<std::string>{"Error in accessoptions line 5/3 of ROOMS.TXT",
                                                "Error in accessoptions line 300/6 of ROOMS.TXT"}));
}

// Here the label itself ends the table, and it must still open the options section rather than be
// used up as the end mark.
TEST_F(RoomsFileTest, ATableEndingAtTheSectionLabelKeepsItsOptions) {
  read("0 0 Lobby\r\naccessoptions\r\n1:z\r\n\x1A");
  EXPECT_EQ(rooms[1].name, "Lobby");
  EXPECT_EQ(rooms[2].level, -1);
  EXPECT_EQ(rooms[1].accessoptions, "z");
}

TEST(AdLinesFile, BordersAndAdsAreCrLfLinesThenCrLfAndTheEndByte) {
  std::array<Border, kBorderSlots> borders{};
  borders[0] = {"first border", "sig one"};
  borders[9] = {std::string(90, 'b'), "last"};
  std::string text = encodeborders(borders);
  EXPECT_EQ(text.substr(0, 23), "first border\r\nsig one\r\n");
  // The two filled lines of slot 0, eight empty slots of two bare CR LFs each, the 90 characters
  // cut to 81 plus CR LF, the last signature, the empty line and the end byte: 147 bytes.
  EXPECT_EQ(text.size(), 14 + 9 + 8 * 2 * 2 + 83 + 6 + 2 + 1u);
  EXPECT_EQ(text.substr(text.size() - 9), "last\r\n\r\n\x1A");
  std::array<Border, kBorderSlots> back{};
  decodeborders(text, back);
  EXPECT_EQ(back[0].signature, "sig one");
  EXPECT_EQ(back[9].text, std::string(81, 'b'));
  EXPECT_EQ(back[9].signature, "last");

  std::array<std::string, kSubAdLines> ads{};
  ads[1] = "Open Sub-board";
  // Unused slots are written as empty lines, so an ad keeps its position when read back.
  EXPECT_EQ(encodesubads(ads), "\r\nOpen Sub-board\r\n" + crlf(std::string(8, '\n')) + "\r\n\x1A");
  std::array<std::string, kSubAdLines> adsback{};
  decodesubads(encodesubads(ads), adsback);
  EXPECT_EQ(adsback, ads);
}

// The last line counts even without a line end. Slots past the end of the text are not cleared,
// unlike missing prices, which get a default.
TEST(AdLinesFile, AShortFileLeavesTheRestAsItWas) {
  std::array<std::string, kSubAdLines> ads{};
  ads.fill("kept");
  decodesubads("one\r\ntwo", ads);
  EXPECT_EQ(ads[0], "one");
  EXPECT_EQ(ads[1], "two");
  EXPECT_EQ(ads[2], "kept");
}

}  // namespace
}  // namespace board
