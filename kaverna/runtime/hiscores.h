// HISCORE.DAT: 12 slots of 86 bytes (a 32-bit little-endian score and an
// 82-byte NUL-terminated name), the first 10 used, best first; a score of 0
// ends the list. The block goes through DOS text translation on disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace kaverna {

inline constexpr std::string_view kHighScoreFile = "HISCORE.DAT";
inline constexpr std::size_t kSlotBytes = 86;
inline constexpr std::size_t kSlotCount = 12;
inline constexpr std::size_t kSlotsUsed = 10;
inline constexpr std::size_t kTableBytes = kSlotBytes * kSlotCount;  // 1032
inline constexpr std::size_t kNameField = 82;
inline constexpr std::size_t kScoreNameMax = 65;

// The table as its 1032 bytes; slots moved whole keep every byte they had.
struct HighScoreTable {
  std::array<std::uint8_t, kTableBytes> bytes{};

  std::int32_t score(std::size_t slot) const;
  std::string name(std::size_t slot) const;  // up to the NUL (or the field's end)
  // Puts score and name into slot (name cut to 65 characters), the rest of the field zero.
  void set(std::size_t slot, std::int32_t score, std::string_view name);
  bool empty() const { return score(0) == 0; }
};

// Text translation: every 0x0A written as 0x0D 0x0A, and back.
std::string totextmode(const HighScoreTable& table);
// The whole file with CR LF undone, its first 1032 bytes (short files padded
// with zeros). A 0x1A inside a score is data, not the end of the text.
HighScoreTable fromtextmode(std::string_view filebytes);

// Enters a score: false when it is 0 or less, already recorded for the same
// name, or not better than the tenth.
bool enterscore(HighScoreTable& table, std::int32_t score, std::string_view name);

// The box the caller sees: each row ends with "\n", then an empty line. Empty
// text for an empty table.
std::string highscorebox(const HighScoreTable& table);

struct HighScoreResult {
  HighScoreTable table;
  bool entered = false;
  bool kept = true;  // false: the file could not be written
};

// Reads the file, enters the score and writes the file back, all under one
// exclusive open.
HighScoreResult recordhighscore(platform::Clock& clock, std::int32_t score, std::string_view name,
                                std::string_view path = kHighScoreFile);

}  // namespace kaverna
