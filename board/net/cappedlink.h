// An XMODEM link that cancels the transfer once more than a set number of
// bytes arrived, so a peer cannot fill the disk with one endless message.
#pragma once

#include <cstdint>

#include "board/transfer/xmodemlink.h"

namespace board::net {

class CappedLink : public XmodemLink {
 public:
  CappedLink(XmodemLink& inner, std::int64_t maxbytes) : inner_(inner), left_(maxbytes) {}

  int readbyte(std::int64_t timeout_ms) override {
    // Past the cap the peer seems to cancel: the receiver stops and keeps nothing.
    if (left_ <= 0) {
      over_ = true;
      return kCancel;
    }
    const int byte = inner_.readbyte(timeout_ms);
    if (byte >= 0) --left_;
    return byte;
  }
  bool write(std::span<const std::uint8_t> bytes) override { return inner_.write(bytes); }
  void flushinput() override { inner_.flushinput(); }
  bool carrier() override { return inner_.carrier(); }
  bool localkeywaiting() override { return inner_.localkeywaiting(); }
  int localgetkey() override { return inner_.localgetkey(); }
  void showlocal(std::string_view text) override { inner_.showlocal(text); }
  std::int64_t millis() override { return inner_.millis(); }
  void delay(std::int64_t ms) override { inner_.delay(ms); }

  // The transfer was stopped for its size.
  bool over() const { return over_; }

 private:
  static constexpr int kCancel = 0x18;
  XmodemLink& inner_;
  std::int64_t left_;
  bool over_ = false;
};

}  // namespace board::net
