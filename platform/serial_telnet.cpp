// The telnet line with its built-in modem. Towards the board it is a Hayes
// modem: command mode with AT commands and result codes, data mode while a
// call is up, the escape sequence with its guard times back to command mode.
// Towards the network it listens for callers (shared with the other nodes),
// rings, answers, and dials out. All of it runs on the pump thread; the board
// sees only the rings and the carrier, ring and DTR lines.
//
// Sharing the address: the kernel hands each new caller to one of the nodes
// listening on it, and resets whatever waits in a listener's queue when that
// listener closes. So a node listens from the moment it can answer; when it
// takes a call it first takes every caller already queued behind it and then
// stops listening, unless no other node is waiting for calls, in which case it
// keeps listening to hand callers on as soon as one is ready again. A caller a
// node cannot answer goes to a waiting node through the hand-off desk, is kept
// a few seconds while no node waits, and then hears the busy line. The only
// node still listening keeps its listener and callers open across its restart.
//
// The SSH line is the same modem with the caller's socket first handed to an
// SSH call on a thread of its own: only once the caller's client has its
// shell does the line ring, so the board sees the telnet line's dialogue, and
// a client that wants anything else goes without the board hearing of it.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/atcommand.h"
#include "platform/callerhandoff.h"
#include "platform/netaddress.h"
#include "platform/peercount.h"
#include "platform/serial_backends.h"
#include "platform/serial_conveyor.h"
#include "platform/serial_pumped.h"
#include "platform/ssh_call.h"
#include "platform/ssh_server.h"

namespace platform {
namespace {

constexpr std::int64_t kRingIntervalMs = 3000;
constexpr int kRingsBeforeGivingUp = 8;  // then an unanswered caller is hung up on
constexpr std::int64_t kRelistenMs = 5000;
constexpr std::int64_t kDefaultConnectSpeed = 38400;
constexpr std::size_t kCommandLineMax = 255;
constexpr std::uint8_t kLineFeed = 10;
// A caller no node can take yet is offered again this often, for this long:
// long enough for a node to start again after its call.
constexpr std::int64_t kHandoffRetryMs = 100;
constexpr std::int64_t kHoldCallerMs = 3000;
// An SSH caller's client may take this long from connecting to its shell.
constexpr std::int64_t kSshNegotiateMs = 30000;
// SSH callers told at once that the line is busy; more are let go unanswered.
constexpr std::size_t kSshBusyAnswers = 8;

// Tells a caller no node can take that the board is busy, and lets it go.
void busyline(UniqueFd caller, const std::string& text) {
  const int fd = caller.get();
  const std::string line = text + "\r\n";
  (void)!::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(fd, SHUT_WR);
  // Unread bytes would turn the close into a reset that can swallow the text.
  char scratch[512];
  while (::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
  }
}

enum class Phase { Idle, Ringing, Dialing, Online, OnlineCommand };

class TelnetModemPort : public PumpedPort {
 public:
  TelnetModemPort(HostPort where, UniqueFd listenfd, std::size_t tx_capacity, LineOptions options,
                  std::shared_ptr<SshServer> ssh = nullptr)
      : PumpedPort(tx_capacity),
        where_(std::move(where)),
        listenfd_(std::move(listenfd)),
        options_(std::move(options)),
        ssh_(std::move(ssh)),
        answering_(options_.answeratopen) {
    adoptcarried();
    startpump();
  }
  ~TelnetModemPort() override { TelnetModemPort::close(); }

  bool carrier() override {
    lookedatstate();
    return carrier_.load() && waitfd() >= 0;
  }
  bool ring() override {
    lookedatstate();
    return ring_.load() && waitfd() >= 0;
  }
  void setdtr(bool on) override {
    // A drop is kept until the pump sees it, however soon DTR is raised again.
    if (!on && dtr_.exchange(false)) dtr_dropped_ = true;
    dtr_ = on;
    wakepump();
  }
  void setspeed(std::int64_t bps) override { speed_ = bps; }
  bool builtinmodem() const override { return true; }
  void setanswering(bool on) override {
    answering_ = on;
    wakepump();
  }
  // A call in data mode is lent as it is; the modem stays online meanwhile
  // and neither listens nor rings.
  LentLine lend() override {
    stoppump();
    letcallersgo();
    silence_deadline_ = -1;
    if (!call_ || phase_ != Phase::Online) return {};
    escapes_ = 0;
    lentfd_ = call_->fd();
    setblocking(lentfd_, true);
    // An SSH call reaches the modem as plain bytes.
    return LentLine{lentfd_, !ssh_};
  }
  void takeback() override {
    if (lentfd_ >= 0) setblocking(lentfd_, false);
    lentfd_ = -1;
    last_data_ = steadyms();
    restartpump();
  }
  // With the pump stopped the sockets are ours: a closed line neither listens
  // nor keeps its caller.
  void closeforrestart() override {
    stoppump();
    if (!anydeskopen(where_)) carryover();
    close();
  }
  // A caller rung but not answered goes on to another node (not an SSH
  // caller: its session lives in this program).
  void close() override {
    stoppump();
    if (call_ && phase_ == Phase::Ringing && !ssh_) holdextra(call_->release(), steadyms(), false);
    letcallersgo();
    dialfd_.reset();
    call_.reset();
    sshcall_.reset();
    carrier_ = ring_ = false;
  }

