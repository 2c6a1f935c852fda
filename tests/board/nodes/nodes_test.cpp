// Several nodes on one board: lock files, notes, broadcasts, talk and the
// count of lines in use, through the files in the node directory.
#include <gtest/gtest.h>

#include "board/logon/lockfile.h"
#include "board/menu/activity.h"
#include "board/nodes/nodecommands.h"
#include "board/nodes/nodefiles.h"
#include "board/nodes/notepoll.h"
#include "tests/board/messages/roomsfixture.h"
#include "tests/support/livelock.h"

namespace board {
namespace {

// The fixture replaces texts 460 to 478 with their own numbers in angle brackets, so an
// expectation such as <462> names the text that was sent whatever its wording. The caller is
// account 7, Ann Smith: notes to the caller land in to7.txt and the caller's lock is lock7.txt.
class Nodes : public testing::RoomsTest {
 protected:
  Nodes() {
    std::string items = testing::roomtextsource();
    // Taking off the closing mark lets the new items follow the old ones in one source; usesource
    // gets the mark back at the very end.
    items.pop_back();  // the closing SOH
    const std::map<int, std::string> values = {{463, " %d"},    {465, " %s"}, {466, " %s %s"},
                                               {468, " %s %s"}, {474, " %s"}, {478, " %s"}};
    for (int n = 460; n <= 478; ++n) {
      const auto found = values.find(n);
      items += "\x01" + std::to_string(n) + "\x02\r\n<" + std::to_string(n) +
               (found == values.end() ? "" : found->second) + ">";
    }
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", items + "\x01", {}, TextSinks{}).has_value());
    std::filesystem::create_directories(root / "node");
    ctx.config.tempdir = (root / "node").string();
    ctx.config.multiline = 1;
    ctx.system.sysinfo.nextuser = 10;
    ctx.term.setloggedon(true);
  }
  // This lock counts as held by a running node. A lock file written with a plain ofstream does
  // not, which is how a dead node is played below.
  void lock(int number, const std::string& line) {
    testsupport::writelivelock(root / "node" / ("lock" + std::to_string(number) + ".txt"), line);
  }
  // A missing file also reads as "", so a test that must know the file is gone asks exists
  // instead.
  std::string nodefile(const std::string& name) {
    std::ifstream in(root / "node" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Nodes, WithoutANodeDirectoryOnlyWhoWorks) {
  // With no node directory set, the listing is taken from the lock file in the sys directory.
  ctx.config.tempdir.clear();
  testsupport::writelivelock(root / "sys" / "lock3.txt",
                             lockfileline(UserNumber{3}, "Bob", 1, 2400));
  whocommand(ctx, {});
  EXPECT_EQ(sent(), "<461>3   Bob                    COM1, 2400 BAUD\r\n\r\n");
  // These three need a node directory and answer 462 without one. Reading sent() also empties it,
  // so each pass sees only its own answer.
  for (auto command : {touchcommand, broadcastcommand, talkcommand}) {
    command(ctx, {.first = "3"});
    EXPECT_EQ(sent(), "<462>");
  }
}

// A node that died left its lock file: nobody holds it, so its caller is not on
// line, may log on again, and the next node to start removes it.
TEST_F(Nodes, ALockNobodyHoldsCountsForNothing) {
  // No process holds this file, so the account is neither on line nor listed, although the file is
  // there.
  std::ofstream(root / "node" / "lock1234.txt") << lockfileline(UserNumber{1234}, "Ghost", 2, 2400);
  EXPECT_FALSE(isonline(ctx, UserNumber{1234}));
  EXPECT_TRUE(lockfilepaths(ctx).empty());
  ctx.config.multiline = 1;
  EXPECT_TRUE(lockallowslogon(ctx, UserNumber{1234}));
  lock(1235, lockfileline(UserNumber{1235}, "Alive", 2, 2400));
  EXPECT_TRUE(isonline(ctx, UserNumber{1235}));
  EXPECT_FALSE(lockallowslogon(ctx, UserNumber{1235}));  // held by a node on another line
  // The sweep must tell the two apart by whether the lock is held: 1234 goes and 1235 stays.
  clearstalelocks(ctx);
  EXPECT_FALSE(std::filesystem::exists(root / "node" / "lock1234.txt"));
  EXPECT_TRUE(std::filesystem::exists(root / "node" / "lock1235.txt"));
  // Lines are read by field: an account of four digits moves the columns on.
  const LockLine parsed = parselockline(lockfileline(UserNumber{1235}, "Alive", 2, 2400));
  EXPECT_EQ(parsed.account, UserNumber{1235});
  EXPECT_EQ(parsed.port, "COM2, 2400 BAUD");
}

TEST_F(Nodes, TouchReachesOnlyAnAccountThatIsOnline) {
  touchcommand(ctx, {.first = "3", .second = "hello", .third = "there"});
  EXPECT_EQ(sent(), "<463 3>");
  lock(3, lockfileline(UserNumber{3}, "Bob", 1, 2400));
  touchcommand(ctx, {.first = "3", .second = "hello", .third = "there"});
  touch(ctx, "mail", "3", "");
  // The first touch, made while account 3 had no lock, left nothing here. The later two are
  // appended in order: 466 carries the words joined by a blank, and 465 is used when the text is
  // empty.
  EXPECT_EQ(nodefile("to3.txt"), "<466 Ann Smith hello there><465 Ann Smith>");
  EXPECT_TRUE(ctx.menu.skipad);
}

TEST_F(Nodes, BroadcastSkipsTheSender) {
  // The sender's own account 7 holds a lock as well, so it is skipped for being the sender and not
  // for being off line.
  for (int n : {3, 7, 8}) lock(n, lockfileline(UserNumber{n}, "Someone", 1, 2400));
  broadcastcommand(ctx, {.first = "meeting", .second = "at", .third = "nine"});
  EXPECT_EQ(nodefile("to3.txt"), "<468 Ann Smith meeting at nine>");
  EXPECT_EQ(nodefile("to8.txt"), "<468 Ann Smith meeting at nine>");
  EXPECT_FALSE(std::filesystem::exists(root / "node" / "to7.txt"));
}

TEST_F(Nodes, TheMenuPromptShowsANoteAndThePromptAgain) {
  // The note is waiting before the prompt is reached, and the key typed below ends the wait.
  std::ofstream(root / "node" / "to7.txt", std::ios::binary) << "[hi from Bob]\r\n";
  ctx.menu.prefix = "Main";
  type("x");
  EXPECT_EQ(waitformenukey(ctx), 'x');
  const std::string shown = sent();
  // The note comes first with one more line end after it, then the prompt is drawn again so the
  // caller can see where to type.
  EXPECT_EQ(shown.find("[hi from Bob]\r\n\r\n"), 0u) << shown;
  EXPECT_NE(shown.find("Main"), std::string::npos);
  // A note is shown once: its text is gone from the file afterwards, and the poll hooked into the
  // key wait is taken out before the key is returned.
  EXPECT_EQ(nodefile("to7.txt"), "");
  EXPECT_FALSE(ctx.term.haskeywaitpoll());
}

// The gap to the next look grows with the time since 0: 2000 after 1000 has passed, 5000 after
// 30000 and 120000 after 300000.
TEST(NotePoll, LooksLessOftenTheLongerNothingCame) {
  EXPECT_EQ(nextnotepoll(0, 1000), 3000);
  EXPECT_EQ(nextnotepoll(0, 30000), 35000);
  EXPECT_EQ(nextnotepoll(0, 300000), 420000);
}

TEST_F(Nodes, LinesInUseLeaveOutLocalLogons) {
  lock(3, lockfileline(UserNumber{3}, "Bob", 1, 2400));
  lock(8, lockfileline(UserNumber{8}, "Carl", 2, 14400));
  // Port 0 is a local logon and uses no line, so four locks give a count of three.
  lock(9, lockfileline(UserNumber{9}, "The Sysop", 0, 0));
  lock(10, lockfileline(UserNumber{10}, "Dora", 64, 38400));
  EXPECT_EQ(linesinuse(ctx), 3);
  // Without a node directory there is nothing to count, and the caller's own line makes the answer
  // 1.
  ctx.config.tempdir.clear();
  EXPECT_EQ(linesinuse(ctx), 1);
}

TEST_F(Nodes, TheLocationGoesIntoTheCallersLockFile) {
  ctx.config.comport = 2;
  ctx.logon.connectspeed = 14400;
  ctx.user.record.name = "Ann Smith";
  menu::setactivity(ctx, "Reading mail", menu::kActivityLocation);
  menu::setactivity(ctx, "Main", menu::kActivityRefresh);  // a prompt does not replace it
  EXPECT_EQ(nodefile("lock7.txt"), "7   Ann Smith              COM2, 14400 BAUD  Reading mail");
}

// The port text is padded to 18 columns. The longest one tried, such as "COM64, 38400 BAUD", has
// 17, so at least one blank stays before the location.
TEST(LockFile, TheLocationStartsInOneColumnOnEveryLine) {
  const std::string local = locationline(UserNumber{7}, "Ann Smith", 0, 0, "Main");
  const std::string slow = locationline(UserNumber{7}, "Ann Smith", 1, 2400, "Main");
  const std::string fast = locationline(UserNumber{12}, "Ann Smith", 2, 14400, "Main");
  EXPECT_EQ(local, "7   Ann Smith              LOCAL             Main");
  EXPECT_EQ(slow, "7   Ann Smith              COM1, 2400 BAUD   Main");
  EXPECT_EQ(slow.find("Main"), local.find("Main"));
  EXPECT_EQ(fast.find("Main"), local.find("Main"));
  for (int port : {10, 64, 99})
    for (std::int64_t speed : {2400, 38400})
      EXPECT_EQ(locationline(UserNumber{12}, "Ann Smith", port, speed, "Main").find("Main"),
                local.find("Main"))
          << "COM" << port << " at " << speed;
}

// Channel 12345 becomes 2345. What the caller says goes into the files of the others on that
// channel, here TALK2345.8, where the extension is the listener's.
TEST_F(Nodes, TalkAnnouncesSaysAndLeavesOnTheChannelModuloTenThousand) {
  std::ofstream(root / "node" / "TALK2345.8");  // Bob is already on channel 2345
  // The lines are queued before the command starts, since it returns only when the caller leaves.
  // Both /S and /q leave, in either case of letter as used here.
  type("hello all\r");
  type("/S\r");
  talkcommand(ctx, {.first = "12345"});
  EXPECT_EQ(nodefile("TALK2345.8"), "<474 Ann Smith>Ann Smith> hello all\n<478 Ann Smith>");
  // The caller's own channel file must not stay behind after leaving, or the caller would still
  // seem to be on the channel.
  EXPECT_FALSE(std::filesystem::exists(root / "node" / "TALK2345.7"));
  type("/q\r");
  talkcommand(ctx, {});  // channel 0
  EXPECT_NE(sent().find("<469>"), std::string::npos);
}

}  // namespace
}  // namespace board
