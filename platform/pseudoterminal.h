// A pseudo-terminal: the board keeps the master side, a child program gets
// the other side as its controlling terminal. Both close with the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/childend.h"
#include "platform/result.h"
#include "platform/serial.h"
#include "platform/uniquefd.h"

namespace platform {

// A cooked terminal edits lines and turns CR into a new line, as a shell
// expects; a raw one passes every byte as it is, as doors need.
enum class TerminalMode { Cooked, Raw };

class PseudoTerminal final : public ChildEnd {
 public:
  // A size of 0 (never reported by the caller's client) is taken as 80x24.
  static Result<PseudoTerminal> open(WindowSize size, TerminalMode mode);

  // The child's side by name, for ChildProgram::terminal.
  const std::string& childterminal() const { return childname_; }
  int waitfd() const override { return master_.get(); }
  std::size_t read(std::span<std::uint8_t> out) override;
  std::size_t write(std::span<const std::uint8_t> bytes) override;
  Status resize(WindowSize size);

 private:
  PseudoTerminal() = default;

  UniqueFd master_;
  // Held open by the board too, so the master never reads a hang-up before
  // the child has opened its side.
  UniqueFd child_;
  std::string childname_;
};

}  // namespace platform
