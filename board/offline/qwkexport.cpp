/*
 * Collects the caller's letters and new room messages into a QWK packet. The files are built in a
 * work directory, MESSAGES.DAT and its indexes first, then the control file and texts, and pkzip
 * packs the result. One Packet passes through exportletters and exportrooms and carries the
 * running message number and block position, so messages must be written in the order they are
 * counted. Failed writes are noted in it and judged once before packing. The room walk changes
 * ctx.reading, which is put back afterwards.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "board/mail/mailbox.h"
#include "board/messages/messagepath.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roommoves.h"
#include "board/messages/roomnumbers.h"
#include "board/offline/controlfile.h"
#include "board/offline/offlinecommands.h"
#include "board/offline/qwkblocks.h"
#include "board/offline/qwkwork.h"
#include "board/system/context.h"
#include "line/format.h"
#include "platform/dosfile.h"

namespace board::offline {

namespace {

constexpr int kLastConference = 189;

// The state shared by all messages of one export. Blocks are counted from 1 and the first is the
// blank one at the head of MESSAGES.DAT, so the first message header stands in block 2.
struct Packet {
  platform::UniqueFile messages;
  int logical = 1;
  std::int64_t nextblock = 2;
  bool writefailed = false;
};

std::vector<std::uint8_t> readwhole(std::string_view path) {
  const std::string text =
      platform::readsharedfile(path, platform::ShareMode::DenyNone).value_or(std::string());
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Three digits with leading zeros: letters go to 000.NDX, room 12 to 012.NDX.
std::string ndxpath(const std::string& work, int conference) {
  return work + "\\" + line::cformat("%03d.NDX", {conference}, 16).text;
}

// One message's header and text blocks and its index record; the blocks
// written, 0 when the file cannot be opened.
std::int64_t exportmessage(Packet& packet, std::FILE* index, std::string_view path,
                           QwkHeader header) {
  // A message whose file is gone uses up neither a logical number nor blocks.
  if (!platform::fileexists(path)) return 0;
  std::vector<std::uint8_t> text = readwhole(path);
  header.blocks = blocksforlength(static_cast<std::int64_t>(text.size()));
  header.logical = packet.logical;
  const Block head = headerblock(header);
  toqwktext(text);
  // Zeros fill the last block: 300 bytes count as 4 blocks with the header, so the text grows to
  // 384 bytes.
  text.resize(static_cast<std::size_t>(header.blocks - 1) * kBlockSize, 0);
  if (std::fwrite(head.data(), 1, head.size(), packet.messages) != head.size() ||
      std::fwrite(text.data(), 1, text.size(), packet.messages) != text.size())
    packet.writefailed = true;
  // Without an index the message still goes into MESSAGES.DAT.
  if (index != nullptr) {
    // An index record is the block of the message header as an MSBIN single, then one byte of
    // conference number, 0 when the number does not fit.
    const auto number = msbin(static_cast<std::uint32_t>(packet.nextblock));
    std::uint8_t record[5] = {
        number[0], number[1], number[2], number[3],
        static_cast<std::uint8_t>(header.conference < 256 ? header.conference : 0)};
    if (std::fwrite(record, 1, 5, index) != 5) packet.writefailed = true;
  }
  packet.logical += 1;
  // A message of 4 blocks that starts at block 2 puts the next one at block 6.
  packet.nextblock += header.blocks;
  return header.blocks;
}

platform::UniqueFile openindex(Context& ctx, const std::string& work, int conference) {
  const std::string path = ndxpath(work, conference);
  platform::OpenResult index = platform::sharedopen(path, "wb", platform::ShareMode::DenyWrite);
  if (!index.stream) ctx.term.printboth("Error opening %s file.\n", {path});
  return std::move(index.stream);
}

void closeindex(Packet& packet, platform::UniqueFile& index) {
  // An index that never opened is skipped; for the others an error at the close counts as a failed
  // write.
  if (index && !index.close()) packet.writefailed = true;
}

void exportletters(Context& ctx, Packet& packet, const std::string& work, int count) {
  platform::UniqueFile index = openindex(ctx, work, 0);
  for (int k = 1; k <= count; ++k) {
    QwkHeader header;
    header.status = '*';
    header.number = k;
    header.to = "You";
    header.subject = "E-Mail";
    header.conference = 0;
    exportmessage(packet, index, mail::letterpath(ctx.config, mail::ownmailbox(ctx), k), header);
  }
  closeindex(packet, index);
}

// The rooms conference by conference; the room numbers exported.
std::vector<RoomNumber> exportrooms(Context& ctx, Packet& packet, const std::string& work) {
  std::vector<RoomNumber> conferences;
  gotoroom(ctx, RoomNumber{1});
  do {
    const RoomNumber room = ctx.reading.room;
    // In this loop continue goes on to the roomup test, so a skipped room still moves the walk
    // forward.
    if (!mayenter(ctx, room)) continue;
    // Listed before the look for new messages, so CONTROL.DAT also names rooms that have none.
    conferences.push_back(room);
    const RoomBounds bounds{ctx.reading.lowest, ctx.reading.highest};
    MessageNumber first = firstnew(ctx, room, bounds);
    if (first == kNoMessage) continue;
    bool olderone = false;
    // A caller with this setting gets one message before the new ones, if there is one: with
    // lowest 10 and first new 15 the export starts at 14, and only 14 is marked '-'.
    if (ctx.user.record.readoneold != 0 && bounds.lowest < first) {
      --first;
      olderone = true;
    }
    platform::UniqueFile index = openindex(ctx, work, room.value());
    for (MessageNumber number = first; number <= bounds.highest; ++number) {
      QwkHeader header;
      header.status = olderone && number == first ? '-' : ' ';
      header.number = number.value();
      header.conference = room.value();
      exportmessage(packet, index, messagefilepath(ctx.config, room, number), header);
    }
    closeindex(packet, index);
    ctx.term.printboth("(%3d new) %s%.2d-%s\n",
                       {bounds.countfrom(first), "", shownnumber(ctx, room),
                        ctx.system.board.rooms[room.slot()].name});
  } while (roomup(ctx));
  return conferences;
}

void removeworkfiles(const std::string& work) {
  for (const platform::FoundFile& found : platform::findfiles(work + "\\*.*"))
    if (!found.directory) platform::removefile(work + "\\" + found.name);
  platform::removedirectory(work);
}

}  // namespace

void qwkexportcommand(Context& ctx, const menu::CommandCall& call) {
  const std::string packetpath(call.first);
  // Checked before directories are made, an old packet is removed or the name enters the pkzip
  // command.
  if (!safepacketpath(packetpath)) {
    ctx.term.printboth("The packet name must stay inside the board's directory.\n");
    return;
  }
  makepacketdirectories(packetpath);
  // An export that fails leaves no packet: an older one would be offered as new.
  platform::removefile(packetpath);
  const std::string work = workdirectory();
  // Everything in the work directory is packed, so leftovers of an earlier export must go first.
  removeworkfiles(work);
  platform::makedirectory(work);
  // The walk needs the full room range and moves the current room, so all three are kept here.
  const RoomNumber savedfirst = ctx.reading.firstroom;
  const RoomNumber savedlast = ctx.reading.lastroom;
  const RoomNumber savedroom = ctx.reading.room;

  const int letters = mail::countletters(ctx);
  if (letters > 0) ctx.term.printboth("(%3d new) %sE-Mail\n", {letters, ""});

  Packet packet;
  const std::string messagespath = work + "\\MESSAGES.DAT";
  packet.messages =
      std::move(platform::sharedopen(messagespath, "wb", platform::ShareMode::DenyWrite).stream);
  if (!packet.messages) {
    ctx.term.printboth("Error opening MESSAGES.DAT file.\n");
    return;
  }
  // The 128 blanks fill block 1, which Packet's starting block number counts on.
  Block blank;
  blank.fill(' ');
  if (std::fwrite(blank.data(), 1, blank.size(), packet.messages) != blank.size())
    packet.writefailed = true;
  exportletters(ctx, packet, work, letters);

  ctx.reading.firstroom = RoomNumber{1};
  ctx.reading.lastroom = RoomNumber{kLastConference};
  const std::vector<RoomNumber> conferences = exportrooms(ctx, packet, work);
  ctx.term.printboth("\n");
  ctx.reading.firstroom = savedfirst;
  ctx.reading.lastroom = savedlast;
  // Comes after the old range is back, so the caller's room is entered under the caller's own
  // limits.
  gotoroom(ctx, savedroom);

  // Closed before packing, so that buffered bytes are in the file and a late write error is still
  // seen.
  if (!packet.messages.close()) packet.writefailed = true;
  // The logical number is one ahead of the count: after three messages it is 4, and 3 is written.
  // After a failed write the control file and texts are not attempted.
  if (packet.writefailed || !writecontrolfile(ctx, work, packet.logical - 1, conferences) ||
      !copytexts(ctx, work)) {
    ctx.term.printboth("The QWK packet could not be written (disk full?).\n");
    removeworkfiles(work);
    return;
  }

  ctx.term.printboth("Packing QWK file...\n\n");
  const bool packed = runarchiver(ctx, "pkzip -es " + packetpath + " " + work + "\\*.*") == 0;
  removeworkfiles(work);
  // The exit code alone is not enough; the packet must also exist. Otherwise whatever the packer
  // left under that name is removed, so that no partial packet is offered.
  if (!packed || !platform::fileexists(packetpath)) {
    platform::removefile(packetpath);
    ctx.term.printboth("The QWK packet could not be packed.\n");
  }
}

}  // namespace board::offline
