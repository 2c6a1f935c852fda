#include "line/terminal.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/console.h"

namespace line {
namespace {

constexpr std::size_t kCombineSize = 10;
constexpr std::size_t kLineRun = 1024;
constexpr std::int64_t kLocalLookMs = 5;
constexpr int kCtrlS = 19;
constexpr int kBell = 7;
constexpr int kTimeUsedUpItem = 312;
constexpr int kMorePromptItem = 314;
constexpr int kYesItem = 600;
constexpr int kNoItem = 601;

bool ispausekey(int key) {
  return key == 'P' || key == 'p' || key == kCtrlS;
}
// What a telnet client sends after Enter (CR LF, CR NUL) and form feeds:
// bytes from the caller that no reader takes as a key.
bool isfiller(std::uint8_t byte) {
  return byte == '\n' || byte == 0 || byte == 12;
}
bool isabortkey(int key) {
  return key == 'A' || key == 'a' || key == 'Q' || key == 'q' || key == 'S' || key == 's';
}

}  // namespace

Terminal::Terminal(ConsoleDriver& screen, platform::Clock& clock, TrackedFiles& files,
                   LineSettings& settings, LineHooks hooks)
    : screen_(screen),
      clock_(clock),
      files_(files),
      settings_(settings),
      hooks_(std::move(hooks)) {}

// --- output ---------------------------------------------------------------

void Terminal::localput(std::string_view text) {
  if (localvideooff_) return;
  if (combining_ && text.size() < kCombineSize) {
    if (combine_.size() + text.size() > kCombineSize) flushlocal();
    combine_.append(text);
    return;
  }
  flushlocal();
  screen_.conwrite(text);
}

// The run is taken out before it is written, so output that the write itself
// causes starts a new run; its buffer comes back for the next one (no
// allocation every ten characters).
void Terminal::flushlocal() {
  if (combine_.empty()) return;
  std::string run;
  run.swap(combine_);
  if (!localvideooff_) screen_.conwrite(run);
  run.clear();
  if (combine_.empty()) combine_.swap(run);
}

void Terminal::carriercheck() {
  if (locallogon_ || !remoteonline_ || port_ == nullptr) return;
  if (port_->carrier()) return;
  remoteonline_ = false;
  endcall(CallEnd::CarrierLost);
}

void Terminal::sendtoline(std::uint8_t ch) {
  if (port_ == nullptr) return;
  // While a whole text is printed the bytes go to the line in runs; a single
  // character goes at once (after what is held), so the order never changes.
  if (ch >= 0x80 && typepending()) settleterminaltype();
  if (charset_ == Charset::Utf8 && ch >= 0x80)
    txbuffer_.append(platform::cp437toutf8(ch));
  else
    txbuffer_.push_back(static_cast<char>(ch));
  if (!combining_ || txbuffer_.size() >= kLineRun) flushline();
}

void Terminal::flushline() {
  if (txbuffer_.empty()) return;
  std::string run;
  run.swap(txbuffer_);
  if (port_ == nullptr) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(run.data());
  if (!port_->write(std::span<const std::uint8_t>(bytes, run.size()))) carriercheck();
  run.clear();
  if (txbuffer_.empty()) txbuffer_.swap(run);
}

void Terminal::putboth(char c) {
  if (callended()) return;
  auto ch = static_cast<std::uint8_t>(c);
  const bool remote = !locallogon_ && port_ != nullptr;

  if (ch == '\t' && !editoractive_) {
    // Tabs become blanks up to the next multiple of 8; the last blank takes the normal path.
    column_ %= 8;
    while (column_ < 7) {
      localput(" ");
      if (remote) sendtoline(' ');
      if (capturefile_) std::fputc(' ', capturefile_.get());
      ++column_;
    }
    column_ = 0;
    ch = ' ';
    localput(" ");
  } else if (ch == '\n' && !rawlinefeed_) {
    // The caller and the capture file get CR LF.
    putboth('\r');
    if (callended()) return;
    ++column_;
    localput("\n");
  } else {
    if (ch == '\r')
      column_ = 0;
    else
      ++column_;
    localput(std::string_view(&c, 1));
  }

  if (capturefile_) std::fputc(ch, capturefile_.get());
  if (remote && !lookatline()) return;
  if (remote) sendtoline(ch);

  if (ch != '\n') return;
  ++linecount_;
  takelocalkeyonlinefeed();
  if (callended()) return;

  const LineUser* user = hooks_.user ? hooks_.user() : nullptr;
  if (user == nullptr || !loggedon_) return;
  ++screenpauseline_;
  const int rows = screenrows(user->screenrows);
  if (rows != 0 && screenpauseline_ >= rows) screenpause();
}

// A window size arrives at any time (NAWS, SSH's window change), so it is
// asked for each time.
int Terminal::screenrows(int recordrows) const {
  if (recordrows != kAskTerminalRows) return recordrows;
  const int reported = port_ != nullptr && !locallogon_ ? port_->windowsize().rows : 0;
  return reported > 0 ? reported : kUsualTerminalRows;
}

// NOTE: the carrier and the typed-ahead key are looked at only when the line
// says something may have changed, so a long text costs no lock per character.
bool Terminal::lookatline() {
  if (!port_->attention()) return true;
  if (remoteonline_ && !port_->carrier()) {
    carriercheck();
    return false;
  }
  // Keys the caller typed ahead of this output belong to the prompts that
  // follow, in order; only a key that arrives while the output runs is a
  // command to it (pause, abort). One is held; the rest wait on the line.
  if (pendingflag_ || typedahead_) return true;
  std::uint8_t in = 0;
  do {
    if (!readcaller(in)) return true;
  } while (isfiller(in));  // every reader drops these
  // NOTE: whatever the line delivers during the first lines after connect is line noise.
  if (linecount_ < 7) return true;
  // A caller's Ctrl-A reads as Ctrl-B, as getkey gives it: never the abort marker.
  pendingkey_ = in == kAbortMarker ? 2 : in;
  pendingflag_ = true;
  pendinglocal_ = false;
  if (remoteonline_ && !inputactive_ && ispausekey(pendingkey_)) {
    pendingflag_ = false;
    getkey();
  }
  return true;
}

void Terminal::notetypeahead() {
  typedahead_ = false;
  if (port_ == nullptr) return;
  std::array<std::uint8_t, 8> look{};
  const std::size_t n = port_->peek(look);
  for (std::size_t i = 0; i < n && !typedahead_; ++i) typedahead_ = !isfiller(look[i]);
  if (n == look.size() || heldkeys_ > 0) typedahead_ = true;
}

// A file's text is mostly plain characters between line ends; taking them a
// run at a time keeps long listings at the speed of the line.
std::size_t Terminal::putplainrun(std::string_view text) {
  if (callended()) return 0;
  std::size_t n = 0;
  while (n < text.size() && text[n] != '\t' && text[n] != '\r' && text[n] != '\n') ++n;
  if (n == 0) return 0;
  const std::string_view run = text.substr(0, n);
  column_ += static_cast<int>(n);
  localput(run);
  if (capturefile_) std::fwrite(run.data(), 1, run.size(), capturefile_.get());
  if (locallogon_ || port_ == nullptr) return n;
  if (!lookatline()) return n;
  if (typepending() && std::any_of(run.begin(), run.end(),
                                   [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; }))
    settleterminaltype();
  appendforcaller(txbuffer_, run, charset_);
  if (!combining_ || txbuffer_.size() >= kLineRun) flushline();
  return n;
}

void Terminal::takelocalkeyonlinefeed() {
  // Looking at the terminal costs a system call: during fast output the
  // keyboard is looked at every few milliseconds, not at every line.
  if (localheld_ < 0 && localextended_ < 0 && !screen_.console().keyqueued()) {
    const std::int64_t now = clock_.millis();
    if (now < nextlocallook_) return;
    nextlocallook_ = now + kLocalLookMs;
  }
  if (!localkeywaiting()) return;
  int key = localgetkey();
  if (key == 0) {
    int scan = localgetkey();
    if (hooks_.sysopkey) {
      int back = hooks_.sysopkey(static_cast<std::uint8_t>(scan));
      if (back != 0) pushbackkey_ = back;
    }
    return;
  }
  // A key already held (the caller's) goes first; this one waits its turn.
  if (pendingflag_) {
    localheld_ = key;
    return;
  }
  // A Ctrl-A typed locally must not pass for the abort marker.
  pendingkey_ = static_cast<std::uint8_t>(key == kAbortMarker ? 2 : key);
  pendingflag_ = true;
  pendinglocal_ = true;
  if (remoteonline_ && ispausekey(key)) {
    getkey();
    pendingflag_ = false;
  }
}

// Acts on one key typed at the pause prompt; returns true when the pause is over.
bool Terminal::pauseanswer(int key, bool first) {
  if (isabortkey(key)) {
    pendingkey_ = kAbortMarker;
    pendingflag_ = true;
    pendinglocal_ = false;
  } else if (key == 'N' || key == 'n') {
    screenpauseline_ = -32000;
  } else if (ispausekey(key) && first) {
    return pauseanswer(getkey(), false);
  }
  return true;
}

void Terminal::screenpause() {
  screenpauseline_ = 1;
  std::string_view prompt =
      hooks_.itemtext ? hooks_.itemtext(kMorePromptItem) : std::string_view("[more]");
  const bool was_combining = combining_;
  combining_ = false;
  flushlocal();
  for (char c : prompt) putboth(c);
  flushlocal();
  pauseanswer(getkey(), true);
  for (std::size_t i = 0; i < prompt.size(); ++i) putboth('\b');
  for (std::size_t i = 0; i < prompt.size(); ++i) putboth(' ');
  for (std::size_t i = 0; i < prompt.size(); ++i) putboth('\b');
  flushlocal();
  column_ = 0;
  combining_ = was_combining;
}

void Terminal::putstring(std::string_view text) {
  const bool was = combining_;
  combining_ = true;
  for (char c : text) putboth(c);
  combining_ = was;
  if (!was) {
    flushlocal();
    flushline();
  }
}

void Terminal::printboth(std::string_view format, std::initializer_list<FormatArg> args) {
  Formatted f = cformat(format, args, kModemBuffer);
  if (f.bad && hooks_.badformat) hooks_.badformat(format);
  putstring(f.text);
}

void Terminal::printtext(int item, std::initializer_list<FormatArg> args) {
  std::string_view format = hooks_.itemtext ? hooks_.itemtext(item) : std::string_view();
  Formatted f = cformat(format, args, kModemBuffer);
  if (f.bad && hooks_.badformat) hooks_.badformat(format);
  putstring(f.text);
}

void Terminal::printlocal(std::string_view format, std::initializer_list<FormatArg> args) {
  Formatted f = cformat(format, args, kLocalBuffer);
  if (f.bad && hooks_.badformat) hooks_.badformat(format);
  flushlocal();
  if (!localvideooff_) screen_.conwrite(f.text);
}

void Terminal::printmodem(std::string_view format, std::initializer_list<FormatArg> args) {
  Formatted f = cformat(format, args, kPortBuffer);
  if (f.bad && hooks_.badformat) hooks_.badformat(format);
  flushline();
  if (port_ == nullptr) return;
  for (char c : f.text) {
    // Echo what the modem answers while we talk to it.
    std::uint8_t in = 0;
    if (port_->read(std::span<std::uint8_t>(&in, 1)) == 1 && !localvideooff_)
      screen_.conputc(static_cast<char>(in));
    auto b = static_cast<std::uint8_t>(c);
    port_->write(std::span<const std::uint8_t>(&b, 1));
  }
}

void Terminal::criticalerror(std::string_view format, std::initializer_list<FormatArg> args) {
  constexpr std::size_t kCriticalBuffer = 90;
  Formatted f = cformat(format, args, kCriticalBuffer);
  if (f.bad && hooks_.badformat) hooks_.badformat(format);
  if (hooks_.log) hooks_.log("CRITICAL ERROR: " + f.text);
  flushlocal();
  if (!localvideooff_) screen_.conwrite(f.text);
  putstring("CRITICAL ERROR: " + f.text);
}

// --- input ----------------------------------------------------------------

bool Terminal::localkeywaiting() {
  return localheld_ >= 0 || localextended_ >= 0 || screen_.console().keywaiting();
}

int Terminal::localgetkey() {
  if (localheld_ >= 0) {
    const int key = localheld_;
    localheld_ = -1;
    return key;
  }
  if (localextended_ >= 0) {
    int scan = localextended_;
    localextended_ = -1;
    return scan;
  }
  std::optional<platform::KeyPair> key = screen_.console().readkey();
  if (!key) return -1;
  if (key->ascii == 3 && hooks_.localbreak) hooks_.localbreak();
  if (key->ascii == 0 || (key->ascii == 0xE0 && key->scan != 0)) {
    localextended_ = key->scan;
    return 0;
  }
  return key->ascii;
}

void Terminal::blockuntil(std::int64_t deadline_ms) {
  if (hooks_.idle) hooks_.idle();
  // Whatever the renderer and the line held back goes out before the wait.
  flushlocal();
  flushline();
  screen_.console().present(true);
  std::array<int, 2> fds{screen_.console().keyfd(), port_ && !locallogon_ ? port_->waitfd() : -1};
  std::int64_t left = deadline_ms < 0 ? -1 : deadline_ms - clock_.millis();
  if (deadline_ms >= 0 && left < 0) left = 0;
  clock_.waitreadable(fds, left);
}

int Terminal::waitlocalkey() {
  for (;;) {
    if (localkeywaiting()) {
      int key = localgetkey();
      if (key >= 0) return key;
    }
    if (callended()) return 0;
    blockuntil(-1);
  }
}

bool Terminal::pollcaller(int& key) {
  if (port_ == nullptr || locallogon_) return false;
  std::uint8_t in = 0;
  if (!readcaller(in)) return false;
  key = in;
  return true;
}

// A UTF-8 character may arrive a byte at a time across segments: its bytes
// are taken as they come, and the key is there once the last one is.
bool Terminal::readcaller(std::uint8_t& key) {
  if (heldkeys_ > 0) {
    key = decoded_[decoded_.size() - static_cast<std::size_t>(heldkeys_--)];
    return true;
  }
  std::uint8_t in = 0;
  for (;;) {
    if (port_->read(std::span<std::uint8_t>(&in, 1)) != 1) return false;
    if (in >= 0x80 && typepending()) settleterminaltype();
    if (charset_ == Charset::Cp437) {
      key = in;
      return true;
    }
    std::array<std::uint8_t, 2> keys{};
    const int count = utf8keys_.feed(in, keys);
    if (count == 0) continue;
    key = keys[0];
    if (count == 2) {
      decoded_[1] = keys[1];
      heldkeys_ = 1;
    }
    return true;
  }
}

// NOTE: waiting here holds up output; it happens once a call at most, and a
// byte that stays waiting makes each further look come a little later.
void Terminal::settleterminaltype() {
  if (!typeawaited_) return;
  typeawaited_ = false;
  if (port_ == nullptr) return;
  constexpr std::int64_t kLookAgainMs = 10;
  platform::TerminalType type = port_->terminaltype();
  while (!type.settled && port_->carrier()) {
    const std::int64_t left = typedeadline_ - clock_.millis();
    if (left <= 0) break;
    const std::array<int, 1> fds{port_->waitfd()};
    clock_.waitreadable(fds, left);
    type = port_->terminaltype();
    if (!type.settled) clock_.sleep(std::min(kLookAgainMs, typedeadline_ - clock_.millis()));
    type = port_->terminaltype();
  }
  typecharset_ = charsetforterminal(type.name);
  if (typecharset_ && !charsetchosen_) charset_ = *typecharset_;
}

bool Terminal::takelinebyte(std::uint8_t& byte) {
  if (pendingflag_ && !pendinglocal_ && pendingkey_ != kAbortMarker) {
    pendingflag_ = false;
    byte = pendingkey_;
    notetypeahead();
    return true;
  }
  if (port_ == nullptr || locallogon_) return false;
  if (!readcaller(byte)) return false;
  notetypeahead();
  return true;
}

void Terminal::timelimitcheck() {
  const LineUser* user = hooks_.user ? hooks_.user() : nullptr;
  if (user == nullptr || user->usernumber == 0) return;
  if (firstwaitkeyuser_ < 0) firstwaitkeyuser_ = user->usernumber;
  if (user->usernumber != firstwaitkeyuser_ || timelimitsuspended_) return;
  const std::int64_t online = (clock_.millis() - callstartms_) / 60000;
  const int level = user->accesslevel;
  const std::int64_t limit =
      (level >= 0 && level <= 9) ? settings_.minutesperdaylevel[level] : 32000;
  if (user->minutesusedtoday + online > limit + 5) {
    printtext(kTimeUsedUpItem);
    endcall(CallEnd::TimeUsedUp);
  }
}

int Terminal::waitkey() {
  screenpauseline_ = 1;
  if (callended()) return 0;
  int key = 0;
  const bool watchline = remoteonline_ && !locallogon_;
  for (int round = 0; round < 21; ++round) {
    if (localkeywaiting()) {
      lastkeylocal_ = true;
      return localgetkey();
    }
    if (watchline) carriercheck();
    if (callended()) return 0;
    if (pollcaller(key)) {
      lastkeylocal_ = false;
      return key;
    }
  }
  timelimitcheck();
  if (callended()) return 0;
  const std::int64_t idle = loggedon_ ? std::int64_t{settings_.sleepminutes} * 60000 : 120000;
  std::int64_t deadline = clock_.millis() + idle;
  int warnings = 0;
  for (;;) {
    if (localkeywaiting()) {
      lastkeylocal_ = true;
      return localgetkey();
    }
    if (remoteonline_ && !locallogon_) carriercheck();
    if (callended()) return 0;
    if (pollcaller(key)) {
      lastkeylocal_ = false;
      return key;
    }
    std::int64_t until = deadline;
    if (keywaitpoll_) {
      const std::int64_t next = keywaitpoll_(clock_.millis());
      if (next >= 0 && next < until) until = next;
      // Printing takes a key the caller typed meanwhile as typeahead.
      if (pendingflag_ && pendingkey_ != kAbortMarker) {
        pendingflag_ = false;
        lastkeylocal_ = pendinglocal_;
        return pendingkey_;
      }
    }
    typedahead_ = false;  // nothing waits: the caller has caught up with the board
    blockuntil(until);
    if (callended()) return 0;
    if (pollcaller(key)) {
      lastkeylocal_ = false;
      return key;
    }
    if (clock_.millis() < deadline) continue;
    if (!remoteonline_ || locallogon_) {
      deadline = clock_.millis() + idle;
      continue;
    }
    if (warnings >= 4) {
      printtext(idlelogoffitem_);
      endcall(CallEnd::IdleLogoff);
      return 0;
    }
    if (hooks_.refreshstatus) hooks_.refreshstatus();
    putboth(static_cast<char>(kBell));
    deadline = clock_.millis() + 20000;
    ++warnings;
  }
}

int Terminal::getkey() {
  screenpauseline_ = 2;
  for (;;) {
    if (callended()) return 0;
    int key = 0;
    bool local = false;
    if (pushbackkey_ != 0) {
      key = pushbackkey_;
      pushbackkey_ = 0;
      local = true;
    } else if (pendingflag_) {
      pendingflag_ = false;
      key = pendingkey_;
      local = pendinglocal_;
      // The abort marker is only ever set by the pause prompt: hand it on as it is.
      if (key == kAbortMarker) return key;
      if (!local) notetypeahead();
    } else if (!locallogon_) {
      key = waitkey();
      local = lastkeylocal_;
      if (callended()) return 0;
      if (!local) notetypeahead();
    } else {
      key = waitlocalkey();
      if (callended()) return 0;
      lastkeylocal_ = true;
      local = true;
    }
    bool accept = true;
    key = filterkey(key, local, accept);
    if (accept) return key;
  }
}

int Terminal::filterkey(int key, bool local, bool& accept) {
  accept = true;
  switch (key) {
    case 27:
      accept = settings_.allowescchar != 0 || editorkeys_;
      return key;
    case '\n':
    case 12:
      accept = false;
      return key;
    case 0:
      if (!local) {
        accept = false;
        return key;
      }
      {
        int scan = localgetkey();
        int back = hooks_.sysopkey ? hooks_.sysopkey(static_cast<std::uint8_t>(scan)) : 0;
        pushbackkey_ = back;
        accept = back != 0;
        return 0;
      }
    case kBell:
      accept = local || editorkeys_;
      return key;
    case kAbortMarker:
      return 2;
    case 127:
      return 8;
    default:
      return key;
  }
}

bool Terminal::checkkey() {
  if (!pendingflag_) return false;
  if (pendingkey_ == 0) {
    pendingflag_ = false;
    if (pendinglocal_ && localkeywaiting() && hooks_.sysopkey) {
      int back = hooks_.sysopkey(static_cast<std::uint8_t>(localgetkey()));
      if (back != 0) pushbackkey_ = back;
    }
    return false;
  }
  if (pendingkey_ == kBell || pendingkey_ == '\n') {
    pendingflag_ = false;
    return false;
  }
  return true;
}

ForeignRules Terminal::foreignrules() const {
  const LineUser* user = hooks_.user ? hooks_.user() : nullptr;
  return ForeignRules{user != nullptr && user->ansi, settings_.allowescchar != 0};
}

std::string Terminal::inputline(std::size_t max) {
  inputactive_ = true;
  std::string buffer;
  for (;;) {
    int key = getkey();
    if (callended()) {
      buffer.clear();
      break;
    }
    if (key == '\r') break;
    if (key == 0) continue;
    if (key == 8) {
      if (!buffer.empty()) {
        buffer.pop_back();
        putboth('\b');
        putboth(' ');
        putboth('\b');
      }
      continue;
    }
    if (buffer.size() < max) {
      buffer += static_cast<char>(key);
      putboth(static_cast<char>(key));
      if (max == 1) break;
    }
  }
  putboth('\n');
  inputactive_ = false;
  return buffer;
}

std::string Terminal::prompt(std::string_view prompttext, std::size_t max, bool extra_linefeed) {
  printdata(prompttext);
  std::string answer = inputline(max);
  if (extra_linefeed) putboth('\n');
  return answer;
}

Answer Terminal::askyesno(bool linefeed) {
  for (;;) {
    int key = getkey();
    if (callended()) return Answer::No;
    if (key == 'Y' || key == 'y' || key == 'N' || key == 'n') {
      const bool yes = key == 'Y' || key == 'y';
      printtext(yes ? kYesItem : kNoItem);
      if (linefeed) putboth('\n');
      return yes ? Answer::Yes : Answer::No;
    }
  }
}

}  // namespace line
