/*
 * Ties the file-area functions to menu commands; the handlers are thin calls that pass on the
 * words their function needs. The two goto commands open a transfer menu only when the search or
 * the upload prompt succeeded.
 */
#include "board/transfer/fileareacommands.h"

#include "board/system/context.h"
#include "board/menu/gotocommands.h"
#include "board/transfer/downloadsearch.h"
#include "board/transfer/protocolrun.h"
#include "board/transfer/texttransfer.h"
#include "board/transfer/unlistedfiles.h"
#include "board/transfer/uploadprompt.h"

namespace board::menu {

void gotodownloadcommand(Context& ctx, const CommandCall&) {
  if (findxferfilename(ctx)) gotomenu(ctx, "dl.mnu");
}

void gotouploadcommand(Context& ctx, const CommandCall&) {
  if (askuploadname(ctx)) gotomenu(ctx, "ul.mnu");
}

void findxferfilenamecommand(Context& ctx, const CommandCall&) {
  // The result is dropped because the path stays in ctx.xfer.xferfilename, which is empty after a
  // search without a file.
  findxferfilename(ctx);
}

void transul2command(Context& ctx, const CommandCall& call) {
  transul2(ctx, call.first, call.second, call.third);
}

void transdl2command(Context& ctx, const CommandCall& call) {
  transdl2(ctx, call.first, call.second, call.third);
}

void asciiulcommand(Context& ctx, const CommandCall& call) {
  asciiul(ctx, call.first);
}

void asciidlcommand(Context& ctx, const CommandCall& call) {
  asciidl(ctx, call.first);
}

void addunlistedfilescommand(Context& ctx, const CommandCall&) {
  addunlistedfiles(ctx);
}

}  // namespace board::menu
