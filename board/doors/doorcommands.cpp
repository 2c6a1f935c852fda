/*
 * Turns menu commands into calls of the door and program runners. The rundoor commands differ only
 * in the mode word and the flag they pass, while the stdio door has a runner of its own. The two
 * setters change ctx.doors, from which the drop file code takes its directory and number, so a
 * menu has to run them before the door they are meant for.
 */
#include "board/doors/doorcommands.h"

#include "board/doors/menueditor.h"
#include "board/doors/runexternal.h"
#include "board/menu/variablevalue.h"
#include "board/system/context.h"

namespace board {
namespace {

constexpr std::size_t kDoorDirMax = 80;

CommandParts partsof(const menu::CommandCall& call) {
  return CommandParts{call.first, call.second, call.third, call.count};
}

}  // namespace

std::string doordirfrom(std::string_view first, std::string_view second, int count) {
  // A part is used only when count says it was given; with no parts the result is a lone
  // backslash.
  std::string dir(count >= 1 ? first : std::string_view());
  if (count >= 2) dir += " " + std::string(second);
  // Stripping first leaves exactly one backslash at the end: "C:\DOORS" and "C:\DOORS\" both give
  // "C:\DOORS\".
  while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\t' || dir.back() == '\\'))
    dir.pop_back();
  // Cut to 79 characters so that the backslash added below still fits within 80.
  if (dir.size() > kDoorDirMax - 1) dir.resize(kDoorDirMax - 1);
  return dir + "\\";
}

}  // namespace board

namespace board::menu {

void calldoorcommand(Context& ctx, const CommandCall& call) {
  rundoor(ctx, "", partsof(call), false);
}
void calldoorswapdiskcommand(Context& ctx, const CommandCall& call) {
  rundoor(ctx, "noems", partsof(call), false);
}
void calldoor2command(Context& ctx, const CommandCall& call) {
  rundoor(ctx, "swap", partsof(call), false);
}
void calldoornoswapcommand(Context& ctx, const CommandCall& call) {
  rundoor(ctx, "", partsof(call), true);
}
void calldoorstdiocommand(Context& ctx, const CommandCall& call) {
  rundoorstdio(ctx, partsof(call));
}
void sysopeditxferareamnucommand(Context& ctx, const CommandCall&) {
  editmenufile(ctx, MenuKind::TransferAreas);
}
void sysopeditdoormnucommand(Context& ctx, const CommandCall&) {
  editmenufile(ctx, MenuKind::Doors);
}
void calldoscommand(Context& ctx, const CommandCall& call) {
  calldos(ctx, partsof(call));
}
void callexecommand(Context& ctx, const CommandCall& call) {
  callexe(ctx, partsof(call));
}
void setdoordircommand(Context& ctx, const CommandCall& call) {
  ctx.doors.doordir = doordirfrom(call.first, call.second, call.count);
}
void setdoornumcommand(Context& ctx, const CommandCall& call) {
  ctx.doors.doornum = leadingnumber16(call.first);
}

}  // namespace board::menu
