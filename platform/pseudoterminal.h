// A pseudo-terminal: the board keeps the master side, a child program gets
// the other side as its controlling terminal. Both close with the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/result.h"
#include "platform/serial.h"
#include "platform/uniquefd.h"

namespace platform {

// A cooked terminal edits lines and turns CR into a new line, as a shell
// expects; a raw one passes every byte as it is, as doors and transfers need.
enum class TerminalMode { Cooked, Raw };

class PseudoTerminal {
 public:
  // A size of 0 (never reported by the caller's client) is taken as 80x24.
  static Result<PseudoTerminal> open(WindowSize size, TerminalMode mode);

  // The child's side by name, for ChildProgram::terminal.
  const std::string& childterminal() const { return childname_; }
  // Readable when the child wrote something (or its side was closed).
  int waitfd() const { return master_.get(); }
  // What the child wrote, without waiting; 0 when nothing is there.
  std::size_t read(std::span<std::uint8_t> out);
  // Once the child has ended: the board lets go of the child's side too, so
  // the master reads the child's last bytes and then the end (see ended()).
  void releasechild() { child_.reset(); }
  // Every holder of the child's side closed it and all it wrote was read.
  bool ended() const { return ended_; }
  // Hands bytes to the child without waiting; returns how many it took.
  std::size_t write(std::span<const std::uint8_t> bytes);
  Status resize(WindowSize size);

 private:
  PseudoTerminal() = default;

  UniqueFd master_;
  // Held open by the board too, so the master never reads a hang-up before
  // the child has opened its side.
  UniqueFd child_;
  std::string childname_;
  bool ended_ = false;
};

}  // namespace platform
