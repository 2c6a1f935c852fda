// A link that passes everything to another link except what the test changes
// on the way out: the place to corrupt, drop or filter what a routine sends.
#pragma once

#include <functional>
#include <string>

#include "board/transfer/xmodemlink.h"

namespace xmodemtest {

class ForwardLink : public board::XmodemLink {
 public:
  // alter turns what the routine writes into what reaches the line.
  ForwardLink(board::XmodemLink& inner, std::function<std::string(std::string_view)> alter)
      : inner_(inner), alter_(std::move(alter)) {}

  int readbyte(std::int64_t timeout_ms) override { return inner_.readbyte(timeout_ms); }
  bool write(std::span<const std::uint8_t> bytes) override {
    const std::string out =
        alter_(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return inner_.write(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
  }
  void flushinput() override { inner_.flushinput(); }
  bool carrier() override { return inner_.carrier(); }
  bool localkeywaiting() override { return inner_.localkeywaiting(); }
  int localgetkey() override { return inner_.localgetkey(); }
  void showlocal(std::string_view text) override { inner_.showlocal(text); }
  std::int64_t millis() override { return inner_.millis(); }
  void delay(std::int64_t ms) override { inner_.delay(ms); }

 private:
  board::XmodemLink& inner_;
  std::function<std::string(std::string_view)> alter_;
};

}  // namespace xmodemtest
