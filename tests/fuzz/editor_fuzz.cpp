// Whatever a caller types into the line editor (every byte a key, commands and
// ranges included) must never crash it or grow a line or the text past its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/lineeditor/editor.h"
#include "board/system/context.h"
#include "platform/console.h"

namespace {

std::string itemsource() {
  std::string source;
  for (int n = 315; n <= 337; ++n) source += "\x01" + std::to_string(n) + "\x02\r\n<%d>";
  return source +
         "\x01"
         "600\x02\r\nYes\x01"
         "601\x02\r\nNo\x01";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string source = itemsource();
  platform::FakeClock clock;
  board::Context ctx(clock, platform::Console::headless());
  auto [port, peer] = platform::makememorypair();
  ctx.term.setport(port.get());
  ctx.term.setremoteonline(true);
  ctx.term.setlinecount(100);
  // Once the input is used up the caller hangs up.
  ctx.term.hooks().idle = [&peer = *peer] { peer.setcarrier(false); };
  const board::TextSinks sinks{.console = [](std::string_view) {},
                               .both = [](std::string_view) {},
                               .local = [](std::string_view) {}};
  if (ctx.texts.usesource("TEXT.TXT", source, {}, sinks)) return 0;

  peer->send(std::string_view(reinterpret_cast<const char*>(data), size));
  board::mail::editmessage(ctx, "", board::mail::HeaderType::Public);
  const board::mail::EditorText& text = ctx.editor.text;
  if (text.lines.size() > static_cast<std::size_t>(board::mail::kEditorLines)) std::abort();
  for (const std::string& line : text.lines)
    if (line.size() > board::mail::kEditorLineLength) std::abort();
  peer->take();
  return 0;
}
