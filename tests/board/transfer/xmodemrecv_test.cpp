// The receiver against a scripted sender.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/transfer/xmodem.h"
#include "tests/support/tempdir.h"
#include "tests/support/xmodemscriptlink.h"

namespace {

using board::TransferOutcome;
using xmodemtest::Check;
using xmodemtest::frame;
using xmodemtest::ScriptedLink;

// Runs the real receiver against a ScriptedLink whose onwrite hook plays the far end: the
// receiver's own one-byte replies are what draw the next block, EOT or mishap from it. The hook
// has to be in place before xmodemrecvfile is called, because the receiver's first request starts
// the exchange. Tests then compare the outcome, the file on disk, the reply bytes in written and
// the console text in screen. The disk-full test does this in a child process, since it changes
// limits that hold for the whole process.
const std::string kCanCan = "\x18\x18";

std::string block(char fill) {
  return std::string(128, fill);
}

// A sender that answers each reply byte with the next piece of its script;
// it starts on the first byte that asks for check mode.
void playsender(ScriptedLink& link, std::vector<std::string> script, char start = 'C') {
  // The hook runs after playsender has returned, and a lambda without mutable cannot change its
  // copies, so the script and its progress live behind shared pointers.
  auto pieces = std::make_shared<std::vector<std::string>>(std::move(script));
  auto next = std::make_shared<std::size_t>(0);
  auto started = std::make_shared<bool>(false);
  link.onwrite = [=](ScriptedLink& l, std::string_view bytes) {
    // A longer write is no reply and draws nothing from the script.
    if (bytes.size() != 1) return;
    // With start set to NAK the leading 'C' requests go unanswered. Once started, any single byte
    // draws the next piece, whether it is an ACK or a NAK.
    if (!*started && bytes[0] != start) return;
    *started = true;
    // When the script is used up the sender falls silent; the ACK of the EOT normally ends here.
    if (*next < pieces->size()) l.send((*pieces)[(*next)++]);
  };
}

// Each test gets its own directory and link. The tests that loop over cases make a fresh link for
// each case but go on using the one path.
class XmodemRecv : public ::testing::Test {
 protected:
  std::string path() const { return dir.file("IN.DAT"); }
  bool fileexists() const { return std::filesystem::exists(path()); }
  std::string received() const { return testsupport::readfile(path()); }
  bool showed(std::string_view text) const { return link.screen.find(text) != std::string::npos; }

