// Time of packing a QWK packet of a full message base (4000 messages over 189
// rooms and 99 letters) and of posting the replies of a 500-reply REP packet.
// zip and unzip run through qarcmd beside this program.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/benchtiming.h"
#include "board/mail/mailbox.h"
#include "board/messages/messagelistfile.h"
#include "board/messages/messagepath.h"
#include "board/messages/readingcall.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/roomsfile.h"
#include "board/offline/offlinecommands.h"
#include "board/system/context.h"
#include "platform/console.h"
#include "platform/dospath.h"
#include "platform/serial.h"

namespace {

constexpr int kRooms = 189;
constexpr int kMessages = 4000;
constexpr int kLetters = 99;
constexpr int kReplies = 500;
constexpr int kRuns = 5;

void writebytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The body has 6 to 15 lines depending on n: message 0 gets 6 and message 19 gets 15. The varying
// length and the number in each line keep the texts from being identical when they are packed.
std::string messagetext(int n) {
  std::string text = "From Bench Writer  3\r\nDate: Mon Dec 21 2026\r\n\r\n";
  for (int line = 0; line < 6 + n % 10; ++line)
    text += "A line of a message as callers write them, message " + std::to_string(n) + "\r\n";
  return text;
}

// Builds the 128-byte header block of one QWK message. Fields sit at fixed offsets in a block of
// blanks, and blocks counts this header as well as the text blocks after it.
std::string replyblock(char status, int conference, const std::string& to, int blocks) {
  std::string head(128, ' ');
  head[0] = status;
  // Replaces exactly as many characters as it puts in, so the block stays 128 bytes long and the
  // later offsets hold. A name too long for its field would run into the next ones.
  head.replace(21, to.size(), to);
  const std::string count = std::to_string(blocks);
  head.replace(116, count.size(), count);
  head[122] = static_cast<char>(225);
  // The conference number is stored low byte first: 189 gives 189 and 0, while 300 would give 44
  // and 1.
  head[123] = static_cast<char>(conference & 0xFF);
  head[124] = static_cast<char>(conference >> 8);
  return head;
}

}  // namespace

