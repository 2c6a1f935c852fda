#include "board/transfer/transferend.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "board/system/context.h"

namespace board {
namespace {

bool equalsnocase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void endtransfercommand(Context& ctx, bool success) {
  ctx.xfer.xferfilename = "nofilenameset";
  if (ctx.transfer.gotoprev) ctx.transfer.gotoprev();
  if (success && ctx.transfer.expand && ctx.transfer.fastlogoff &&
      equalsnocase(ctx.transfer.expand("%hangupnext%"), "ON"))
    ctx.transfer.fastlogoff();
}

}  // namespace board
