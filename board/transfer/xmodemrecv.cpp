// The receiving side: asks for CRC blocks, falls back to checksum blocks when
// the sender does not answer "C", and keeps the file only when the sender ends
// it with EOT.
#include <span>

#include "board/transfer/xmodem.h"
#include "board/transfer/xmodemsession.h"
#include "line/comdriver.h"
#include "platform/dosfile.h"

namespace board {

namespace {

using namespace xmodem;

// Takes a file over the link block by block and keeps it on disk only if the sender finished it.
// run() alternates between awaitblock(), which sends the pending reply and waits for what comes
// next, and readblock(), which checks one block and stores it. The ACK or NAK for a block is left
// in reply_ and goes out with the next awaitblock(). Both steps share the block counter, check
// mode and abort flag held in the session.
constexpr int kSyncAttempts = 25;
constexpr int kCrcRequests = 5;  // "C" is sent this often before NAK

enum class Sync { Block, Ended, Failed };

class Receiver {
 public:
  Receiver(XmodemLink& link, std::string_view dospath) : session_(link), path_(dospath) {}

  TransferOutcome run() {
    session_.link().flushinput();
    platform::OpenResult opened = platform::sharedopen(path_, "wb", platform::ShareMode::DenyWrite);
    // This returns without discard(), so a file that could not be opened is not removed either.
    // The cancel bytes of abortreport() tell the sender to stop.
    if (opened.stream == nullptr) {
      session_.abortreport("Can't create file", CloseFile::No);
      return TransferOutcome::Aborted;
    }
    session_.file = std::move(opened.stream);
    session_.show("\n");
    for (;;) {
      switch (awaitblock()) {
        case Sync::Ended:
          return TransferOutcome::Completed;
        case Sync::Failed:
          return discard();
        case Sync::Block:
          if (!readblock()) return discard();
      }
    }
  }

 private:
  // Sends the reply byte and waits for the start of a block, EOT or a cancel.
  Sync awaitblock() {
    session_.showf(session_.check == BlockCheck::Crc
                       ? "\rReceiving CRC                 (block #%lld)"
                       : "\rReceiving Checksum            (block #%lld)",
                   session_.block);
    // Each pass repeats the reply in case it was lost. A silent pass lasts nine to ten seconds, so
    // 25 of them take about four minutes; a byte that fits nothing uses up its pass at once.
    for (int attempt = 1; attempt <= kSyncAttempts; ++attempt) {
      session_.sendbyte(reply_);
      const std::uint8_t byte = session_.waitbyte();
      if (byte == kSoh) return Sync::Block;
      // Tested after SOH, so a block answering the fifth "C" is still read as CRC, and NAK goes
      // out from the sixth pass. Once block 1 is stored the mode no longer changes.
      if (session_.block == 1 && attempt >= kCrcRequests) {
        session_.check = BlockCheck::Checksum;
        reply_ = kNak;
      }
      if (byte == kEot) return finish();
      if (byte == kCan) {
        session_.abortreport("Received cancel request", CloseFile::Yes);
        return Sync::Failed;
      }
      session_.checkconsole();
      if (session_.aborted) return Sync::Failed;
      if (attempt == kSyncAttempts) {
        session_.abortreport("Can't sync to sender", CloseFile::Yes);
        return Sync::Failed;
      }
    }
    return Sync::Failed;
  }

  Sync finish() {
    session_.show("\rReception Complete.           \n");
    // A file that did not reach the disk whole must not pass for a received one.
    if (!session_.file.close()) {
      session_.abortreport("Can't write file", CloseFile::No);
      return Sync::Failed;
    }
    session_.sendbyte(kAck);
    return Sync::Ended;
  }

  // Reads one block after its SOH; false when the transfer is over.
  bool readblock() {
    const std::uint8_t number = session_.waitbyte();
    const std::uint8_t complement = session_.waitbyte();
    // A timed-out byte reads as 0xFF like real data, so a block cut short is left to the checks
    // below; only an abort ends the loop early.
    for (std::uint8_t& byte : session_.buffer) {
      byte = session_.waitbyte();
      if (session_.aborted) return false;
    }
    const std::uint16_t received = readcheck();
    // Set before the checks so that each rejection leaves a NAK pending; acceptblock() replaces it
    // with ACK.
    reply_ = kNak;
    // The two bytes must differ in every bit: 0x05 with 0xFA gives 0xFF.
    if ((number ^ complement) != 0xFF) return rejectblock("\rRecord mis-match             ");
    if (session_.check == BlockCheck::Crc) {
      if (received != line::crc16(session_.buffer))
        return rejectblock("\rBad CRC received              ");
    } else if (received != line::checksum8(session_.buffer)) {
      return rejectblock("\rBad checksum received         ");
    }
    return acceptblock(number);
  }

  std::uint16_t readcheck() {
    if (session_.check == BlockCheck::Checksum) return session_.waitbyte();
    const std::uint8_t high = session_.waitbyte();
    const std::uint8_t low = session_.waitbyte();
    return static_cast<std::uint16_t>(high << 8 | low);
  }

  bool rejectblock(std::string_view message) {
    session_.show(message);
    session_.link().delay(kBadBlockPauseMs);
    return true;
  }

  bool acceptblock(std::uint8_t number) {
    const auto expected = static_cast<std::uint8_t>(session_.block);
    // The previous number again means the sender missed the ACK, so the block is acknowledged but
    // not written twice. The cast keeps this in 8 bits: at block 256 expected is 0 and the
    // duplicate is 255.
    if (number == static_cast<std::uint8_t>(expected - 1)) {
      session_.show("\rReceived duplicate record    ");
      reply_ = kAck;
      session_.link().delay(kBadBlockPauseMs);
      return true;
    }
    if (number != expected) {
      session_.abortreport("Record number error", CloseFile::Yes);
      return false;
    }
    const std::span<const std::uint8_t> data = session_.buffer;
    // All 128 bytes are stored, the sender's padding included.
    if (std::fwrite(data.data(), 1, data.size(), session_.file) != data.size()) {
      session_.abortreport("Can't write file", CloseFile::Yes);
      return false;
    }
    ++session_.block;
    reply_ = kAck;
    return true;
  }

  TransferOutcome discard() {
    // Carrier loss and console cancel leave the file open, so it is closed here before its path is
    // removed.
    session_.closefile();
    platform::removefile(path_);
    return TransferOutcome::Aborted;
  }

  Session session_;
  std::string_view path_;
  std::uint8_t reply_ = kCrcRequest;
};

}  // namespace

TransferOutcome xmodemrecvfile(XmodemLink& link, std::string_view dospath) {
  return Receiver(link, dospath).run();
}

}  // namespace board
