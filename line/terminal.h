// The terminal layer: every character for the caller passes putboth, every key
// comes through getkey. Output goes to the local screen and, in a remote call,
// to the line; on the way the layer applies the screen pause, catches typed-ahead
// keys and the abort marker, watches carrier, the idle timer and the daily limit,
// records the capture file, and hands the sysop's function keys to the console.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "line/charset.h"
#include "line/condriver.h"
#include "line/foreigntext.h"
#include "line/format.h"
#include "line/trackedfiles.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/uniquefile.h"

namespace line {

// The buffer sizes of the formatted prints.
inline constexpr int kIdleLogoffItem = 313;
inline constexpr std::size_t kModemBuffer = 2000;  // printboth, printtext
inline constexpr std::size_t kLocalBuffer = 2000;  // printlocal
inline constexpr std::size_t kPortBuffer = 400;    // printmodem

// Internal abort marker: a pending key of this value stops a running listing.
inline constexpr std::uint8_t kAbortMarker = 1;

// The call start time before any call has started: later than any clock reading.
inline constexpr std::int64_t kNoCallStart = 0x7FFFFFFE;

// Why a call has ended; None while it goes on.
enum class CallEnd {
  None,
  CarrierLost,  // the caller hung up (or the line went)
  IdleLogoff,   // no key for too long
  TimeUsedUp,   // the daily time limit
  LoggedOff,    // the caller's own logoff
  HungUp,       // the board ended the call (a refusal, hang up after a transfer)
  Forced,       // the sysop logged the caller off
  Restart,      // no call: the node starts afresh (the midnight event)
};

// viewfile results, as menus see them through PrintFileRet.
enum class ViewResult { Normal = 0, Skip = 1, Abort = 2, NotFound = 3 };

// The caller's answer to a yes/no question; No also when the call has ended.
enum class Answer { No, Yes };

// Foreign: a file another caller wrote, shown through foreigntext.
enum class ViewMode { Plain, Numbered, Help, Foreign };

// A value of ours in the record's rows: the caller's terminal says how many
// (its window size), else the usual 24.
inline constexpr int kAskTerminalRows = -1;
inline constexpr int kUsualTerminalRows = 24;

// What the layer needs to know of the caller's record.
struct LineUser {
  int usernumber = 0;
  int screenrows = 0;  // 0 = never pause; kAskTerminalRows: the terminal's
  bool ansi = false;
  int accesslevel = 0;
  std::int64_t minutesusedtoday = 0;  // before this call
};

// Settings the layer reads (filled from BBS.INI by the board, by the door from its own).
struct LineSettings {
  int allowescchar = 1;
  int sleepminutes = 9;
  int minutesperdaylevel[10] = {10000, 10000, 10000, 10000, 10000,
                                10000, 10000, 10000, 10000, 10000};
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
};

// Calls out of the layer into the program that uses it.
struct LineHooks {
  // The caller's record, or null when none is loaded.
  std::function<const LineUser*()> user;
  // Text of numbered item n.
  std::function<std::string_view(int n)> itemtext;
  // The sysop's function-key handler: takes the scan code of an extended local
  // key, returns a key to push back for the caller (0 = none).
  std::function<int(std::uint8_t scan)> sysopkey;
  std::function<void()> refreshstatus;
  // A line for the activity log (without the user number prefix).
  std::function<void(std::string_view text)> log;
  // Shown once on the local screen when a sysop-edited format has a bad conversion.
  std::function<void(std::string_view format)> badformat;
  // Called whenever the layer is about to block: the program looks at its
  // signal flags here (a hang-up or a termination request ends the call).
  std::function<void()> idle;
  // Ctrl-C typed at the local keyboard (raw mode delivers it as a key): Ctrl-Break.
  std::function<void()> localbreak;
};

class Terminal {
 public:
  Terminal(ConsoleDriver& screen, platform::Clock& clock, TrackedFiles& files,
           LineSettings& settings, LineHooks hooks);

