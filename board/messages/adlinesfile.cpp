#include "board/messages/adlinesfile.h"

#include <algorithm>

#include "board/systemfiles/textform.h"

namespace board {

namespace {

// Reads lines up to their CR and skips the two line-end bytes; each line
// keeps at most 81 characters. Lines past the end of the bytes stay as they were.
class AdLineReader {
 public:
  explicit AdLineReader(std::string_view bytes) : bytes_(bytes) {}
  void next(std::string& line) {
    if (pos_ >= bytes_.size()) return;
    std::size_t cr = bytes_.find('\r', pos_);
    std::size_t end = cr == std::string_view::npos ? bytes_.size() : cr;
    line = std::string(bytes_.substr(pos_, std::min(end - pos_, kAdLineMax)));
    pos_ = end + 2;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

void addadline(std::string& out, const std::string& line) {
  addline(out, std::string_view(line).substr(0, kAdLineMax));
}

void addend(std::string& out) {
  addline(out, "");
  out.push_back(kEndOfText);
}

}  // namespace

std::string encodeborders(const std::array<Border, kBorderSlots>& borders) {
  std::string out;
  for (const auto& border : borders) {
    addadline(out, border.text);
    addadline(out, border.signature);
  }
  addend(out);
  return out;
}

void decodeborders(std::string_view bytes, std::array<Border, kBorderSlots>& borders) {
  AdLineReader lines(bytes);
  for (auto& border : borders) {
    lines.next(border.text);
    lines.next(border.signature);
  }
}

std::string encodesubads(const std::array<std::string, kSubAdLines>& ads) {
  std::string out;
  for (const auto& ad : ads) addadline(out, ad);
  addend(out);
  return out;
}

void decodesubads(std::string_view bytes, std::array<std::string, kSubAdLines>& ads) {
  AdLineReader lines(bytes);
  for (auto& ad : ads) lines.next(ad);
}

}  // namespace board
