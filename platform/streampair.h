// A child's standard input and output as one end of a socket pair, for
// programs that speak a protocol rather than draw on a terminal. A terminal
// would throw away what such a program wrote last when it flushes the
// terminal on its way out (a ZMODEM sender's closing "OO"); a socket keeps it.
#pragma once

#include "platform/childend.h"
#include "platform/result.h"
#include "platform/uniquefd.h"

namespace platform {

class StreamPair final : public ChildEnd {
 public:
  static Result<StreamPair> open();

  // The child's end, for ChildProgram::streamfd (close-on-exec here).
  int childfd() const { return child_.get(); }
  int waitfd() const override { return board_.get(); }
  std::size_t read(std::span<std::uint8_t> out) override;
  std::size_t write(std::span<const std::uint8_t> bytes) override;

 private:
  StreamPair() = default;

  UniqueFd board_;
  UniqueFd child_;
};

}  // namespace platform
