// The built-in variables that read and write the caller's record. Every field
// the menu language reaches goes through here, so the terminal layer's view of
// the caller is kept in step in one place.
#include <string>

#include "board/menu/builtinvariables.h"
#include "board/menu/variablevalue.h"
#include "board/system/context.h"

namespace board::menu {
namespace {

// The widths are counts of characters kept on a write: a name of 50 characters is stored as its
// first 41.
constexpr std::size_t kNameWidth = 41;
constexpr std::size_t kFieldWidth = 31;
constexpr std::size_t kEmulationWidth = 3;
// Stands in for the table value of a level outside 0 to 9. Today's use is still taken off it, so
// level 12 with 3 calls today reads 31997 in callsleft.
constexpr std::int32_t kUnlimited = 32000;

UserRecord& record(Context& ctx) {
  return ctx.user.record;
}

std::string number(std::int64_t value) {
  return std::to_string(value);
}

// The slot is a template argument so that each instance has the plain signature the table takes.
// The names count from 1 and the slots from 0: userinfo1 is readinfo<0>.
template <int N>
std::string readinfo(Context& ctx, const CallMinutes&) {
  return record(ctx).userinfo[N];
}
template <int N>
void writeinfo(Context& ctx, std::string_view value) {
  record(ctx).userinfo[N] = cuttext(value, kFieldWidth);
}

template <std::uint16_t Bit>
std::string readflag(Context& ctx, const CallMinutes&) {
  return (record(ctx).flags & Bit) ? "1" : "0";
}
template <std::uint16_t Bit>
void writeflag(Context& ctx, std::string_view value) {
  std::uint16_t& flags = record(ctx).flags;
  // Only the lowest bit of the number counts: 1 and 3 set the flag, while 0, 2 and a text without
  // a number clear it. The other bits of flags stay as they were.
  flags = static_cast<std::uint16_t>((leadingnumber(value) & 1) ? (flags | Bit) : (flags & ~Bit));
  syncuserline(ctx);
}

// Shared by callsleft and callminutes. The range check has to come before the index, since
// writelevel accepts any 16-bit number.
std::int32_t perlevel(const std::array<std::int16_t, 10>& table, int level) {
  return (level >= 0 && level <= 9) ? table[static_cast<std::size_t>(level)] : kUnlimited;
}

std::string readlevel(Context& ctx, const CallMinutes&) {
  return number(record(ctx).level);
}
void writelevel(Context& ctx, std::string_view value) {
  record(ctx).level = leadingnumber16(value);
  syncuserline(ctx);
}

// Each row holds a name, its reader and its writer; a nullptr writer stands on the values that are
// worked out when read. A writer that changes something syncuserline copies must call it
// afterwards, as those of the name, level, user number, rows and flags do; the other writers touch
// the record alone. Both accesslevel and level lead to the same field.
constexpr BuiltinVariable kUserVariables[] = {
    {"name", [](Context& ctx, const CallMinutes&) { return record(ctx).name; },
     [](Context& ctx, std::string_view v) {
       record(ctx).name = cuttext(v, kNameWidth);
       syncuserline(ctx);
     }},
    {"lastcalldate", [](Context& ctx, const CallMinutes&) { return record(ctx).lastcalldate; },
     [](Context& ctx, std::string_view v) { record(ctx).lastcalldate = cuttext(v, kFieldWidth); }},
    {"userinfo1", readinfo<0>, writeinfo<0>},
    {"userinfo2", readinfo<1>, writeinfo<1>},
    {"userinfo3", readinfo<2>, writeinfo<2>},
    {"userinfo4", readinfo<3>, writeinfo<3>},
    {"userinfo5", readinfo<4>, writeinfo<4>},
    {"userinfo6", readinfo<5>, writeinfo<5>},
    {"userinfo7", readinfo<6>, writeinfo<6>},
    {"userinfo8", readinfo<7>, writeinfo<7>},
    {"userinfo9", readinfo<8>, writeinfo<8>},
    {"calls", [](Context& ctx, const CallMinutes&) { return number(record(ctx).calls); },
     [](Context& ctx, std::string_view v) { record(ctx).calls = leadingnumber16(v); }},
    {"callstoday", [](Context& ctx, const CallMinutes&) { return number(record(ctx).callstoday); },
     [](Context& ctx, std::string_view v) { record(ctx).callstoday = leadingnumber16(v); }},
    {"posts", [](Context& ctx, const CallMinutes&) { return number(record(ctx).posts); },
     [](Context& ctx, std::string_view v) { record(ctx).posts = leadingnumber16(v); }},
    {"accesslevel", readlevel, writelevel},
    {"level", readlevel, writelevel},
    {"usernumber",
     [](Context& ctx, const CallMinutes&) { return number(ctx.user.usernumber.value()); },
     [](Context& ctx, std::string_view v) {
       // The number is kept beside the record in ctx.user, so this writer leaves the record itself
       // unchanged.
       ctx.user.usernumber = UserNumber{leadingnumber16(v)};
       syncuserline(ctx);
     }},
    {"credits", [](Context& ctx, const CallMinutes&) { return number(record(ctx).credits); },
     [](Context& ctx, std::string_view v) { record(ctx).credits = leadingnumber32(v); }},
    {"ansi", readflag<kFlagAnsi>, writeflag<kFlagAnsi>},
    {"rows", [](Context& ctx, const CallMinutes&) { return number(record(ctx).rows); },
     [](Context& ctx, std::string_view v) {
       record(ctx).rows = leadingnumber16(v);
       syncuserline(ctx);
     }},
    {"stopaftermessage",
     [](Context& ctx, const CallMinutes&) { return number(record(ctx).stopaftermessage); },
     [](Context& ctx, std::string_view v) { record(ctx).stopaftermessage = leadingnumber16(v); }},
    {"readoneold", [](Context& ctx, const CallMinutes&) { return number(record(ctx).readoneold); },
     [](Context& ctx, std::string_view v) { record(ctx).readoneold = leadingnumber16(v); }},
    {"title", [](Context& ctx, const CallMinutes&) { return record(ctx).title; },
     [](Context& ctx, std::string_view v) { record(ctx).title = cuttext(v, kFieldWidth); }},
    {"surname", [](Context& ctx, const CallMinutes&) { return record(ctx).surname; },
     [](Context& ctx, std::string_view v) { record(ctx).surname = cuttext(v, kFieldWidth); }},
    {"fsedit", readflag<kFlagFullScreenEditor>, writeflag<kFlagFullScreenEditor>},
    {"emulation", [](Context& ctx, const CallMinutes&) { return record(ctx).emulation; },
     [](Context& ctx, std::string_view v) { record(ctx).emulation = cuttext(v, kEmulationWidth); }},
    {"callsleft",
     [](Context& ctx, const CallMinutes&) {
       // Not held at zero: a limit of 5 with 7 calls made today reads -2.
       return number(perlevel(ctx.config.callsperdaylevel, record(ctx).level) -
                     record(ctx).callstoday);
     },
     nullptr},
    {"linesposted",
     [](Context& ctx, const CallMinutes&) { return number(record(ctx).charsposted / 80); },
     nullptr},
    {"callswhileaway",
     [](Context& ctx, const CallMinutes&) {
       // The last 1 leaves out the present call: with a last call of 100 and a present call of 105
       // the result is 4, for calls 101 to 104.
       return number(std::int64_t{ctx.run.callnumber} - record(ctx).lastcallnumber - 1);
     },
     nullptr},
    {"delayedcredits",
     [](Context& ctx, const CallMinutes&) {
       // Widening the first operand makes the whole sum 64 bits wide, so two large amounts do not
       // overflow.
       return number(std::int64_t{record(ctx).delayedcredits1} + record(ctx).delayedcredits2);
     },
     nullptr},
    {"minutesleft", [](Context&, const CallMinutes& minutes) { return number(minutes.left); },
     nullptr},
};

}  // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const BuiltinVariable> uservariables() {
  return kUserVariables;
}

