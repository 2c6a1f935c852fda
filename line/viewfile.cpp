// The file viewer behind viewfile, printfile and help: a text file sent line by
// line through putboth, which the caller can pause, skip or abort.
#include <cstdio>
#include <string>

#include "line/terminal.h"

namespace line {
namespace {

constexpr std::size_t kLineLength = 80;
// With the five characters of "%3d: " in front, a numbered line comes to 78 characters for numbers
// up to 999.
constexpr std::size_t kNumberedLength = 73;

// Reads one line as DOS text mode does: CR LF becomes LF, 0x1A ends the file.
// A line longer than kLineLength comes back in pieces. False at end of file.
bool readtextline(std::FILE* f, std::string& line, bool& ended) {
  line.clear();
  if (ended) return false;
  // The LF counts towards the limit: a line of 200 characters comes back as 80, 80 and 40 plus its
  // LF, one of exactly 80 as 80 and then a lone LF.
  while (line.size() < kLineLength) {
    int c = getc_unlocked(f);  // one stream, one thread: no lock per byte
    if (c == EOF || c == 0x1A) {
      // Remembered for the next call, which would otherwise read on past a 0x1A. Text gathered
      // before the end is still returned as a last line without LF.
      ended = true;
      break;
    }
    if (c == '\r') {
      int next = getc_unlocked(f);
      if (next == '\n') {
        line += '\n';
        return true;
      }
      // A CR without LF stays in the text, and the character after it is put back to be examined
      // in its own right.
      if (next != EOF) std::ungetc(next, f);
      line += '\r';
      continue;
    }
    line += static_cast<char>(c);
    if (c == '\n') return true;
  }
  return !line.empty();
}

const char* resultword(ViewResult r) {
  switch (r) {
    case ViewResult::Normal:
      return "NORMAL";
    case ViewResult::Skip:
      return "SKIP";
    case ViewResult::Abort:
      return "ABORT";
    case ViewResult::NotFound:
      break;
  }
  return "FILENOTFOUND";
}

}  // namespace

ViewResult Terminal::viewfile(std::string_view path, std::string_view header, ViewMode mode) {
  line::TrackedStream f = files_.trackedopen(path, "r");
  // NotFound also covers a file still held by another node when the budget ran out.
  if (f == nullptr) {
    lastview_ = ViewResult::NotFound;
    lastviewword_ = resultword(lastview_);
    return ViewResult::NotFound;
  }
  if (!header.empty()) {
    putstring(header);
    putstring("\n");
  }

  ViewResult result = ViewResult::Normal;
  std::string line;
  bool ended = false;
  int number = 0;
  const bool was_combining = combining_;
  combining_ = true;
  while (result == ViewResult::Normal && readtextline(f, line, ended)) {
    if (mode == ViewMode::Numbered) {
      // The LF is taken off before the cut and added again afterwards, so shortening a line can't
      // lose it.
      bool had_end = !line.empty() && line.back() == '\n';
      if (had_end) line.pop_back();
      if (line.size() > kNumberedLength) line.resize(kNumberedLength);
      line = cformat("%3d: ", {++number}, 16).text + line + "\n";
    }
    if (mode == ViewMode::Foreign) line = foreigntext(line, foreignrules());
    bool stopped = false;
    for (std::size_t i = 0, step = 1; i < line.size() && !stopped; i += step) {
      // Counts the characters sent in one go; 0 means none were, and the next one goes through
      // putboth alone.
      step = putplainrun(std::string_view(line).substr(i));
      if (step == 0) {
        putboth(line[i]);
        step = 1;
      }
      if (callended()) {
        result = ViewResult::Abort;
        break;
      }
      if (!checkkey()) continue;
      flushlocal();
      // In Help mode the marker is left as it is, so that the test below can tell it from a key to
      // hand back.
      if (pendingflag_ && pendingkey_ == kAbortMarker && mode != ViewMode::Help) pendingkey_ = 'a';
      int key = getkey();
      if (key == 19 || key == 'P' || key == 'p') {
        // The key that ends the pause is dropped: an "A" pressed here does not abort.
        getkey();
        continue;
      }
      if (mode == ViewMode::Help) {
        if (key != kAbortMarker) {
          // Any other key closes the help text and is put back as pending, so that it is not lost
          // to whoever reads next.
          pendingkey_ = static_cast<std::uint8_t>(key);
          pendingflag_ = true;
          pendinglocal_ = lastkeylocal_;
        }
        result = ViewResult::Abort;
      } else if (key == 'A' || key == 'a' || key == 'Q' || key == 'q' || key == 'S' || key == 's' ||
                 key == kAbortMarker) {
        result = ViewResult::Abort;
      } else if (key == ' ' || key == 'N' || key == 'n') {
        result = ViewResult::Skip;
      } else {
        continue;
      }
      stopped = true;
      // The last character sent decides: after an LF the cursor is already on a new line.
      if (line[i + step - 1] != '\n') putboth('\n');
    }
  }
  // Every way out of the loop sets result instead of returning, so this restore is always reached.
  combining_ = was_combining;
  flushlocal();
  flushline();
  // Closed here rather than at scope end, so the file is not held during the output that follows.
  f.close();
  screen_.consetfg(settings_.foreground);
  screen_.consetbg(settings_.background);
  putstring("\n");
  lastview_ = result;
  lastviewword_ = resultword(result);
  return result;
}

}  // namespace line
