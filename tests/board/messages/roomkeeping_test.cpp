// The sysop's room commands and the sub-board operators' commands.
#include <gtest/gtest.h>

#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomsfile.h"
#include "board/systemfiles/sysinfofile.h"
#include "board/users/userfile.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

// Runs the sysop's room commands and the sub-board operators' commands as a caller would, then
// checks both the text sent back and the files left on disk. A test queues its keystrokes with
// type() before calling a command, since the command reads its answers while it runs. sent() then
// gives the output since the last time it was asked. roomsondisk() and userondisk() decode the
// files anew, so a change made only in ctx does not pass for a saved one.
class RoomKeeping : public RoomsTest {
 protected:
  RoomTable roomsondisk() {
    std::ifstream in(root / "sys" / "ROOMS.TXT", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    RoomTable rooms;
    decoderooms(bytes, rooms, [](std::string_view) {});
    return rooms;
  }
  // USERLOG.DAT with the given users from number 1 on.
  void saveusers(const std::vector<UserRecord>& users) {
    std::ofstream out(root / "sys" / "USERLOG.DAT", std::ios::binary);
    // The header record goes first, so the first user in the list lands one record further on and
    // is user 1.
    const auto header = headerrecord();
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<long>(header.size()));
    for (const UserRecord& user : users) {
      const auto bytes = encoderecord(user);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    // One past the last user: three users give 4. The number must follow the file just written, as
    // the fixture starts with 10.
    ctx.system.sysinfo.nextuser = static_cast<std::int32_t>(users.size() + 1);
  }
  UserRecord userondisk(int number) {
    UserRecord user;
    // Built afresh for each load, with fixed values from the lambdas, so the result rests on
    // USERLOG.DAT and not on a record left over from the command.
    UserStore store{ctx.files,        ctx.config.sysdir,   [] { return 100; }, {},
                    [] { return 5; }, ctx.user.usernumber, ctx.user.record};
    loaduser(store, UserNumber{number}, user);
    return user;
  }
  static UserRecord named(const char* name, std::int16_t sublevel1) {
    UserRecord user;
    user.name = name;
    user.level = 5;
    // Sub-boards count from 1 and the array from 0, so the level in sub-board 1 is sublevel[0].
    user.sublevel[0] = sublevel1;
    return user;
  }
};

TEST_F(RoomKeeping, RenamingTakesNameAndLevel) {
  // The command names no room in its arguments; it changes the one the caller stands in.
  gotoroom(ctx, RoomNumber{2});
  sysopsetroomnamecommand(ctx, {.first = "chess corner", .second = "4"});
  EXPECT_EQ(roomsondisk()[2].name, "Chess Corner");
  EXPECT_EQ(roomsondisk()[2].level, 4);
  type("\r");    // the name stays
  type("-1\r");  // so does the level
  sysopsetroomnamecommand(ctx, {});
  // Nothing was read after the first command, so this holds the output of both. The 4 in <291 4>
  // is the level the first one set.
  const std::string out = sent();
  EXPECT_NE(out.find("<290>"), std::string::npos);
  EXPECT_NE(out.find("<291 4>"), std::string::npos);
  EXPECT_NE(out.find("<293>"), std::string::npos);
  EXPECT_EQ(roomsondisk()[2].name, "Chess Corner");
}

TEST_F(RoomKeeping, AccessLettersToggle) {
  gotoroom(ctx, RoomNumber{3});
  // The options grow to "A", then "AB". The second a leaves a blank in its place, " B", and c
  // fills that blank, giving "CB" instead of "BC". The return ends the command.
  for (const char* key : {"a", "b", "a", "c", "\r"}) type(key);  // one key each
  sysopsetroomaccesscommand(ctx, {});
  const std::string out = sent();
  EXPECT_NE(out.find("<299>"), std::string::npos);  // appended
  EXPECT_NE(out.find("<297>"), std::string::npos);  // taken away
  EXPECT_NE(out.find("<298>"), std::string::npos);  // into the blank
  EXPECT_EQ(roomsondisk()[3].accessoptions, "CB");
}

TEST_F(RoomKeeping, AFullSetTakesNoMoreLetters) {
  gotoroom(ctx, RoomNumber{3});
  ctx.system.board.rooms[3].accessoptions = "ABCDEFGHI";
  // Memory and file are set alike, so the command meets the full set whichever of the two it
  // starts from.
  saverooms();
  type("z");
  // A refused letter does not end the command, so a return is still needed after the z.
  type("\r");
  sysopsetroomaccesscommand(ctx, {});
  EXPECT_NE(sent().find("<300>"), std::string::npos);
  EXPECT_EQ(roomsondisk()[3].accessoptions, "ABCDEFGHI");
}

TEST_F(RoomKeeping, OpeningAndClosingASubBoard) {
  struct Case {
    std::int16_t before, after;
    const char* says;
  };
  // An open sub-board at 0 goes to 100 and one at 100 goes back to 0. A level between them, such
  // as 30, also ends at 0 but is answered with an item of its own.
  for (const Case& c : {Case{0, 100, "<303>"}, Case{100, 0, "<304>"}, Case{30, 0, "<305>"}}) {
    // Room 120 is the first room of sub-board 3: each sub-board has ten rooms and the first begins
    // at 100, so 100 + 2 * 10. Its level stands for the whole sub-board.
    ctx.system.board.rooms[120].level = c.before;
    saverooms();
    type("3\r");
    sysopopenclosesubcommand(ctx, {});
    EXPECT_NE(sent().find(c.says), std::string::npos) << c.before;
    EXPECT_EQ(roomsondisk()[120].level, c.after) << c.before;
  }
  // There is no sub-board 11, so the command ends with <302>.
  type("11\r");
  sysopopenclosesubcommand(ctx, {});
  EXPECT_NE(sent().find("<302>"), std::string::npos);
}

TEST_F(RoomKeeping, ASubBoardsRoomsAreClosedToCallersWithoutLevelThere) {
  ctx.system.board.rooms[100].level = 5;
  gotofloor(ctx, 1);
  addmessages(101, 2);
  // The other nine rooms must all be closed. With one left open, going up would skip 101 and land
  // there instead of staying in 100.
  for (int room = 101; room < 110; ++room)
    ctx.system.board.rooms[static_cast<std::size_t>(room)].level = 5;
  gotoroom(ctx, RoomNumber{100});
  roomupcommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{100});
  // The two messages in room 101 do not count as new while the caller may not enter it. The main
  // level of 5 is no help: in a sub-board the caller's level there decides.
  EXPECT_EQ(basenewcount(ctx), 0);
  ctx.user.record.sublevel[0] = 5;
  roomupcommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{101});
  EXPECT_EQ(basenewcount(ctx), 2);
}

