// An XMODEM link that hands every call on to another link: the base of a link
// that changes one thing on the way and keeps the rest as it was.
#pragma once

#include "board/transfer/xmodemlink.h"

namespace board {

class ForwardingLink : public XmodemLink {
 public:
  explicit ForwardingLink(XmodemLink& inner) : inner_(inner) {}

  int readbyte(std::int64_t timeout_ms) override { return inner_.readbyte(timeout_ms); }
  bool write(std::span<const std::uint8_t> bytes) override { return inner_.write(bytes); }
  void flushinput() override { inner_.flushinput(); }
  bool carrier() override { return inner_.carrier(); }
  bool localkeywaiting() override { return inner_.localkeywaiting(); }
  int localgetkey() override { return inner_.localgetkey(); }
  void showlocal(std::string_view text) override { inner_.showlocal(text); }
  std::int64_t millis() override { return inner_.millis(); }
  void delay(std::int64_t ms) override { inner_.delay(ms); }

 protected:
  XmodemLink& inner() { return inner_; }

 private:
  XmodemLink& inner_;
};

}  // namespace board
