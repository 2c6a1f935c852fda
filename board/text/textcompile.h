// Builds the item table by scanning a whole text source for its tags.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "board/text/textindex.h"

namespace board {

using TextSink = std::function<void(std::string_view)>;

inline constexpr int kExitTextTag = 105;  // a tag without STX

struct CompiledTexts {
  std::array<std::uint32_t, kTextSlots> offsets{};  // every slot, empty ones filled
  std::optional<int> exitcode;                      // set when the source is unusable
};

// Scans source (named sourcename in the messages, which go to console). Slots
// no tag filled get item 1's text, or the empty text at the end when item 1 is
// missing too.
CompiledTexts compiletexts(std::string_view source, std::string_view sourcename,
                           const TextSink& console);

}  // namespace board
