// A board directory in a temporary place with its system and message
// directories, and a SystemFiles whose outlets are recorded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "board/system/config.h"
#include "board/systemfiles/systemfiles.h"
#include "platform/clock.h"
#include "tests/support/tempdir.h"

namespace board {

// Thrown by the exit hook, so a test can catch the end of the program and check its code.
struct ExitCalled {
  int code;
};

class SystemFilesTest : public ::testing::Test {
 protected:
  // The files object is built from clock, so clock has to be declared before it. The node comes
  // last, once config holds the new paths.
  SystemFilesTest() : files(clock, line::TrackedFiles::Hooks{}) {
    dir = testsupport::freshdirectory("qar-sysfiles-");
    std::filesystem::create_directories(dir / "sys");
    std::filesystem::create_directories(dir / "msg");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // where the damaged list is dumped
    setdefaults(config);
    config.sysdir = (dir / "sys").string();
    config.msgdir = (dir / "msg").string();
    config.tempdir = "";
    system = makenode(files);
  }
  // The old current directory is restored first, because Windows refuses to delete the one a
  // process is in.
  ~SystemFilesTest() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }

  // A second node made from the same files also shares config and the recorded strings. The exit
  // hook throws, so nothing after an exit runs.
  std::unique_ptr<SystemFiles> makenode(line::TrackedFiles& tracked) {
    return std::make_unique<SystemFiles>(
        tracked, config,
        SystemFileHooks{
            .screen = [this](std::string_view text) { screen += text; },
            .local = [this](std::string_view text) { local += text; },
            .log = [this](std::string_view text) { log += text; },
            .flushlog = [] {},
            .exit = [](int code) { throw ExitCalled{code}; },
        });
  }

  // Binary mode keeps \r\n and \x1A as given. The temporary stream closes with the statement, so
  // the file can be read at once.
  void put(const std::string& name, const std::string& content) {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  // A missing file reads as "", just like an empty one; exists tells them apart.
  std::string read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) { return std::filesystem::exists(dir / name); }
  std::string sys() const { return config.sysdir; }
  std::string msg() const { return config.msgdir; }

  // A board as a new installation leaves it, with the given message list.
  void putboard(const MessageList& list);

  platform::FakeClock clock;
  line::TrackedFiles files;
  std::filesystem::path dir, previous;
  Config config;
  std::unique_ptr<SystemFiles> system;
  // These grow until a test clears them.
  std::string screen, local, log;
};

}  // namespace board
