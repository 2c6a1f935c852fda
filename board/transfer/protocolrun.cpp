#include "board/transfer/protocolrun.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/doors/runexternal.h"
#include "board/menu/varexpand.h"
#include "board/system/context.h"
#include "board/transfer/areanames.h"
#include "board/transfer/listing.h"
#include "board/transfer/protocolargs.h"
#include "board/transfer/transferend.h"
#include "board/transfer/transferestimate.h"
#include "board/transfer/uploadplace.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "platform/spawn.h"

namespace board {
namespace {

constexpr int kItemNoMinutes = 394;
constexpr int kItemNameTaken = 673;
constexpr int kItemReplacedNothing = 676;
constexpr int kItemNothingArrived = 677;
constexpr int kItemDownloadFailed = 678;
constexpr int kItemTooLong = 679;
constexpr int kItemEstimate = 680;
constexpr int kItemCost = 681;
constexpr std::size_t kFileListBuffer = 2000;
constexpr std::int64_t kBeforeUploadMs = 500;
constexpr std::int64_t kAfterTransferMs = 2000;

std::int64_t minutesleft(Context& ctx) {
  return ctx.transfer.minutesleft ? ctx.transfer.minutesleft() : INT32_MAX;
}

// What the program is run with: its argument vector and where.
struct Run {
  ProtocolProgram program;
  bool ready = false;
};

void refuse(Context& ctx, std::string_view program, std::string_view second,
            std::string_view third) {
  ctx.term.printboth("Error executing external transfer protocol:\n  ");
  ctx.term.printdata(std::string(program) + " " + std::string(second) + " " + std::string(third));
  ctx.term.printboth("\n\n");
}

std::pair<std::string, std::string> splitpath(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

// A sender runs in its files' directory and names them by base name after
// "--", so no name can read as an option or reach another directory.
bool senderrun(const ProtocolArgs& args, Run& run) {
  if (args.files.empty()) return false;
  std::string directory;
  std::vector<std::string> names;
  for (const std::string& file : args.files) {
    auto [dir, base] = splitpath(file);
    if (base.empty() || platform::entrykind(file) != platform::EntryKind::File) return false;
    const std::string host = platform::hostpath(dir);
    if (!directory.empty() && host != directory) return false;
    directory = host;
    names.push_back(std::move(base));
  }
  run.program.directory = directory;
  run.program.argv.insert(run.program.argv.end(), args.options.begin(), args.options.end());
  run.program.argv.emplace_back("--");
  run.program.argv.insert(run.program.argv.end(), names.begin(), names.end());
  return true;
}

// A receiver runs in an empty directory of its own, in restricted mode, and
// names a file (XMODEM's receivers need one) only by a plain base name.
bool receiverrun(const ProtocolArgs& args, const std::string& staging, Run& run) {
  std::vector<std::string> names;
  for (const std::string& file : args.files) {
    std::string base = splitpath(file).second;
    if (!plainareaname(base)) return false;
    names.push_back(std::move(base));
  }
  run.program.directory = platform::hostpath(staging);
  run.program.argv.insert(run.program.argv.end(), args.options.begin(), args.options.end());
  run.program.argv.emplace_back("--");
  run.program.argv.insert(run.program.argv.end(), names.begin(), names.end());
  return true;
}

// The size of the files "%f%" names, for the estimate.
std::int64_t downloadtotal(Context& ctx) {
  const std::string names = menu::expandvariables(ctx, "%f%", kFileListBuffer);
  std::int64_t total = 0;
  std::size_t start = 0;
  while (start < names.size()) {
    const std::size_t blank = names.find(' ', start);
    const std::size_t end = blank == std::string::npos ? names.size() : blank;
    if (end > start) total += platform::filesize(names.substr(start, end - start)).value_or(0);
    start = end + 1;
  }
  return total;
}

// The one regular file a receiver left in the staging directory.
std::optional<std::string> received(const std::string& staging) {
  const std::vector<platform::FoundFile> found = platform::findfiles(staging + "\\*.*");
  if (found.size() != 1 || found.front().directory) return std::nullopt;
  std::string path = staging + "\\" + found.front().name;
  if (platform::entrykind(path) != platform::EntryKind::File) return std::nullopt;
  return path;
}

std::int64_t takeupload(Context& ctx, const std::string& staging) {
  const std::optional<std::string> arrived = received(staging);
  if (!arrived) return 0;
  const std::int64_t size = platform::filesize(*arrived).value_or(0);
  if (size == 0) {
    platform::removefile(*arrived);
    return 0;
  }
  switch (placeupload(ctx, *arrived, ctx.xfer.xferfilename)) {
    case Placement::Placed:
      return size;
    case Placement::NameTaken:
      // Another node's upload of the same name came first.
      ctx.term.printtext(kItemNameTaken);
      return 0;
    case Placement::Failed:
      break;
  }
  return 0;
}

// An upload needs a file name to land on, set by the upload prompt or the menu.
bool plainupload(const Context& ctx) {
  const std::string& target = ctx.xfer.xferfilename;
  return !target.empty() && target != "nofilenameset" && target != "xferfilenamenotset";
}

// The protocols' last bytes (a receiver's repeated end, a cancel) settle
// and are dropped, so no menu takes them for keys.
void settle(Context& ctx) {
  ctx.clock.sleep(kAfterTransferMs);
  ctx.term.discardcallerinput();
  ctx.term.printboth("\n");
}

}  // namespace

std::int64_t runprotocol(Context& ctx, Direction direction, std::string_view program,
                         std::string_view second, std::string_view third) {
  // Each transfer reports its own outcome; one that never ran has failed.
  ctx.xfer.xferfailed = true;
  const std::string name = protocolname(program);
  const std::string host = platform::findonpath(name);
  if (host.empty()) {
    ctx.term.printboth("This transfer protocol is not installed.\n\n");
    return 0;
  }
  std::int64_t total = 0;
  if (direction == Direction::Upload) {
    if (minutesleft(ctx) <= 0) {
      ctx.term.printtext(kItemNoMinutes);
      return 0;
    }
    if (!plainupload(ctx)) return 0;
  } else {
    total = downloadtotal(ctx);
    if (!downloadfits(ctx, total, {kItemTooLong, kItemEstimate, kItemCost})) return 0;
  }
  const ProtocolArgs args = protocolargs(second, third);
  Run run;
  run.program.argv.push_back(host);
  run.program.environment.emplace_back("ZMODEM_RESTRICTED=1");
  std::string staging;
  if (direction == Direction::Upload) staging = stagingdirectory();
  const bool ready =
      direction == Direction::Upload ? receiverrun(args, staging, run) : senderrun(args, run);
  const std::int64_t start = ctx.clock.millis();
  int exitcode = 0;
  if (!ready || runexternal(ctx, run.program, exitcode) != RunResult::Ran) {
    refuse(ctx, program, second, third);
    return direction == Direction::Upload ? 0 : total;
  }
  ctx.xfer.xferfailed = exitcode != 0;
  if (ctx.transfer.statusbar) ctx.transfer.statusbar();
  const std::int64_t elapsed = ctx.clock.millis() - start;
  ctx.xfer.xferminutes = clampedminutes(elapsed / 60000);
  if (direction == Direction::Download) {
    chargedownload(ctx);
    return total;
  }
  const std::int64_t size = ctx.xfer.xferfailed ? 0 : takeupload(ctx, staging);
  std::error_code error;
  std::filesystem::remove_all(platform::hostpath(staging), error);
  if (ctx.config.refunduploadingtime != 0) ctx.term.creditcalltime(elapsed);
  if (const std::int64_t left = minutesleft(ctx); left <= 0)
    ctx.user.record.minutesused = clampedminutes(ctx.user.record.minutesused + (left - 1));
  return size;
}

void transul2(Context& ctx, std::string_view program, std::string_view second,
              std::string_view third) {
  ctx.clock.sleep(kBeforeUploadMs);
  const std::int64_t size = runprotocol(ctx, Direction::Upload, program, second, third);
  settle(ctx);
  if (size > 0) {
    // Not for a listing (a reply packet); the caller still learns it arrived.
    if (addlisting(ctx, ctx.xfer.xferfilename, size, ctx.xfer.uldir) != 0)
      ctx.term.printboth("\nThe upload arrived: %ld bytes.\n\n", {size});
  } else
    ctx.term.printtext(ctx.fileareas.uploadreplace ? kItemReplacedNothing : kItemNothingArrived);
  endtransfercommand(ctx, size > 0);
}

void transdl2(Context& ctx, std::string_view program, std::string_view second,
              std::string_view third) {
  runprotocol(ctx, Direction::Download, program, second, third);
  settle(ctx);
  if (ctx.xfer.xferfailed) ctx.term.printtext(kItemDownloadFailed);
  endtransfercommand(ctx, !ctx.xfer.xferfailed);
}

}  // namespace board
