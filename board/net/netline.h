// The exchange's line reader and writer: whole command lines with time-outs,
// every byte shown on the local screen and none echoed back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/transfer/xmodemlink.h"

namespace board::net {

enum class LineRead { Complete, Full, Timeout };

class NetLine {
 public:
  explicit NetLine(XmodemLink& link) : link_(link) {}

  // A line ended by CR into out. timeout is in seconds when positive and in
  // milliseconds when negative. Top bits are stripped, line feeds ignored,
  // Backspace takes the last character back, and a NUL is no data.
  LineRead readline(std::string& out, std::size_t size, std::int64_t timeout);
  // True once a line beginning with word (case-sensitive) arrives; false
  // when a read times out first. Other lines are passed over.
  bool waitfor(std::string& out, std::size_t size, std::int64_t timeout, std::string_view word);
  // A line beginning with word, as waitfor, but a prompt also counts as soon
  // as its words have come: a peer's prompt never ends in CR.
  bool waitforprompt(std::string& out, std::size_t size, std::int64_t timeout,
                     std::string_view word);
  // Reads and throws away lines until ms pass without one.
  void quiet(std::int64_t ms);
  // False when the line is gone.
  bool send(std::string_view text);
  // The progress trace of both sides on the local screen.
  void trace(int stage) { show("net: (" + std::to_string(stage) + ")\n"); }
  void show(std::string_view text) { link_.showlocal(text); }
  bool carrier() { return link_.carrier(); }

  XmodemLink& link() { return link_; }

 private:
  // readline that also stops, as Complete, once the line begins with prompt.
  LineRead readuntil(std::string& out, std::size_t size, std::int64_t timeout,
                     std::string_view prompt);

  XmodemLink& link_;
};

}  // namespace board::net