 protected:
  void pollset(std::vector<pollfd>& polls, std::int64_t& timeout_ms) override;
  void pumpstep(std::span<const pollfd> polls) override;
  void discardhostinput() override {
    if (call_ && phase_ == Phase::Online) call_->discardwaiting();
  }
  // Command mode takes bytes whether or not a call is up.
  bool lineusable() override { return true; }
  bool sendwaiting() override;
  std::size_t sendthrough(std::span<const std::uint8_t> bytes, bool& settled) override;

 private:
  void lowertimeout(std::int64_t& timeout_ms, std::int64_t deadline, std::int64_t now) const;
  void handlelistener(short events, std::int64_t now);
  void handledesk(short events, std::int64_t now);
  void admit(UniqueFd fd, const sockaddr_storage& peer, std::int64_t now);
  void takecall(UniqueFd fd, std::int64_t now);
  void holdextra(UniqueFd fd, std::int64_t now, bool keep);
  // A caller no node takes hears the busy line.
  void turnaway(UniqueFd fd);
  void reapturnedaway(std::span<const pollfd> polls);
  void handleextras(std::int64_t now);
  void handlesilence(std::int64_t now);
  void updatelistening(std::int64_t now);
  void closelistener(std::int64_t now);
  // With the pump stopped: nobody is kept waiting on a line that stops moving.
  void letcallersgo();
  // Leaves the listener and the held callers open across the restart exec.
  void carryover();
  // Takes what the program before the restart left open for this address.
  void adoptcarried();
  // Idle with the program waiting to act on a ring: callers are answered at once.
  bool ready() const { return phase_ == Phase::Idle && !call_ && dtr_.load() && answering_.load(); }
  void handleringing(short events, std::int64_t now);
  void handledial(short events, std::int64_t now);
  void handleboardbytes(std::int64_t now);
  // What the host takes goes; true when nothing is left for the pump to look at.
  bool finishsend(Phase before);
  void handleescapetimer(std::int64_t now);
  void commandbyte(std::uint8_t byte);
  void senddata(std::span<const std::uint8_t> bytes, std::int64_t now);
  void databyte(std::uint8_t byte, std::int64_t now);
  void releaseescape();
  void runcommandline();
  void answer();
  // The SSH caller's client has its shell (CONNECT) or gave up (NO CARRIER).
  // Ringing on the SSH line: true once the caller's client has its shell and
  // the call may ring; a client that gave up is let go without a word.
  bool sshready(std::int64_t now);
  void hangup();
  void callended();
  void relisten(std::int64_t now);
  void dial(const std::string& target);
  void result(ModemResult code);
  void setlines(bool carrier, bool ring);
  std::int64_t connectspeed() const {
    const std::int64_t speed = speed_.load();
    return speed > 0 ? speed : kDefaultConnectSpeed;
  }
  std::int64_t guardms() const { return settings_.sregisters[kGuardTime] * 20; }

