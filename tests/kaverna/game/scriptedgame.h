#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "kaverna/game/gameio.h"
#include "line/guardedheap.h"

namespace kaverna::test {

// The heap a game's buffers come from, checked on every eleventh allocation
// as in the door; damage or no memory throws as the door's heap does.
inline line::GuardedHeap gameheap() {
  return line::GuardedHeap(
      {.console = {}, .log = {}, .outofmemory = [] { throw std::bad_alloc(); }}, 11);
}

// Plays typed lines from a list and keeps everything the game printed.
class ScriptedIO : public GameIO {
 public:
  void print(std::string_view text) override { output += text; }
  std::string readline(std::size_t max) override {
    ++reads;
    if (lines.empty()) {
      exhausted = true;
      return {};
    }
    std::string line = lines.front().substr(0, max);
    lines.pop_front();
    return line;
  }
  bool ending() const override { return exhausted; }

  void type(std::initializer_list<std::string> typed) {
    lines.insert(lines.end(), typed.begin(), typed.end());
  }
  // What was printed since the last call.
  std::string take_output() {
    std::string text = output.substr(taken_);
    taken_ = output.size();
    return text;
  }

  std::deque<std::string> lines;
  std::string output;
  int reads = 0;
  bool exhausted = false;

 private:
  std::size_t taken_ = 0;
};

inline std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline std::filesystem::path source_path(const std::string& relative) {
  return std::filesystem::path(QAR_SOURCE_DIR) / relative;
}

}  // namespace kaverna::test
