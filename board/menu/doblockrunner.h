// The seam between the loader and the [do] block interpreter of the menu cycle.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "board/menu/loadresult.h"
#include "board/menu/menuscan.h"

namespace board::menu {

// A result code (Ready, RanOff, GotoPending) that ends loading, or the name of
// the header of the line beginning with "[" that ended the block, with which
// loading goes on.
using DoResult = std::variant<LoadResult, std::string>;

class DoBlockRunner {
 public:
  virtual ~DoBlockRunner() = default;
  // Runs the [do] block from the reader's position, just past its header line.
  // With a label, lines are skipped until the label's line is found.
  virtual DoResult run(MenuFileReader& in, std::string_view menuname,
                       const std::optional<std::string>& label) = 0;
  // Carries out the goto-type command that a run left pending (GotoPending).
  virtual void runpending() = 0;
};

// Runs nothing: skips the block's lines up to the next header, and runs off the
// end of the file. For loading menus where no commands can run (tests, tools).
class SkippingDoBlockRunner final : public DoBlockRunner {
 public:
  DoResult run(MenuFileReader& in, std::string_view menuname,
               const std::optional<std::string>& label) override;
  void runpending() override {}
};

}  // namespace board::menu
