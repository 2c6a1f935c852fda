// A file of any bytes, then any keys in the text window: the screen editor must
// never crash, grow a line past 255 characters or put the cursor outside the
// text and its columns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scrnedit/editor.h"
#include "scrnedit/keys.h"
#include "scrnedit/textfile.h"

namespace {

void check(const scrnedit::Editor& editor) {
  using namespace scrnedit;
  bool sound =
      editor.linecount() >= 1 && editor.linecount() <= kMaxLines && editor.line() >= 1 &&
      editor.line() <= editor.linecount() && editor.column() >= 1 &&
      editor.column() <= kMaxColumn && editor.topline() >= 0 && editor.line() >= editor.topline() &&
      editor.line() < editor.topline() + kWindowRows && editor.column() >= editor.firstcolumn() &&
      editor.column() < editor.firstcolumn() + kWindowColumns &&
      editor.block().end <= editor.linecount() + 1;
  for (const std::string& line : editor.lines()) sound = sound && line.size() <= kMaxLineLength;
  if (!sound) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte says how much of the input is the file; the rest are key pairs.
  if (size == 0) return 0;
  const std::size_t filesize = std::min<std::size_t>(data[0] * 4u, size - 1);
  const std::string_view file(reinterpret_cast<const char*>(data + 1), filesize);
  scrnedit::DecodedText text = scrnedit::decodetext(file);
  if (scrnedit::decodetext(scrnedit::encodetext(text.lines)).lines != text.lines) std::abort();
  scrnedit::Editor editor;
  editor.settext(std::move(text.lines));
  check(editor);
  for (std::size_t i = 1 + filesize; i + 1 < size; i += 2) {
    scrnedit::applyblockcommand(editor, scrnedit::applykey(editor, {data[i], data[i + 1]}));
    check(editor);
  }
  return 0;
}
