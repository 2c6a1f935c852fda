#include "scrnedit/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editorkeys.h"

namespace scrnedit::testing {
namespace {

namespace scan = platform::scan;

// Runs the editor on a headless console in a directory of its own. Every time
// the editor waits for a key the screen is kept, so a test can see what showed.
class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    dir =
        std::filesystem::path(::testing::TempDir()) / ("qar-scrnapp-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  ~AppTest() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }

  // Runs with the keys; the run ends at Exit or when the keys run out.
  void run(std::string_view argument, const Keys& keys, Settings settings = {}) {
    pending.assign(keys.begin(), keys.end());
    screens.clear();
    app = std::make_unique<App>(
        *console,
        [this]() -> std::optional<platform::KeyPair> {
          screens.push_back(screentext());
          if (pending.empty()) return std::nullopt;
          platform::KeyPair next = pending.front();
          pending.pop_front();
          return next;
        },
        clock, std::move(settings));
    app->run(argument);
    keysleft = pending.size();
  }

  // The screen's rows without their trailing blanks.
  std::string screentext() const {
    std::string text;
    for (int row = 0; row < platform::Console::rows; ++row) {
      for (int col = 0; col < platform::Console::columns; ++col)
        text += static_cast<char>(console->cell(row, col).ch);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      text += '\n';
    }
    return text;
  }
  bool shown(std::string_view text) const {
    for (const std::string& screen : screens)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }
  std::string contents(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }

  std::filesystem::path dir, previous;
  std::unique_ptr<platform::Console> console = platform::Console::headless();
  platform::FakeClock clock;
  std::deque<platform::KeyPair> pending;
  std::vector<std::string> screens;
  std::unique_ptr<App> app;
  std::size_t keysleft = 0;
};

TEST_F(AppTest, OpensTypesSavesAndExits) {
  write("notes.txt", "one\r\ntwo");
  run("notes.txt", key(scan::Down) + key(scan::End) + typed("!") + key(scan::F2) + alt('x'));
  EXPECT_EQ(contents("notes.txt"), "one\r\ntwo!");
  EXPECT_EQ(keysleft, 0u);
  EXPECT_TRUE(shown("Modified"));
  EXPECT_TRUE(shown("    File     Edit     Utility     Block    -F4-This Menu"));
  EXPECT_TRUE(shown("===== Top of File ======\none\ntwo"));
  EXPECT_TRUE(shown("Insert"));
  EXPECT_TRUE(shown(" Total     2 Line     2 Col   5\n"));
  EXPECT_TRUE(shown("\\notes.txt"));
}

TEST_F(AppTest, TheSaveQuestionSavesSkipsOrIgnoresOtherKeys) {
  write("a.txt", "a");
  run("a.txt", typed("x") + alt('x') + typed("q") + typed("y"));
  EXPECT_TRUE(shown(" Save changes?   "));
  EXPECT_EQ(contents("a.txt"), "xa");
  EXPECT_EQ(keysleft, 0u);

  run("a.txt", typed("z") + alt('x') + typed("N") + typed("ignored"));
  EXPECT_EQ(contents("a.txt"), "xa");
  EXPECT_EQ(keysleft, 7u);  // the program ended at N
}

TEST_F(AppTest, AMissingFileStartsANewTextAndTheUnnamedTextSavesThroughWriteTo) {
  run("new.txt", typed("hello") + key(scan::F2));
  EXPECT_EQ(app->editor().linecount(), 1);
  EXPECT_EQ(contents("new.txt"), "hello");

  run("", typed("text") + alt('x') + typed("y") + typed("named.txt\r"));
  EXPECT_TRUE(shown("\\UNTITLED.TXT"));
  EXPECT_TRUE(shown("Write to"));
  EXPECT_EQ(contents("named.txt"), "text");
  EXPECT_EQ(keysleft, 0u);
}

TEST_F(AppTest, AFailedSaveShowsTheErrorBarAndKeepsTheText) {
  run("nodir/x.txt", typed("precious") + key(scan::F2) + typed(" ") + alt('x') + typed("y"));
  EXPECT_TRUE(shown("ERROR!"));
  EXPECT_EQ(app->editor().linetext(1), "precious");
  EXPECT_TRUE(app->editor().modified());
  EXPECT_EQ(keysleft, 0u);  // the exit did not go on after its save failed
  EXPECT_FALSE(std::filesystem::exists(dir / "nodir"));
}

TEST_F(AppTest, MenusRunTheirItems) {
  write("m.txt", "l1\r\nl2\r\nl3");
  // Utility, Print File; then Save As from File (the menu wraps left from File to Block and back).
  run("m.txt",
      key(scan::F4) + times(2, key(scan::Right)) + times(3, key(scan::Down)) + kEnter + alt('f') +
          key(scan::Left) + key(scan::Right) + times(2, key(scan::Down)) + kEnter +
          typed("copy.txt\r") + alt('x'),
      Settings{(dir / "printer").string()});
  EXPECT_TRUE(shown("Print File"));
  EXPECT_EQ(contents("printer"), "l1\r\nl2\r\nl3\r\n");
  EXPECT_EQ(contents("copy.txt"), "l1\r\nl2\r\nl3");
  EXPECT_EQ(app->filename(), "copy.txt");
  EXPECT_EQ(keysleft, 0u);
}

TEST_F(AppTest, NewStartsAnEmptyUnnamedText) {
  write("keep.txt", "kept");
  // File, New; then F2 saves the new text as UNTITLED.TXT, not over keep.txt.
  run("keep.txt",
      key(scan::F4) + times(3, key(scan::Down)) + kEnter + typed("fresh") + key(scan::F2));
  EXPECT_EQ(app->editor().lines(), std::vector<std::string>{"fresh"});
  EXPECT_EQ(contents("keep.txt"), "kept");
  EXPECT_EQ(contents("UNTITLED.TXT"), "fresh");
}

// Each drive keeps its directory: back on C the text saves where it was loaded.
TEST_F(AppTest, ChangingDriveAndBackKeepsTheDirectory) {
  write("here.txt", "x");
  const Keys changedrive = key(scan::F4) + times(2, key(scan::Right)) + key(scan::Down) + kEnter;
  run("here.txt",
      changedrive + typed("d") + changedrive + typed("c") + typed("y") + key(scan::F2) + alt('x'));
  EXPECT_TRUE(shown("Change Disk-Drive From [C] to [ ]"));
  EXPECT_TRUE(shown("D:\\"));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir));
  EXPECT_EQ(contents("here.txt"), "yx");
  EXPECT_EQ(keysleft, 0u);
}

