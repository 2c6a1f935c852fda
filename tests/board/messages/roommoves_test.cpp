// Moving between rooms and floors, and who may enter.
#include <gtest/gtest.h>

#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

class RoomMoves : public RoomsTest {
 protected:
  // 20 is above the caller's level both on the main floor and in the sub-boards, so this works for
  // any room.
  void close(int room) { ctx.system.board.rooms[static_cast<std::size_t>(room)].level = 20; }
  void name(int room, const char* text) {
    ctx.system.board.rooms[static_cast<std::size_t>(room)].name = text;
  }
};

TEST_F(RoomMoves, MayEnterByLevelAndAccessLetters) {
  struct Case {
    std::int16_t roomlevel;
    const char* options;
    const char* flags;
    bool enters;
  };
  // A level equal to the room's is enough: 5 enters 5 but not 6. Of the room's letters one is
  // enough, in either case, so "xb" opens "AB". Their places do not matter: the B in " B" is
  // matched by the one at the end of "C  B".
  const Case cases[] = {
      {5, "", "", true},     {6, "", "", false},      {0, "AB", "", false},
      {0, "AB", "xb", true}, {0, " B", "C  B", true}, {0, "A", "B", false},
  };
  for (const Case& c : cases) {
    ctx.system.board.rooms[3] = Room{"x", c.roomlevel, 0, c.options};
    ctx.user.record.accessflags = c.flags;
    EXPECT_EQ(mayenter(ctx, RoomNumber{3}), c.enters) << c.roomlevel << c.options << "/" << c.flags;
  }
}

TEST_F(RoomMoves, RoomUpSkipsClosedRoomsAndStaysAtTheTop) {
  close(2);
  roomupcommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{3});
  // 99 is the last room of the main floor. Going up does not run on into room 100, which is
  // sub-board 1.
  gotoroom(ctx, RoomNumber{99});
  roomupcommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{99});
}

TEST_F(RoomMoves, RoomDownLandsInTheFirstRoomWhateverItsAccess) {
  // Going up skips closed rooms, but going down to the first room of a floor does not ask for
  // access, so the caller still lands here.
  close(1);
  gotoroom(ctx, RoomNumber{2});
  roomdowncommand(ctx, {});
  EXPECT_EQ(ctx.reading.room, RoomNumber{1});
}

TEST_F(RoomMoves, RoomJump) {
  name(3, "Tech Talk");
  name(8, "More tech");
  name(12, "Closed tech");
  close(12);
  struct Case {
    int from;
    const char* typed;
    int lands;
    const char* says;
  };
  // From room 8 the next name with "tech" is room 12. It is closed and passed over, so the search
  // starts again at the bottom and finds room 3. The last number does not fit into 32 bits and
  // must be refused like any other outside the floor, not wrapped into a valid room.
  const Case cases[] = {
      {1, "5", 5, ""},
      {1, "TECH", 3, ""},  // anywhere in the name, any case
      {3, "tech", 8, ""},  // the first above the current room
      {8, "tech", 3, ""},  // then from the floor's first room
      {1, "nothing", 1, "No such room: \"nothing\"\r\n\r\n"},
      {1, "12", 1, "<165>"},   // closed to the caller
      {1, "100", 1, "<165>"},  // beyond the floor
      {1, "99999999999", 1, "<165>"},
  };
  for (const Case& c : cases) {
    // Each case sets its own start, because a jump that succeeded has moved the caller.
    gotoroom(ctx, RoomNumber{c.from});
    roomjumpcommand(ctx, {.first = c.typed});
    EXPECT_EQ(ctx.reading.room, RoomNumber{c.lands}) << c.typed;
    const std::string out = sent();
    // An empty text means that only the landing is checked.
    if (*c.says) {
      EXPECT_NE(out.find(c.says), std::string::npos) << c.typed << out;
    }
  }
}

TEST_F(RoomMoves, FloorsWrapAndSkipClosedSubBoards) {
  ctx.system.board.subads[0] = "First sub";
  // A sub-board is closed by the level of its first room, so the other nine can stay as they are.
  ctx.system.board.rooms[110].level = 50;  // sub-board 2 closed
  citfloorupcommand(ctx, {});
  EXPECT_EQ(ctx.reading.firstroom, RoomNumber{100});
  EXPECT_NE(sent().find("First sub\r\n\r\n"), std::string::npos);
  citfloorupcommand(ctx, {});
  EXPECT_EQ(ctx.reading.firstroom, RoomNumber{120});
  gotofloor(ctx, 9);
  citfloorupcommand(ctx, {});
  EXPECT_EQ(ctx.reading.firstroom, RoomNumber{1});
  EXPECT_NE(sent().find("Main Message Base"), std::string::npos);
  citfloordowncommand(ctx, {});
  EXPECT_EQ(ctx.reading.firstroom, RoomNumber{180});
  // Each arrival adds its floor, the start of the call and the direct move to 9 included.
  // Sub-board 2 is missing because it was skipped, not visited.
  EXPECT_EQ(ctx.reading.visitedfloors, "0 1 3 9 0 9 ");
}

TEST_F(RoomMoves, KnownRoomsNotesOperatorLevelAndLetters) {
  ctx.system.board.rooms[2] = Room{"Two", 3, 12, "AB"};
  ctx.user.record.accessflags = "A";
  for (int room = 3; room < 100; ++room) close(room);
  // Opened again after the loop closed it, to have one known room beyond a run of closed ones.
  ctx.system.board.rooms[11].level = 0;
  knownroomscommand(ctx, {});
  // The notes come in the order operator, level, letters, not in that of the Room fields. Rooms
  // with none of them show only number and name.
  EXPECT_EQ(sent(), "01 Lobby\r\n02 Two (<194> 12, <195> 3, <196> AB)\r\n\r\n11 Room 11\r\n\r\n");
}

TEST_F(RoomMoves, ChoosingASubBoardListsTheOpenOnesAndAsks) {
  ctx.system.board.subads[0] = "First sub";
  ctx.system.board.rooms[110].level = 50;  // sub-board 2 closed
  // Floors 4 to 9 are closed through their first rooms, which leaves 1 and 3 to be offered.
  for (int floor = 4; floor < 10; ++floor) close(floorrange(floor).first.value());
  ctx.user.record.rows = 0;
  ctx.user.syncline();

  // One key without a return is enough for the choice.
  type("3");
  EXPECT_TRUE(choosesubboard(ctx, ""));
  EXPECT_EQ(ctx.reading.firstroom, RoomNumber{120});
  const std::string listed = sent();
  EXPECT_NE(listed.find(" 1  First sub\r\n 3  Sub-board 3\r\n"), std::string::npos) << listed;
  EXPECT_EQ(listed.find(" 2  "), std::string::npos) << listed;

  struct Case {
    const char* typed;
    const char* says;
  };
  // The caller stands in sub-board 3 from the step before, and each refusal must leave the place
  // untouched at room 120.
  for (const Case& c : {Case{"2", "not open to you"}, Case{"\r", "Which sub-board"},
                        Case{"x", "Which sub-board"}}) {
    type(c.typed);
    EXPECT_FALSE(choosesubboard(ctx, "")) << c.typed;
    const std::string out = sent();
    EXPECT_NE(out.find(c.says), std::string::npos) << c.typed << out;
    EXPECT_EQ(ctx.reading.firstroom, RoomNumber{120});
  }
  // With the choice given as an argument nothing is asked; 0 is the main floor.
  EXPECT_TRUE(choosesubboard(ctx, "0"));
  EXPECT_EQ(ctx.reading.firstroom, RoomNumber{1});
}

}  // namespace
}  // namespace board
