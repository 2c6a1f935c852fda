/*
 * Builds a table of setting and state texts, each with the room it has, and reports those that are
 * too long. The check only prints and returns a result; it neither shortens a text nor stops the
 * board. The table holds views into the context, so it must be used before those strings change.
 */
#include "board/sysop/buffercheck.h"

#include "board/system/context.h"

namespace board {
namespace {

constexpr std::size_t kSettingText = 82;
constexpr std::size_t kParameterText = 402;

}  // namespace

// The order matters, because a report names a text by its index: the first list fills 0 to 15, so
// the user info labels start at 16 and their number shifts whatever follows.
std::vector<GuardedText> guardedtexts(const Context& ctx) {
  const Config& c = ctx.config;
  const TransferState& r = ctx.xfer;
  std::vector<GuardedText> table;
  for (std::string_view text :
       {std::string_view(r.dldir), std::string_view(r.uldir), std::string_view(r.transname),
        std::string_view(r.xferfilename), std::string_view(c.modeminitstring1),
        std::string_view(c.modeminitstring2), std::string_view(c.modeminitstring3),
        std::string_view(c.sysdir), std::string_view(c.textdir), std::string_view(c.menudir),
        std::string_view(c.msgdir), std::string_view(c.gfilesdir), std::string_view(c.bbsmaildir),
        std::string_view(c.tempdir), std::string_view(c.firstmenu),
        std::string_view(c.newuserstring)})
    table.push_back({text, kSettingText});
  for (const std::string& label : c.userinfo) table.push_back({label, kSettingText});
  for (std::string_view text :
       {std::string_view(c.chatcommand), std::string_view(c.forcelogoffprint),
        std::string_view(c.sysoponline), std::string_view(c.sysopoffline),
        std::string_view(c.midnightevent), std::string_view(c.modemdontanswer),
        std::string_view(c.globalmenu), std::string_view(c.logfile)})
    table.push_back({text, kSettingText});
  table.push_back({ctx.menu.prefix, kSettingText});
  table.push_back({ctx.menu.allparameters, kParameterText});
  return table;
}

bool buffercheck(Context& ctx) {
  bool found = false;
  const std::vector<GuardedText> table = guardedtexts(ctx);
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The room includes the string end, so with 82 bytes a text of 81 characters fits and one of
    // 82 is reported.
    if (table[i].text.size() < table[i].size) continue;
    ctx.term.printboth("ARRAY ERROR!  Var# %d, Len %d\n'%s'\n",
                       {static_cast<int>(i), static_cast<int>(table[i].size), table[i].text});
    found = true;
  }
  return found;
}

}  // namespace board
