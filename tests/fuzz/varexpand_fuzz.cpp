// Arbitrary bytes as a text with %variable% references, expanded into buffers
// of many sizes, once as they stand and once with a variable that holds them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/menu/statements.h"
#include "board/menu/varexpand.h"
#include "board/system/context.h"
#include "platform/console.h"

namespace {

board::Context& fuzzcontext() {
  static platform::FakeClock clock;
  static board::Context ctx(clock, platform::Console::headless());
  static bool ready = false;
  if (!ready) {
    ready = true;
    const std::string source =
        "fuzz\n\x01"
        "1\x02\none\n";
    (void)ctx.texts.usesource("TEXT.TXT", source, {}, board::TextSinks{});
    ctx.user.record.name = "Fuzz";
    ctx.term.startcallclock(0);
  }
  return ctx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  board::Context& ctx = fuzzcontext();
  const std::size_t capacity = (static_cast<std::size_t>(data[0]) << 4 | (data[1] & 0x0F)) + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string once = board::menu::expandvariables(ctx, text, capacity);
  if (once.size() >= capacity) std::abort();

  // The same bytes as a variable's value, reached through a reference.
  const std::string value = "= " + std::string(text);
  board::menu::letcommand(
      ctx, board::menu::CommandCall{
               .command = "let", .first = "fuzzvalue", .second = value, .count = 2, .name = "let"});
  const std::string twice = board::menu::expandvariables(ctx, "<%fuzzvalue%>", capacity);
  if (twice.size() >= capacity) std::abort();
  return 0;
}
