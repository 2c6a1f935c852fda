/*
 * Loads four text files into memory and cuts single entries out of them on request. open() reads
 * each file, indexes it through scan_offsets() and stops at the first one that fails. entry() and
 * object_text() then look up an offset and let piece() copy from there to the closing mark. A file
 * not yet loaded has no offsets, so lookups in it give empty text.
 */
#include "kaverna/game/cavetexts.h"

#include <fstream>
#include <iterator>

namespace kaverna {

namespace {

// Offsets of the first count entries; fewer than count gives the number found.
std::vector<std::uint32_t> scan_offsets(const std::string& bytes, int count) {
  // Slot 0 is a filler, so that entry numbers index the list directly. For "a#\nb#" and a count of
  // 2 the result is {0, 0, 3}.
  std::vector<std::uint32_t> offsets{0};
  std::size_t at = 0;
  while (static_cast<int>(offsets.size()) <= count) {
    std::size_t end = bytes.find('#', at);
    if (end == std::string::npos) break;
    // Stored only once the '#' is found, so a last run without one doesn't count as an entry.
    offsets.push_back(static_cast<std::uint32_t>(at));
    at = end + 1;
    // One line end after '#' belongs to the layout, not to the next entry.
    if (bytes.compare(at, 2, "\r\n") == 0)
      at += 2;
    else if (at < bytes.size() && bytes[at] == '\n')
      at += 1;
  }
  return offsets;
}

}  // namespace

std::optional<CaveTexts::OpenError> CaveTexts::open(const std::filesystem::path& directory) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    std::ifstream in(directory / kFileNames[i], std::ios::binary);
    if (!in) return TextsMissing{"Sorry, I can't open " + std::string(kFileNames[i]) + "...\n"};
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return TextsDamaged{"Can't read " + std::string(kFileNames[i]) + ".\n", 31};
    std::vector<std::uint32_t> offsets = scan_offsets(bytes, kEntryCounts[i]);
    int found = static_cast<int>(offsets.size()) - 1;
    if (found < kEntryCounts[i])
      return TextsDamaged{std::string(kFileNames[i]) + " holds " + std::to_string(found) +
                              " entries ended by '#'; " + std::to_string(kEntryCounts[i]) +
                              " are needed.\n",
                          32};
    // Reached only with enough entries, so the lookups need no check beyond the entry number.
    files_[i] = File{std::move(bytes), std::move(offsets)};
  }
  return std::nullopt;
}

std::string CaveTexts::piece(const File& file, std::size_t from, bool stop_at_slash) const {
  std::string text;
  for (std::size_t i = from; i < file.bytes.size(); ++i) {
    char c = file.bytes[i];
    if (c == '#' || (stop_at_slash && c == '/')) break;
    if (c != '\r') text += c;
  }
  return text;
}

std::string CaveTexts::entry(CaveText which, int number) const {
  const File& file = files_[static_cast<int>(which)];
  if (number < 1 || number >= static_cast<int>(file.offsets.size())) return {};
  return piece(file, file.offsets[number], false);
}

std::string CaveTexts::object_text(int object, int state) const {
  const File& file = files_[static_cast<int>(CaveText::Objects)];
  if (object < 1 || object >= static_cast<int>(file.offsets.size()) || state < -1) return {};
  std::size_t at = file.offsets[object];
  // State n begins after n + 1 slashes. In "a/b/c#" state -1 gives a, 0 gives b, 1 gives c, and 2
  // meets the '#' and gives nothing.
  for (int slashes = 0; slashes < state + 1; ++slashes) {
    while (at < file.bytes.size() && file.bytes[at] != '/' && file.bytes[at] != '#') ++at;
    // A state past the entry's last piece has no text.
    if (at >= file.bytes.size() || file.bytes[at] == '#') return {};
    ++at;
  }
  return piece(file, at, true);
}

}  // namespace kaverna
