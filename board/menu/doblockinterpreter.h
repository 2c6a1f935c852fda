// The [do] block interpreter: runs a menu file's commands line by line, with
// labels to jump to and goto-type commands that end the block.
#pragma once

#include "board/menu/doblockrunner.h"

namespace board {
struct Context;
}

namespace board::menu {

class DoBlockInterpreter final : public DoBlockRunner {
 public:
  explicit DoBlockInterpreter(Context& ctx) : ctx_(ctx) {}

  DoResult run(MenuFileReader& in, std::string_view menuname,
               const std::optional<std::string>& label) override;
  void runpending() override;

 private:
  // One command line; a result ends the block.
  std::optional<LoadResult> runline(std::string_view line, std::string_view menuname);

  Context& ctx_;
};

// The command word, the first parameter (one word) and the rest of a [do] line.
struct DoLine {
  std::string word;
  std::string first;
  std::string second;
  int count = 0;
};

DoLine splitdoline(std::string_view line);

}  // namespace board::menu
