#include "board/transfer/texttransfer.h"

#include <cstdio>
#include <string>

#include "board/system/context.h"
#include "board/transfer/listing.h"
#include "board/transfer/transferend.h"
#include "board/transfer/uploadplace.h"
#include "line/format.h"
#include "platform/dosfile.h"

namespace board {
namespace {

constexpr int kItemCannotCreate = 701;
constexpr int kItemHeader = 702;
constexpr int kItemNothingStored = 703;
constexpr int kItemNameTaken = 673;
constexpr int kItemShowing = 697;
constexpr std::int64_t kTypedMax = 512000;
constexpr int kEndOfText = 26;
constexpr int kAbort = 2;  // Ctrl-A as the terminal layer hands it on
constexpr std::size_t kHeaderLimit = 2000;

// Text mode: a line feed is stored as CR LF.
bool puttext(std::FILE* file, char c) {
  if (c == '\n' && std::fputc('\r', file) == EOF) return false;
  return std::fputc(static_cast<unsigned char>(c), file) != EOF;
}

// The caller's text until Ctrl-Z; 0 when aborted or nothing was typed.
std::int64_t typetext(Context& ctx, std::FILE* file, bool& written) {
  std::int64_t count = 0;
  ctx.term.seteditoractive(true);
  ctx.term.setinputactive(true);
  while (count < kTypedMax) {
    int key = ctx.term.getkey();
    if (ctx.term.callended()) break;
    if (key == 0) continue;
    if (key == '\r') key = '\n';
    if (key == kEndOfText) break;
    if (key == kAbort) {
      count = 0;
      break;
    }
    written = puttext(file, static_cast<char>(key)) && written;
    ctx.term.putboth(static_cast<char>(key));
    ++count;
  }
  ctx.term.seteditoractive(false);
  ctx.term.setinputactive(false);
  return count;
}

}  // namespace

void asciiul(Context& ctx, std::string_view path) {
  ctx.term.printboth("512000 chars max / enter ctrl-z to finish / ctrl+a to abort\n\n");
  // Typed into a name of its own and moved into place at the end, so an
  // existing file is never truncated by an upload that then stops.
  const std::string staged = platform::temporaryname(path);
  platform::OpenResult opened = platform::sharedopen(staged, "wbx", platform::ShareMode::DenyWrite);
  if (!opened.stream) {
    ctx.term.printtext(kItemCannotCreate);
    if (ctx.transfer.gotoprev) ctx.transfer.gotoprev();
    return;
  }
  const std::string header =
      line::cformat(ctx.texts.itemtext(kItemHeader), {ctx.user.name, ctx.user.usernumber.value()},
                    kHeaderLimit)
          .text;
  bool written = true;
  // The text file keeps its items' lines in CR LF already; text mode adds the CR.
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] != '\r' || i + 1 == header.size() || header[i + 1] != '\n')
      written = puttext(opened.stream, header[i]) && written;
  std::int64_t count = typetext(ctx, opened.stream, written);
  written = opened.stream.close() && written;
  if (count > 0 && !written) {
    // A full disk: what was kept would be cut short.
    count = 0;
  }
  if (count > 0) {
    const Placement placed = placeupload(ctx, staged, path);
    if (placed == Placement::NameTaken) ctx.term.printtext(kItemNameTaken);
    if (placed != Placement::Placed) count = 0;
  }
  platform::removefile(staged);
  if (count == 0) ctx.term.printtext(kItemNothingStored);
  ctx.term.printboth("\n\n");
  if (count > 0) addlisting(ctx, path, count, ctx.xfer.uldir);
  endtransfercommand(ctx, true);
}

void asciidl(Context& ctx, std::string_view path) {
  ctx.term.printtext(kItemShowing);
  ctx.term.viewfile(path, "");
  endtransfercommand(ctx, true);
}

}  // namespace board