TEST_F(AppTest, PrintingWithoutAPrinterShowsTheErrorBar) {
  run("", alt('b') + kEnter + alt('e') + alt('p'));
  EXPECT_TRUE(shown("ERROR!"));
}

TEST_F(AppTest, StartingWithTheChooserLoadsTheChosenFileAndEscEndsIt) {
  write("b.txt", "bee");
  write("a.txt", "ay");
  std::filesystem::create_directory(dir / "sub");
  write("sub/c.txt", "sea");
  // The list: a.txt, b.txt, .., sub; into sub, where c.txt comes first.
  run("*.*", times(3, key(scan::Down)) + kEnter + kEnter);
  EXPECT_TRUE(shown(" Load File "));
  EXPECT_EQ(app->editor().linetext(1), "sea");
  EXPECT_EQ(keysleft, 0u);

  std::filesystem::current_path(dir);
  run("*.*", kEsc + typed("never read"));
  EXPECT_EQ(keysleft, 10u);  // Esc before any file ended the program

  run("*.*", key(scan::Down) + kEnter + alt('x') + kEsc + typed("never read"));
  EXPECT_EQ(app->editor().linetext(1), "bee");
  EXPECT_EQ(keysleft, 10u);  // Alt+X went back to the chooser, whose Esc ended it
}

}  // namespace
}  // namespace scrnedit::testing
