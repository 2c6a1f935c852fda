/*
 * Keeps the high-score table as a flat block of fixed-size slots, enters a new score in order and
 * draws the table as a text box. recordhighscore drives the file work: it reads and decodes the
 * table, lets enterscore place the score, and writes the whole table back only if something was
 * entered. A score of 0 marks an unused slot, which is why only positive scores are entered.
 */
#include "kaverna/runtime/hiscores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kaverna/runtime/sharedfile.h"
#include "platform/dosstream.h"

namespace kaverna {
namespace {

constexpr std::size_t kBoxMinWidth = 17;

std::size_t slotoffset(std::size_t slot) {
  return slot * kSlotBytes;
}

std::string padded(std::string text, std::size_t width, char fill) {
  if (text.size() < width) text.append(width - text.size(), fill);
  return text;
}

}  // namespace

std::int32_t HighScoreTable::score(std::size_t slot) const {
  const std::uint8_t* at = bytes.data() + slotoffset(slot);
  const std::uint32_t value =
      static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
      static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
  return static_cast<std::int32_t>(value);
}

std::string HighScoreTable::name(std::size_t slot) const {
  const char* at = reinterpret_cast<const char*>(bytes.data() + slotoffset(slot) + 4);
  // The bounded length keeps a field without a closing zero from running into the next slot.
  return std::string(at, strnlen(at, kNameField));
}

void HighScoreTable::set(std::size_t slot, std::int32_t score, std::string_view name) {
  std::uint8_t* at = bytes.data() + slotoffset(slot);
  const auto value = static_cast<std::uint32_t>(score);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  std::fill(at + 4, at + kSlotBytes, std::uint8_t{0});
  name = name.substr(0, kScoreNameMax);
  std::memcpy(at + 4, name.data(), name.size());
}

std::string totextmode(const HighScoreTable& table) {
  std::string out;
  out.reserve(kTableBytes + 64);
  for (std::uint8_t byte : table.bytes) {
    // Each 0x0A byte gets a 0x0D before it, even inside a score: 10 is held as 0A 00 00 00 and
    // written as 0D 0A 00 00 00. fromtextmode undoes this, so the two must change together.
    if (byte == '\n') out += '\r';
    out += static_cast<char>(byte);
  }
  return out;
}

HighScoreTable fromtextmode(std::string_view filebytes) {
  HighScoreTable table;
  std::size_t out = 0;
  for (std::size_t i = 0; i < filebytes.size() && out < kTableBytes; ++i) {
    if (filebytes[i] == '\r' && i + 1 < filebytes.size() && filebytes[i + 1] == '\n') continue;
    table.bytes[out++] = static_cast<std::uint8_t>(filebytes[i]);
  }
  return table;
}

bool enterscore(HighScoreTable& table, std::int32_t score, std::string_view name) {
  if (score <= 0) return false;
  // Cut to the stored length first, or a long name would never match its own entry in the
  // duplicate test below.
  name = name.substr(0, kScoreNameMax);
  for (std::size_t slot = 0; slot < kSlotsUsed; ++slot) {
    if (table.score(slot) == score && table.name(slot) == name) return false;
    // Equal scores are passed over, so a newcomer goes below those who reached the same score
    // earlier.
    if (table.score(slot) >= score) continue;
    std::uint8_t* base = table.bytes.data();
    // Moves this slot and those after it down by one, and the last used slot drops out. At the
    // last slot the length is 0.
    std::memmove(base + slotoffset(slot + 1), base + slotoffset(slot),
                 (kSlotsUsed - 1 - slot) * kSlotBytes);
    table.set(slot, score, name);
    return true;
  }
  return false;
}

std::string highscorebox(const HighScoreTable& table) {
  if (table.empty()) return {};
  std::size_t width = kBoxMinWidth;
  for (std::size_t slot = 0; slot < kSlotsUsed; ++slot)
    width = std::max(width, table.name(slot).size());
  // The title takes 13 columns and the borders 4, so at width 17 there are 10 dashes and the row
  // fills the 27 columns of stars. A width below 7 would wrap this unsigned value.
  const std::size_t dashes = width - 7;
  const std::string stars(width + 10, '*');
  const std::string blankrow = padded("*\\ ", width + 8, ' ') + " *\\\n";
  std::string box = stars + "\n";
  box += "* " + std::string(dashes / 2, '-') + " High Scores " +
         std::string(dashes - dashes / 2, '-') + " *\\\n";
  box += stars + "\\\n";
  box += padded("*\\", width + 8, '\\') + "\\*\\\n";
  box += blankrow;
  for (std::size_t slot = 0; slot < kSlotsUsed && table.score(slot) != 0; ++slot) {
    char score[16];
    std::snprintf(score, sizeof score, "%4ld", static_cast<long>(table.score(slot)));
    // With the widest name there is one column to spare, so a five-digit score still lines up;
    // padded never cuts, so a longer one pushes the border right.
    box += padded("*\\" + std::string(score) + " " + table.name(slot), width + 8, ' ') + " *\\\n";
  }
  box += blankrow;
  box += stars + "\\\n";
  box += std::string(width + 11, '\\') + "\n";
  box += "\n";
  return box;
}

HighScoreResult recordhighscore(platform::Clock& clock, std::int32_t score, std::string_view name,
                                std::string_view path) {
  HighScoreResult result;
  if (score <= 0) {
    // Nothing to enter: only read, and make no file where there was none.
    if (platform::UniqueFile file = openshared(clock, path, "rb", platform::ShareMode::DenyNone))
      result.table = fromtextmode(platform::readwhole(file.get()));
    return result;
  }
  // Held open from the read to the rewrite, so that another session cannot enter a score in
  // between. The mode creates a missing file and does not empty an existing one.
  platform::UniqueFile file = openshared(clock, path, "a+b", platform::ShareMode::DenyAll);
  if (file) result.table = fromtextmode(platform::readwhole(file.get()));
  result.entered = enterscore(result.table, score, name);
  // If the open failed, the score still stands in the returned table, but kept is false.
  if (result.entered)
    result.kept = file && rewritewhole(file.get(), path, totextmode(result.table));
  return result;
}

}  // namespace kaverna
