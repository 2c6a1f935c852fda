// The menu commands of the file areas: the download search and upload
// prompt, external protocols, plain-text transfers and the sysop's listing.
#pragma once

#include "board/menu/menucommand.h"

namespace board::menu {

void gotodownloadcommand(Context& ctx, const CommandCall& call);
void gotouploadcommand(Context& ctx, const CommandCall& call);
void findxferfilenamecommand(Context& ctx, const CommandCall& call);
void transul2command(Context& ctx, const CommandCall& call);
void transdl2command(Context& ctx, const CommandCall& call);
void asciiulcommand(Context& ctx, const CommandCall& call);
void asciidlcommand(Context& ctx, const CommandCall& call);
void addunlistedfilescommand(Context& ctx, const CommandCall& call);

}  // namespace board::menu
