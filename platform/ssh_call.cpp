#include "platform/ssh_call.h"

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/ssh_server.h"

namespace platform {
namespace {

// A caller's client has this long from connecting to asking for the shell;
// one that only hears the busy line, less.
constexpr long kNegotiateSeconds = 30;
constexpr long kBusyNegotiateSeconds = 10;
// What the caller sent may wait this much for the modem before the channel's
// window holds the caller back.
constexpr std::size_t kLineBacklog = 1 << 20;
// After the hang-up the caller's last output gets this long to leave.
constexpr int kDrainMs = 3000;
// After the end of the channel the client gets this long to disconnect first.
constexpr int kGoodbyeMs = 1000;
constexpr int kLoopMs = 1000;

void bump(int fd) {
  const std::uint64_t one = 1;
  if (fd >= 0) (void)!::write(fd, &one, sizeof one);
}

void settle(int fd) {
  std::uint64_t count = 0;
  if (fd >= 0) (void)!::read(fd, &count, sizeof count);
}

std::int64_t nowms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct SshCall::Session {
  explicit Session(SshCall& owner) : call(owner) {}
  ~Session();
  void serve();

  void setwindow(int width, int height);
  void setterminal(const char* term);
  void flushline();
  void pullheldback();
  void fromline();
  void sendtocaller();
  void updatemask();
  void finish(int exitstatus);

  SshCall& call;
  ssh_session session = nullptr;
  ssh_event event = nullptr;
  ssh_channel channel = nullptr;
  ssh_server_callbacks_struct servercallbacks{};
  ssh_channel_callbacks_struct channelcallbacks{};
  bool shell = false;
  bool stop = false;
  bool closed = false;     // the caller closed the channel
  bool linedone = false;   // the modem closed its end: the call is over
  bool callereof = false;  // the caller will send nothing more
  bool heldback = false;   // libssh holds caller bytes the backlog had no room for
  short mask = 0;          // what the event waits for on the line end
  std::string toline;      // the caller's bytes the modem has not taken yet
  std::string tocaller;    // the board's bytes libssh has not taken yet
};

namespace {

using Session = SshCall::Session;

Session& of(void* userdata) {
  return *static_cast<Session*>(userdata);
}

// Any login: the board's own logon is the check.
int authnone(ssh_session, const char*, void*) {
  return SSH_AUTH_SUCCESS;
}

int authpassword(ssh_session, const char*, const char*, void*) {
  return SSH_AUTH_SUCCESS;
}

int ondata(ssh_session, ssh_channel, void* data, std::uint32_t length, int, void* userdata) {
  Session& s = of(userdata);
  if (s.toline.size() >= kLineBacklog) {
    s.heldback = true;  // libssh keeps it and the window closes
    return 0;
  }
  s.toline.append(static_cast<const char*>(data), length);
  s.flushline();
  return static_cast<int>(length);
}

void oneof(ssh_session, ssh_channel, void* userdata) {
  of(userdata).callereof = true;
}

void onclose(ssh_session, ssh_channel, void* userdata) {
  of(userdata).closed = true;
}

int onpty(ssh_session, ssh_channel, const char* term, int width, int height, int, int,
          void* userdata) {
  of(userdata).setterminal(term);
  of(userdata).setwindow(width, height);
  return 0;
}

int onwindow(ssh_session, ssh_channel, int width, int height, int, int, void* userdata) {
  of(userdata).setwindow(width, height);
  return 0;
}

int onshell(ssh_session, ssh_channel, void* userdata) {
  Session& s = of(userdata);
  if (s.shell) return -1;
  s.shell = true;
  return 0;
}

int refusecommand(ssh_session, ssh_channel, const char*, void*) {
  return -1;
}

int refuseenv(ssh_session, ssh_channel, const char*, const char*, void*) {
  return -1;
}

// The one session channel; any further one is refused.
ssh_channel opensession(ssh_session session, void* userdata) {
  Session& s = of(userdata);
  if (s.channel) return nullptr;
  s.channel = ssh_channel_new(session);
  if (!s.channel) return nullptr;
  ssh_callbacks_init(&s.channelcallbacks);
  s.channelcallbacks.userdata = &s;
  s.channelcallbacks.channel_data_function = ondata;
  s.channelcallbacks.channel_eof_function = oneof;
  s.channelcallbacks.channel_close_function = onclose;
  s.channelcallbacks.channel_pty_request_function = onpty;
  s.channelcallbacks.channel_pty_window_change_function = onwindow;
  s.channelcallbacks.channel_shell_request_function = onshell;
  s.channelcallbacks.channel_exec_request_function = refusecommand;
  s.channelcallbacks.channel_subsystem_request_function = refusecommand;
  s.channelcallbacks.channel_env_request_function = refuseenv;
  ssh_set_channel_callbacks(s.channel, &s.channelcallbacks);
  return s.channel;
}

// Everything no callback took (forwardings, agents, X11, other channel kinds,
// global requests) gets libssh's refusal.
int refuserest(ssh_session, ssh_message, void*) {
  return 1;
}

int onstop(socket_t fd, int, void* userdata) {
  settle(fd);
  of(userdata).stop = true;
  return 0;
}

int online(socket_t, int revents, void* userdata) {
  Session& s = of(userdata);
  if (revents & POLLOUT) s.flushline();
  if (revents & (POLLIN | POLLHUP | POLLERR)) s.fromline();
  return 0;
}

}  // namespace

Session::~Session() {
  if (event) {
    if (mask) ssh_event_remove_fd(event, call.lineend_.get());
    ssh_event_remove_fd(event, call.stopfd_.get());
    if (session) ssh_event_remove_session(event, session);
    ssh_event_free(event);
  }
  // Out of the event first: disconnecting lets go of the socket's poll handle.
  if (session && ssh_is_connected(session)) {
    ssh_blocking_flush(session, kDrainMs);
    ssh_disconnect(session);
  }
  if (session) {
    std::lock_guard guard(call.lock_);
    ssh_free(session);  // the channel with it, and the caller's socket
    call.callerfd_ = -1;
  }
}

void Session::setterminal(const char* term) {
  constexpr std::size_t kMaxTerminalType = 40;  // bounded, whatever the caller sends
  std::lock_guard guard(call.lock_);
  call.terminal_ = term ? std::string(term).substr(0, kMaxTerminalType) : "";
}

void Session::setwindow(int width, int height) {
  call.columns_ = width > 0 ? width : 0;
  call.rows_ = height > 0 ? height : 0;
  call.notify();
}

void Session::flushline() {
  while (!toline.empty()) {
    const ssize_t n = ::send(call.lineend_.get(), toline.data(), toline.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      linedone = true;  // the modem's end is gone
      toline.clear();
      return;
    }
    toline.erase(0, static_cast<std::size_t>(n));
  }
}

// What libssh kept back while the backlog was full; never from inside the data
// callback, whose bytes are still in libssh's buffer then.
void Session::pullheldback() {
  char buffer[16384];
  while (heldback && channel && !linedone && toline.size() < kLineBacklog) {
    const int n = ssh_channel_read_nonblocking(channel, buffer, sizeof buffer, 0);
    if (n <= 0) {
      heldback = false;  // libssh's buffer is empty
      return;
    }
    toline.append(buffer, static_cast<std::size_t>(n));
    flushline();
  }
}

void Session::fromline() {
  if (!tocaller.empty() || !channel) return;
  const std::uint32_t window = ssh_channel_window_size(channel);
  if (window == 0) return;
  char buffer[16384];
  const ssize_t n =
      ::recv(call.lineend_.get(), buffer, std::min<std::size_t>(window, sizeof buffer), 0);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (n <= 0) {
    linedone = true;
    return;
  }
  tocaller.assign(buffer, static_cast<std::size_t>(n));
  sendtocaller();
}

void Session::sendtocaller() {
  if (tocaller.empty() || !channel || ssh_channel_window_size(channel) == 0) return;
  const int n =
      ssh_channel_write(channel, tocaller.data(), static_cast<std::uint32_t>(tocaller.size()));
  if (n == SSH_ERROR) {
    closed = true;
    tocaller.clear();
    return;
  }
  tocaller.erase(0, static_cast<std::size_t>(n));
}

// The line end is watched for what can move now; an fd always ready but
// unwanted would spin the loop.
void Session::updatemask() {
  short want = 0;
  if (!linedone && tocaller.empty() && channel && ssh_channel_window_size(channel) > 0)
    want |= POLLIN;
  if (!toline.empty()) want |= POLLOUT;
  if (want == mask) return;
  if (mask) ssh_event_remove_fd(event, call.lineend_.get());
  if (want) ssh_event_add_fd(event, call.lineend_.get(), want, online, this);
  mask = want;
}

void Session::serve() {
  session = call.server_->accept(UniqueFd(call.callerfd_));
  if (!session) return;
  ssh_callbacks_init(&servercallbacks);
  servercallbacks.userdata = this;
  servercallbacks.auth_none_function = authnone;
  servercallbacks.auth_password_function = authpassword;
  servercallbacks.channel_open_request_session_function = opensession;
  ssh_set_server_callbacks(session, &servercallbacks);
  ssh_set_message_callback(session, refuserest, this);
  ssh_set_auth_methods(session, SSH_AUTH_METHOD_NONE | SSH_AUTH_METHOD_PASSWORD);
  const bool busy = call.busytext_.has_value();
  if (busy && !call.busytext_->empty())
    ssh_session_set_disconnect_message(session, call.busytext_->c_str());
  long seconds = busy ? kBusyNegotiateSeconds : kNegotiateSeconds;
  ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &seconds);
  if (ssh_handle_key_exchange(session) != SSH_OK) return;
  ssh_set_blocking(session, 0);
  event = ssh_event_new();
  if (!event || ssh_event_add_session(event, session) != SSH_OK) return;
  ssh_event_add_fd(event, call.stopfd_.get(), POLLIN, onstop, this);

