// A board context for the editors: a remote call on an in-memory line, a
// headless screen, a fake clock, short marked text items and a temporary
// directory for the files the editors read and write.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "board/system/context.h"
#include "platform/console.h"
#include "tests/board/support/scriptedcall.h"

namespace board::mail::testing {

// Each item shows its number, so tests can tell what the editor printed.
inline std::string editortextsource() {
  std::string source;
  auto add = [&source](int n, std::string_view text) {
    source += "\x01" + std::to_string(n) + "\x02\r\n" + std::string(text);
  };
  for (int n : {307, 308, 317, 318, 319, 320, 321, 322, 323, 324, 326, 328, 329, 330, 331, 332, 333,
                335, 336})
    add(n, "<" + std::to_string(n) + ">");
  add(313, "<idle>");
  add(315, "Writing a message");
  add(316, "<316 %d>");
  add(325, "<325 %d>");
  add(327, "<327 %d>");
  add(334, "<334 %s>");
  add(337, "<337 %d>");
  add(340, "Feedback from %s  %d\r\n%s\r\n\r\n");
  add(342, "BOOM\r\n\r\n");
  add(343, "By Anonymous\r\n\r\n");
  add(344, "%s #%d\r\n\r\n");
  return source + board::testing::datenameitems() + "\x01";
}

class EditorTest : public ::testing::Test, protected board::testing::ScriptedCall {
 protected:
  EditorTest() : ctx(clock, platform::Console::headless()) {
    // The caller types the next chunk once the board waits for keys, as a
    // caller answers what the screen shows.
    attach(ctx, OutOfKeys::Silence);
    const TextSinks sinks{.console = [](std::string_view) {},
                          .both = [](std::string_view) {},
                          .local = [](std::string_view) {}};
    source = editortextsource();
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", source, {}, sinks).has_value());
    ctx.user.name = "Ann Smith";
    ctx.user.usernumber = UserNumber{7};

    root = std::filesystem::temp_directory_path() /
           ("editor-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root);
    ctx.config.textdir = root.string();
  }
  ~EditorTest() override { std::filesystem::remove_all(root); }

  std::string path(std::string_view name) const { return (root / std::string(name)).string(); }
  void writefile(std::string_view name, std::string_view bytes) const {
    std::ofstream(root / std::string(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string readfile(std::string_view name) const {
    std::ifstream in(root / std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string>& lines() { return ctx.editor.text.lines; }
  // A text of count lines "1", "2", ... as if typed before.
  void settext(int count) {
    lines().clear();
    for (int n = 1; n <= count; ++n) lines().push_back(std::to_string(n));
  }

  platform::FakeClock clock;
  Context ctx;
  std::string source;
  std::filesystem::path root;
};

}  // namespace board::mail::testing
