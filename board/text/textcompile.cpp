/*
 * Finds the numbered tags in a text source and records where each item's text starts. A single
 * forward pass reads a start mark, a number and an end mark, stores the offset and resumes at the
 * text; bad tags are reported and skipped, but a numbered tag without an end mark stops the scan.
 * Slots left unfilled are then pointed at a fallback text.
 */
#include "board/text/textcompile.h"

#include "board/text/texttags.h"
#include "line/format.h"

namespace board {
namespace {

// A tag written with number 0 is therefore handled like one without digits.
constexpr int kNoNumber = 0;
constexpr int kNumberCap = 1000000;  // any longer digit run is just as invalid

bool tagfiller(char c) {
  return c == kTagStart || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
         c == '\f';
}

// Decimal digits at pos, moving pos past them; kNoNumber when there are none.
int readnumber(std::string_view source, std::size_t& pos) {
  int number = kNoNumber;
  // Digits past the cap are consumed but not added, so number stays at or below 9999999 and cannot
  // overflow.
  for (; pos < source.size() && source[pos] >= '0' && source[pos] <= '9'; ++pos)
    if (number < kNumberCap) number = number * 10 + (source[pos] - '0');
  return number;
}

class Scanner {
 public:
  Scanner(std::string_view source, std::string_view sourcename, const TextSink& console)
      : source_(source), sourcename_(sourcename), console_(console) {}

  CompiledTexts run() {
    CompiledTexts out;
    std::array<bool, kTextSlots> filled{};
    std::size_t pos = 0;
    while (true) {
      std::size_t soh = source_.find(kTagStart, pos);
      if (soh == std::string_view::npos) break;
      pos = soh + 1;
      while (pos < source_.size() && tagfiller(source_[pos])) ++pos;
      int number = readnumber(source_, pos);
      if (number >= 1 && number < kTextSlots) {
        std::size_t stx = source_.find(kTagEnd, pos);
        if (stx == std::string_view::npos) {
          report("Unexpected end of file in '%s' after item %d.\n");
          // The table is incomplete at this point and has no fallbacks, so callers must test
          // exitcode before using the offsets.
          out.exitcode = kExitTextTag;
          return out;
        }
        TextStart start = textstart(source_, stx);
        // lastitem_ still names the item before this one, which is what the message's "after item"
        // refers to.
        if (start.sameline) report("Text on same line as tag in file '%s' after item %d.\n");
        // When a number occurs twice, the later tag wins.
        out.offsets[number] = static_cast<std::uint32_t>(start.offset);
        filled[number] = true;
        lastitem_ = number;
        pos = start.offset;
      } else if (number != kNoNumber) {
        report("Invalid item number in file '%s' after item %d.\n");
      } else if (source_.find(kTagEnd, pos) != std::string_view::npos) {
        report("Syntax error in file '%s' after item %d.\n");
      } else {
        // A start mark with neither number nor end mark after it ends the scan quietly.
        break;
      }
    }
    // Slot 0 is never filled by a tag, so it takes the fallback as well.
    auto fallback = static_cast<std::uint32_t>(filled[1] ? out.offsets[1] : source_.size());
    for (int slot = 0; slot < kTextSlots; ++slot)
      if (!filled[slot]) out.offsets[slot] = fallback;
    return out;
  }

 private:
  void report(std::string_view format) {
    if (console_) console_(line::cformat(format, {sourcename_, lastitem_}, 2000).text);
  }

  std::string_view source_;
  std::string_view sourcename_;
  const TextSink& console_;
  int lastitem_ = 0;  // the messages name the last item stored
};

}  // namespace

CompiledTexts compiletexts(std::string_view source, std::string_view sourcename,
                           const TextSink& console) {
  return Scanner(source, sourcename, console).run();
}

}  // namespace board
