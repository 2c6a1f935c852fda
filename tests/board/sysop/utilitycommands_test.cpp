/*
 * Runs the version, editor and subop commands and checks their screen text along with the flag or
 * room table they change. Settings and answers are put in place before each run, and sent is read
 * after it so that outputs do not mix.
 */
#include "board/sysop/utilitycommands.h"

#include "tests/board/sysop/sysopfixture.h"

namespace board::testing {
namespace {

class UtilityTest : public SysopTest {};

TEST_F(UtilityTest, VersionShowsBannerStackAndOverlongTexts) {
  run(versioncommand);
  const std::string shown = sent();
  // rfind from position 0 tests that the text starts with the banner; the stack figure after it
  // may vary.
  EXPECT_EQ(shown.rfind("QARBBS version 3.0a\r\nStack bytes available: ", 0), 0U) << shown;
  EXPECT_EQ(shown.find("ARRAY ERROR"), std::string::npos);

  ctx.config.firstmenu = std::string(82, 'm');
  run(versioncommand);
  EXPECT_NE(sent().find("ARRAY ERROR!  Var# 14, Len 82\r\n'" + std::string(82, 'm') + "'"),
            std::string::npos);
}

TEST_F(UtilityTest, EditorToggleSwitchesTheFlag) {
  run(editortogglecommand);
  EXPECT_EQ(sent(), "Editor = Full Screen Editor\r\n\r\n");
  EXPECT_NE(ctx.user.record.flags & kFlagFullScreenEditor, 0);
  run(editortogglecommand);
  EXPECT_EQ(sent(), "Editor = Line Editor\r\n\r\n");
  EXPECT_EQ(ctx.user.record.flags & kFlagFullScreenEditor, 0);
}

TEST_F(UtilityTest, SetSubopWritesTheRoomTableOrKeepsIt) {
  ctx.reading.room = RoomNumber{1};
  type("\r");
  run(sysopsetsubopcommand);
  EXPECT_NE(sent().find("<288>"), std::string::npos);
  EXPECT_EQ(ctx.system.board.rooms[1].subop, 0);

  type("12\r");
  run(sysopsetsubopcommand);
  // Spoils the value in memory, so the 12 found after readrooms can only have come from the file.
  ctx.system.board.rooms[1].subop = 0;
  if (line::TrackedStream stream = ctx.system.readrooms(FileMode::ReadOnly)) stream.close();
  EXPECT_EQ(ctx.system.board.rooms[1].subop, 12);
}

}  // namespace
}  // namespace board::testing
