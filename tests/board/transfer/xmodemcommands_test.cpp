// The time and credit accounting around an XMODEM transfer.
#include "board/transfer/xmodemcommands.h"
#include "board/system/context.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace {

// A local call (no line) on a fake clock, with every service the commands use
// recorded. The items shown are recorded by number.
class XmodemCommands : public ::testing::Test {
 protected:
  XmodemCommands() : ctx(clock, platform::Console::headless()) {
    ctx.term.hooks().itemtext = [this](int n) -> std::string_view {
      items.push_back(n);
      return "";
    };
    ctx.transfer.modembaud = [] { return 2400; };
    ctx.transfer.minutesleft = [this] { return minutesleft; };
    ctx.transfer.creditcheck = [this](std::int64_t cost) {
      checkedcost = cost;
      return creditsallowed;
    };
    ctx.transfer.credits = [this] { return &credits; };
    // A status bar that happens to take the transfer past whole minutes.
    ctx.transfer.statusbar = [this] { clock.advance(statusbarms); };
    ctx.transfer.gotoprev = [this] { ++gotoprevs; };
    ctx.transfer.expand = [this](std::string_view) { return hangupnext; };
    ctx.transfer.fastlogoff = [this] { ++logoffs; };
    ctx.transfer.addlisting = [this](std::string_view path, std::int64_t size,
                                     std::string_view directory) {
      listed = std::string(path) + " " + std::to_string(size) + " " + std::string(directory);
      return 0;
    };
    ctx.config.downloadcreditspermin = 0;
    ctx.config.refunduploadingtime = 0;
    ctx.xfer.uldir = "UPLOADS";
    ctx.xfer.xferfilename = dir.file("FILE.DAT");
  }

  std::string makefile(std::size_t size) {
    testsupport::writefile(dir.file("FILE.DAT"), std::string(size, 'x'));
    return dir.file("FILE.DAT");
  }
  void send(const std::string& path) {
    board::xmodemsendcommand(ctx, {.command = "xmodemsend", .first = path, .count = 1});
  }
  void receive() {
    board::xmodemreceivecommand(
        ctx, {.command = "xmodemreceive", .first = dir.file("FILE.DAT"), .count = 1});
  }

  platform::FakeClock clock;
  testsupport::TempDir dir;
  board::Context ctx;
  std::vector<int> items;
  std::int64_t minutesleft = 1000;
  bool creditsallowed = true;
  std::optional<std::int64_t> checkedcost;
  std::int32_t credits = 100;
  std::int64_t statusbarms = 0;
  int gotoprevs = 0;
  std::string hangupnext = "off";
  int logoffs = 0;
  std::string listed;
};

// 200000 bytes at 2400 bps (184 characters a second): 18 whole minutes, plus one.
constexpr std::int64_t kEstimate = 19;

TEST_F(XmodemCommands, DownloadLongerThanTheMinutesLeftIsRefused) {
  minutesleft = kEstimate - 1;
  send(makefile(200000));
  EXPECT_EQ(items, (std::vector<int>{704, 707}));
  EXPECT_TRUE(ctx.xfer.xferfailed);
  EXPECT_EQ(ctx.xfer.xferminutes, kEstimate);
  EXPECT_EQ(clock.now_ms, 0);  // no transfer ran
  EXPECT_EQ(ctx.xfer.xferfilename, "nofilenameset");
  EXPECT_EQ(gotoprevs, 1);
}

TEST_F(XmodemCommands, DownloadCostsAreShownAndChecked) {
  ctx.config.downloadcreditspermin = 5;
  creditsallowed = false;
  send(makefile(200000));
  EXPECT_EQ(items, (std::vector<int>{705, 706, 707}));
  EXPECT_EQ(checkedcost, kEstimate * 5);
  EXPECT_TRUE(ctx.xfer.xferfailed);
  EXPECT_EQ(credits, 100);
}

TEST_F(XmodemCommands, ChargeFollowsTheElapsedMinutesAndStopsAtZero) {
  struct Case {
    const char* name;
    std::int32_t before;
    std::int32_t after;
  } cases[] = {{"enough credits", 100, 90}, {"too few credits", 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.config.downloadcreditspermin = 5;
    credits = c.before;
    statusbarms = 2 * 60000;
    send(makefile(1000));
    EXPECT_EQ(ctx.xfer.xferminutes, 2);
    EXPECT_EQ(credits, c.after);
    EXPECT_FALSE(ctx.xfer.xferfailed);
  }
}

TEST_F(XmodemCommands, HangupNextEndsTheCallAfterTheCommand) {
  hangupnext = "On";
  send(makefile(10));
  EXPECT_EQ(logoffs, 1);
}

// The upload is measured where it arrived, never at whatever lies under its
// name: a receive that failed lists nothing and leaves an existing file whole.
TEST_F(XmodemCommands, FailedReceiveListsNothingAndKeepsTheFileThere) {
  struct Case {
    const char* name;
    std::optional<std::size_t> file;  // what lies at the upload's name before
  } cases[] = {{"no file", std::nullopt}, {"a file of that name", 300}, {"empty file", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items.clear();
    listed.clear();
    const std::string target = dir.file("UP.DAT");
    ctx.xfer.xferfilename = target;
    std::filesystem::remove(target);
    if (c.file) testsupport::writefile(target, std::string(*c.file, 'u'));
    board::xmodemreceivecommand(ctx, {.command = "xmodemreceive", .first = target, .count = 1});
    EXPECT_EQ(listed, "");
    EXPECT_EQ(items, (std::vector<int>{707}));
    EXPECT_TRUE(ctx.xfer.xferfailed);
    EXPECT_EQ(ctx.xfer.xferfilename, "nofilenameset");
    if (c.file) {
      EXPECT_EQ(testsupport::readfile(target), std::string(*c.file, 'u'));
    }
    // Nothing of the receive is left beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
      ++entries;
    EXPECT_EQ(entries, c.file ? 1u : 0u);
  }
}

// A receiver's start request the output path caught as typeahead before the
// transfer must not pick a menu entry afterwards.
TEST_F(XmodemCommands, KeyCaughtBeforeTheTransferIsNoMenuKey) {
  for (const bool download : {true, false}) {
    SCOPED_TRACE(download ? "download" : "upload");
    ctx.term.holdkey('C');
    if (download)
      send(makefile(200));
    else
      receive();
    EXPECT_FALSE(ctx.term.keypending());
  }
}

TEST_F(XmodemCommands, RefundedUploadTimeMovesTheCallStart) {
  ctx.config.refunduploadingtime = 1;
  ctx.term.startcallclock(5000);
  board::xmodemreceivecommand(
      ctx, {.command = "xmodemreceive", .first = dir.file("NODIR/IN.DAT"), .count = 1});
  EXPECT_EQ(ctx.term.callstartms(), 5000 + 2000);  // the settle time, the receive failing at once
}

}  // namespace
