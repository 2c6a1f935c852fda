#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
  // Socket and pipe writes to a closed peer must fail, not kill the test run.
  std::signal(SIGPIPE, SIG_IGN);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
