// The menu variables that show the current room and the message base.
#include <gtest/gtest.h>

#include "board/menu/builtinvariables.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

// Reads and sets the menu's built-in variables by name, as a menu would, against rooms and
// messages made by the fixture. value() looks a name up and reads it for the current call.
class RoomVariables : public RoomsTest {
 protected:
  std::string value(std::string_view name) {
    const menu::BuiltinVariable* variable = menu::findbuiltin(name);
    // An unknown name gives a null pointer; the marker text makes the comparison fail instead of
    // crashing the test.
    return variable ? variable->read(ctx, menu::callminutes(ctx)) : "(none)";
  }
};

TEST_F(RoomVariables, FollowTheCurrentRoom) {
  addmessages(103, 4);
  addmessages(1, 2);
  ctx.user.record.newscanmark = 1;
  gotofloor(ctx, 1);
  gotoroom(ctx, RoomNumber{103});
  // Room 103 is the fourth of its sub-board, so it shows as 4. The total of 6 is 4 messages here
  // and 2 in room 1, and a mark of 1 leaves 5 of them new.
  const std::pair<const char*, const char*> cases[] = {
      {"room", "4"},      {"sub", "1"},          {"firstmsg", "1"}, {"lastmsg", "4"},
      {"totalmsgs", "6"}, {"totalnewmsgs", "5"}, {"newmsgs", "5"},  {"roomname", "Room 103"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(value(name), expected) << name;
}

TEST_F(RoomVariables, SettingTheRoomNameRenamesTheRoomInMemory) {
  gotoroom(ctx, RoomNumber{2});
  menu::findbuiltin("roomname")->write(ctx, "Chess");
  EXPECT_EQ(ctx.system.board.rooms[2].name, "Chess");
}

}  // namespace
}  // namespace board