  testsupport::TempDir dir;
  ScriptedLink link;
};

TEST_F(XmodemRecv, ReceivesCrcBlocksAndKeepsThePadding) {
  // 72 data bytes and 56 of padding fill one block of 128. The protocol carries no file length, so
  // the receiver cannot tell padding from data and has to keep it.
  const std::string second = std::string(72, '\xFF') + std::string(56, '\x1A');
  playsender(link, {frame(1, block('\0'), Check::Crc), frame(2, second, Check::Crc), "\x04"});
  EXPECT_EQ(board::xmodemrecvfile(link, path()), TransferOutcome::Completed);
  EXPECT_EQ(received(), block('\0') + second);
  // The 'C' draws block 1, the first ACK block 2 and the second ACK the EOT, which gets the third
  // ACK.
  EXPECT_EQ(link.written, "C\x06\x06\x06");
  EXPECT_TRUE(showed("\rReceiving CRC                 (block #2)"));
  EXPECT_TRUE(showed("\rReception Complete.           \n"));
}

TEST_F(XmodemRecv, FallsBackToChecksumAfterFiveCrcRequests) {
  // 128 bytes of 0xFF sum to 0x80: a high checksum passes like any other.
  playsender(link, {frame(1, block('\xFF'), Check::Checksum), "\x04"}, '\x15');
  EXPECT_EQ(board::xmodemrecvfile(link, path()), TransferOutcome::Completed);
  EXPECT_EQ(received(), block('\xFF'));
  // Five requests for CRC go unanswered; the sixth byte is the NAK that asks for checksum mode and
  // sets the script going.
  EXPECT_EQ(link.written.substr(0, 6), "CCCCC\x15");
  EXPECT_TRUE(showed("\rReceiving Checksum            (block #2)"));
}

TEST_F(XmodemRecv, EmptyTransferLeavesAnEmptyFile) {
  playsender(link, {"\x04"});
  EXPECT_EQ(board::xmodemrecvfile(link, path()), TransferOutcome::Completed);
  EXPECT_TRUE(fileexists());
  EXPECT_EQ(received(), "");
  // The only ACK answers the EOT, as there was no block to acknowledge.
  EXPECT_EQ(link.written, "C\x06");
}

TEST_F(XmodemRecv, DuplicateBlockIsAcknowledgedAndNotWrittenTwice) {
  playsender(link, {frame(1, block('a'), Check::Crc), frame(1, block('a'), Check::Crc),
                    frame(2, block('b'), Check::Crc), "\x04"});
  EXPECT_EQ(board::xmodemrecvfile(link, path()), TransferOutcome::Completed);
  EXPECT_EQ(received(), block('a') + block('b'));
  EXPECT_TRUE(showed("\rReceived duplicate record    "));
  // The link's clock has to move on, so a transfer with a duplicate in it includes a wait and not
  // just instant replies.
  EXPECT_GE(link.now, 1500);
}

TEST_F(XmodemRecv, BadBlockIsRefusedAndTheResendTaken) {
  struct Case {
    const char* name;
    // Spoils a good frame in place. Byte 0 is the SOH, 1 the block number, 2 its complement and 3
    // to 130 the data; the checksum is byte 131, the CRC bytes 131 and 132. Block 1 has the
    // complement 0xFE, so a 0 there cannot match.
    std::function<void(std::string&)> spoil;
    const char* message;
    Check check;
  } cases[] = {
      {"complement", [](std::string& f) { f[2] = 0; }, "\rRecord mis-match             ",
       Check::Crc},
      {"data", [](std::string& f) { f[50] ^= 0x10; }, "\rBad CRC received              ",
       Check::Crc},
      {"crc", [](std::string& f) { f[132] ^= 1; }, "\rBad CRC received              ", Check::Crc},
      {"checksum", [](std::string& f) { f[131] ^= 1; }, "\rBad checksum received         ",
       Check::Checksum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLink line;
    std::string spoiled = frame(1, block('x'), c.check);
    c.spoil(spoiled);
    playsender(line, {spoiled, frame(1, block('x'), c.check), "\x04"},
               c.check == Check::Crc ? 'C' : '\x15');
    EXPECT_EQ(board::xmodemrecvfile(line, path()), TransferOutcome::Completed);
    EXPECT_EQ(testsupport::readfile(path()), block('x'));
    EXPECT_NE(line.screen.find(c.message), std::string::npos);
    // NAK for the spoiled block, ACK for the resend, ACK for the EOT. Only the tail is compared
    // because the checksum case begins with extra requests.
    EXPECT_EQ(line.written.substr(line.written.size() - 3), "\x15\x06\x06");
  }
}

// Every failure ends with the error line, two CANs and no file left behind.
TEST_F(XmodemRecv, FailedReceiveDeletesThePartialFile) {
  struct Case {
    const char* name;
    std::function<void(ScriptedLink&)> after_first_block;
    const char* reason;
  } cases[] = {
      {"sender cancels", [](ScriptedLink& l) { l.send("\x18"); }, "Received cancel request"},
      {"carrier drops", [](ScriptedLink& l) { l.carrierup = false; }, "Carrier loss"},
      {"console Ctrl-X", [](ScriptedLink& l) { l.keys.push_back(0x18); }, "Console cancel request"},
      {"sender falls silent", [](ScriptedLink&) {}, "Can't sync to sender"},
      {"block out of sequence", [](ScriptedLink& l) { l.send(frame(3, block('c'), Check::Crc)); },
       "Record number error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLink line;
    int replies = 0;
    line.onwrite = [&](ScriptedLink& l, std::string_view bytes) {
      if (bytes.size() != 1) return;
      // Reply 1 is the opening 'C' and reply 2 the ACK of block 1, so the mishap takes the place
      // of block 2, when the file already has data to lose. Later replies get no answer.
      ++replies;
      if (replies == 1) l.send(frame(1, block('a'), Check::Crc));
      if (replies == 2) c.after_first_block(l);
    };
    EXPECT_EQ(board::xmodemrecvfile(line, path()), TransferOutcome::Aborted);
    EXPECT_NE(line.screen.find(std::string("\nError - ") + c.reason + ", aborting file transfer\n"),
              std::string::npos);
    EXPECT_EQ(line.written.substr(line.written.size() - 2), kCanCan);
    EXPECT_FALSE(std::filesystem::exists(path()));
  }
}

TEST_F(XmodemRecv, UncreatableFileIsReportedToBothEnds) {
  // NODIR is never created, so the file cannot be opened for writing.
  const std::string nowhere = dir.file("NODIR/IN.DAT");
  EXPECT_EQ(board::xmodemrecvfile(link, nowhere), TransferOutcome::Aborted);
  // No 'C' comes before the two CANs: the file is tried before the sender is asked for anything.
  EXPECT_EQ(link.written, kCanCan);
  EXPECT_TRUE(showed("\nError - Can't create file, aborting file transfer\n"));
}

TEST_F(XmodemRecv, BytesWaitingBeforeTheStartAreDiscarded) {
  // Its number and fill both differ from the real block 1, so it would show in the outcome or the
  // file if it were read.
  link.send(frame(5, block('z'), Check::Crc));  // left over from an earlier exchange
  playsender(link, {frame(1, block('a'), Check::Crc), "\x04"});
  EXPECT_EQ(board::xmodemrecvfile(link, path()), TransferOutcome::Completed);
  EXPECT_EQ(received(), block('a'));
}

}  // namespace

namespace {

// Receives 40 blocks past a file size limit of 200 bytes; 0 when the receive
// failed the sound way: reported, not acknowledged, nothing left behind.
int receivepastsizelimit(const std::string& path) {
  ::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
  // process. The limit falls inside the second block, between bytes 128 and 256.
  const rlimit limit{200, 200};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::vector<std::string> script;
  // 40 blocks make 5120 bytes, more than a 4096-byte buffer holds, so a writer buffering that much
  // still meets the limit during the transfer.
  for (int n = 1; n <= 40; ++n) script.push_back(frame(n, block('d'), Check::Crc));
  script.push_back("\x04");
  ScriptedLink link;
  playsender(link, script);
  const bool failed = board::xmodemrecvfile(link, path) == TransferOutcome::Aborted;
  const bool reported =
      link.screen.find("Error - Can't write file, aborting file transfer") != std::string::npos;
  // An ACK as the last byte would tell the sender that the file had arrived.
  const bool acked = link.written.back() == 0x06;
  return failed && reported && !acked && !std::filesystem::exists(path) ? 0 : 1;
}

// A file that cannot be written whole (a full disk) must not be acknowledged
// as received.
TEST(XmodemRecvDiskFull, WriteFailureIsAFailedReceive) {
  testsupport::TempDir dir;
  const std::string path = dir.file("IN.DAT");
  // The child process keeps the ignored signal and the lowered limit away from the other tests.
  // Its exit code is the only verdict that comes back, hence the 0 or 1.
  EXPECT_EXIT(std::exit(receivepastsizelimit(path)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