// Minutes left are the level's daily minutes less those already used and those of this call. With
// 60 allowed, 15 used and 10 minutes 59 seconds online, online is 10 and left is 35.
CallMinutes callminutes(Context& ctx) {
  CallMinutes minutes;
  minutes.online = (ctx.clock.millis() - ctx.term.callstartms()) / 60000;
  // A clock that reads earlier than the start of the call would otherwise add minutes to left.
  if (minutes.online < 0) minutes.online = 0;
  // May go below zero once the caller has used more than the level allows; no clamp is applied
  // here.
  minutes.left = perlevel(ctx.config.minutesperdaylevel, record(ctx).level) -
                 std::int64_t{record(ctx).minutesused} - minutes.online;
  return minutes;
}

// Copies one way, from the record and the user number to ctx.user.name and ctx.user.line. A change
// made only to the copies is lost at the next sync.
void syncuserline(Context& ctx) {
  const UserRecord& user = record(ctx);
  ctx.user.name = user.name;
  ctx.user.line.usernumber = ctx.user.usernumber.value();
  ctx.user.line.accesslevel = user.level;
  ctx.user.line.screenrows = user.rows;
  ctx.user.line.ansi = (user.flags & kFlagAnsi) != 0;
  ctx.user.line.minutesusedtoday = user.minutesused;
}

}  // namespace board::menu
