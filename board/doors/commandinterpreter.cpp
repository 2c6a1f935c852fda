/*
 * Finds the qarcmd in the running program's own directory, hands it to child processes through
 * COMSPEC, and recognises it again by its file name.
 */
#include "board/doors/commandinterpreter.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/spawn.h"

namespace board {
namespace {

constexpr const char* kInterpreterName = "qarcmd";

std::string besideprogram() {
  const std::string own = platform::ownprogramfile();
  if (own.empty()) return {};
  return (std::filesystem::path(own).parent_path() / kInterpreterName).string();
}

}  // namespace

bool setcommandinterpreter() {
  const std::string interpreter = besideprogram();
  if (interpreter.empty() || ::access(interpreter.c_str(), X_OK) != 0) return false;
  return ::setenv("COMSPEC", interpreter.c_str(), 1) == 0;
}

bool iscommandinterpreter(const std::string& program) {
  // Only the last path component is compared, so a qarcmd in another directory matches too.
  return std::filesystem::path(program).filename() == kInterpreterName;
}

}  // namespace board