  HostPort where_;
  UniqueFd listenfd_;
  LineOptions options_;
  std::shared_ptr<SshServer> ssh_;  // set on the SSH line
  std::string sshterminal_;         // the TERM of the SSH call's pty request
  // What the caller's client said of its terminal: telnet's terminal type, or
  // the SSH pty request's (settled at once: it came before the call).
  TerminalType callerterminal() const {
    if (ssh_) return TerminalType{sshterminal_, true};
    return call_ ? call_->terminaltype() : TerminalType{};
  }
  std::unique_ptr<SshCall> sshcall_;
  // SSH callers being told the line is busy, each in a session of its own.
  std::vector<std::unique_ptr<SshCall>> turnedaway_;
  int turnedaway_index_ = -1;  // the first of their descriptors in the poll set
  std::int64_t negotiate_deadline_ = 0;
  std::int64_t relisten_at_ = -1;  // a failed re-listen tries again then
  // Listening on while a call is up, because no other node was waiting.
  bool busyanswerer_ = false;
  HandoffDesk desk_;
  struct Held {
    UniqueFd fd;
    std::int64_t giveup;
    std::int64_t nexttry;
  };
  std::vector<Held> extras_;            // callers this node cannot take, offered on
  std::int64_t silence_deadline_ = -1;  // a silent answered caller is hung up then
  std::unique_ptr<Conveyor> call_;
  UniqueFd dialfd_;
  int lentfd_ = -1;  // the call's descriptor while a child has it
  std::int64_t dial_deadline_ = 0;
  Phase phase_ = Phase::Idle;
  ModemSettings settings_;
  std::string commandline_;
  bool overflow_ = false;
  int rings_ = 0;
  std::int64_t next_ring_ = 0;
  // Escape detection: the time of the last data byte, the escape characters
  // held back so far and when the guard time after them ends.
  std::int64_t last_data_ = 0;
  std::int64_t last_escape_ = 0;
  int escapes_ = 0;
  std::int64_t escape_done_at_ = 0;
  int listen_index_ = -1, call_index_ = -1, dial_index_ = -1, desk_index_ = -1, ssh_index_ = -1;

