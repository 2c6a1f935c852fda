/*
 * Checks that togglecapture starts and stops copying the terminal's output to CAPTURE.TXT and
 * shows on row 3 of the screen what happened. The fixture logs a caller on and gives each test an
 * empty current directory. A test then toggles, prints through the terminal, and compares the
 * file's bytes and the key-help row.
 */
#include "board/callwait/capture.h"

#include <unistd.h>

#include "callwaitfixture.h"

namespace board::testing {
namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Capture writes into the current directory, so each test runs in its own.
class CaptureTest : public CallWaitTest {
 protected:
  // The process id keeps test runs going on at the same time out of each other's directory, and
  // whatever an earlier run left there is removed first.
  CaptureTest() {
    dir =
        std::filesystem::path(::testing::TempDir()) / ("qar-capture-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    callerloggedon();
    ctx.call.keyhelp = " [F8] Logon locally";
  }
  // Capture ends before its file is deleted, and the old current directory is back before this one
  // goes.
  ~CaptureTest() override {
    ctx.term.stopcapture();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }

  // Binary mode leaves line ends as written, so "Hello\n" can be checked to reach the file as
  // "Hello\r\n".
  std::string captured() const {
    std::ifstream in(dir / "CAPTURE.TXT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir, previous;
};

TEST_F(CaptureTest, F10StartsAndStopsTheCapture) {
  togglecapture(ctx);
  ASSERT_TRUE(ctx.term.capturing());
  EXPECT_EQ(row(3).substr(0, 79),
            "  [F10] Capture on/off                               Capturing to CAPTURE.TXT  ");
  ctx.term.printboth("Hello\n");
  togglecapture(ctx);
  EXPECT_FALSE(ctx.term.capturing());
  EXPECT_EQ(trimmed(row(3)), " [F8] Logon locally");
  EXPECT_EQ(captured(), "Hello\r\n");
  ctx.term.printboth("not kept\n");
  EXPECT_EQ(captured(), "Hello\r\n");
}

TEST_F(CaptureTest, ASecondCaptureAppends) {
  togglecapture(ctx);
  ctx.term.printboth("one\n");
  togglecapture(ctx);
  togglecapture(ctx);
  ctx.term.printboth("two\n");
  togglecapture(ctx);
  EXPECT_EQ(captured(), "one\r\ntwo\r\n");
}

TEST_F(CaptureTest, AFileThatCannotBeOpenedIsReportedAndCaptureStaysOff) {
  // A directory holding the file's name makes the open fail, whatever rights the tests run with.
  std::filesystem::create_directory(dir / "CAPTURE.TXT");
  togglecapture(ctx);
  EXPECT_FALSE(ctx.term.capturing());
  EXPECT_EQ(row(3).substr(0, 79),
            "  Unable to open capture file CAPTURE.TXT                                      ");
  // The next F10 tries again; the key-help line itself was kept.
  std::filesystem::remove(dir / "CAPTURE.TXT");
  togglecapture(ctx);
  ASSERT_TRUE(ctx.term.capturing());
  togglecapture(ctx);
  EXPECT_EQ(trimmed(row(3)), " [F8] Logon locally");
}

}  // namespace
}  // namespace board::testing
