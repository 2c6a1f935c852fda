// Packet paths from the menu lines: which ones stay inside the board's
// directory, and the caller's own packet directory made on first use.
#include "board/offline/qwkwork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/tempdir.h"

namespace board::offline {
namespace {

TEST(PacketPaths, OnlyRelativePathsWithoutParentStepsAreTaken) {
  const struct {
    const char* path;
    bool safe;
  } cases[] = {
      {"QARBBS.QWK", true},      {"QWK\\12\\QARBBS.QWK", true},
      {"qwk/12.rep", true},      {"", false},
      {"\\QARBBS.QWK", false},   {"/etc/passwd", false},
      {"C:QARBBS.QWK", false},   {"..\\QARBBS.QWK", false},
      {"QWK\\..\\..\\x", false}, {"QWK/../QARBBS.QWK", false},
  };
  for (const auto& c : cases) EXPECT_EQ(safepacketpath(c.path), c.safe) << c.path;
}

TEST(PacketPaths, TheDirectoriesOfAPacketAreMadeWhereMissing) {
  testsupport::TempDir board;
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(board.path());
  // The board ships its packet directory in lower case; DOS names match it.
  std::filesystem::create_directory("qwk");
  makepacketdirectories("QWK\\12\\QARBBS.QWK");
  makepacketdirectories("QWK\\12\\QARBBS.QWK");  // a second packet finds it made
  makepacketdirectories("QARBBS.QWK");
  const bool made = std::filesystem::is_directory("qwk/12");
  const bool noupper = !std::filesystem::exists("QWK");
  const bool nopacket = !std::filesystem::exists("qwk/12/QARBBS.QWK");
  std::filesystem::current_path(here);
  EXPECT_TRUE(made);
  EXPECT_TRUE(noupper);
  EXPECT_TRUE(nopacket);
}

}  // namespace
}  // namespace board::offline
