// The one-time conversion of the older message base: the list was text and
// the sub-board rooms were 40 to 139; they are now 100 to 199.
#include "board/messages/messagelistfile.h"
#include "board/systemfiles/streamcontent.h"
#include "board/systemfiles/systemfiles.h"
#include "line/format.h"
#include "platform/dosfile.h"

namespace board {

namespace {

// Turns the text list and the old sub-board room numbers into the present layout, in place. The
// text is decoded into the list in memory first, and a bad line leads to recovery before anything
// is renamed. Then the room directories move, next the message files inside them together with
// their entries, then the room table, and at the end the list file is written in binary form. The
// order matters, because the file renames already use the new directory names.
constexpr int kOldFirstSubRoom = 40;
constexpr int kOldLastSubRoom = 139;
constexpr int kRoomShift = 60;
constexpr std::size_t kShortNameMax = 8;
constexpr std::size_t kProgressWidth = 79;

// A progress line that the next one overwrites.
std::string progress(std::string text) {
  // Padding to 79 columns wipes what is left of a longer line before it; the carriage return keeps
  // the cursor on the same row.
  if (text.size() < kProgressWidth) text.resize(kProgressWidth, ' ');
  return text + "\r";
}

}  // namespace

void SystemFiles::convertolderlayout(line::TrackedStream& stream, std::string_view content) {
  const std::string path = msgpath("MSGLIST.DAT");
  screenline("Converting message base to new format.");
  if (hooks_.log) hooks_.log("Converting message base to new format.\n");
  if (auto problem = decodemessagelisttext(content, board.messages)) {
    if (problem->tooshort) {
      reportdamage(path + ": Error, not as many lines as expected",
                   path + ": Error, not as many lines as expected");
    } else {
      std::string text = line::cformat("%s: i = %d, room = %d, number = %d",
                                       {path, problem->slot, problem->entry.room.value(),
                                        problem->entry.number.value()},
                                       400)
                             .text;
      reportdamage(text + ", '" + problem->line + "'", text);
    }
    recover(stream);
    return;
  }
  auto say = [this](const std::string& text) {
    if (hooks_.screen) hooks_.screen(text);
  };
  // The highest room goes first because old and new numbers overlap. R139 becomes R199 before R79
  // becomes R139; going upwards, R40 would meet an old R100 still in its place, and the rename
  // does not replace.
  for (int r = kOldLastSubRoom; r >= kOldFirstSubRoom; --r) {
    std::string from = msgpath("R" + std::to_string(r));
    std::string to = msgpath("R" + std::to_string(r + kRoomShift));
    say(progress("renaming directory " + from + " \t=> " + to));
    platform::renamenoreplace(from, to);
  }
  MessageList& list = board.messages;
  for (std::int32_t i = list.msgstackbottom; i != list.msgstacktop; i = (i + 1) & kSlotMask) {
    MessageEntry& entry = list.slots[i];
    // NOTE: only the old sub-board rooms move; a higher room would pass 200.
    const int room = entry.room.value();
    if (room < kOldFirstSubRoom || room > kOldLastSubRoom) continue;
    const int moved = room + kRoomShift;
    const std::string oldname =
        "R" + std::to_string(room) + "M" + std::to_string(entry.number.value());
    // File names are held to eight characters. R40M12 becomes R100M12, while R40M1234 would grow
    // to nine and becomes M1234 inside its room's directory. An old name already over eight, such
    // as R100M1234, gets no rename here; only its entry moves.
    if (oldname.size() <= kShortNameMax) {
      std::string from = msgpath("R" + std::to_string(moved) + "\\" + oldname + ".TXT");
      std::string newname =
          "R" + std::to_string(moved) + "M" + std::to_string(entry.number.value());
      if (newname.size() > kShortNameMax) newname = "M" + std::to_string(entry.number.value());
      std::string to = msgpath("R" + std::to_string(moved) + "\\" + newname + ".TXT");
      say(progress("renaming message " + from + " \t=> " + to));
      platform::renamenoreplace(from, to);
    }
    // The entry changes last, since both file names are built from its old room number.
    entry.room = RoomNumber{moved};
  }
  say(progress("moving rooms"));
  // The list in memory must survive the room table's own read.
  if (line::TrackedStream rooms = readrooms(FileMode::Update)) {
    // Downwards again, so that each room is copied out before another lands on it: 139 goes to 199
    // long before 79 goes to 139. Rooms 100 to 139 are marked unused and then filled again, which
    // leaves 40 to 99 unused at the end.
    for (int r = kOldLastSubRoom; r >= kOldFirstSubRoom; --r) {
      board.rooms[r + kRoomShift] = board.rooms[r];
      board.rooms[r] = Room{"Unused", kUnusedRoomLevel, 0, ""};
    }
    writerooms(std::move(rooms));
  }
  screenline("done");
  // The old file must be closed before it is replaced under the same name. readmessagelist then
  // opens it anew and finds the binary form.
  stream.close();
  std::vector<std::uint8_t> bytes = encodemessagelist(list);
  writenewfile(files_, path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
               Existing::Replace);
}

}  // namespace board
