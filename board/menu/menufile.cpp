#include "board/menu/menufile.h"

#include <cstdio>

#include "platform/dospath.h"
#include "platform/uniquefile.h"

namespace board::menu {

std::optional<std::string> readmenufile(std::string_view dospath) {
  const std::string host = platform::hostpath(dospath);
  const platform::UniqueFile file(std::fopen(host.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string text;
  char chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, got);
  // A read error ends the file where it happened, as it ends a [menu] block.
  return text;
}

}  // namespace board::menu
