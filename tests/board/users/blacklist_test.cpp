// The list of names new users may not take.
#include "board/users/blacklist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "tests/support/tempdir.h"

namespace board {
namespace {

// Writes a list file, asks blacklisted about a name and compares the answer. Lines are tried in
// order, and the first pattern that fits the whole name, in any case, decides: a plain one
// refuses, one after "not" allows. A name that fits none is allowed.
class BlacklistTest : public ::testing::Test {
 protected:
  BlacklistTest() : files(clock, line::TrackedFiles::Hooks{}) {
    path = (dir / "blacklist.txt").string();
  }
  ~BlacklistTest() override { std::filesystem::remove_all(dir); }

  const std::filesystem::path dir = testsupport::freshdirectory("qar-blacklst-");

  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next lookup.
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // Declared before files, which is constructed with it.
  platform::FakeClock clock;
  line::TrackedFiles files;
  std::string path;
};

TEST_F(BlacklistTest, Rules) {
  struct Case {
    const char* list;
    const char* name;
    bool refused;
  };
  const Case cases[] = {
      {"not sysop*\r\n*\r\n", "Sysop Jones", false},
      {"not sysop*\r\n*\r\n", "SYSOPHELPER", false},
      {"not sysop*\r\n*\r\n", "Jones", true},
      {";\n*\n", "Anyone", true},
      {"; only a comment\n", "Anyone", false},
      {"  fu?k  ; trailing comment\n", "FUNK", true},
      {"  fu?k  ; trailing comment\n", "funky", false},
      {"*admin*\nnot *admin*\n", "Webadmin", true},  // the first match decides
      {"NOT\tguest\nguest*\n", "Guest", false},
      {"nothing\n", "nothing", true},  // "not" without a blank is a pattern
      {"\n\n   \n", "Someone", false},
      {"sysop", "sysop", true},  // a last line without its end
  };
  for (const Case& c : cases) {
    write(c.list);
    EXPECT_EQ(blacklisted(files, path, c.name), c.refused) << c.list << " / " << c.name;
  }
}

TEST_F(BlacklistTest, MissingFileAllowsEveryName) {
  EXPECT_FALSE(blacklisted(files, path, "Anyone"));
}

TEST_F(BlacklistTest, RestOfAnOverlongLineIsNoPatternOfItsOwn) {
  // Were the line split at a length limit, the final star could become a pattern that refuses
  // everybody.
  write(std::string(159, 'x') + "*\n");
  EXPECT_FALSE(blacklisted(files, path, "Someone"));
  EXPECT_TRUE(blacklisted(files, path, std::string(159, 'x')));
}

}  // namespace
}  // namespace board