// Level 8 is a sysop for the room commands; a sub-board's operator needs 9
// there, and the main level does not make one.
TEST_F(RoomKeeping, WhoKeepsRoomsByLevel) {
  struct Case {
    std::int16_t level, sublevel;
    bool sysop, operatorhere;
  };
  // The pairs sit on both sides of each limit: 7 against 8 for the sysop, 8 against 9 for the
  // operator. {9, 0} shows that a high main level gives no operator, and {8, 9} that one caller
  // can be both.
  const Case cases[] = {{7, 0, false, false}, {8, 0, true, false}, {9, 0, true, false},
                        {5, 8, false, false}, {5, 9, false, true}, {8, 9, true, true}};
  // sublevel[0] belongs to sub-board 1, so the caller has to stand there before the table is run.
  gotofloor(ctx, 1);
  for (const Case& c : cases) {
    ctx.user.record.level = c.level;
    ctx.user.record.sublevel[0] = c.sublevel;
    EXPECT_EQ(issysop(ctx), c.sysop) << c.level << " " << c.sublevel;
    EXPECT_EQ(isoperator(ctx), c.operatorhere) << c.level << " " << c.sublevel;
    EXPECT_EQ(isoperatororsysop(ctx), c.sysop || c.operatorhere) << c.level << " " << c.sublevel;
  }
}

TEST_F(RoomKeeping, OperatorsSetLevelsBelowTheirOwn) {
  saveusers({named("Op Erator", 9), named("Mem Ber", 2), named("Big Boss", 9)});
  // Takes the place of the fixture's user 7, so that the caller is the first record in the file.
  // Mem Ber is then user 2 and Big Boss user 3.
  ctx.user.usernumber = UserNumber{1};
  ctx.user.record = named("Op Erator", 9);
  gotofloor(ctx, 1);
  type("5\r");
  subusercommand(ctx, {.first = "Mem", .second = "Ber"});
  // Item 203 shows the level the member had before the change, 2; the 5 typed above is what
  // reaches the file.
  EXPECT_NE(sent().find("<203 2>"), std::string::npos);
  EXPECT_EQ(userondisk(2).sublevel[0], 5);
  // Big Boss has 9, the same as the operator, and only levels below the operator's own may be
  // changed. The refusal comes without a question, so no input is queued for it.
  subusercommand(ctx, {.first = "Big", .second = "Boss"});
  EXPECT_NE(sent().find("<204>"), std::string::npos);
  type("12\r");
  subusercommand(ctx, {.first = "Mem", .second = "Ber"});
  EXPECT_NE(sent().find("<207>"), std::string::npos);
  // 12 was turned down, so the 5 from the first change is still there.
  EXPECT_EQ(userondisk(2).sublevel[0], 5);
}

