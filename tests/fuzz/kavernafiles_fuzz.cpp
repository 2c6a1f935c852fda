// The files the cave game door reads from outside: drop files of every kind
// and HISCORE.DAT. The first byte picks the drop-file kind; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kaverna/runtime/dropfile.h"
#include "kaverna/runtime/hiscores.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr kaverna::DropKind kKinds[] = {kaverna::DropKind::Dorinfo, kaverna::DropKind::Callinfo,
                                          kaverna::DropKind::Chain, kaverna::DropKind::DoorSys,
                                          kaverna::DropKind::Door32};
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (const auto session = kaverna::parsedropfile(text, kKinds[data[0] % 5])) {
    check(session->port >= 0 && session->port <= 4);
    check(!session->playername.empty() && session->playername.size() <= 78 * 2 + 1);
    check(session->rate >= 0);
    check(session->linedevice.empty() || session->linedevice.starts_with("fd:"));
  }
  kaverna::HighScoreTable table = kaverna::fromtextmode(text);
  const std::string box = kaverna::highscorebox(table);
  check(table.empty() == box.empty());
  // What is written reads back the same, whatever the bytes.
  check(kaverna::fromtextmode(kaverna::totextmode(table)).bytes == table.bytes);
  kaverna::enterscore(table, 350, "fuzz");
  return 0;
}