int main(int, char** argv) {
  namespace fs = std::filesystem;
  // Has to be worked out before the current directory changes below, since a relative argv[0] is
  // resolved against the directory the program was started in.
  const fs::path bin = fs::absolute(fs::path(argv[0])).parent_path();
  setenv("COMSPEC", (bin / "qarcmd").c_str(), 1);
  // The process id keeps two benchmarks running at once out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("qar-qwk-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  for (const char* sub : {"sys", "msg", "mail", "text"}) fs::create_directories(dir / sub);
  // The packets and QAR.MSG are named without a directory further down, and zip and unzip inherit
  // this one, so all of them meet here.
  fs::current_path(dir);

  board::Context ctx(platform::systemclock(), platform::Console::headless());
  ctx.config.sysdir = (dir / "sys").string();
  ctx.config.msgdir = (dir / "msg").string();
  ctx.config.bbsmaildir = (dir / "mail").string();
  ctx.config.textdir = (dir / "text").string();
  ctx.config.tempdir = "";
  ctx.config.msgspace = 2000000000;
  ctx.config.bbsname = "Bench Board";
  std::string source = "items\r\n";
  for (int n = 1; n <= 720; ++n) source += "\x01" + std::to_string(n) + "\x02\r\n<item>";
  if (ctx.texts.usesource("TEXT.TXT", source + "\x01", {}, board::TextSinks{})) return 1;
  // Named, not a structured binding: clang before 16 cannot capture those in a lambda.
  auto memorypair = platform::makememorypair(1 << 24);
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  ctx.term.setport(port.get());
  ctx.term.setremoteonline(true);
  ctx.term.setlinecount(0);
  ctx.user.loaded = true;
  ctx.user.usernumber = board::UserNumber{2};
  ctx.user.name = "Bench Caller";
  ctx.user.record.name = "Bench Caller";
  ctx.user.record.level = 5;
  ctx.user.syncline();

  for (int room = 1; room <= kRooms; ++room)
    ctx.system.board.rooms[static_cast<std::size_t>(room)] = board::Room{"Room", 0, 0, ""};
  writebytes(dir / "sys" / "ROOMS.TXT", board::encoderooms(ctx.system.board.rooms));
  board::MessageList& list = ctx.system.board.messages;
  std::vector<int> numbers(kRooms + 1, 0);
  // 4000 messages over 189 rooms make 21 full rounds and 31 more, so rooms 1 to 31 hold 22
  // messages and the others 21.
  for (int slot = 0; slot < kMessages; ++slot) {
    const int room = slot % kRooms + 1;
    const board::MessageNumber n{
        static_cast<std::int16_t>(++numbers[static_cast<std::size_t>(room)])};
    list.slots[static_cast<std::size_t>(slot)] =
        board::MessageEntry{3, n, board::RoomNumber{room}, 1};
    // Each entry also gets its text file, at the path the board itself works out, because the
    // export has to pack the texts and not just the list.
    const std::string path =
        platform::hostpath(board::messagefilepath(ctx.config, board::RoomNumber{room}, n));
    fs::create_directories(fs::path(path).parent_path());
    writebytes(path, messagetext(slot));
  }
  list.msgstacktop = kMessages;
  list.msgblocksused = kMessages;
  const auto bytes = board::encodemessagelist(list);
  writebytes(dir / "msg" / "MSGLIST.DAT", std::string(bytes.begin(), bytes.end()));
  // The letters belong to user 2, the number given to the caller above, and are numbered from 1.
  for (int k = 1; k <= kLetters; ++k)
    writebytes(platform::hostpath(board::mail::letterpath(ctx.config, board::UserNumber{2}, k)),
               messagetext(k));
  board::startreading(ctx);
  for (auto& pointer : ctx.user.record.lastread) pointer = board::kNoMessage;  // everything is new

  // The untimed step removes the previous packet, so each run writes a new one. Nothing removes
  // the packet of the last run, which is the one examined below.
  const double exporting = bench::medianms(
      kRuns,
      [&] {
        board::offline::qwkexportcommand(ctx, {.first = "BENCH.QWK", .count = 1});
        peer->take();
      },
      [] { fs::remove("BENCH.QWK"); });
  // file_size throws for a file that is not there, so a failed export is shown as 0 bytes instead
  // of ending the program.
  const auto packet = fs::exists("BENCH.QWK") ? fs::file_size("BENCH.QWK") : 0;
  if (std::system("unzip -q -o BENCH.QWK MESSAGES.DAT -d unpacked") != 0)
    std::fprintf(stderr, "the packet does not unpack\n");
  const auto messagesdat =
      fs::exists("unpacked/MESSAGES.DAT") ? fs::file_size("unpacked/MESSAGES.DAT") : 0;

  // 450 public replies over the rooms and 50 letters to a name nobody has.
  std::string replies(128, ' ');
  // 382 letters and two QWK line-end bytes make 384 bytes, exactly three blocks. With the header
  // that is the 4 passed to replyblock, and the two must change together or the next header is
  // looked for in the wrong place.
  const std::string body = std::string(3 * 128 - 2, 'x') + "\xe3\xe3";
  for (int r = 0; r < kReplies; ++r) {
    // Every tenth reply, r = 9, 19 and so on up to 499, is a letter in conference 0. The other 450
    // go to conference r % 189 + 1, so r = 0 goes to 1 and r = 190 to 2.
    const bool letter = r % 10 == 9;
    replies +=
        replyblock(letter ? '*' : ' ', letter ? 0 : r % kRooms + 1, letter ? "NOBODY" : "ALL", 4);
    replies += body;
  }
  writebytes(dir / "QAR.MSG", replies);
  const double importing = bench::medianms(
      kRuns,
      [&] {
        board::offline::qwkimportcommand(ctx, {.first = "BENCH.REP", .count = 1});
        peer->take();
      },
      [&] {
        // zip would update an archive that already exists, so the old one goes first. Packing
        // again before each run also means that the import may use up its packet, and none of this
        // is timed.
        fs::remove("BENCH.REP");
        if (std::system("zip -q -j BENCH.REP QAR.MSG") != 0) std::fprintf(stderr, "zip failed\n");
      });
  // The setup numbered each room's messages from 1 without gaps, so numbers holds the old highest
  // number and the difference is what the imports added. The sum covers all five runs: 2250 if
  // each one stores its 450 public replies.
  int stored = 0;
  for (int room = 1; room <= kRooms; ++room)
    stored +=
        board::roombounds(ctx.system.board.messages, board::RoomNumber{room}).highest.value() -
        numbers[static_cast<std::size_t>(room)];
  std::printf(
      "QWK export, %d messages in %d rooms and %d letters: %.1f ms median (%ju bytes, MESSAGES.DAT "
      "%ju bytes)\n",
      kMessages, kRooms, kLetters, exporting, static_cast<std::uintmax_t>(packet),
      static_cast<std::uintmax_t>(messagesdat));
  std::printf("REP import, %d replies: %.1f ms median (%d public replies stored over %d runs)\n",
              kReplies, importing, stored, kRuns);
  // Steps out of the directory before it is deleted, so that the process is not left in one that
  // no longer exists.
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
