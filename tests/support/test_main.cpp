#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/support/tempdir.h"

int main(int argc, char** argv) {
  // Socket and pipe writes to a closed peer must fail, not kill the test run.
  std::signal(SIGPIPE, SIG_IGN);
  testing::InitGoogleTest(&argc, argv);
  // Code that writes beside itself (the activity log, capture files) must
  // never land in the source or build tree, whoever starts the program.
  testsupport::TempDir workdir;
  std::filesystem::current_path(workdir.path());
  const int result = RUN_ALL_TESTS();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  return result;
}
