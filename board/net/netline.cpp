/*
 * Reads the peer's text a byte at a time into command lines and writes text back to it. readuntil
 * holds the one receive loop and the other reading calls are built on it, so masking, Backspace
 * and time-outs work alike in all of them. Received text is collected and shown locally when a
 * read ends, not byte by byte.
 */
#include "board/net/netline.h"

#include <span>

namespace board::net {
namespace {

constexpr int kBackspace = 8;

// 20 gives 20000 ms and -200 gives 200 ms; 0 leaves no time at all, so a read with it times out at
// once.
std::int64_t timeoutms(std::int64_t timeout) {
  return timeout > 0 ? timeout * 1000 : -timeout;
}

}  // namespace

LineRead NetLine::readline(std::string& out, std::size_t size, std::int64_t timeout) {
  return readuntil(out, size, timeout, {});
}

LineRead NetLine::readuntil(std::string& out, std::size_t size, std::int64_t timeout,
                            std::string_view prompt) {
  out.clear();
  // One deadline covers the whole line: bytes that trickle in do not extend it.
  const std::int64_t deadline = link_.millis() + timeoutms(timeout);
  std::string shown;
  for (;;) {
    const std::int64_t left = deadline - link_.millis();
    const int received = left > 0 ? link_.readbyte(left) : -1;
    if (received < 0) {
      show(shown);
      return LineRead::Timeout;
    }
    const char c = static_cast<char>(received & 0x7F);
    if (c == 0 || c == '\n') continue;
    // Taken before Backspace is handled, so the screen gets the bytes as they came while out holds
    // the corrected line.
    shown += c;
    if (c == '\r') {
      show(shown);
      return LineRead::Complete;
    }
    if (c == kBackspace) {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out += c;
    if (!prompt.empty() && std::string_view(out).starts_with(prompt)) {
      show(shown);
      return LineRead::Complete;
    }
    // The rest of an overlong line stays in the link and begins the next read.
    if (out.size() >= size) {
      show(shown);
      trace(1);
      return LineRead::Full;
    }
  }
}

bool NetLine::waitfor(std::string& out, std::size_t size, std::int64_t timeout,
                      std::string_view word) {
  for (;;) {
    if (readline(out, size, timeout) == LineRead::Timeout) return false;
    if (std::string_view(out).starts_with(word)) return true;
  }
}

bool NetLine::waitforprompt(std::string& out, std::size_t size, std::int64_t timeout,
                            std::string_view word) {
  for (;;) {
    if (readuntil(out, size, timeout, word) == LineRead::Timeout) return false;
    if (std::string_view(out).starts_with(word)) return true;
  }
}

void NetLine::quiet(std::int64_t ms) {
  // A peer that never falls silent is not waited for without end.
  constexpr std::int64_t kLongestMs = 30000;
  const std::int64_t giveup = link_.millis() + kLongestMs;
  std::string discarded;
  while (readline(discarded, 200, -ms) != LineRead::Timeout && link_.millis() < giveup) {
  }
}

bool NetLine::send(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return link_.write(std::span(bytes, text.size()));
}

}  // namespace board::net
