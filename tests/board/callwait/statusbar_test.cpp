/*
 * Checks the four status rows at the top of the screen by drawing them and reading the cells back.
 * The fixture fills in the caller, the configured labels and the key-help text; statusbar draws
 * from these, and togglestatusbar hides or shows the rows and moves the top of the window with
 * them. Rows are counted from 0, with the key help on row 3.
 */
#include "board/callwait/statusbar.h"

#include "callwaitfixture.h"

namespace board::testing {
namespace {

// A screen row is always 80 cells, so the blanks at its end go before comparing. Leading blanks
// stay, since the key-help text starts with one.
std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class StatusBarTest : public CallWaitTest {
 protected:
  StatusBarTest() {
    callerloggedon();
    // The caller has level 5, so 60 minutes a day less the 10 used gives the 50 minutes left that
    // the bar shows; the call clock has only just started.
    ctx.config.minutesperdaylevel[5] = 60;
    ctx.user.line.minutesusedtoday = 10;
    // Shown as "Sun,December 20, 11:", which is the day cut to three letters and the whole cut to
    // 20 characters.
    ctx.user.record.lastcalldate = "Sunday, December 20, 11:30pm";
    ctx.config.userinfo[0] = "City";
    ctx.config.userinfo[1] = "Phone";
    ctx.config.userinfo[2] = "Born";
    ctx.user.record.userinfo[0] = "Oslo";
    ctx.user.record.userinfo[1] = "555-1234";
    ctx.user.record.userinfo[2] = "1970";
    ctx.call.keyhelp = " [F8] Logon locally";
  }
};

// row2 and row3 count from 1: they are compared with row(1) and row(2).
struct BarCase {
  const char* name;
  int calls;
  bool chatrequested;
  const char* row2;
  const char* row3;
};

class StatusBarRowsTest : public StatusBarTest, public ::testing::WithParamInterface<BarCase> {};

// A caller on the first call is shown as "new" although the record holds a last-call date. The
// call count is padded, so Posts starts in the same column for 1 and 12.
TEST_P(StatusBarRowsTest, RowsHoldTheCallersDetails) {
  const BarCase& c = GetParam();
  ctx.user.record.calls = c.calls;
  ctx.call.chatrequested = c.chatrequested;
  statusbar(ctx);
  const std::string row1 =
      c.calls == 12 ? "Name: Ann Smith            Lv: 5  Calls: 12   Posts: 3     Minutes left: 50"
                    : "Name: Ann Smith            Lv: 5  Calls: 1    Posts: 3     Minutes left: 50";
  EXPECT_EQ(trimmed(row(0)), row1);
  EXPECT_EQ(trimmed(row(1)), c.row2);
  EXPECT_EQ(trimmed(row(2)), c.row3);
  EXPECT_EQ(trimmed(row(3)), " [F8] Logon locally");
}

INSTANTIATE_TEST_SUITE_P(
    Callers, StatusBarRowsTest,
    ::testing::Values(
        BarCase{"Regular", 12, false,
                "Last call: Sun,December 20, 11:   Credit: 250       City: Oslo",
                "Phone: 555-1234         Born: 1970"},
        BarCase{"NewCaller", 1, false, "Last call: new,   Credit: 250       City: Oslo",
                "Phone: 555-1234         Born: 1970"},
        BarCase{"ChatRequested", 12, true,
                "Last call: Sun,December 20, 11:   Credit: 250       City: Oslo",
                "Phone: 555-1234         Born: 1970                             / CHAT REQUESTED"}),
    [](const ::testing::TestParamInfo<BarCase>& param) { return param.param.name; });

// Attribute 0x70 is 0x07 with foreground and background swapped.
TEST_F(StatusBarTest, KeyHelpLineIsInReverseVideo) {
  statusbar(ctx);
  EXPECT_EQ(ctx.console->cell(3, 0).attr, 0x70);
  EXPECT_EQ(ctx.console->cell(0, 0).attr, 0x07);
}

// The second draw has to blank the mark the first one left at the end of the row.
TEST_F(StatusBarTest, ChatRequestMarkGoesWhenTheChatStarts) {
  ctx.call.chatrequested = true;
  statusbar(ctx);
  ctx.call.chatrequested = false;
  statusbar(ctx);
  EXPECT_EQ(trimmed(row(2)), "Phone: 555-1234         Born: 1970");
}

// Row 0 still holds the title from the fixture's frame, which shows that the caller's rows were
// left untouched.
TEST_F(StatusBarTest, WithoutAUserOnlyTheKeyHelpLineIsDrawn) {
  ctx.user.loaded = false;
  statusbar(ctx);
  EXPECT_EQ(trimmed(row(0)), "QARBBS");
  EXPECT_EQ(trimmed(row(3)), " [F8] Logon locally");
}

// Hiding moves the window's top from row 4 to row 0 and blanks the rows. The second toggle draws
// the bar again by itself, with no call to statusbar in between.
TEST_F(StatusBarTest, HidingGivesTheWindowTheWholeScreen) {
  statusbar(ctx);
  togglestatusbar(ctx);
  EXPECT_TRUE(ctx.call.statushidden);
  EXPECT_EQ(ctx.screen.congetwindow().top, 0);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(trimmed(row(r)), "") << r;
  statusbar(ctx);  // a redraw while hidden draws nothing
  EXPECT_EQ(trimmed(row(0)), "");

  togglestatusbar(ctx);
  EXPECT_FALSE(ctx.call.statushidden);
  EXPECT_EQ(ctx.screen.congetwindow().top, 4);
  EXPECT_EQ(trimmed(row(0)).substr(0, 15), "Name: Ann Smith");
}

}  // namespace
}  // namespace board::testing