  // The line of a remote call; none for a local call or while a door runs.
  void setport(platform::Port* port) {
    flushline();
    port_ = port;
  }
  platform::Port* port() const { return port_; }
  // The rows after which a screen pause comes (0: never) for a record's rows
  // value: the value itself, or what the caller's terminal reports when the
  // record leaves it to the terminal.
  int screenrows(int recordrows) const;

  // The caller's character set: text and typed keys are translated for a
  // UTF-8 terminal. Only the text path; the raw line stays as it is.
  void setcharset(Charset charset) {
    flushline();
    charset_ = charset;
    charsetchosen_ = true;
    utf8keys_.reset();
  }
  Charset charset() const { return charset_; }
  // At connect: the caller's terminal type may tell the character set. Until
  // the program sets one, it is waited for (until deadline_ms on the clock)
  // when a character outside ASCII is first sent or typed; plain text never
  // waits for it.
  void awaitterminaltype(std::int64_t deadline_ms) {
    typeawaited_ = port_ != nullptr;
    typedeadline_ = deadline_ms;
  }
  // What the terminal type tells of the character set (waiting for it first
  // while it is awaited); none when it tells nothing.
  std::optional<Charset> terminalcharset() {
    settleterminaltype();
    return typecharset_;
  }

  // Output.
  void putboth(char ch);
  void putstring(std::string_view text);  // through putboth, write-combined locally
  void printboth(std::string_view format, std::initializer_list<FormatArg> args = {});
  void printtext(int item, std::initializer_list<FormatArg> args = {});
  void printlocal(std::string_view format, std::initializer_list<FormatArg> args = {});
  void printmodem(std::string_view format, std::initializer_list<FormatArg> args = {});
  // Text from a caller or a variable: printed as data, never as a format.
  void printdata(std::string_view text) { putstring(text); }
  // Text another caller wrote: printed as data, through foreigntext.
  void printforeign(std::string_view text) { putstring(foreigntext(text, foreignrules())); }
  // What this caller's terminal may be sent of another caller's text.
  ForeignRules foreignrules() const;
  // One field another caller wrote (a name, a border line), for a format argument.
  std::string foreignfield(std::string_view text) const {
    return foreignline(text, foreignrules());
  }
  void flushlocal();
  // Sends the bytes held for the line (any code that writes to the port itself calls it first).
  void flushline();
  // Reports a failure the program goes on after: to the log, the local screen and the caller.
  void criticalerror(std::string_view format, std::initializer_list<FormatArg> args = {});

  // Input.
  int getkey();
  int waitkey();
  bool checkkey();
  // The caller's next byte for a reader of the raw line: a key held by the
  // output path comes first. False when none waits.
  bool takelinebyte(std::uint8_t& byte);
  std::string inputline(std::size_t max);
  std::string prompt(std::string_view prompttext, std::size_t max, bool extra_linefeed = false);
  Answer askyesno(bool linefeed = true);

  // Files.
  ViewResult viewfile(std::string_view path, std::string_view header,
                      ViewMode mode = ViewMode::Plain);

  // The local keyboard as DOS getch gave it: an extended key arrives as 0 then its scan.
  bool localkeywaiting();
  int localgetkey();

  // A key the sysop typed at the local keyboard while it was waiting, blocking.
  int waitlocalkey();

  // While a key is awaited: called before each wait with the clock's time;
  // returns when it wants to be called again (negative: not again). The menu
  // prompt and talk show other nodes' notes through it.
  using KeyWaitPoll = std::function<std::int64_t(std::int64_t now)>;
  void setkeywaitpoll(KeyWaitPoll poll) { keywaitpoll_ = std::move(poll); }
  bool haskeywaitpoll() const { return static_cast<bool>(keywaitpoll_); }
  // Said before an idle logoff; the menu prompt has a text of its own.
  void setidlelogoffitem(int item) { idlelogoffitem_ = item; }
  int idlelogoffitem() const { return idlelogoffitem_; }

