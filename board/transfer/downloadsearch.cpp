/*
 * Asks for search words and runs them over the area's listing until one file is left.
 * findxferfilename drives it: searchterms cuts the answer, openlisting reads the lines, searchpass
 * prints and counts the matches, and the name found must pass the area's name checks before its
 * path goes into ctx.xfer.xferfilename. An empty answer, a key pressed during a pass or the end of
 * the call stops the search without a file.
 */
#include "board/transfer/downloadsearch.h"

#include "board/system/context.h"
#include "board/transfer/areanames.h"
#include "board/transfer/listing.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board {
namespace {

constexpr int kItemNoArea = 675;
constexpr int kItemNoDirectory = 687;
constexpr int kItemHeading = 688;
constexpr int kItemAsk = 689;
constexpr int kItemNoListing = 690;
constexpr int kItemMatches = 691;
constexpr int kItemNoMatch = 692;
constexpr int kItemSeveral = 693;
constexpr int kItemBadName = 694;
constexpr std::size_t kAnswerMax = 75;
constexpr std::size_t kTermsMax = 100;

std::string trimright(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && platform::iswhitespace(line[end - 1])) --end;
  return std::string(line.substr(0, end));
}

// One pass over the listing. Files that matched, or none when a key stopped it.
struct Pass {
  int count = 0;
  std::string name;  // the last matching line's name
};

std::optional<Pass> searchpass(Context& ctx, const std::vector<std::string>& lines,
                               const std::vector<std::string>& terms) {
  Pass pass;
  std::string previous;
  for (const std::string& raw : lines) {
    if (ctx.term.checkkey()) {
      // Takes the key out of the input, so that it does not become part of the answer to a later
      // prompt.
      ctx.term.getkey();
      ctx.term.printboth("\n");
      return std::nullopt;
    }
    if (ctx.term.callended()) return std::nullopt;
    const std::string line = trimright(raw);
    if (line.empty()) continue;
    const std::string upper = platform::uppercopy(line);
    bool matches = true;
    // Both sides are in upper case, so case does not matter. Every term must occur somewhere in
    // the line, in the description as well as in the name; an empty term matches any line.
    for (const std::string& term : terms)
      matches = matches && upper.find(term) != std::string::npos;
    if (!matches) continue;
    if (++pass.count == 1) ctx.term.printtext(kItemMatches);
    ctx.term.printdata(line);
    ctx.term.printboth("\n");
    pass.name = std::string(listedname(line));
    // Consecutive lines of one file count once.
    if (pass.count > 1 && platform::equalnocase(pass.name, previous)) --pass.count;
    // Set for matching lines only, so lines without a match in between do not part two lines of
    // one file. The names A, A, B count as two, but A, B, A as three.
    previous = pass.name;
  }
  return pass;
}

std::optional<std::vector<std::string>> openlisting(Context& ctx) {
  // files.bbs is tried only when files.txt cannot be opened; a files.txt without lines still
  // counts as the listing.
  if (auto lines = readlisting(ctx, ctx.xfer.dldir + "\\files.txt")) return lines;
  return readlisting(ctx, ctx.xfer.dldir + "\\files.bbs");
}

}  // namespace

std::vector<std::string> searchterms(std::string_view answer) {
  const std::string upper = platform::uppercopy(answer);
  std::vector<std::string> terms;
  std::size_t start = 0;
  while (terms.size() < kTermsMax) {
    const std::size_t cut = upper.find(" AND ", start);
    terms.push_back(
        upper.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    // Skips the five characters of " AND ": "zip AND doc" is cut at 3 and the next term starts at
    // 8.
    start = cut + 5;
  }
  return terms;
}

std::optional<std::string> findxferfilename(Context& ctx) {
  // Cleared before any check, so that an early return leaves no path from an earlier search
  // behind.
  ctx.xfer.xferfilename.clear();
  if (ctx.xfer.dldir == "dldirnotset") {
    ctx.term.printtext(kItemNoArea);
    return std::nullopt;
  }
  if (!platform::fileexists(ctx.xfer.dldir)) {
    ctx.term.printtext(kItemNoDirectory);
    return std::nullopt;
  }
  Pass found;
  do {
    ctx.term.printtext(kItemHeading);
    const std::string answer = ctx.term.prompt(ctx.texts.itemtext(kItemAsk), kAnswerMax);
    if (answer.empty() || ctx.term.callended()) return std::nullopt;
    const std::vector<std::string> terms = searchterms(answer);
    // Read afresh each pass: another node may have listed an upload meanwhile.
    const std::optional<std::vector<std::string>> lines = openlisting(ctx);
    if (!lines) {
      ctx.term.printtext(kItemNoListing);
      return std::nullopt;
    }
    const std::optional<Pass> pass = searchpass(ctx, *lines, terms);
    if (!pass) return std::nullopt;
    found = *pass;
    if (found.count == 0) {
      ctx.term.printtext(kItemNoMatch);
    } else {
      ctx.term.printboth("\n");
      if (found.count > 1) ctx.term.printtext(kItemSeveral, {found.count});
    }
  } while (found.count != 1);
  // The name came from a listing others may write: it must be a file of this
  // area itself, never a path, a device or a link leading elsewhere.
  if (!plainareaname(found.name) ||
      (areaentryexists(ctx.xfer.dldir, found.name) && !areafile(ctx.xfer.dldir, found.name))) {
    ctx.term.printtext(kItemBadName);
    return std::nullopt;
  }
  // A listed name with no entry in the directory gets here too, so a returned path does not prove
  // that the file exists.
  ctx.xfer.xferfilename = ctx.xfer.dldir + "\\" + found.name;
  return ctx.xfer.xferfilename;
}

}  // namespace board
