#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kaverna {

enum class CaveText { LongDescriptions = 0, ShortDescriptions = 1, Objects = 2, Messages = 3 };

// Why the texts could not be opened, worded for the caller.
struct TextsMissing {
  std::string message;  // "Sorry, I can't open kavern1.txt...\n"
};
struct TextsDamaged {
  std::string message;  // what is wrong, before the fatal error line
  int fatal_number;
};

// The four text files, read whole at start; entry n of a file is the n-th
// run ended by '#', and its offset is found by scanning.
class CaveTexts {
 public:
  using OpenError = std::variant<TextsMissing, TextsDamaged>;

  // Empty on success.
  std::optional<OpenError> open(const std::filesystem::path& directory);

  // Entry text up to its '#', carriage returns dropped.
  std::string entry(CaveText file, int number) const;
  // An object's description for a state; state -1 is its inventory text.
  std::string object_text(int object, int state) const;

  static constexpr std::array<int, 4> kEntryCounts = {145, 145, 100, 201};
  static constexpr std::array<std::string_view, 4> kFileNames = {"kavern1.txt", "kavern2.txt",
                                                                 "kavern3.txt", "kavern4.txt"};

 private:
  struct File {
    std::string bytes;
    std::vector<std::uint32_t> offsets;  // index = entry number, 0 unused
  };
  std::string piece(const File& file, std::size_t from, bool stop_at_slash) const;
  std::array<File, 4> files_;
};

}  // namespace kaverna
