// An XMODEM link that cancels the transfer once more than a set number of
// bytes arrived, so a peer cannot fill the disk with one endless message.
#pragma once

#include <cstdint>

#include "board/transfer/forwardinglink.h"

namespace board::net {

class CappedLink : public ForwardingLink {
 public:
  CappedLink(XmodemLink& inner, std::int64_t maxbytes) : ForwardingLink(inner), left_(maxbytes) {}

  int readbyte(std::int64_t timeout_ms) override {
    // Past the cap the peer seems to cancel: the receiver stops and keeps nothing.
    if (left_ <= 0) {
      over_ = true;
      return kCancel;
    }
    const int byte = inner().readbyte(timeout_ms);
    if (byte >= 0) --left_;
    return byte;
  }

  // The transfer was stopped for its size.
  bool over() const { return over_; }

 private:
  static constexpr int kCancel = 0x18;
  std::int64_t left_;
  bool over_ = false;
};

}  // namespace board::net
