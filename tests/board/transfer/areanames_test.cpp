// Names a caller gives for files of an area: only plain names of the area
// itself pass, whatever path, device or option the text tries to be.
#include "board/transfer/areanames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/tempdir.h"

namespace {

TEST(AreaNames, OnlyPlainDosNamesMayBeUploaded) {
  struct Case {
    const char* name;
    bool plain;   // may stand for a file of the area
    bool upload;  // may be a new upload's name
  } cases[] = {
      {"README.TXT", true, true},
      {"game_1.zip", true, true},
      {"A", true, true},
      {"NINECHARS.Z", true, false},  // base over eight characters
      {"NAME.TEXT", true, false},    // extension over three
      {"NAME.", true, false},
      {"A.B.C", true, false},
      {"ONE TWO.TXT", false, false},
      {"..\\sys\\userlog.dat", false, false},
      {"/etc/passwd", false, false},
      {"C:\\x", false, false},
      {"C:X", false, false},
      {"\\x", false, false},
      {"..", false, false},
      {"a..b", false, false},
      {"-rfoo", false, false},  // an option to the protocol
      {".hidden", false, false},
      {"NUL", false, false},
      {"con.txt", false, false},
      {"COM1", false, false},
      {"lpt2.zip", false, false},
      {"files.txt", true, false},
      {"FILES.BBS", true, false},
      {"%f%", true, false},
      {"x\x01y", false, false},
      {"", false, false},
      {"ABCDEFGHIJKLM", false, false},  // 13 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(board::plainareaname(c.name), c.plain);
    EXPECT_EQ(board::dosuploadname(c.name), c.upload);
  }
}

TEST(AreaNames, AFileOfTheAreaIsARegularFileThereNeverALink) {
  testsupport::TempDir dir;
  testsupport::writefile(dir.file("REAL.TXT"), "x");
  std::filesystem::create_symlink("/etc/passwd", dir.file("LINK.TXT"));
  std::filesystem::create_directory(dir.file("SUB"));
  const std::string area = dir.path().string();
  EXPECT_TRUE(board::areafile(area, "real.txt").has_value());  // any letter case
  EXPECT_FALSE(board::areafile(area, "LINK.TXT").has_value());
  EXPECT_TRUE(board::areaentryexists(area, "LINK.TXT"));
  EXPECT_FALSE(board::areafile(area, "SUB").has_value());
  EXPECT_FALSE(board::areafile(area, "MISSING.TXT").has_value());
  EXPECT_FALSE(board::areafile(area, "..\\REAL.TXT").has_value());
}

}  // namespace
