// Reading BBS.INI text: labels, colons and values, then the clean-up of the
// values once the whole file is read.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "board/system/config.h"
#include "board/system/configkeys.h"
#include "line/format.h"
#include "platform/asciitext.h"

namespace board {
namespace {

// A longer label is looked up by its first 78 characters. No known label is that long, so it is
// reported as unknown and the rest of its line is skipped.
constexpr std::size_t kLabelMax = 78;
constexpr std::size_t kMessageMax = 400;
// Limits how much of an out-of-range number is quoted, so a very long run of digits cannot crowd
// out the rest of the message.
constexpr std::size_t kShownNumberMax = 24;

// NOTE: a CR counts as a line end, so files saved with CR LF read the same.
bool islineend(char c) {
  return c == '\n' || c == '\r';
}
bool iswhite(char c) {
  return platform::isspaceortab(c) || islineend(c);
}

// A reading position in a text it does not own. The pieces it returns are views into that text, so
// they are valid only while the caller's buffer is.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atend() const { return pos_ >= text_.size(); }
  // Only called when not at the end.
  char peek() const { return text_[pos_]; }
  // Does not check for the end; callers test atend first.
  void advance() { ++pos_; }
  std::size_t position() const { return pos_; }
  void moveto(std::size_t pos) { pos_ = pos; }
  std::string_view between(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }

  // Takes characters while pred holds, up to max, and stops in front of the first one that fails.
  // The result may be empty, and the end of the text is handled here.
  template <typename Pred>
  std::string_view takewhile(Pred pred, std::size_t max = std::string_view::npos) {
    std::size_t start = pos_;
    while (!atend() && pos_ - start < max && pred(peek())) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  void skipwhite() { takewhile(iswhite); }
  void skipblanks() { takewhile(platform::isspaceortab); }
  // Leaves the line end itself unread; the skipwhite in run passes over it.
  std::string_view restofline() {
    return takewhile([](char c) { return !islineend(c); });
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads one setting after another: readline finds the Setting for a label, and the readvalue
// overload for its type reads and stores the value. It keeps references to the config and the
// reporter, so both must outlive it.
class Parser {
 public:
  Parser(Config& config, std::string_view text, const Reporter& report)
      : config_(config), in_(text), report_(report) {}

  void run() {
    // Each readline consumes at least one character, a colon or the start of a label, so the loop
    // always ends.
    for (in_.skipwhite(); !in_.atend(); in_.skipwhite()) readline();
  }

 private:
  void say(std::string_view format, std::initializer_list<line::FormatArg> args) {
    // An empty reporter is allowed; the messages are then dropped.
    if (report_) report_(line::cformat(format, args, kMessageMax).text);
  }

  void readline() {
    if (in_.peek() == ':') {
      std::string_view rest = in_.restofline();
      say("BBS.INI, error, no label before \"%s\"\n", {rest.substr(0, kConfigTextMax)});
      return;
    }
    std::string_view label =
        in_.takewhile([](char c) { return c != ':' && !iswhite(c); }, kLabelMax);
    // front() is valid because the character here is neither white nor a colon, so the label holds
    // at least one character.
    if (label.front() == ';') {
      in_.restofline();
      return;
    }
    std::optional<Setting> setting = findsetting(config_, label);
    if (!setting) {
      say("BBS.INI, error, unknown label \"%s\"\n", {label});
      in_.restofline();
      return;
    }
    std::visit([&](auto& s) { readvalue(label, s); }, *setting);
  }

  // True when the value may follow: a colon and at least one blank or tab.
  bool readcolon() {
    // This passes line ends too, so the colon may stand on a later line than its label. After the
    // colon only blanks and tabs are skipped, which keeps the value on the colon's line.
    in_.skipwhite();
    if (in_.atend() || in_.peek() != ':') return false;
    in_.advance();
    if (in_.atend() || !platform::isspaceortab(in_.peek())) return false;
    in_.skipblanks();
    return true;
  }

  // Whatever follows a bad number is read as the next label.
  void readvalue(std::string_view label, const NumberSetting& setting) {
    std::optional<std::int64_t> value;
    std::size_t start = 0;
    if (readcolon()) {
      start = in_.position();
      value = readnumber();
      // Goes back over a sign that had no digits after it, so "-x" is read again from the "-".
      if (!value) in_.moveto(start);
    }
    if (!value) {
      say("BBS.INI, error after label \"%s\"\n", {label});
      return;
    }
    // The number has been consumed by now, so unlike a malformed one it is not read again as a
    // label.
    if (*value < setting.min || *value > setting.max) {
      std::string_view written = in_.between(start, in_.position());
      say("BBS.INI, error, value %s after label \"%s\" is outside %lld..%lld and is ignored\n",
          {written.substr(0, kShownNumberMax), label, static_cast<long long>(setting.min),
           static_cast<long long>(setting.max)});
      return;
    }
    // The cast loses nothing, since the limits from the table lie within the field's type.
    std::visit(
        [&](auto* field) {
          *field = static_cast<std::remove_reference_t<decltype(*field)>>(*value);
        },
        setting.field);
    if (setting.setflag) *setting.setflag = true;
  }

  // A decimal number with an optional sign; saturates far beyond any field.
  std::optional<std::int64_t> readnumber() {
    bool negative = false;
    if (!in_.atend() && (in_.peek() == '+' || in_.peek() == '-')) {
      negative = in_.peek() == '-';
      in_.advance();
    }
    std::string_view digits = in_.takewhile(platform::isasciidigit);
    // No digits, or a sign alone, is not a number.
    if (digits.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    (void)end;
    constexpr std::uint64_t kCeiling = std::numeric_limits<std::int64_t>::max();
    // Caps at the largest int64, so the negation below cannot overflow. Twenty nines become that
    // cap and then fail any field's range test.
    if (error == std::errc::result_out_of_range || magnitude > kCeiling) magnitude = kCeiling;
    std::int64_t value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
  }

  // A text value ends at ";" or the line end, so a ";" after it starts a comment.
  void readvalue(std::string_view label, const TextSetting& setting) {
    // Stays empty when the colon or the blank after it is missing; a replacing setting is then
    // cleared.
    std::string_view value;
    if (readcolon()) {
      std::string_view raw = in_.takewhile([](char c) { return c != ';' && !islineend(c); });
      value = raw.substr(0, kConfigTextMax);
      if (raw.size() > kConfigTextMax) {
        in_.restofline();
        // Blanks before a comment do not count toward the length. A path of 20 characters padded
        // to 90 before its ";" is over 80 as read, but its content is 20, so it is kept.
        std::string_view content = raw.substr(0, raw.find_last_not_of(" \t") + 1);
        if (setting.kind == TextKind::Path && content.size() > kConfigTextMax) {
          say("BBS.INI, error, value after label \"%s\" is longer than %d characters and is "
              "ignored\n",
              {label, static_cast<int>(kConfigTextMax)});
          return;
        }
      }
    }
    // With the default " ", the values a.mnu and b.mnu on two lines give " a.mnu b.mnu ".
    if (setting.kind == TextKind::Accumulate) {
      setting.field->append(value);
      setting.field->push_back(' ');
    } else {
      setting.field->assign(value);
    }
  }

  Config& config_;
  Cursor in_;
  const Reporter& report_;
};

// When every character is in chars, find_last_not_of returns npos and the whole text is erased.
void trimtrailing(std::string& text, std::string_view chars) {
  std::size_t keep = text.find_last_not_of(chars);
  text.erase(keep == std::string::npos ? 0 : keep + 1);
}

void finishconfig(Config& config) {
  for (std::string* text : {&config.sysdir, &config.textdir, &config.msgdir, &config.gfilesdir,
                            &config.bbsmaildir, &config.tempdir, &config.logfile, &config.firstmenu,
                            &config.newuserstring, &config.chatcommand, &config.forcelogoffprint,
                            &config.sysoponline, &config.sysopoffline, &config.remotesysoppassword})
    trimtrailing(*text, " \t");
  for (std::string& text : config.userinfo) trimtrailing(text, " \t");
  for (std::string& text : config.comdevice) trimtrailing(text, " \t");
  for (std::string& text : config.netpeer) trimtrailing(text, " \t");

  for (std::string* dir : {&config.sysdir, &config.textdir, &config.msgdir, &config.gfilesdir,
                           &config.bbsmaildir, &config.tempdir, &config.menudir})
    trimtrailing(*dir, "\\");

  // Must be copied before the next line can overwrite it. With daily refresh off, every level gets
  // 10000 minutes, and this keeps the figure the file gave for level 2.
  config.minutesperdaylevel2asread = config.minutesperdaylevel[2];
  if (config.timelimitsrefreshdaily == 0) config.minutesperdaylevel.fill(10000);

  // Clamped here instead of limited in the table, so a value out of bounds is adjusted, not
  // ignored: 5000 becomes 1024 and 0 becomes 16.
  config.transmitbuffer = std::clamp<std::int16_t>(config.transmitbuffer, 16, 1024);
}

}  // namespace

// The clean-up waits for the last line because settings may come in any order;
// TimeLimitsRefreshDaily can stand below the minutes it overrides.
void parseconfig(Config& config, std::string_view text, const Reporter& report) {
  Parser(config, text, report).run();
  finishconfig(config);
}

}  // namespace board
