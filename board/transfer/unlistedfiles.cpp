/*
 * Compares the files of the download directory with the names in its FILES.TXT and asks about
 * those missing there. Both sides are upper-cased first, so a difference in case does not make a
 * file look unlisted. After a yes the description is asked for before addlisting is called.
 */
#include "board/transfer/unlistedfiles.h"

#include <algorithm>
#include <set>
#include <string>

#include "board/system/context.h"
#include "board/transfer/listing.h"
#include "board/transfer/uploadprompt.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board {
namespace {

constexpr int kItemNoArea = 708;
constexpr int kItemUnlisted = 709;
constexpr int kItemListIt = 710;
constexpr int kItemAllListed = 713;
constexpr std::size_t kListedWordMax = 14;

// The first word of each line, up to 14 characters ending at a blank or tab;
// a line that begins with one names nothing.
std::set<std::string> listednames(Context& ctx) {
  std::set<std::string> names;
  const auto lines = readlisting(ctx, ctx.xfer.dldir + "\\FILES.TXT");
  // Without a readable listing the set stays empty, so every ordinary file but FILES.TXT is
  // offered.
  if (!lines) return names;
  for (const std::string& line : *lines) {
    // "GAME.ZIP  A game" gives 8 and so GAME.ZIP; a line without a blank gives npos, which the
    // minimum below cuts to 14.
    const std::size_t end = line.find_first_of(" \t");
    names.insert(platform::uppercopy(line.substr(0, std::min(end, kListedWordMax))));
  }
  return names;
}

}  // namespace

void addunlistedfiles(Context& ctx) {
  if (ctx.xfer.dldir == "dldirnotset") {
    ctx.term.printtext(kItemNoArea);
    return;
  }
  const std::set<std::string> listed = listednames(ctx);
  bool found = false;
  for (const platform::FoundFile& file : platform::findfiles(ctx.xfer.dldir + "\\*.*")) {
    if (ctx.term.callended()) return;
    // Hidden files, directories and links are no files of the area.
    if (file.directory || file.name.starts_with('.')) continue;
    const std::string path = ctx.xfer.dldir + "\\" + file.name;
    if (platform::entrykind(path) != platform::EntryKind::File) continue;
    const std::string upper = platform::uppercopy(file.name);
    if (upper == "FILES.TXT" || listed.contains(upper)) continue;
    // Set even when the answer is then no, so the closing message appears only if nothing was
    // offered.
    found = true;
    ctx.term.printtext(kItemUnlisted, {file.name, file.size});
    ctx.term.printboth("\t\t");
    ctx.term.printtext(kItemListIt);
    if (ctx.term.askyesno(false) == line::Answer::Yes) {
      askdescription(ctx);
      addlisting(ctx, file.name, file.size, ctx.xfer.dldir);
    } else {
      ctx.term.printboth("\n");
    }
  }
  if (!found) ctx.term.printtext(kItemAllListed);
}

}  // namespace board