  // The end of the call. Once it has ended, input returns at once with
  // nothing (getkey 0, an empty line, "no"), nothing more reaches the caller,
  // and every loop waiting for the caller gives up; the program unwinds to the
  // one place that ends the call. The first reason stays.
  void endcall(CallEnd why) {
    if (callend_ == CallEnd::None) callend_ = why;
  }
  bool callended() const { return callend_ != CallEnd::None; }
  CallEnd callend() const { return callend_; }
  // A call is connected: nothing has ended it yet.
  void newcall() {
    callend_ = CallEnd::None;
    setcharset(Charset::Cp437);
    charsetchosen_ = false;
    heldkeys_ = 0;
    typeawaited_ = false;
    typecharset_.reset();
  }

  // The kind of call: at the local keyboard, or a caller on the line.
  bool locallogon() const { return locallogon_; }
  void setlocallogon(bool local) { locallogon_ = local; }
  bool remoteonline() const { return remoteonline_; }
  void setremoteonline(bool online) { remoteonline_ = online; }
  // The caller has passed the logon and the call counts as a caller's.
  bool loggedon() const { return loggedon_; }
  void setloggedon(bool on) { loggedon_ = on; }
  // The last key taken came from the local keyboard.
  bool lastkeylocal() const { return lastkeylocal_; }
  void setlastkeylocal(bool local) { lastkeylocal_ = local; }

  // The one-key typeahead the output path catches (kAbortMarker stops a listing).
  bool keypending() const { return pendingflag_; }
  std::uint8_t pendingkey() const { return pendingkey_; }
  void holdkey(std::uint8_t key, bool local = false) {
    pendingkey_ = key;
    pendingflag_ = true;
    pendinglocal_ = local;
  }
  void droppendingkey() { pendingflag_ = false; }
  // Drops what the caller sent that no one has read: the line's input and the
  // key held as typeahead (a protocol's last bytes are no menu keys).
  void discardcallerinput() {
    if (port_ != nullptr) port_->flushrx();
    droppendingkey();
  }
  // A key the sysop's handler gave back, read before any other.
  bool haspushedbackkey() const { return pushbackkey_ != 0; }
  void pushbackkey(int key) { pushbackkey_ = key; }
  void droppushedbackkey() { pushbackkey_ = 0; }

  // Lines sent since the call began (the line-noise guard and the pause count them).
  std::uint32_t linecount() const { return linecount_; }
  void setlinecount(std::uint32_t lines) { linecount_ = lines; }
  // Lines shown since the last screen pause (set far negative: no pause this listing).
  int screenpauseline() const { return screenpauseline_; }
  void setscreenpauseline(int line) { screenpauseline_ = line; }

  // Modes the editors and the input routines set while they run.
  bool inputactive() const { return inputactive_; }  // pause keys are typed text
  void setinputactive(bool active) { inputactive_ = active; }
  bool editoractive() const { return editoractive_; }  // tabs pass as typed
  void seteditoractive(bool active) { editoractive_ = active; }
  bool editorkeys() const { return editorkeys_; }  // local editing keys go to the editor
  void seteditorkeys(bool on) { editorkeys_ = on; }
  bool rawlinefeed() const { return rawlinefeed_; }  // LF is sent without a CR
  void setrawlinefeed(bool raw) { rawlinefeed_ = raw; }
  // While a message is written the daily limit does not end the call.
  bool timelimitsuspended() const { return timelimitsuspended_; }
  void settimelimitsuspended(bool suspended) { timelimitsuspended_ = suspended; }
  bool localvideooff() const { return localvideooff_; }
  void setlocalvideooff(bool off) { localvideooff_ = off; }

  // The capture file (F10) every character is copied to.
  bool capturing() const { return capturefile_ != nullptr; }
  void startcapture(platform::UniqueFile file) { capturefile_ = std::move(file); }
  void stopcapture() { capturefile_.reset(); }

  // The result of the last viewfile, and its word as menus read it
  // (PrintFileRet); a menu may set the word to a text of its own.
  ViewResult lastview() const { return lastview_; }
  const std::string& lastviewword() const { return lastviewword_; }
  void setlastviewword(std::string word) { lastviewword_ = std::move(word); }

