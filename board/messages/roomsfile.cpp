/*
 * Converts the room table to and from its text form. Writing puts out one row per room, then the
 * section label and one numbered line of letters per room. Reading goes the same way through a
 * single line reader, so each stage starts where the one before stopped. A row without a blank
 * after its first word ends the table; the label is such a row.
 */
#include "board/messages/roomsfile.h"

#include "board/systemfiles/textform.h"
#include "line/format.h"

namespace board {

namespace {

constexpr std::size_t kLineBuffer = 80;
constexpr int kMostRoomLines = 197;
constexpr int kSearchLines = 250;
constexpr std::string_view kSectionLabel = "accessoptions";

// Fills up with blanks on the right; longer numbers are left uncut.
std::string padded3(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 3) text.resize(3, ' ');
  return text;
}

std::string_view skipblanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

std::string_view trimright(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One line of the table; false when it has no blank after its first word.
bool readroomline(std::string_view line, Room& room) {
  line = skipblanks(line);
  std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return false;
  room.subop =
      static_cast<std::int16_t>(leadingnumber(line.substr(0, blank), INT16_MIN, INT16_MAX));
  line = skipblanks(line.substr(blank));
  blank = line.find(' ');
  // Without a further blank the whole rest is the level and the name stays empty.
  std::string_view level = line.substr(0, blank);
  std::int16_t value = static_cast<std::int16_t>(leadingnumber(level, INT16_MIN, INT16_MAX));
  // Negative levels are raised to 0.
  room.level = value < 0 ? std::int16_t{0} : value;
  std::string_view name =
      blank == std::string_view::npos ? std::string_view{} : skipblanks(line.substr(blank));
  room.name = std::string(name.substr(0, kRoomNameMax));
  return true;
}

void readaccessoptions(LineReader& lines, RoomTable& rooms,
                       const std::function<void(std::string_view)>& local) {
  int expected = 1;
  while (expected <= kLastRoom) {
    auto line = lines.next();
    if (!line) return;
    std::size_t colon = line->find(':');
    if (colon == std::string_view::npos) return;
    int found = static_cast<int>(leadingnumber(line->substr(0, colon), INT32_MIN, INT32_MAX));
    // Expecting 5 and reading "8:AB" reports 8/5, stores the letters for room 8 and goes on with
    // 9; rooms 5 to 7 keep their cleared options. A number outside the table is reported and its
    // line dropped, with the expectation unchanged.
    if (found != expected) {
      local(line::cformat("Error in accessoptions line %d/%d of ROOMS.TXT", {found, expected}, 200)
                .text);
      if (found < 1 || found > kLastRoom) continue;
      expected = found;
    }
    std::string_view letters = line->substr(colon + 1, kAccessOptionsMax);
    // Trimming turns a line of blanks into no options.
    rooms[expected].accessoptions = std::string(trimright(letters));
    ++expected;
  }
}

}  // namespace

std::string encoderooms(const RoomTable& rooms) {
  std::string out;
  for (int r = 1; r <= kLastRoom; ++r)
    addline(out, padded3(rooms[r].subop) + " " + padded3(rooms[r].level) + " " + rooms[r].name);
  addline(out, kSectionLabel);
  for (int r = 1; r <= kLastRoom; ++r)
    addline(out, std::to_string(r) + ":" + rooms[r].accessoptions);
  out.push_back(kEndOfText);
  return out;
}

void decoderooms(std::string_view bytes, RoomTable& rooms,
                 const std::function<void(std::string_view)>& local) {
  const std::string text = textmode(bytes);
  LineReader lines(text, kLineBuffer);
  int room = 1;
  bool sectionfound = false;
  for (; room <= kMostRoomLines; ++room) {
    auto line = lines.next();
    if (!line) break;
    if (!readroomline(*line, rooms[room])) {
      // NOTE: a table that ends right at the section label still has its options.
      sectionfound = line->find(kSectionLabel) != std::string_view::npos;
      break;
    }
  }
  // Marks the first slot after the rows read as the end. After a full 197 rows that is slot 198,
  // and any further rows are passed over in the search for the label.
  rooms[room].level = kEndOfRoomsLevel;
  // Cleared before the search, so a file without the section leaves rooms without letters instead
  // of old ones.
  for (int r = 1; r <= kLastRoom; ++r) rooms[r].accessoptions.clear();
  for (int skipped = 0; !sectionfound && skipped <= kSearchLines; ++skipped) {
    auto line = lines.next();
    if (!line) return;
    sectionfound = line->find(kSectionLabel) != std::string_view::npos;
  }
  if (sectionfound) readaccessoptions(lines, rooms, local);
}

}  // namespace board
