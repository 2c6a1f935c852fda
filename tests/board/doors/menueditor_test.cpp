// The sysop's door and transfer-area menu editors: entries listed, added and
// deleted, lines the menu loader could not read refused, the lines before
// "[menu]" kept, the board's own directories never emptied.
#include "board/doors/menueditor.h"

#include <filesystem>
#include <fstream>

#include "tests/board/sysop/sysopfixture.h"

namespace board::testing {
namespace {

namespace fs = std::filesystem;

class MenuEditorTest : public SysopTest {
 protected:
  MenuEditorTest() {
    fs::create_directories(root / "mnu");
    ctx.config.menudir = (root / "mnu").string();
  }
  void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void edit(MenuKind kind) {
    editmenufile(ctx, kind);
    EXPECT_FALSE(ctx.term.callended()) << "the editor waited for more keys";
    redial(ctx);
  }
  // The remote sysop password, then a line for each question, all in one write;
  // a command ("=e") is one key without Enter.
  void keys(std::initializer_list<std::string_view> lines) {
    std::string all = "Secret\r";
    for (std::string_view line : lines)
      all += line.starts_with("=") ? std::string(line.substr(1)) : std::string(line) + "\r";
    type(all);
  }
};

TEST(MenuEntries, ReadAndWrittenAsTheMenuLoaderReadsThem) {
  const auto entry = readmenuentry("  K,   calldoor doors\\k.sh x,   0, Kaverna; [more]");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->key, "K");
  EXPECT_EQ(entry->command, "calldoor doors\\k.sh x");
  EXPECT_EQ(entry->level, "0");
  EXPECT_EQ(entry->description, "Kaverna");
  EXPECT_FALSE(readmenuentry("; a comment"));
  EXPECT_FALSE(readmenuentry("K, two commas only,"));
  EXPECT_EQ(menuentryline(MenuKind::Doors, *entry), "K,   calldoor doors\\k.sh x,   0, Kaverna;");
  EXPECT_EQ(helpentryline("k", "The cave"), "[K] The cave");
  EXPECT_EQ(helpentryline("GAME", "The cave"), "/game The cave");
}

TEST_F(MenuEditorTest, AddsAndDeletesDoorsAndKeepsTheLinesBeforeTheMenu) {
  write(root / "mnu" / "door.mnu",
        "[do]\r\nsetdoordir doors\r\n[menu]\r\nK,   calldoor k.sh,   0, Cave;\r\n");
  write(root / "text" / "door.hlp", "[K] The cave game\r\n");
  keys({"=e", "z", "Zed door", "A test door", "doors\\zed.sh", "5",  // add Z
        "=e", "x", "bad, description", "help", "x.sh", "1",          // refused: a comma
        "=d", "k",                                                   // delete K
        "=s"});
  edit(MenuKind::Doors);
  EXPECT_EQ(
      read(root / "mnu" / "door.mnu"),
      "[do]\r\nsetdoordir doors\r\n[menu]\r\nz,   calldoor doors\\zed.sh,   5, Zed door;\r\n");
  EXPECT_EQ(read(root / "text" / "door.hlp"), "[Z] A test door\r\n");
  const std::string out = sent();
  EXPECT_NE(out.find("nothing added"), std::string::npos) << out;
}

TEST_F(MenuEditorTest, TransferAreasMakeTheirDirectoriesAndNeverEmptyTheBoards) {
  write(root / "mnu" / "xferarea.mnu", "[menu]\r\nM,   gototrans " + ctx.config.msgdir + " " +
                                           ctx.config.msgdir + " Mail,   0, Not an area;\r\n");
  write(root / "msg" / "KEEP.TXT", "board data");
  fs::create_directories(root / "files");
  // The directory fields are short DOS paths: the test works in the board's directory.
  const fs::path previous = fs::current_path();
  fs::current_path(root);
  keys({"=e", "g", "General", "General files", "Files for all", "files\\dl", "files\\ul", "0", "=d",
        "m", "=q"});
  edit(MenuKind::TransferAreas);
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_directory(root / "files" / "dl"));
  EXPECT_TRUE(fs::is_directory(root / "files" / "ul"));
  EXPECT_TRUE(fs::exists(root / "msg" / "KEEP.TXT"));  // the message directory is the board's
  const std::string menu = read(root / "mnu" / "xferarea.mnu");
  EXPECT_NE(menu.find("g,   gototrans "), std::string::npos) << menu;
  EXPECT_EQ(menu.find("M,   gototrans"), std::string::npos) << menu;
}

TEST_F(MenuEditorTest, AbortSavesNothing) {
  write(root / "mnu" / "door.mnu", "[menu]\r\n");
  keys({"=e", "z", "Zed", "help", "z.sh", "1", "=a", "=y"});
  edit(MenuKind::Doors);
  EXPECT_EQ(read(root / "mnu" / "door.mnu"), "[menu]\r\n");
}

}  // namespace
}  // namespace board::testing