  const std::int64_t deadline = nowms() + seconds * 1000;
  while (!shell) {
    if (stop || closed || !ssh_is_connected(session) || nowms() >= deadline) return;
    ssh_event_dopoll(event, kLoopMs);
  }
  if (busy) {
    // As the telnet line's busy line: the text, and the call ends.
    tocaller = *call.busytext_ + "\r\n";
    sendtocaller();
    finish(1);
    return;
  }
  call.state_ = State::Open;
  call.notify();

  for (;;) {
    sendtocaller();
    pullheldback();
    updatemask();
    if (callereof && toline.empty()) break;  // as a telnet caller closing the connection
    if (stop || closed || (linedone && tocaller.empty()) || !ssh_is_connected(session)) break;
    ssh_event_dopoll(event, kLoopMs);
  }
  finish(0);
}

// The board hung up (or the caller went): the rest of the output and a clean
// end of the channel, so the client reports no error.
void Session::finish(int exitstatus) {
  ::shutdown(call.lineend_.get(), SHUT_RDWR);  // the modem sees the carrier drop
  if (!ssh_is_connected(session)) return;
  if (channel && !closed) {
    const std::int64_t until = nowms() + kDrainMs;
    while (!tocaller.empty() && ssh_is_connected(session) && nowms() < until) {
      ssh_event_dopoll(event, 100);
      sendtocaller();
    }
    ssh_channel_request_send_exit_status(channel, exitstatus);
    ssh_channel_send_eof(channel);
    ssh_channel_close(channel);
    // The client answers the close and says goodbye itself; a socket closed
    // before that makes it report a broken pipe.
    const std::int64_t answered = nowms() + kGoodbyeMs;
    while (ssh_is_connected(session) && nowms() < answered) ssh_event_dopoll(event, 100);
  }
}

SshCall::SshCall(std::shared_ptr<SshServer> server, UniqueFd callerfd,
                 std::optional<std::string> busytext)
    : server_(std::move(server)), busytext_(std::move(busytext)) {
  // As on the telnet line: an answer's tail must not wait for the caller's delayed ACK.
  const int on = 1;
  (void)::setsockopt(callerfd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  int ends[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) == 0) {
    modemend_.reset(ends[0]);
    lineend_.reset(ends[1]);
  }
  notifyfd_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  stopfd_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!modemend_ || !notifyfd_ || !stopfd_) {
    state_ = State::Failed;
    return;
  }
  callerfd_ = callerfd.release();
  thread_ = std::thread([this] { run(); });
}

SshCall::~SshCall() {
  modemend_.reset();
  if (thread_.joinable()) {
    // An open call first lets its last output go; a negotiation just stops.
    std::unique_lock guard(lock_);
    if (state_ == State::Open)
      done_.wait_for(guard, std::chrono::milliseconds(kDrainMs + 1000),
                     [&] { return finished_.load(); });
    if (!finished_) {
      bump(stopfd_.get());
      if (callerfd_ >= 0) ::shutdown(callerfd_, SHUT_RDWR);  // ends a blocking key exchange
    }
    guard.unlock();
    thread_.join();
  }
}

void SshCall::run() {
  {
    Session session(*this);
    session.serve();
  }
  if (state_ != State::Open) state_ = State::Failed;
  {
    std::lock_guard guard(lock_);
    finished_ = true;
  }
  done_.notify_all();
  notify();
}

void SshCall::notify() {
  bump(notifyfd_.get());
}

void SshCall::seen() {
  settle(notifyfd_.get());
}

UniqueFd SshCall::takemodemend() {
  return std::move(modemend_);
}

std::string SshCall::terminal() const {
  std::lock_guard guard(lock_);
  return terminal_;
}

}  // namespace platform
