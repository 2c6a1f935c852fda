/*
 * Converts the message list between memory and its two file forms, the binary slots and the older
 * text. The binary form carries every slot by position, while the text form carries only the
 * entries from bottom to top. Both decoders write straight into the caller's list, so after a
 * reported problem it holds a mix of new and earlier values. Binary decoding doesn't judge the
 * entries, so firstdamagedslot has to follow it; text decoding checks each line as it goes.
 */
#include "board/messages/messagelistfile.h"

#include <algorithm>
#include <span>

#include "board/systemfiles/recordbytes.h"
#include "board/systemfiles/textform.h"

namespace board {

namespace {

namespace f = msglistfield;

constexpr std::size_t kTextLineBuffer = 81;  // each text line up to 80 characters

std::span<const std::uint8_t> asbytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Rooms are tested only against the upper end, because a room read from the binary form is an
// unsigned byte. The author is not tested.
bool baddentry(const MessageEntry& entry) {
  return entry.number < kNoMessage || entry.blocks < 0 ||
         entry.room > RoomNumber{kHighestMessageRoom};
}

}  // namespace

std::vector<std::uint8_t> encodemessagelist(const MessageList& list) {
  // Zero filling covers the header bytes that have no field. All slots are written, also those
  // outside the ring, so the file size stays the same.
  std::vector<std::uint8_t> bytes(f::filebytes, 0);
  recordbytes::put16(bytes, f::version, kMessageListVersion);
  recordbytes::put16(bytes, f::firstsubroom, kFirstSubBoardRoom);
  recordbytes::put32(bytes, f::msgblocksused, static_cast<std::uint32_t>(list.msgblocksused));
  recordbytes::put32(bytes, f::msgstackbottom, static_cast<std::uint32_t>(list.msgstackbottom));
  recordbytes::put32(bytes, f::msgstacktop, static_cast<std::uint32_t>(list.msgstacktop));
  for (std::size_t i = 0; i < list.slots.size(); ++i) {
    const MessageEntry& entry = list.slots[i];
    std::span<std::uint8_t> slot(bytes.data() + f::headerbytes + i * f::slotbytes, f::slotbytes);
    recordbytes::put16(slot, f::author, static_cast<std::uint16_t>(entry.author));
    recordbytes::put16(slot, f::number, static_cast<std::uint16_t>(entry.number.value()));
    slot[f::room] = static_cast<std::uint8_t>(entry.room.value());
    slot[f::blocks] = static_cast<std::uint8_t>(entry.blocks);
  }
  return bytes;
}

MessageListRead decodemessagelist(std::string_view text, MessageList& list) {
  auto bytes = asbytes(text);
  // The text form starts with "msgblocksused", whereas the binary form starts with a small version
  // number, so two letters tell them apart. This must come before the length test, as a short text
  // list would otherwise pass for a short header.
  if (bytes.size() >= 2 && bytes[0] == 'm' && bytes[1] == 's') return MessageListRead::OlderLayout;
  if (bytes.size() < f::headerbytes) return MessageListRead::ShortHeader;
  list.msgblocksused = static_cast<std::int32_t>(recordbytes::get32(bytes, f::msgblocksused));
  // Masking keeps a damaged position from indexing past the slots: with 4096 slots, 4100 becomes
  // 4.
  list.msgstackbottom =
      static_cast<std::int32_t>(recordbytes::get32(bytes, f::msgstackbottom)) & kSlotMask;
  list.msgstacktop =
      static_cast<std::int32_t>(recordbytes::get32(bytes, f::msgstacktop)) & kSlotMask;
  for (std::size_t i = 0; i < list.slots.size(); ++i) {
    std::size_t at = f::headerbytes + i * f::slotbytes;
    // The slots before the gap are already stored by now. A file of 300 bytes fills slots 0 to 6;
    // slot 7 would run from 298 to 304, and reading stops there.
    if (at + f::slotbytes > bytes.size()) return MessageListRead::ShortSlots;
    auto slot = bytes.subspan(at, f::slotbytes);
    MessageEntry& entry = list.slots[i];
    entry.author = static_cast<std::int16_t>(recordbytes::get16(slot, f::author));
    entry.number = MessageNumber{static_cast<std::int16_t>(recordbytes::get16(slot, f::number))};
    entry.room = RoomNumber{slot[f::room]};
    entry.blocks = static_cast<std::int8_t>(slot[f::blocks]);
  }
  return MessageListRead::Ok;
}

// Stale entries outside the ring don't count as damage. Masking both ends here lets the walk
// finish even on a list whose positions were not masked before.
int firstdamagedslot(const MessageList& list) {
  for (std::int32_t i = list.msgstackbottom & kSlotMask; i != (list.msgstacktop & kSlotMask);
       i = (i + 1) & kSlotMask) {
    if (baddentry(list.slots[i])) return i;
  }
  return -1;
}

std::string encodemessagelisttext(const MessageList& list) {
  std::string out;
  addline(out, "msgblocksused:  " + std::to_string(list.msgblocksused));
  addline(out, "msgstackbottom: " + std::to_string(list.msgstackbottom));
  addline(out, "msgstacktop:    " + std::to_string(list.msgstacktop));
  for (std::int32_t i = list.msgstackbottom & kSlotMask; i != (list.msgstacktop & kSlotMask);
       i = (i + 1) & kSlotMask) {
    const MessageEntry& e = list.slots[i];
    addline(out, std::to_string(e.room.value()) + "\t" + std::to_string(e.number.value()) + "\t" +
                     std::to_string(e.blocks) + "\t" + std::to_string(e.author));
  }
  addline(out, "");
  out.push_back(kEndOfText);
  return out;
}

std::optional<TextListProblem> decodemessagelisttext(std::string_view bytes, MessageList& list) {
  const std::string text = textmode(bytes);
  LineReader lines(text, kTextLineBuffer);
  // The order of these pointers is the order of the three lines in the text, as
  // encodemessagelisttext writes them. The words before the numbers are not compared.
  std::int32_t* counters[] = {&list.msgblocksused, &list.msgstackbottom, &list.msgstacktop};
  bool complete = true;
  for (std::int32_t* counter : counters) {
    auto line = lines.next();
    if (!line) {
      complete = false;
      break;
    }
    ValueScanner value(*line);
    *counter = value.next32().value_or(0);
  }
  // Positions stay on the ring even when the text ends early.
  list.msgstackbottom &= kSlotMask;
  list.msgstacktop &= kSlotMask;
  if (!complete) return TextListProblem{.tooshort = true};
  for (std::int32_t i = list.msgstackbottom; i != list.msgstacktop; i = (i + 1) & kSlotMask) {
    auto line = lines.next();
    if (!line) return TextListProblem{.tooshort = true};
    // Each pass skips blanks and takes one word. A word without a digit ends the scan, so "101 7 x
    // 3" gives found = 2 and the line counts as bad, instead of x being read as 0.
    std::int64_t values[4] = {};
    int found = 0;
    std::string_view rest = *line;
    for (; found < 4; ++found) {
      std::size_t start = rest.find_first_not_of(" \t");
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      std::size_t end = rest.find_first_of(" \t");
      std::string_view word = rest.substr(0, end);
      if (word.find_first_of("0123456789") == std::string_view::npos) break;
      values[found] = leadingnumber(word, INT32_MIN, INT32_MAX);
      rest.remove_prefix(word.size());
    }
    MessageEntry entry;
    // Clamping keeps the narrowing casts from wrapping: room 300 becomes 255 and -1 becomes 0.
    // What is kept may therefore look valid when the line was not.
    entry.room = RoomNumber{static_cast<int>(std::clamp<std::int64_t>(values[0], 0, 255))};
    entry.number = MessageNumber{
        static_cast<std::int16_t>(std::clamp<std::int64_t>(values[1], INT16_MIN, INT16_MAX))};
    entry.blocks =
        static_cast<std::int8_t>(std::clamp<std::int64_t>(values[2], INT8_MIN, INT8_MAX));
    entry.author =
        static_cast<std::int16_t>(std::clamp<std::int64_t>(values[3], INT16_MIN, INT16_MAX));
    // The test uses the values as read, not the clamped entry; a room of -1, stored as 0, is still
    // caught.
    bool bad = found < 4 || values[0] < 0 || values[0] > kHighestMessageRoom || values[1] < 0 ||
               values[2] < 0;
    // A bad entry is stored too, so a dump of the list shows it. The slots after it keep what they
    // held before.
    list.slots[i] = entry;
    if (bad) return TextListProblem{.slot = i, .entry = entry, .line = std::string(*line)};
  }
  return std::nullopt;
}

}  // namespace board