  std::atomic<bool> carrier_{false};
  std::atomic<bool> ring_{false};
  std::atomic<bool> dtr_{true};
  std::atomic<bool> dtr_dropped_{false};
  std::atomic<std::int64_t> speed_{0};
  std::atomic<bool> answering_;
};

void TelnetModemPort::lowertimeout(std::int64_t& timeout_ms, std::int64_t deadline,
                                   std::int64_t now) const {
  const std::int64_t left = deadline > now ? deadline - now : 0;
  if (timeout_ms < 0 || left < timeout_ms) timeout_ms = left;
}

void TelnetModemPort::pollset(std::vector<pollfd>& polls, std::int64_t& timeout_ms) {
  const std::int64_t now = steadyms();
  updatelistening(now);  // a new line, or the program's answering moved
  listen_index_ = call_index_ = dial_index_ = desk_index_ = ssh_index_ = -1;
  auto add = [&](int fd, short events, int& index) {
    index = static_cast<int>(polls.size()) - 1;  // the pump's own descriptor is not passed on
    polls.push_back(pollfd{fd, events, 0});
  };
  if (listenfd_.valid()) add(listenfd_.get(), POLLIN, listen_index_);
  if (ready() && !listenfd_.valid()) lowertimeout(timeout_ms, relisten_at_, now);
  if (desk_.isopen()) add(desk_.fd(), POLLIN, desk_index_);
  for (const Held& held : extras_) lowertimeout(timeout_ms, held.nexttry, now);
  if (silence_deadline_ >= 0) lowertimeout(timeout_ms, silence_deadline_, now);
  if (sshcall_) add(sshcall_->notifyfd(), POLLIN, ssh_index_);
  turnedaway_index_ = -1;
  for (std::size_t i = 0; i < turnedaway_.size(); ++i) {
    int index = -1;
    add(turnedaway_[i]->notifyfd(), POLLIN, index);
    if (i == 0) turnedaway_index_ = index;
  }
  if (sshcall_ && !call_) lowertimeout(timeout_ms, negotiate_deadline_, now);
  if (phase_ == Phase::Dialing) {
    add(dialfd_.get(), POLLOUT, dial_index_);
    lowertimeout(timeout_ms, dial_deadline_, now);
  }
  if (call_) {
    // Until the call is in data mode the caller's bytes wait in the kernel;
    // only a hang-up is looked for.
    short events = 0;
    if (phase_ != Phase::Online) events = POLLRDHUP;
    if (phase_ == Phase::Online && rxroom() > 0) events = POLLIN | POLLRDHUP;
    if (call_->unsent() > 0) events |= POLLOUT;
    add(call_->fd(), events, call_index_);
  }
  // Board bytes held back while the socket was full go as soon as it has room.
  if (txpending() && !(call_ && call_->unsent() > 0)) timeout_ms = 0;
  if (phase_ == Phase::Ringing && call_) lowertimeout(timeout_ms, next_ring_, now);
  if (escapes_ > 0) {
    const std::int64_t due = escapes_ == 3 ? escape_done_at_ : last_escape_ + guardms();
    lowertimeout(timeout_ms, due, now);
  }
}

void TelnetModemPort::pumpstep(std::span<const pollfd> polls) {
  const std::int64_t now = steadyms();
  auto events = [&](int index) -> short {
    return index >= 0 && static_cast<std::size_t>(index) < polls.size() ? polls[index].revents : 0;
  };
  if (sshcall_ && (events(ssh_index_) & POLLIN)) sshcall_->seen();
  reapturnedaway(polls);
  if (dtr_dropped_.exchange(false) &&
      (phase_ == Phase::Online || phase_ == Phase::OnlineCommand || phase_ == Phase::Dialing))
    hangup();  // DTR dropped: the call ends without a result

  handleextras(now);  // the callers who waited longest go first
  handlelistener(events(listen_index_), now);
  handledesk(events(desk_index_), now);
  if (phase_ == Phase::Ringing) handleringing(events(call_index_), now);
  if (phase_ == Phase::Dialing) handledial(events(dial_index_), now);
  if (call_ && (phase_ == Phase::Online || phase_ == Phase::OnlineCommand)) {
    const short seen = events(call_index_);
    if (phase_ == Phase::Online && (seen & (POLLIN | POLLHUP | POLLERR | POLLRDHUP))) {
      const std::size_t room = rxroom();
      if (room > 0) call_->readsome(room);
      if (room == 0 && (seen & (POLLHUP | POLLERR))) callended();
    }
    if (phase_ == Phase::OnlineCommand && (seen & (POLLHUP | POLLERR | POLLRDHUP))) callended();
    if (call_ && call_->ended()) callended();
    // An answer with no data after it.
    if (call_) noteterminal(callerterminal());
  }
  // After the caller's bytes were read: a resize may have come with them.
  notewindow(sshcall_ ? sshcall_->windowsize() : call_ ? call_->windowsize() : WindowSize{});
  handlesilence(now);
  handleextras(now);  // callers queued behind a call taken just now
  updatelistening(now);
  handleescapetimer(now);
  sendwaiting();
}

bool TelnetModemPort::sendwaiting() {
  const Phase before = phase_;
  if (call_) call_->flushout();
  handleboardbytes(steadyms());
  return finishsend(before);
}

std::size_t TelnetModemPort::sendthrough(std::span<const std::uint8_t> bytes, bool& settled) {
  settled = true;
  if (phase_ != Phase::Online || !call_ || call_->unsent() > 0 || call_->ended()) return 0;
  senddata(bytes, steadyms());
  settled = finishsend(Phase::Online);
  return bytes.size();
}

bool TelnetModemPort::finishsend(Phase before) {
  if (call_) {
    call_->flushout();
    // What the caller sent before going still reaches the board.
    if (call_->writefailed() && phase_ == Phase::Online) call_->readsome(rxroom());
    if (call_->ended() && phase_ != Phase::Ringing) callended();
  }
  sethostpending(call_ ? call_->unsent() : 0);
  // Plain data that the host took leaves nothing for the pump to look at.
  return before == Phase::Online && phase_ == Phase::Online && escapes_ == 0 && call_ &&
         call_->unsent() == 0;
}

void TelnetModemPort::handlelistener(short events, std::int64_t now) {
  while (listenfd_.valid() && (events & POLLIN)) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    UniqueFd fd(::accept4(listenfd_.get(), reinterpret_cast<sockaddr*>(&peer), &size,
                          SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!fd) return;
    admit(std::move(fd), peer, now);
  }
}

void TelnetModemPort::admit(UniqueFd fd, const sockaddr_storage& peer, std::int64_t now) {
  if (options_.peraddresscap > 0 && connectionsfrom(peer, where_.port) > options_.peraddresscap) {
    turnaway(std::move(fd));
    return;
  }
  // An SSH caller's session lives in this program and cannot be carried
  // across its restart, so it is taken only while the program answers.
  if (phase_ == Phase::Idle && !call_ && (!ssh_ || ready()))
    takecall(std::move(fd), now);
  else
    holdextra(std::move(fd), now, true);
}

// Takes the caller as this node's call (rung once the program is answering).
// The desk closes before the look for other waiting nodes, so of two nodes
// taking calls at the same moment at least one keeps listening.
void TelnetModemPort::takecall(UniqueFd fd, std::int64_t now) {
  if (ssh_) {
    sshcall_ = std::make_unique<SshCall>(ssh_, std::move(fd));
    negotiate_deadline_ = now + kSshNegotiateMs;
  } else {
    call_ = std::make_unique<Conveyor>(
        std::move(fd), std::nullopt, [this](std::span<const std::uint8_t> data) { deliver(data); });
  }
  phase_ = Phase::Ringing;
  rings_ = 0;
  next_ring_ = now;
  desk_.close();
  busyanswerer_ = listenfd_.valid() && !anydeskopen(where_);
  if (!busyanswerer_) closelistener(now);
}

void TelnetModemPort::handledesk(short events, std::int64_t now) {
  if (!desk_.isopen() || !(events & POLLIN) || !ready()) return;
  UniqueFd fd = desk_.take();
  if (fd) takecall(std::move(fd), now);
}

// A caller this node cannot answer: straight to a waiting node when there is
// one; else kept (when keep) and offered again, and in the end the busy line.
void TelnetModemPort::holdextra(UniqueFd fd, std::int64_t now, bool keep) {
  if (handoffcaller(where_, fd)) return;
  if (!keep) {
    turnaway(std::move(fd));
    return;
  }
  extras_.push_back(Held{std::move(fd), now + kHoldCallerMs, now + kHandoffRetryMs});
}

void TelnetModemPort::handleextras(std::int64_t now) {
  for (std::size_t i = 0; i < extras_.size();) {
    Held& held = extras_[i];
    if (ready()) {
      takecall(std::move(held.fd), now);
    } else if (now < held.nexttry) {
      ++i;
      continue;
    } else if (!handoffcaller(where_, held.fd)) {
      if (now < held.giveup) {
        held.nexttry = now + kHandoffRetryMs;
        ++i;
        continue;
      }
      turnaway(std::move(held.fd));
    }
    extras_.erase(extras_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// An SSH client shows nothing the server says before the protocol starts,
// so the busy line goes inside a session of its own.
void TelnetModemPort::turnaway(UniqueFd fd) {
  if (!ssh_) {
    busyline(std::move(fd), options_.busytext);
    return;
  }
  if (turnedaway_.size() >= kSshBusyAnswers) return;  // a flood: closed unanswered
  turnedaway_.push_back(std::make_unique<SshCall>(ssh_, std::move(fd), options_.busytext));
}

void TelnetModemPort::reapturnedaway(std::span<const pollfd> polls) {
  for (std::size_t i = 0; i < turnedaway_.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(turnedaway_index_) + i;
    if (turnedaway_index_ >= 0 && at < polls.size() && (polls[at].revents & POLLIN))
      turnedaway_[i]->seen();
  }
  std::erase_if(turnedaway_, [](const std::unique_ptr<SshCall>& call) { return call->ended(); });
}

void TelnetModemPort::handlesilence(std::int64_t now) {
  if (silence_deadline_ < 0) return;
  if (!call_ || phase_ != Phase::Online || call_->heard()) {
    if (!call_ || call_->heard()) silence_deadline_ = -1;
    return;
  }
  if (now >= silence_deadline_) callended();
}

void TelnetModemPort::updatelistening(std::int64_t now) {
  if (ready()) {
    if (!listenfd_.valid() && now >= relisten_at_) relisten(now);
    if (!desk_.isopen()) desk_.open(where_);
    return;
  }
  desk_.close();
  // The listener stays while idle: the program is only between two waits.
  if (listenfd_.valid() && !(phase_ == Phase::Idle && !call_) && !busyanswerer_) closelistener(now);
}

void TelnetModemPort::closelistener(std::int64_t now) {
  if (!listenfd_.valid()) return;
  for (;;) {
    UniqueFd fd(::accept4(listenfd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!fd) break;
    holdextra(std::move(fd), now, true);
  }
  listenfd_.reset();
}

// QAR_TELNET_<port> = "LISTENER,CALLER,CALLER...", LISTENER -1 when none.
std::string carryvariable(int port) {
  return "QAR_TELNET_" + std::to_string(port);
}

void keepopenacrossexec(int fd, bool keep) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, keep ? flags & ~FD_CLOEXEC : flags | FD_CLOEXEC);
}

bool isstreamsocket(int fd) {
  int type = 0;
  socklen_t size = sizeof type;
  return ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM;
}

// A listener bound to this port, so a stale or forged variable adopts nothing else.
bool islisteneron(int fd, int port) {
  int listening = 0;
  socklen_t size = sizeof listening;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening)
    return false;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  if (address.ss_family == AF_INET)
    return ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port) == port;
  if (address.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port) == port;
  return false;
}

void TelnetModemPort::carryover() {
  std::vector<int> callers;
  // Left open on purpose: they are the new program's from here on (not a
  // ringing SSH caller, whose session lives in this program).
  if (call_ && phase_ == Phase::Ringing && !ssh_) callers.push_back(call_->release().release());
  for (Held& held : extras_) callers.push_back(held.fd.release());
  extras_.clear();
  if (!listenfd_.valid() && callers.empty()) return;
  std::string value = std::to_string(listenfd_.get());
  if (listenfd_.valid()) keepopenacrossexec(listenfd_.get(), true);
  for (int fd : callers) {
    keepopenacrossexec(fd, true);
    value += "," + std::to_string(fd);
  }
  ::setenv(carryvariable(where_.port).c_str(), value.c_str(), 1);
  (void)listenfd_.release();  // the new program's now
  busyanswerer_ = false;
  desk_.close();
}

void TelnetModemPort::adoptcarried() {
  const std::string name = carryvariable(where_.port);
  const char* value = std::getenv(name.c_str());
  if (!value) return;
  const std::string list = value;
  ::unsetenv(name.c_str());
  const std::int64_t now = steadyms();
  bool first = true;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(list.data() + at, list.data() + comma, fd);
    const bool number = error == std::errc() && end == list.data() + comma && fd >= 0;
    if (number && first && islisteneron(fd, where_.port) && !listenfd_.valid()) {
      keepopenacrossexec(fd, false);
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      listenfd_.reset(fd);
    } else if (number && !first && isstreamsocket(fd)) {
      keepopenacrossexec(fd, false);
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      extras_.push_back(Held{UniqueFd(fd), now + kHoldCallerMs, now});
    }
    first = false;
    at = comma + 1;
  }
}

void TelnetModemPort::letcallersgo() {
  const std::int64_t now = steadyms();
  busyanswerer_ = false;
  desk_.close();
  closelistener(now);
  for (Held& held : extras_) holdextra(std::move(held.fd), now, false);
  extras_.clear();
}

void TelnetModemPort::handleringing(short events, std::int64_t now) {
  if (ssh_ && !sshready(now)) return;
  if (events & (POLLHUP | POLLERR | POLLRDHUP)) {
    callended();  // the caller gave up before the answer
    return;
  }
  if (!answering_.load()) {
    next_ring_ = now;  // rings as soon as the program is ready
    return;
  }
  if (now < next_ring_) return;
  if (rings_ >= kRingsBeforeGivingUp) {
    hangup();
    return;
  }
  ++rings_;
  settings_.sregisters[kRingCount] = static_cast<std::uint8_t>(rings_);
  next_ring_ = now + kRingIntervalMs;
  setlines(false, true);
  result(ModemResult::Ring);
  const int autoanswer = settings_.sregisters[kAutoAnswer];
  if (autoanswer > 0 && rings_ >= autoanswer && dtr_.load()) answer();
}

void TelnetModemPort::handledial(short events, std::int64_t now) {
  if (events & (POLLOUT | POLLERR | POLLHUP)) {
    int reason = 0;
    socklen_t size = sizeof reason;
    ::getsockopt(dialfd_.get(), SOL_SOCKET, SO_ERROR, &reason, &size);
    UniqueFd fd = std::move(dialfd_);
    if (reason != 0) {
      phase_ = Phase::Idle;
      result(reason == ECONNREFUSED ? ModemResult::Busy : ModemResult::NoCarrier);
      return;
    }
    call_ = std::make_unique<Conveyor>(std::move(fd), TelnetRole::Dial,
                                       [this](std::span<const std::uint8_t> d) { deliver(d); });
    phase_ = Phase::Online;
    last_data_ = now;
    setlines(true, false);
    result(ModemResult::Connect);
    return;
  }
  if (now >= dial_deadline_) {
    dialfd_.reset();
    phase_ = Phase::Idle;
    result(ModemResult::NoCarrier);
  }
}

void TelnetModemPort::handleboardbytes(std::int64_t now) {
  std::uint8_t chunk[kTransmitRing];
  while (!(call_ && call_->unsent() > 0)) {
    const std::size_t n = peektx(chunk);
    if (n == 0) return;
    consumetx(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (phase_ == Phase::Online) {
        senddata(std::span<const std::uint8_t>(chunk + i, n - i), now);
        break;
      }
      commandbyte(chunk[i]);
    }
  }
}

// Once a data byte has gone at this instant no escape character can follow it
// within the guard time, so the rest of the run is plain data and goes whole.
void TelnetModemPort::senddata(std::span<const std::uint8_t> bytes, std::int64_t now) {
  std::size_t i = 0;
  while (i < bytes.size() && !(escapes_ == 0 && last_data_ == now && guardms() > 0))
    databyte(bytes[i++], now);
  if (i == bytes.size()) return;
  call_->queue(bytes.subspan(i));
  last_data_ = now;
}

// NOTE: the escape is the S2 character three times with the guard time of
// silence before it and after it; anything else in between makes it data.
void TelnetModemPort::databyte(std::uint8_t byte, std::int64_t now) {
  const int escape = settings_.sregisters[kEscapeChar];
  const bool escapechar = escape <= 127 && byte == escape;
  if (escapechar && escapes_ < 3 &&
      (escapes_ == 0 ? now - last_data_ >= guardms() : now - last_escape_ < guardms())) {
    ++escapes_;
    last_escape_ = now;
    if (escapes_ == 3) escape_done_at_ = now + guardms();
    return;
  }
  releaseescape();
  const std::uint8_t one[1] = {byte};
  call_->queue(one);
  last_data_ = now;
}

void TelnetModemPort::releaseescape() {
  if (escapes_ == 0) return;
  const std::uint8_t escape = settings_.sregisters[kEscapeChar];
  for (; escapes_ > 0; --escapes_) {
    const std::uint8_t one[1] = {escape};
    if (call_) call_->queue(one);
  }
  last_data_ = last_escape_;
}

void TelnetModemPort::handleescapetimer(std::int64_t now) {
  if (escapes_ == 0) return;
  if (phase_ != Phase::Online) {
    escapes_ = 0;
    return;
  }
  if (escapes_ == 3 && now >= escape_done_at_) {
    escapes_ = 0;
    last_data_ = now;
    phase_ = Phase::OnlineCommand;
    commandline_.clear();
    result(ModemResult::Ok);
  } else if (escapes_ < 3 && now - last_escape_ >= guardms()) {
    releaseescape();
  }
}

void TelnetModemPort::commandbyte(std::uint8_t byte) {
  if (phase_ == Phase::Dialing) {
    // Any key aborts a dial, as on a modem, except the line feed a board
    // sends after the dial command's CR: modems take it with the command.
    if (byte == kLineFeed) return;
    dialfd_.reset();
    phase_ = Phase::Idle;
    result(ModemResult::NoCarrier);
    return;
  }
  if (settings_.echo) deliver(std::span<const std::uint8_t>(&byte, 1));
  if (byte == settings_.sregisters[kCommandEnd]) {
    runcommandline();
    return;
  }
  if (byte == kLineFeed) return;
  if (byte == settings_.sregisters[kBackspace]) {
    if (!commandline_.empty()) commandline_.pop_back();
    return;
  }
  if (commandline_.size() < kCommandLineMax)
    commandline_.push_back(static_cast<char>(byte));
  else
    overflow_ = true;
}

void TelnetModemPort::runcommandline() {
  std::string line;
  line.swap(commandline_);
  if (overflow_) {
    overflow_ = false;
    result(ModemResult::Error);
    return;
  }
  AtOutcome outcome = runatcommand(line, settings_);
  if (!outcome.info.empty()) {
    const std::string text = "\r\n" + outcome.info + "\r\n";
    deliver({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  switch (outcome.action) {
    case ModemAction::Answer:
      if (phase_ == Phase::Ringing)
        answer();
      else
        result(ModemResult::NoCarrier);
      return;
    case ModemAction::Dial:
      if (phase_ != Phase::Idle) {
        result(ModemResult::Error);
        return;
      }
      dial(outcome.dialtarget);
      return;
    case ModemAction::Online:
      if (phase_ == Phase::OnlineCommand && call_) {
        phase_ = Phase::Online;
        last_data_ = steadyms();
        result(ModemResult::Connect);
      } else {
        result(ModemResult::NoCarrier);
      }
      return;
    case ModemAction::Hangup:
    case ModemAction::Reset:
      // A line still ringing goes on ringing, as a telephone would.
      if (phase_ != Phase::Idle && phase_ != Phase::Ringing) hangup();
      break;
    case ModemAction::None:
      break;
  }
  result(outcome.result);
}

void TelnetModemPort::answer() {
  UniqueFd fd = call_->release();
  // An SSH call reaches the modem as plain bytes. What a telnet client said
  // of its terminal is noted before the data that came after it reaches the board.
  const std::optional<TelnetRole> framing =
      ssh_ ? std::nullopt : std::optional<TelnetRole>(TelnetRole::Answer);
  call_ =
      std::make_unique<Conveyor>(std::move(fd), framing, [this](std::span<const std::uint8_t> d) {
        noteterminal(callerterminal());
        deliver(d);
      });
  phase_ = Phase::Online;
  noteterminal(callerterminal());  // not yet settled: the question has just gone
  rings_ = 0;
  settings_.sregisters[kRingCount] = 0;
  last_data_ = steadyms();
  if (options_.silencelimitms > 0) silence_deadline_ = last_data_ + options_.silencelimitms;
  setlines(true, false);
  result(ModemResult::Connect);
}

bool TelnetModemPort::sshready(std::int64_t now) {
  if (call_) return true;
  const SshCall::State state = sshcall_ ? sshcall_->state() : SshCall::State::Failed;
  if (state == SshCall::State::Negotiating && now < negotiate_deadline_) return false;
  if (state != SshCall::State::Open) {
    hangup();
    return false;
  }
  call_ = std::make_unique<Conveyor>(sshcall_->takemodemend(), std::nullopt,
                                     [this](std::span<const std::uint8_t> d) { deliver(d); });
  sshterminal_ = sshcall_->terminal();
  return true;
}

void TelnetModemPort::hangup() {
  dialfd_.reset();
  call_.reset();
  sshcall_.reset();  // after the modem's end closed, so the caller gets the last output
  escapes_ = 0;
  rings_ = 0;
  settings_.sregisters[kRingCount] = 0;
  phase_ = Phase::Idle;
  silence_deadline_ = -1;
  setlines(false, false);
}

// The far end went away: after an answer that is NO CARRIER, while ringing it is silence.
void TelnetModemPort::callended() {
  const bool wasup = phase_ == Phase::Online || phase_ == Phase::OnlineCommand;
  hangup();
  if (wasup) result(ModemResult::NoCarrier);
}

void TelnetModemPort::relisten(std::int64_t now) {
  if (listenfd_.valid()) return;
  Result<UniqueFd> listener = openlistener(where_);
  if (listener)
    listenfd_ = std::move(listener.value());
  else
    relisten_at_ = now + kRelistenMs;
}

void TelnetModemPort::dial(const std::string& target) {
  const auto where = parsehostport(target);
  if (!where) {
    result(ModemResult::Error);
    return;
  }
  Result<UniqueFd> connecting = startconnect(*where);
  if (!connecting) {
    result(connecting.error() == ECONNREFUSED ? ModemResult::Busy : ModemResult::NoCarrier);
    return;
  }
  // A node dialling out is busy: no caller may ring in meanwhile.
  closelistener(steadyms());
  dialfd_ = std::move(connecting.value());
  phase_ = Phase::Dialing;
  dial_deadline_ = steadyms() + settings_.sregisters[kCarrierWait] * 1000;
}

void TelnetModemPort::result(ModemResult code) {
  const std::string text = resulttext(code, settings_, connectspeed());
  deliver({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void TelnetModemPort::setlines(bool carrier, bool ring) {
  const bool moved = carrier_.exchange(carrier) != carrier;
  if ((ring_.exchange(ring) != ring) || moved) linechanged();
}

// A line that answers later only checks now that it could listen.
PortResult openmodem(const std::string& host, int port, std::size_t tx_capacity,
                     const LineOptions& options, std::shared_ptr<SshServer> ssh) {
  HostPort where{host, port};
  UniqueFd listener;
  if (options.answeratopen) {
    Result<UniqueFd> opened = openlistener(where);
    if (!opened) return opened.failure();
    listener = std::move(opened.value());
  } else if (Status possible = canlisten(where); !possible) {
    return possible.failure();
  }
  return PortResult(std::make_unique<TelnetModemPort>(std::move(where), std::move(listener),
                                                      tx_capacity, options, std::move(ssh)));
}

}  // namespace

PortResult opentelnetmodem(const std::string& host, int port, std::size_t tx_capacity,
                           const LineOptions& options) {
  return openmodem(host, port, tx_capacity, options, nullptr);
}

PortResult opensshmodem(const std::string& host, int port, std::size_t tx_capacity,
                        const LineOptions& options) {
  if (options.sshhostkey.empty()) return Failure{"the SSH line has no place for its host key"};
  Result<std::shared_ptr<SshServer>> server = SshServer::open(options.sshhostkey);
  if (!server) return server.failure();
  return openmodem(host, port, tx_capacity, options, std::move(server.value()));
}

}  // namespace platform