  // When the call began, on the clock; kNoCallStart until a call starts.
  std::int64_t callstartms() const { return callstartms_; }
  bool callstarted() const { return callstartms_ < kNoCallStart; }
  void startcallclock(std::int64_t nowms) { callstartms_ = nowms; }
  // Moves the start later: time the caller is not charged for.
  void creditcalltime(std::int64_t ms) { callstartms_ += ms; }

  ConsoleDriver& screen() { return screen_; }
  platform::Clock& clock() { return clock_; }
  LineSettings& settings() { return settings_; }
  LineHooks& hooks() { return hooks_; }
  TrackedFiles& files() { return files_; }

 private:
  void localput(std::string_view text);
  void sendtoline(std::uint8_t ch);
  // putboth for the longest start of text without tab, CR or LF, as one run;
  // returns how many characters it took (0: the first one needs putboth).
  std::size_t putplainrun(std::string_view text);
  // What putboth does about the line after each character: carrier, typeahead
  // and a pause key. False when the carrier went.
  bool lookatline();
  // After a caller's key is taken: are more keys already waiting behind it?
  void notetypeahead();
  void screenpause();
  void timelimitcheck();
  void carriercheck();
  bool pollcaller(int& key);
  // The caller's next key from the line, in CP437; false when none is whole yet.
  bool readcaller(std::uint8_t& key);
  void settleterminaltype();
  // The output and input paths still wait for the terminal type to choose.
  bool typepending() const { return typeawaited_ && !charsetchosen_; }
  void takelocalkeyonlinefeed();
  bool pauseanswer(int key, bool first);
  int filterkey(int key, bool local, bool& accept);
  void blockuntil(std::int64_t deadline_ms);

  bool locallogon_ = false;
  bool remoteonline_ = false;
  bool loggedon_ = false;
  bool lastkeylocal_ = false;
  bool pendingflag_ = false;
  std::uint8_t pendingkey_ = 0;
  bool pendinglocal_ = false;  // the pending key came from the local keyboard
  int pushbackkey_ = 0;
  int column_ = 0;  // modulo 8, for tabs
  std::uint32_t linecount_ = 0;
  int screenpauseline_ = 0;
  bool inputactive_ = false;
  bool editoractive_ = false;
  bool rawlinefeed_ = false;
  bool editorkeys_ = false;
  bool timelimitsuspended_ = false;
  bool localvideooff_ = false;
  platform::UniqueFile capturefile_;
  ViewResult lastview_ = ViewResult::Normal;
  std::string lastviewword_ = "NORMAL";
  std::int64_t callstartms_ = kNoCallStart;
  int firstwaitkeyuser_ = -1;  // user number at the first waitkey, -1 none yet
  KeyWaitPoll keywaitpoll_;
  int idlelogoffitem_ = kIdleLogoffItem;
  ConsoleDriver& screen_;
  platform::Clock& clock_;
  TrackedFiles& files_;
  LineSettings& settings_;
  LineHooks hooks_;
  platform::Port* port_ = nullptr;
  bool combining_ = false;
  std::string combine_;
  std::string txbuffer_;            // bytes for the line, sent in runs while a text is printed
  int localextended_ = -1;          // scan code waiting after a 0
  int localheld_ = -1;              // a local key that came while the caller's key was held
  std::int64_t nextlocallook_ = 0;  // output looks at the keyboard again then
  // Keys were waiting when the board last took one: the output path leaves the line alone.
  bool typedahead_ = false;
  CallEnd callend_ = CallEnd::None;
  int idlewarnings_ = 0;
  Charset charset_ = Charset::Cp437;
  Utf8Keys utf8keys_;
  std::array<std::uint8_t, 2> decoded_{};  // keys one byte completed, not yet taken
  int heldkeys_ = 0;                       // how many of them wait, from the back
  bool typeawaited_ = false;               // the terminal type may still come
  bool charsetchosen_ = false;             // set by the program: the type no longer decides
  std::int64_t typedeadline_ = 0;
  std::optional<Charset> typecharset_;  // what the terminal type told
};

}  // namespace line
