// The sender against a scripted receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/transfer/xmodem.h"
#include "tests/support/tempdir.h"
#include "tests/support/xmodemscriptlink.h"

namespace {

using board::TransferOutcome;
using xmodemtest::Check;
using xmodemtest::ScriptedLink;
using namespace std::string_literals;

// Runs the real sender against a ScriptedLink that plays the receiver: an opening request is
// queued with sendonfirstwait, and an onwrite hook answers what the sender writes. The hooks know
// a block by its length and leading SOH and the EOT as a write of exactly one byte, so they depend
// on each block arriving in a single write. Tests then check the outcome, the bytes in written,
// the console text in screen and, where waits matter, the link's clock.
constexpr char kCan = '\x18';
const std::string kCanCan = "\x18\x18";

bool isframe(std::string_view bytes) {
  // The shortest block is 3 header bytes, 128 of data and 1 checksum byte, 132 in all; with a CRC
  // it is 133. The length is tested first, so an empty write never reaches bytes[0].
  return bytes.size() >= 132 && bytes[0] == '\x01';
}

// Splits what the sender wrote into its blocks and the rest.
std::vector<std::string> framesof(const std::string& written, std::size_t framebytes) {
  std::vector<std::string> frames;
  // The search resumes behind a whole frame, because 0x01 also turns up inside one: block 1
  // carries it as its number. A piece too short for a full frame ends the search.
  for (std::size_t at = written.find('\x01');
       at != std::string::npos && at + framebytes <= written.size();
       at = written.find('\x01', at + framebytes))
    frames.push_back(written.substr(at, framebytes));
  return frames;
}

// A receiver that asks with start and acknowledges every block and the EOT.
void acknowledgeall(ScriptedLink& link, char start) {
  link.sendonfirstwait(std::string(1, start));
  link.onwrite = [](ScriptedLink& l, std::string_view bytes) {
    if (isframe(bytes) || bytes == "\x04") l.send("\x06");
  };
}

class XmodemSend : public ::testing::Test {
 protected:
  std::string makefile(std::string_view bytes) {
    const std::string path = dir.file("OUT.DAT");
    testsupport::writefile(path, bytes);
    return path;
  }

  testsupport::TempDir dir;
  ScriptedLink link;
};

std::string sample(std::size_t size) {
  std::string data(size, '\0');
  // As 7 is odd, the values run through all 256 bytes before they repeat. Control values therefore
  // occur as data too: offset 146 gives 1025 & 0xFF, which is 0x01.
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return data;
}

TEST_F(XmodemSend, SendsPaddedBlocksInTheModeTheReceiverAsksFor) {
  struct Case {
    const char* name;
    char start;
    Check check;
    std::size_t framebytes;
  } cases[] = {{"CRC", 'C', Check::Crc, 133}, {"checksum", '\x15', Check::Checksum, 132}};
  const std::string data = sample(200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLink line;
    acknowledgeall(line, c.start);
    EXPECT_EQ(board::xmodemsendfile(line, makefile(data)), TransferOutcome::Completed);
    // 200 bytes fill one block and 72 bytes of the next, which leaves 56 to pad.
    const std::string padded = data + std::string(56, '\x1A');
    const std::vector<std::string> frames = framesof(line.written, c.framebytes);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], xmodemtest::frame(1, padded.substr(0, 128), c.check));
    EXPECT_EQ(frames[1], xmodemtest::frame(2, padded.substr(128), c.check));
    EXPECT_EQ(line.written.back(), '\x04');
    EXPECT_NE(line.screen.find("(block #2 of 2)"), std::string::npos);
    EXPECT_NE(line.screen.find("\rTransmission Complete.       \n"), std::string::npos);
  }
}

TEST_F(XmodemSend, EmptyFileIsOnlyAnEot) {
  acknowledgeall(link, 'C');
  EXPECT_EQ(board::xmodemsendfile(link, makefile("")), TransferOutcome::Completed);
  // Although the receiver asked for CRC blocks, no padded block is sent for a file without data.
  EXPECT_EQ(link.written, "\x04");
  EXPECT_NE(link.screen.find("of 0)"), std::string::npos);
}

TEST_F(XmodemSend, BlockNumbersWrapAfter255) {
  acknowledgeall(link, 'C');
  // 256 full blocks and one more byte need 257 blocks, enough to pass the wrap from 255 to 0 and
  // on to 1.
  EXPECT_EQ(board::xmodemsendfile(link, makefile(sample(256 * 128 + 1))),
            TransferOutcome::Completed);
  const std::vector<std::string> frames = framesof(link.written, 133);
  ASSERT_EQ(frames.size(), 257u);
  // Index 254 is block 255: the number byte, then its complement. The s suffix keeps the zero
  // byte, at which a plain literal would end.
  EXPECT_EQ(frames[254].substr(1, 2), "\xFF\x00"s);
  EXPECT_EQ(frames[255].substr(1, 2), "\x00\xFF"s);
  EXPECT_EQ(frames[256].substr(1, 2), "\x01\xFE"s);
}

