// Telnet framing of a line, on top of libtelnet: option negotiation, IAC
// doubling both ways, CR NUL in the directions that are not binary, and the
// caller's window size and terminal type kept for later use.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct telnet_t;
union telnet_event_t;

namespace platform {

// Which end of the call we are: the answering board offers echo and
// suppress-go-ahead; a dialling end asks for them; an inherited line was
// negotiated by the board already and is taken as binary both ways.
enum class TelnetRole { Answer, Dial, Inherited };

class TelnetCodec {
 public:
  using Sink = std::function<void(std::span<const std::uint8_t>)>;
  // ondata gets the caller's bytes, onsend what must go onto the socket.
  TelnetCodec(TelnetRole role, Sink ondata, Sink onsend);
  ~TelnetCodec();
  TelnetCodec(const TelnetCodec&) = delete;
  TelnetCodec& operator=(const TelnetCodec&) = delete;

  // Opens the negotiation (nothing for an inherited line).
  void start();
  void receive(std::span<const std::uint8_t> raw);
  void send(std::span<const std::uint8_t> data);

  bool binaryin() const { return binary_in_; }
  bool binaryout() const { return binary_out_; }
  const std::string& terminaltype() const { return terminal_type_; }
  // The client has answered the question for its terminal type (named one or
  // refused), or was never asked.
  bool terminalsettled() const { return terminal_settled_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  static void onevent(telnet_t* telnet, telnet_event_t* event, void* self);
  void handle(telnet_event_t& event);
  void takedata(std::span<const std::uint8_t> data);
  void sendescaped(std::span<const std::uint8_t> data);
  void watchrefusal(std::span<const std::uint8_t> raw);

  TelnetRole role_;
  Sink ondata_;
  Sink onsend_;
  telnet_t* telnet_ = nullptr;
  bool binary_in_ = false;
  bool binary_out_ = false;
  bool after_cr_ = false;  // the last byte in was CR (a NUL after it is padding)
  std::string terminal_type_;
  bool terminal_settled_ = true;
  int refusal_seen_ = 0;  // bytes of IAC WONT seen so far
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace platform
