#include "platform/telnetcodec.h"

#include <libtelnet.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// What we agree to when the far end asks; libtelnet answers from this table.
constexpr telnet_telopt_t kAnswerOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT}, {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO}, {TELNET_TELOPT_NAWS, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_TTYPE, TELNET_WONT, TELNET_DO},  {-1, 0, 0},
};

constexpr telnet_telopt_t kDialOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
constexpr std::size_t kMaxTerminalType = 40;  // bounded, whatever the caller sends

}  // namespace

TelnetCodec::TelnetCodec(TelnetRole role, Sink ondata, Sink onsend)
    : role_(role), ondata_(std::move(ondata)), onsend_(std::move(onsend)) {
  const telnet_telopt_t* table = role == TelnetRole::Dial ? kDialOptions : kAnswerOptions;
  telnet_ = telnet_init(table, &TelnetCodec::onevent, 0, this);
  if (role == TelnetRole::Inherited) binary_in_ = binary_out_ = true;
}

TelnetCodec::~TelnetCodec() {
  if (telnet_ != nullptr) telnet_free(telnet_);
}

void TelnetCodec::start() {
  if (telnet_ == nullptr) return;
  if (role_ == TelnetRole::Answer) {
    telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_ECHO);
    telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_SGA);
    telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_NAWS);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_TTYPE);
    terminal_settled_ = false;
  } else if (role_ == TelnetRole::Dial) {
    telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_SGA);
  }
}

// NOTE: libtelnet reports no event for a refusal of an option we asked for,
// so the client's WONT TERMINAL-TYPE is looked for in the raw bytes.
void TelnetCodec::watchrefusal(std::span<const std::uint8_t> raw) {
  constexpr std::uint8_t kIac = 255, kWont = 252, kTerminalType = 24;
  for (std::uint8_t byte : raw) {
    if (refusal_seen_ == 1) {
      refusal_seen_ = byte == kWont ? 2 : 0;  // IAC IAC is data
    } else if (refusal_seen_ == 2) {
      refusal_seen_ = 0;
      if (byte == kTerminalType) terminal_settled_ = true;
    } else if (byte == kIac) {
      refusal_seen_ = 1;
    }
  }
}

void TelnetCodec::receive(std::span<const std::uint8_t> raw) {
  if (telnet_ == nullptr || raw.empty()) return;
  if (!terminal_settled_) watchrefusal(raw);
  telnet_recv(telnet_, reinterpret_cast<const char*>(raw.data()), raw.size());
}

// NOTE: outside binary mode a CR not followed by LF in the same write is sent
// as CR NUL, as the network virtual terminal requires.
void TelnetCodec::send(std::span<const std::uint8_t> data) {
  if (telnet_ == nullptr || data.empty()) return;
  if (binary_out_) {
    sendescaped(data);
    return;
  }
  // The text between such CRs goes as it is, so plain text costs no copy.
  const auto* bytes = reinterpret_cast<const char*>(data.data());
  const std::size_t size = data.size();
  std::size_t from = 0;
  for (const char* cr = static_cast<const char*>(std::memchr(bytes, kCr, size)); cr != nullptr;
       cr = static_cast<const char*>(std::memchr(cr + 1, kCr, size - (cr + 1 - bytes)))) {
    const auto at = static_cast<std::size_t>(cr - bytes);
    if (at + 1 < size && data[at + 1] == kLf) continue;
    sendescaped(data.subspan(from, at + 1 - from));
    telnet_send(telnet_, "\0", 1);
    from = at + 1;
    if (from == size) break;
  }
  if (from < size) sendescaped(data.subspan(from));
}

// libtelnet doubles an IAC with a call of the sink per byte, which made data
// full of 0xFF (binary files, CP437 art) several times slower than other
// data; the doubled runs go in blocks instead, the same bytes in the same order.
void TelnetCodec::sendescaped(std::span<const std::uint8_t> data) {
  static constexpr std::uint8_t kIac = 255;
  static const std::vector<std::uint8_t> doubled(512, kIac);
  std::size_t at = 0;
  while (at < data.size()) {
    const auto* start = data.data() + at;
    const auto* iac = static_cast<const std::uint8_t*>(std::memchr(start, kIac, data.size() - at));
    const std::size_t plain =
        iac == nullptr ? data.size() - at : static_cast<std::size_t>(iac - start);
    if (plain > 0) telnet_send(telnet_, reinterpret_cast<const char*>(start), plain);
    at += plain;
    std::size_t run = 0;
    while (at + run < data.size() && data[at + run] == kIac) ++run;
    at += run;
    for (; run > 0;) {
      const std::size_t part = std::min(run, doubled.size() / 2);
      onsend_(std::span(doubled.data(), part * 2));
      run -= part;
    }
  }
}

void TelnetCodec::onevent(telnet_t*, telnet_event_t* event, void* self) {
  static_cast<TelnetCodec*>(self)->handle(*event);
}

void TelnetCodec::takedata(std::span<const std::uint8_t> data) {
  if (binary_in_) {
    after_cr_ = false;
    ondata_(data);
    return;
  }
  std::vector<std::uint8_t> clean;
  clean.reserve(data.size());
  for (std::uint8_t byte : data) {
    if (!(after_cr_ && byte == 0)) clean.push_back(byte);
    after_cr_ = byte == kCr;
  }
  if (!clean.empty()) ondata_(clean);
}

void TelnetCodec::handle(telnet_event_t& event) {
  switch (event.type) {
    case TELNET_EV_DATA:
      takedata({reinterpret_cast<const std::uint8_t*>(event.data.buffer), event.data.size});
      break;
    case TELNET_EV_SEND:
      onsend_({reinterpret_cast<const std::uint8_t*>(event.data.buffer), event.data.size});
      break;
    case TELNET_EV_WILL:
      if (event.neg.telopt == TELNET_TELOPT_BINARY) binary_in_ = true;
      if (event.neg.telopt == TELNET_TELOPT_TTYPE) telnet_ttype_send(telnet_);
      break;
    case TELNET_EV_WONT:
      if (event.neg.telopt == TELNET_TELOPT_BINARY) binary_in_ = false;
      break;
    case TELNET_EV_DO:
      if (event.neg.telopt == TELNET_TELOPT_BINARY) binary_out_ = true;
      break;
    case TELNET_EV_DONT:
      if (event.neg.telopt == TELNET_TELOPT_BINARY) binary_out_ = false;
      break;
    case TELNET_EV_TTYPE:
      if (event.ttype.cmd == TELNET_TTYPE_IS && event.ttype.name != nullptr) {
        terminal_type_ = event.ttype.name;
        if (terminal_type_.size() > kMaxTerminalType) terminal_type_.resize(kMaxTerminalType);
        terminal_settled_ = true;
      }
      break;
    case TELNET_EV_SUBNEGOTIATION:
      if (event.sub.telopt == TELNET_TELOPT_NAWS && event.sub.size == 4) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(event.sub.buffer);
        columns_ = b[0] << 8 | b[1];
        rows_ = b[2] << 8 | b[3];
      }
      break;
    default:
      break;  // warnings and errors: libtelnet has already skipped the bad sequence
  }
}

}  // namespace platform