TEST_F(XmodemSend, ResendsABlockThatWasNotAcknowledged) {
  link.sendonfirstwait("C");
  int sends = 0;
  link.onwrite = [&](ScriptedLink& l, std::string_view bytes) {
    // Only blocks raise the counter, so the EOT does not disturb the count of two sends for the
    // one block.
    if (isframe(bytes)) l.send(++sends == 1 ? "\x15" : "\x06");
    if (bytes == "\x04") l.send("\x06");
  };
  EXPECT_EQ(board::xmodemsendfile(link, makefile(sample(10))), TransferOutcome::Completed);
  EXPECT_EQ(sends, 2);
  EXPECT_NE(link.screen.find("\rError in transmission         "), std::string::npos);
  EXPECT_GE(link.now, 1500);
}

struct AbortCase {
  const char* name;
  std::function<void(ScriptedLink&, int block)> afterblock;  // the far end's act
  const char* reason;
};

// Every way a sender stops mid-file: the error line and two CANs.
TEST_F(XmodemSend, AbortsMidFile) {
  const AbortCase cases[] = {
      {"receiver cancels", [](ScriptedLink& l, int) { l.send(std::string(1, kCan)); },
       "Received cancel request"},
      {"console Ctrl-X",
       [](ScriptedLink& l, int) {
         // The block is acknowledged as well, which leaves the key as the only reason to stop.
         l.keys.push_back(0x18);
         l.send("\x06");
       },
       "Console cancel request"},
      {"carrier drops", [](ScriptedLink& l, int) { l.carrierup = false; }, "Carrier loss"},
      {"receiver keeps refusing", [](ScriptedLink& l, int) { l.send("\x15"); }, "Too many retries"},
  };
  for (const AbortCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLink line;
    line.sendonfirstwait("C");
    int blocks = 0;
    line.onwrite = [&](ScriptedLink& l, std::string_view bytes) {
      if (!isframe(bytes)) return;
      // Counts writes, resends included. Block 1 goes through, so the far end acts from the second
      // block on, and a receiver that keeps refusing refuses every resend too.
      if (++blocks == 1)
        l.send("\x06");
      else
        c.afterblock(l, blocks);
    };
    EXPECT_EQ(board::xmodemsendfile(line, makefile(sample(128 * 5))), TransferOutcome::Aborted);
    EXPECT_NE(line.screen.find(std::string("\nError - ") + c.reason + ", aborting file transfer\n"),
              std::string::npos);
    // The last block, then nothing but the two CANs: no EOT.
    ASSERT_GE(line.written.size(), 135u);
    EXPECT_EQ(line.written.substr(line.written.size() - 2), kCanCan);
    // A CRC block of 133 bytes and two CANs make 135; an EOT in between would move the SOH away
    // from this place.
    EXPECT_EQ(line.written[line.written.size() - 135], '\x01');
  }
}

TEST_F(XmodemSend, ExtendedKeyAtTheConsoleIsDiscardedWhole) {
  acknowledgeall(link, 'C');
  link.keys = {0, 0x18};  // the scan code equals Ctrl-X but belongs to the key
  EXPECT_EQ(board::xmodemsendfile(link, makefile(sample(300))), TransferOutcome::Completed);
}

TEST_F(XmodemSend, StartAndEndOfFileShareOneRetryBudget) {
  // The first NAK arrives on the ninth attempt; the receiver never takes the EOT.
  link.sendonfirstwait("xxxxxxxx\x15");
  // The NAK picks checksum mode and the block is taken at once. Eight wrong bytes before it and
  // two refused EOTs after it make ten failures.
  link.onwrite = [](ScriptedLink& l, std::string_view bytes) {
    if (isframe(bytes)) l.send("\x06");
    if (bytes == "\x04") l.send("\x15");
  };
  EXPECT_EQ(board::xmodemsendfile(link, makefile(sample(10))), TransferOutcome::Aborted);
  // The count sees EOTs alone: the ten sample bytes, the padding, the block header and the
  // checksum 0x55 contain no 0x04.
  EXPECT_EQ(std::count(link.written.begin(), link.written.end(), '\x04'), 2);
  EXPECT_NE(link.screen.find("Error - Too many retries"), std::string::npos);
}

TEST_F(XmodemSend, GivesUpWhenNoReceiverAnswers) {
  EXPECT_EQ(board::xmodemsendfile(link, makefile(sample(10))), TransferOutcome::Aborted);
  EXPECT_EQ(link.written, kCanCan);
  EXPECT_NE(link.screen.find("Error - Too many retries"), std::string::npos);
  // Eight waits of ten seconds would reach only 80000, so at least nine must have passed.
  EXPECT_GE(link.now, 9 * 9000);  // ten waits of nine to ten seconds
}

TEST_F(XmodemSend, MissingFileSendsNothing) {
  link.sendonfirstwait("C");
  const std::string path = dir.file("NOSUCH.DAT");
  EXPECT_EQ(board::xmodemsendfile(link, path), TransferOutcome::Aborted);
  // Not even CANs go out: the file is opened before the line is used, and the receiver's 'C' stays
  // unanswered.
  EXPECT_EQ(link.written, "");
  EXPECT_EQ(link.screen, "\nUnable to open: " + path + "\n");
}

}  // namespace
