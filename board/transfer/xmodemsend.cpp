// The sending side: waits for the receiver to choose the block check, sends
// the file in padded 128-byte blocks and ends with EOT.
#include <algorithm>
#include <optional>
#include <string>

#include "board/transfer/xmodem.h"
#include "board/transfer/xmodemsession.h"
#include "line/comdriver.h"
#include "platform/dosfile.h"

namespace board {

namespace {

using namespace xmodem;

// Sends one file over the link, each block repeated until it is acknowledged or the tries run out.
// awaitreceiver() must come first, because the byte the receiver asks with fixes the check mode
// that buildframe() and sendblock() use. Then readnextblock() fills the session's buffer and
// sendblock() frames and sends it, until the file ends and endoffile() closes the exchange. Every
// step reports failure through the session's abort flag, which run() turns into the outcome.
constexpr int kRetryBudget = 10;  // shared by the start and the end of file
constexpr int kBlockSends = 10;

class Sender {
 public:
  Sender(XmodemLink& link, std::string_view dospath) : session_(link), path_(dospath) {}

  TransferOutcome run() {
    platform::OpenResult opened = platform::sharedopen(path_, "rb", platform::ShareMode::DenyNone);
    if (opened.stream == nullptr) {
      session_.show("\nUnable to open: " + std::string(path_) + "\n");
      // A file that was never sent must not read as a completed transfer.
      return TransferOutcome::Aborted;
    }
    session_.file = std::move(opened.stream);
    const std::int64_t size = platform::filesize(path_).value_or(0);
    // Rounds up, so 300 bytes make (300 + 127) / 128 = 3 blocks. The total is only displayed; when
    // the size is unknown it shows as 0 and the file is still sent.
    session_.totalblocks = (size + static_cast<std::int64_t>(kBlockBytes) - 1) /
                           static_cast<std::int64_t>(kBlockBytes);
    session_.link().flushinput();
    session_.show("\n");
    awaitreceiver();
    while (!session_.aborted && readnextblock()) sendblock();
    if (!session_.aborted) endoffile();
    session_.closefile();
    if (session_.aborted) return TransferOutcome::Aborted;
    session_.show("\rTransmission Complete.       \n");
    return TransferOutcome::Completed;
  }

 private:
  void awaitreceiver() {
    while (!session_.aborted) {
      session_.showf("\rAwaiting initial nak          (block #%lld of %lld)", 1,
                     session_.totalblocks);
      const std::uint8_t byte = session_.waitbyte();
      // NAK asks for checksum blocks and "C" for CRC blocks. Other bytes and time-outs cost one
      // try.
      if (byte == kNak || byte == kCrcRequest) {
        session_.check = byte == kNak ? BlockCheck::Checksum : BlockCheck::Crc;
        return;
      }
      if (byte == kCan) {
        session_.abortreport("Received cancel request", CloseFile::No);
        return;
      }
      session_.checkconsole();
      if (!session_.aborted && !session_.link().carrier())
        session_.abortreport("Carrier loss", CloseFile::No);
      // Tries used here are missing at the end: after seven fruitless waits, endoffile() has three
      // EOTs left.
      if (--budget_ == 0 && !session_.aborted)
        session_.abortreport("Too many retries", CloseFile::No);
    }
  }

  // The next 128 bytes of the file, padded; false at the end of the file.
  bool readnextblock() {
    const std::size_t got =
        std::fread(session_.buffer.data(), 1, session_.buffer.size(), session_.file);
    if (got == 0) return false;
    // Only the last block can be short: a 300-byte file leaves 44 bytes there, followed by 84 pad
    // bytes.
    std::fill(session_.buffer.begin() + static_cast<std::ptrdiff_t>(got), session_.buffer.end(),
              kPad);
    return true;
  }

  void sendblock() {
    const std::array<std::uint8_t, kBlockBytes + 5> frame = buildframe();
    // The frame is 133 bytes with a CRC and 132 with a checksum, whose unused last byte is not
    // sent.
    const std::size_t framebytes =
        session_.check == BlockCheck::Crc ? frame.size() : frame.size() - 1;
    for (int sends = 0;; ++sends) {
      session_.showf(session_.check == BlockCheck::Crc
                         ? "\rTransmitting CRC              (block #%lld of %lld)"
                         : "\rTransmitting Checksum         (block #%lld of %lld)",
                     session_.block, session_.totalblocks);
      // Drops bytes that came before this send, such as a repeated "C", so that the reply read
      // below belongs to this block.
      session_.link().flushinput();
      session_.checkconsole();
      if (!session_.aborted && !session_.link().carrier())
        session_.abortreport("Carrier loss", CloseFile::No);
      // Tested before writing, so the block goes out ten times at most and the eleventh pass gives
      // up.
      if (!session_.aborted && sends == kBlockSends)
        session_.abortreport("Too many retries", CloseFile::No);
      if (session_.aborted) break;
      session_.link().write(std::span(frame.data(), framebytes));
      const std::uint8_t reply = session_.waitbyte();
      if (reply == kCan) {
        session_.abortreport("Received cancel request", CloseFile::No);
        break;
      }
      if (reply == kAck) break;
      // NAK, a time-out and any other byte all end here, and the same frame is sent again after
      // the pause.
      session_.show("\rError in transmission         ");
      session_.link().delay(kBadBlockPauseMs);
    }
    // Also reached after an abort, where the count no longer matters because run() stops on the
    // flag.
    ++session_.block;
  }

  std::array<std::uint8_t, kBlockBytes + 5> buildframe() const {
    std::array<std::uint8_t, kBlockBytes + 5> frame{};
    const auto number = static_cast<std::uint8_t>(session_.block);
    frame[0] = kSoh;
    frame[1] = number;
    // The cast drops the high bits that ~ sets when it widens to int: 0x01 becomes 0xFE.
    frame[2] = static_cast<std::uint8_t>(~number);
    std::copy(session_.buffer.begin(), session_.buffer.end(), frame.begin() + 3);
    if (session_.check == BlockCheck::Crc) {
      const std::uint16_t crc = line::crc16(session_.buffer);
      // High byte first, the order in which the receiving side puts the CRC together.
      frame[3 + kBlockBytes] = static_cast<std::uint8_t>(crc >> 8);
      frame[4 + kBlockBytes] = static_cast<std::uint8_t>(crc & 0xFF);
    } else {
      frame[3 + kBlockBytes] = line::checksum8(session_.buffer);
    }
    return frame;
  }

  // EOT until the receiver acknowledges it, on what is left of the budget.
  void endoffile() {
    while (!session_.aborted) {
      session_.sendbyte(kEot);
      // The abort flag is tested too, so a carrier loss reported by waitbyte() is not followed by
      // a second report about retries.
      if (session_.waitbyte() == kAck || session_.aborted) return;
      if (--budget_ <= 0) {
        session_.abortreport("Too many retries", CloseFile::No);
        return;
      }
    }
  }

  Session session_;
  std::string_view path_;
  int budget_ = kRetryBudget;
};

}  // namespace

TransferOutcome xmodemsendfile(XmodemLink& link, std::string_view dospath) {
  return Sender(link, dospath).run();
}

}  // namespace board
