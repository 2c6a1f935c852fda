/*
 * Tests loading and saving of text lines directly on files, without a call or an editor. Cases
 * write raw bytes into a temporary directory of their own, pass them through loadtextlines or
 * savetextlines, and compare lines, counts and the bytes on disk. The saving tests also check that
 * a temporary file beside the target does not stay behind, whether the save works or fails.
 */
#include "board/lineeditor/editorfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace board::mail {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class EditorFiles : public ::testing::Test {
 protected:
  EditorFiles() : files(clock, line::TrackedFiles::Hooks{.systemnew = [] { return true; }}) {
    root = fs::temp_directory_path() / ("editorfiles-" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
  }
  ~EditorFiles() override { fs::remove_all(root); }

  std::string path(const char* name = "text.txt") const { return (root / name).string(); }
  void write(std::string_view bytes, const char* name = "text.txt") const {
    // Binary mode keeps the line ends as given on every platform. The stream is a temporary, so it
    // is closed at the end of the statement, before the loader opens the file.
    std::ofstream(root / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(const char* name = "text.txt") const {
    std::ifstream in(root / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Must be declared before files, which is constructed from it.
  platform::FakeClock clock;
  line::TrackedFiles files;
  fs::path root;
};

struct LoadCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

TEST_F(EditorFiles, LoadsLinesAsTextModeReadsThem) {
  const std::string full(79, 'a');
  // With a width of 79, a line of exactly 79 characters followed by its end must not leave an
  // empty line behind, while one of 82 is split into 79 and 3. The byte 1A ends the text even if
  // more follows. An empty file counts as loaded, with no lines.
  const LoadCase cases[] = {
      {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
      {"lf alone", "one\ntwo\n", {"one", "two"}},
      {"no final line end", "one\r\ntwo", {"one", "two"}},
      {"blank lines kept", "one\r\n\r\n\r\ntwo\r\n", {"one", "", "", "two"}},
      {"end byte stops", "one\r\n\x1Atwo\r\n", {"one"}},
      {"empty file", "", {}},
      {"full line keeps its end", full + "\r\nnext\r\n", {full, "next"}},
      {"long line goes on", full + "bcd\r\nnext\r\n", {full, "bcd", "next"}},
      {"tabs stay", "a\tb\r\n", {"a\tb"}},
      {"lone cr is text", "a\rb\r\n", {"a\rb"}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.bytes);
    const LoadedLines loaded = loadtextlines(files, path(), 79, 298);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    EXPECT_EQ(loaded.lines, c.lines);
  }
}

TEST_F(EditorFiles, TooLongWhenTheLimitLineWouldBeRead) {
  const std::pair<int, LoadStatus> cases[] = {
      {297, LoadStatus::Loaded}, {298, LoadStatus::TooLong}, {400, LoadStatus::TooLong}};
  for (const auto& [count, status] : cases) {
    std::string bytes;
    for (int n = 0; n < count; ++n) bytes += "line\r\n";
    write(bytes);
    const LoadedLines loaded = loadtextlines(files, path(), 79, 298);
    EXPECT_EQ(loaded.status, status) << count;
    // A file that is too long gives back no lines, not even those below the limit, so a caller
    // cannot mistake a part for the whole.
    EXPECT_EQ(loaded.lines.size(), status == LoadStatus::Loaded ? std::size_t(count) : 0);
  }
  EXPECT_EQ(loadtextlines(files, path("missing.txt"), 79, 298).status, LoadStatus::NotFound);
}

TEST_F(EditorFiles, SavesWithCrLfAndCountsEveryLineEndOnce) {
  const Lines lines{"first", "", "third line"};
  // The header is 9 characters and two line ends, and the lines add their length plus 1, the empty
  // one just 1. The sum is 29, while the file has 34 bytes because its five ends are CR LF.
  EXPECT_EQ(savetextlines(files, path(), "By Ann  7\n\n", lines, Placement::Replace),
            11 + 6 + 1 + 11);
  EXPECT_EQ(read(), "By Ann  7\r\n\r\nfirst\r\n\r\nthird line\r\n");
  EXPECT_EQ(loadtextlines(files, path(), 79, 298).lines,
            (Lines{"By Ann  7", "", "first", "", "third line"}));
  EXPECT_FALSE(fs::exists(root / "text.txt.$$$"));
}

TEST_F(EditorFiles, EmptyPathOnlyCounts) {
  EXPECT_EQ(savetextlines(files, "", "ab\n", Lines{"xyz"}, Placement::Replace), 3 + 4);
  EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(EditorFiles, PlacementDecidesOverAnExistingFile) {
  write("old\r\n");
  // A return of 0 means nothing was saved; a success gives at least 1 for a line, as even an empty
  // line counts its end.
  EXPECT_EQ(savetextlines(files, path(), "", Lines{"new"}, Placement::NewOnly), 0);
  EXPECT_EQ(read(), "old\r\n");
  EXPECT_EQ(savetextlines(files, path(), "", Lines{"new"}, Placement::Replace), 4);
  EXPECT_EQ(read(), "new\r\n");
  EXPECT_FALSE(fs::exists(root / "text.txt.$$$"));
}

TEST_F(EditorFiles, ATargetThatCannotBeReplacedSavesNothingAndLeavesNoTemporary) {
  // The content inside keeps the directory from being replaced. The failed save must leave it as
  // it was.
  fs::create_directories(root / "adir" / "inside");
  EXPECT_EQ(savetextlines(files, path("adir"), "", Lines{"a"}, Placement::Replace), 0);
  EXPECT_TRUE(fs::is_directory(root / "adir" / "inside"));
  EXPECT_FALSE(fs::exists(root / "adir.$$$"));
}

}  // namespace
}  // namespace board::mail