TEST_F(RoomKeeping, OperatorCommandsOutsideASubBoardOrWithoutTheLevel) {
  // The call starts on the main floor, which has no operator. These refusals need no USERLOG.DAT,
  // and none is written for this test.
  subusercommand(ctx, {.first = "x"});
  EXPECT_EQ(sent(), "<200>");
  listsubuserscommand(ctx, {});
  EXPECT_EQ(sent(), "<208>");
  // Now inside sub-board 1 but with level 0 there, so the commands give a different refusal from
  // the one outside.
  gotofloor(ctx, 1);
  subusercommand(ctx, {.first = "x"});
  EXPECT_EQ(sent(), "<202>");
  postsubadcommand(ctx, {});
  EXPECT_EQ(sent(), "<210>");
}

TEST_F(RoomKeeping, MembersAreListedWithTheirLevels) {
  saveusers({named("Op Erator", 9), named("Out Sider", 0), named("Mem Ber", 2)});
  gotofloor(ctx, 1);
  listsubuserscommand(ctx, {});
  // Out Sider has level 0 in this sub-board and is left out, yet Mem Ber keeps user number 3: the
  // first column is the number in the file, not a count of lines. The caller needs no operator
  // level to see the list.
  EXPECT_EQ(sent(), "<209>1   9  Op Erator\r\n3   2  Mem Ber\r\n\r\n");
}

TEST_F(RoomKeeping, CitknownroomsSplitsRoomsByNewMessages) {
  // Level 50 is above the caller's 5, which leaves rooms 1 to 3 to be listed.
  for (int room = 4; room < 100; ++room)
    ctx.system.board.rooms[static_cast<std::size_t>(room)].level = 50;
  addmessages(2, 3);
  citknownroomscommand(ctx, {});
  EXPECT_EQ(sent(), "<197>  Room 2>  <198>  Lobby]  Room 3>  \r\n\r\n");
  citknownroomscommand(ctx, {.first = "v#n"});
  const std::string out = sent();
  // "Room 2>  " is 9 characters long, so 37 - 9 blanks put the message count at column 37. A find
  // of 0 also proves that nothing comes before it.
  EXPECT_EQ(out.find("<197>Room 2>  " + std::string(37 - 9, ' ') + "3 messages,"), 0u);
  EXPECT_NE(out.find(" 3 new\r\n"), std::string::npos);
  // The Lobby has no new messages, and with these options such rooms are left out.
  EXPECT_EQ(out.find("Lobby"), std::string::npos);
}

TEST_F(RoomKeeping, PostingTheNewsMarksItsCallNumber) {
  ctx.user.record.level = 9;
  type("Board news\r");
  // This line ends the text and saves it; without it the editor would go on waiting for input.
  type("/s\r");
  sysoppostnewscommand(ctx, {});
  EXPECT_NE(readfile(ctx.config.sysdir + "\\news.txt").find("Board news"), std::string::npos);
  std::ifstream in(root / "sys" / "SYSINFO.TXT", std::ios::binary);
  SysInfo info;
  decodesysinfo(std::string{std::istreambuf_iterator<char>(in), {}}, info);
  // 5 is the call number the fixture put into SYSINFO.TXT.
  EXPECT_EQ(info.boardnewscallnumber, 5);
}

TEST_F(RoomKeeping, AnOperatorWritesTheAdvertisementLine) {
  // The file starts with one empty line and the DOS end-of-file mark, so it has no line for
  // sub-board 2 yet. The old text in <211 Old ad> can therefore only come from memory.
  std::ofstream(root / "sys" / "SUBADS.TXT", std::ios::binary) << "\r\n\x1a";
  ctx.system.board.subads[1] = "Old ad";
  ctx.user.record.sublevel[1] = 9;
  gotofloor(ctx, 2);
  type("Chess every night\r");
  postsubadcommand(ctx, {});
  EXPECT_NE(sent().find("<211 Old ad>"), std::string::npos);
  std::ifstream in(root / "sys" / "SUBADS.TXT", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  // The line end before the text shows that the empty first line was kept and the new text follows
  // it, where sub-board 2 belongs.
  EXPECT_NE(file.find("\r\nChess every night\r\n"), std::string::npos);
}

TEST_F(RoomKeeping, SubknownListsTheSubBoardsRooms) {
  gotofloor(ctx, 1);
  ctx.system.board.rooms[101] = Room{"Games", 2, 0, ""};
  // Its level is 0, but it asks for the letter X, which the caller does not have, so it stays out
  // of the list.
  ctx.system.board.rooms[102] = Room{"Secret", 0, 0, "X"};
  for (int room = 103; room < 110; ++room)
    ctx.system.board.rooms[static_cast<std::size_t>(room)].level = 50;
  ctx.user.record.sublevel[0] = 3;
  subknowncommand(ctx, {});
  // Rooms are numbered within the sub-board: 100 is 01 and 101 is 02. Games has level 2, within
  // the caller's 3 here, and is noted with it; room 100 has level 0 and gets no note.
  EXPECT_EQ(sent(), "<199 01 Room 100>\r\n<199 02 Games> (<195> 2)\r\n\r\n");
}

}  // namespace
}  // namespace board
