#include "kaverna/runtime/players.h"

#include <cstdio>

#include "kaverna/runtime/sharedfile.h"
#include "platform/asciitext.h"
#include "platform/dosstream.h"

namespace kaverna {
namespace {

constexpr std::size_t kNameMax = 78;

}  // namespace

std::optional<int> playernumber(platform::Clock& clock, std::string_view name,
                                std::string_view listpath) {
  // The list's lines hold at most 78 characters, so that is what is compared and stored.
  name = name.substr(0, kNameMax);
  platform::UniqueFile list = openshared(clock, listpath, "a+b", platform::ShareMode::DenyAll);
  if (!list) return std::nullopt;
  const std::string text = platform::readwhole(list.get());
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (platform::equalnocase(line.substr(0, kNameMax), name)) return number;
    start = end + 1;
  }
  std::string entry;
  if (!text.empty() && text.back() != '\n') entry = "\r\n";
  entry += std::string(name) + "\r\n";
  if (std::fseek(list.get(), 0, SEEK_END) != 0 ||
      std::fwrite(entry.data(), 1, entry.size(), list.get()) != entry.size() ||
      std::fflush(list.get()) != 0)
    return std::nullopt;
  return number + 1;
}

std::string savefilename(int player) {
  // NOTE: the 8-character cut of DOS names is not kept: it gave players 1000 to
  // 1009 the save file of player 100.
  return "PLAYR" + std::to_string(player) + ".kav";
}

}  // namespace kaverna
