// A link that passes everything to another link except what the test changes
// on the way out: the place to corrupt, drop or filter what a routine sends.
#pragma once

#include <functional>
#include <string>

#include "board/transfer/forwardinglink.h"

namespace xmodemtest {

class ForwardLink : public board::ForwardingLink {
 public:
  // alter turns what the routine writes into what reaches the line.
  ForwardLink(board::XmodemLink& inner, std::function<std::string(std::string_view)> alter)
      : ForwardingLink(inner), alter_(std::move(alter)) {}

  bool write(std::span<const std::uint8_t> bytes) override {
    const std::string out =
        alter_(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return inner().write(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
  }

 private:
  std::function<std::string(std::string_view)> alter_;
};

}  // namespace xmodemtest
