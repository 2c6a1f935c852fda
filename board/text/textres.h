// The numbered text items. The whole source (TEXT.TXT, or TEXT.ANS for ANSI
// callers) is one block in memory; a compiled index in sysdir saves scanning
// it at every start and is rebuilt when it no longer fits the source.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/text/textcompile.h"
#include "board/text/textindex.h"

namespace board {

enum class TextFlavour { Plain, Ansi };

// Exit codes of a text set the board cannot run with.
inline constexpr int kExitTextMissing = 100;
inline constexpr int kExitTextSize = 101;
inline constexpr int kExitTextMemory = 102;
inline constexpr int kExitTextRead = 103;

inline constexpr std::size_t kTextSourceMax = 65534;

struct TextSinks {
  TextSink console;  // standard output
  TextSink both;     // the caller and the local screen
  TextSink local;    // the local screen only
};

struct TextDirs {
  std::string_view textdir;  // holds TEXT.TXT and TEXT.ANS
  std::string_view sysdir;   // holds the compiled indexes
};

class TextResources {
 public:
  // Loads the source of the flavour (the plain one when an ANSI set is
  // missing) and takes or rebuilds its index. Returns the exit code when the
  // board cannot run with these texts.
  [[nodiscard]] std::optional<int> loadtexts(TextFlavour flavour, TextDirs dirs,
                                             const TextSinks& sinks);

  // The same from memory: source named sourcename in messages, storedindex the
  // bytes of the index file (empty when there is none). Writes no file.
  [[nodiscard]] std::optional<int> usesource(std::string_view sourcename, std::string_view source,
                                             std::span<const std::uint8_t> storedindex,
                                             const TextSinks& sinks);

  // Item n's text; an n outside the table gives item 1's.
  std::string_view itemtext(int n) const;
  // Whether a tag of the source gave item n its text (others show item 1's).
  bool hasitem(int n) const;

  bool recompiled() const { return recompiled_; }
  // The index of the loaded texts, as it is written after a recompile.
  std::array<std::uint8_t, kTextIndexBytes> indeximage() const;
  // The loaded source; every item text lies inside it.
  std::string_view source() const { return {buffer_.get(), size_}; }

 private:
  void release();
  [[nodiscard]] std::optional<int> allocate(std::size_t size, const TextSinks& sinks);
  [[nodiscard]] std::optional<int> settle(std::string_view sourcename,
                                          std::span<const std::uint8_t> storedindex,
                                          const TextSinks& sinks);
  bool fastpathholds(const TextIndex& index) const;
  void setstarts(const std::array<std::uint32_t, kTextSlots>& offsets);

  std::unique_ptr<char[]> buffer_;  // the source and two string ends
  std::size_t size_ = 0;            // bytes of the source
  std::array<std::uint32_t, kTextSlots> starts_{};
  std::array<std::uint32_t, kTextSlots> ends_{};
  bool recompiled_ = false;
};

}  // namespace board
