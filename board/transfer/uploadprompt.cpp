/*
 * Asks the upload questions and leaves the answers in the Context for the transfer that follows.
 * uploadpath and xferfilename get the same string, which is how placeupload recognises a target
 * chosen here and applies uploadreplace to it. Both are written last, so a dialogue that stops
 * early leaves them as they were.
 */
#include "board/transfer/uploadprompt.h"

#include "board/system/context.h"
#include "board/transfer/areanames.h"
#include "line/dates.h"
#include "line/format.h"
#include "platform/dosfile.h"

namespace board {
namespace {

constexpr int kItemNoDirectory = 670;
constexpr int kItemAskName = 671;
constexpr int kItemBadName = 672;
constexpr int kItemExists = 673;
constexpr int kItemReplace = 674;
constexpr int kItemDescribe = 685;
constexpr int kItemDescribeHint = 686;
constexpr int kItemPlainDescription = 712;
constexpr std::size_t kNameMax = 12;
constexpr std::size_t kDescriptionMax = 58;

}  // namespace

void askdescription(Context& ctx) {
  ctx.term.printtext(kItemDescribe);
  ctx.term.printtext(kItemDescribeHint);
  std::string description = ctx.term.prompt("", kDescriptionMax);
  if (description.empty()) {
    const std::string date =
        line::shortdate(ctx.clock.local(), [&ctx](int n) { return ctx.texts.itemtext(n); });
    description =
        line::cformat(ctx.texts.itemtext(kItemPlainDescription),
                      {ctx.user.name, ctx.user.usernumber.value(), date}, kDescriptionMax + 1)
            .text;
  }
  ctx.fileareas.uploaddescription = description;
}

std::optional<std::string> askuploadname(Context& ctx) {
  const std::string& uldir = ctx.xfer.uldir;
  if (!platform::fileexists(uldir)) {
    ctx.term.printtext(kItemNoDirectory);
    return std::nullopt;
  }
  const std::string name = ctx.term.prompt(ctx.texts.itemtext(kItemAskName), kNameMax);
  if (name.empty() || ctx.term.callended()) return std::nullopt;
  // A DOS name of the area itself: no path, device, option or listing.
  if (!dosuploadname(name)) {
    ctx.term.printtext(kItemBadName);
    return std::nullopt;
  }
  // Cleared for each new name, so that consent to replace one file does not carry over to the
  // next.
  ctx.fileareas.uploadreplace = false;
  if (areaentryexists(uldir, name)) {
    ctx.term.printtext(kItemExists);
    // Below sysop level a taken name ends the dialogue; the question about replacing is not put.
    if (ctx.user.record.level < kSysopLevel) return std::nullopt;
    ctx.term.printtext(kItemReplace);
    if (ctx.term.askyesno() == line::Answer::No) return std::nullopt;
    // The old file stays until the new one has arrived whole.
    ctx.fileareas.uploadreplace = true;
  }
  // Comes after the name checks, so a refused name does not overwrite the stored description.
  askdescription(ctx);
  ctx.xfer.xferfilename = uldir + "\\" + name;
  ctx.fileareas.uploadpath = ctx.xfer.xferfilename;
  return ctx.xfer.xferfilename;
}

}  // namespace board
