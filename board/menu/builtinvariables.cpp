/*
 * Ties variable names to functions that read and write the board's live state as text. A table row
 * holds a name, a reader and a writer; the templates make one function per field, so a row needs
 * no data of its own. findbuiltin returns the row for a name, and its reader or writer is then
 * called with ctx. Values are fetched at the time of the read, not kept here, and a write changes
 * the field that other code uses. Read-only rows have a null writer, which must be tested before a
 * call.
 */
#include "board/menu/builtinvariables.h"

#include <string>

#include "board/mail/mailbox.h"
#include "board/menu/variablevalue.h"
#include "board/messages/roomaccess.h"
#include "board/nodes/nodefiles.h"
#include "board/system/context.h"
#include "line/dates.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

constexpr std::size_t kTextWidth = 81;
// Room names and the address have narrower limits than the other text values, so their writers do
// not go through the shared templates.
constexpr std::size_t kRoomNameWidth = 31;
constexpr std::size_t kAddressWidth = 3;

// Takes 64 bits so that narrower settings and counts widen without loss and share one conversion.
std::string number(std::int64_t value) {
  return std::to_string(value);
}

// The member pointer is a template argument, so each field gets a plain function that fits the
// table's reader slot: readsetting<&Config::sysdir> returns ctx.config.sysdir.
template <std::string Config::*Field>
std::string readsetting(Context& ctx, const CallMinutes&) {
  return ctx.config.*Field;
}
// Changes the settings in memory and saves nothing to disk. Code that builds paths from the field
// follows at once: after a write to bbsmaildir, mail::letterpath points into the new directory.
template <std::string Config::*Field>
void writesetting(Context& ctx, std::string_view value) {
  ctx.config.*Field = cuttext(value, kTextWidth);
}

template <std::string TransferState::*Field>
std::string readxfer(Context& ctx, const CallMinutes&) {
  return ctx.xfer.*Field;
}
// Text over the width is cut, not refused, as in the other text writers here.
template <std::string TransferState::*Field>
void writexfer(Context& ctx, std::string_view value) {
  ctx.xfer.*Field = cuttext(value, kTextWidth);
}

template <std::string ScriptValues::*Field>
std::string readscript(Context& ctx, const CallMinutes&) {
  return ctx.menu.values.*Field;
}
template <std::string ScriptValues::*Field>
void writescript(Context& ctx, std::string_view value) {
  ctx.menu.values.*Field = cuttext(value, kTextWidth);
}

// N counts from 0 while the variable names count from 1: userinfo1desc uses index 0 and
// userinfo9desc index 8.
template <int N>
std::string readinfodesc(Context& ctx, const CallMinutes&) {
  return ctx.config.userinfo[N];
}
template <int N>
void writeinfodesc(Context& ctx, std::string_view value) {
  ctx.config.userinfo[N] = cuttext(value, kTextWidth);
}

template <int N>
std::string readgotoparameter(Context& ctx, const CallMinutes&) {
  return ctx.menu.gotoparameters[N];
}
// The variables named 1, 2 and 3 are slots 0, 1 and 2, so a write to 2 changes gotoparameters[1].
template <int N>
void writegotoparameter(Context& ctx, std::string_view value) {
  ctx.menu.gotoparameters[N] = cuttext(value, kTextWidth);
}

// The character is fixed at compile time, so lsb, rsb and esc share this body and still fit the
// reader slot.
template <char Ch>
std::string readcharacter(Context&, const CallMinutes&) {
  return std::string(1, Ch);
}

std::string readzero(Context&, const CallMinutes&) {
  return "0";
}

// Messages stored since the caller's newscan mark.
std::string readnewsincemark(Context& ctx, const CallMinutes&) {
  // The mask keeps the distance right when slot numbers wrap round to 0. With a mask of 7, for
  // example, a top of 1 and a mark of 6 give -5 & 7 = 3, the steps to 7, 0 and 1.
  return number((ctx.system.board.messages.msgstacktop - ctx.user.record.newscanmark) & kSlotMask);
}

std::string readprefix(Context& ctx, const CallMinutes&) {
  return ctx.menu.prefix;
}
void writeprefix(Context& ctx, std::string_view v) {
  ctx.menu.prefix = cuttext(v, kTextWidth);
}
std::string readlogfile(Context& ctx, const CallMinutes&) {
  return ctx.config.logfile;
}
void writelogfile(Context& ctx, std::string_view v) {
  ctx.config.logfile = cuttext(v, kTextWidth);
  // The log settings hold their own copy of the name; without this line the two would disagree
  // after a write.
  ctx.logsettings.logfile = ctx.config.logfile;
}
std::string readcomport(Context& ctx, const CallMinutes&) {
  return number(ctx.config.comport);
}
// The names com and comport both lead to this one setting, so a write through either shows in
// both.
void writecomport(Context& ctx, std::string_view v) {
  ctx.config.comport = leadingnumber16(v);
}
std::string readbaud(Context& ctx, const CallMinutes&) {
  return number(ctx.config.baudrate);
}
void writebaud(Context& ctx, std::string_view v) {
  ctx.config.baudrate = leadingnumber32(v);
}
std::string readaddress(Context& ctx, const CallMinutes&) {
  return ctx.menu.values.baseaddr;
}
// The address stays text and is not parsed; it is cut to the 3 of kAddressWidth. baseaddr and
// combase share the value.
void writeaddress(Context& ctx, std::string_view v) {
  ctx.menu.values.baseaddr = cuttext(v, kAddressWidth);
}
std::string readcallnumber(Context& ctx, const CallMinutes&) {
  return number(ctx.run.callnumber);
}
void writecallnumber(Context& ctx, std::string_view v) {
  ctx.run.callnumber = leadingnumber16(v);
}
std::string readinputret(Context& ctx, const CallMinutes&) {
  return ctx.menu.values.inputret;
}
// entry and InputRet are two names for this value, so a script may write one and read the other.
void writeinputret(Context& ctx, std::string_view v) {
  ctx.menu.values.inputret = cuttext(v, kTextWidth);
}
// Serves newline, nl and cr, which all give the same single line feed.
std::string readnewline(Context&, const CallMinutes&) {
  return "\n";
}
std::string readcomma(Context&, const CallMinutes&) {
  return ",";
}
std::string readbackspace(Context&, const CallMinutes&) {
  return "\b";
}
std::string readdatetime(Context& ctx, const CallMinutes&) {
  // The callback lets longdate take its wording from the board's numbered item texts; it holds ctx
  // by reference and is used only for this call.
  return line::longdate(ctx.clock.local(), [&ctx](int n) { return ctx.texts.itemtext(n); });
}

// Until the message base and the node layer exist a board reads as a new one:
// no messages, no mail, this caller alone in room 1 of sub 0.
constexpr BuiltinVariable kBoardVariables[] = {
    {"dldir", readxfer<&TransferState::dldir>, writexfer<&TransferState::dldir>},
    {"uldir", readxfer<&TransferState::uldir>, writexfer<&TransferState::uldir>},
    {"transname", readxfer<&TransferState::transname>, writexfer<&TransferState::transname>},
    {"prefix", readprefix, writeprefix},
    {"logfile", readlogfile, writelogfile},
    {"tempdir", readsetting<&Config::tempdir>, writesetting<&Config::tempdir>},
    {"ramdrivedir", readsetting<&Config::tempdir>, writesetting<&Config::tempdir>},
    {"sysdir", readsetting<&Config::sysdir>, writesetting<&Config::sysdir>},
    {"textdir", readsetting<&Config::textdir>, writesetting<&Config::textdir>},
    {"menudir", readsetting<&Config::menudir>, writesetting<&Config::menudir>},
    {"msgdir", readsetting<&Config::msgdir>, writesetting<&Config::msgdir>},
    {"gfilesdir", readsetting<&Config::gfilesdir>, writesetting<&Config::gfilesdir>},
    {"bbsmaildir", readsetting<&Config::bbsmaildir>, writesetting<&Config::bbsmaildir>},
    {"newuserstring", readsetting<&Config::newuserstring>, writesetting<&Config::newuserstring>},
    {"firstmenu", readsetting<&Config::firstmenu>, writesetting<&Config::firstmenu>},
    {"xferfilename", readxfer<&TransferState::xferfilename>,
     writexfer<&TransferState::xferfilename>},
    {"userinfo1desc", readinfodesc<0>, writeinfodesc<0>},
    {"userinfo2desc", readinfodesc<1>, writeinfodesc<1>},
    {"userinfo3desc", readinfodesc<2>, writeinfodesc<2>},
    {"userinfo4desc", readinfodesc<3>, writeinfodesc<3>},
    {"userinfo5desc", readinfodesc<4>, writeinfodesc<4>},
    {"userinfo6desc", readinfodesc<5>, writeinfodesc<5>},
    {"userinfo7desc", readinfodesc<6>, writeinfodesc<6>},
    {"userinfo8desc", readinfodesc<7>, writeinfodesc<7>},
    {"userinfo9desc", readinfodesc<8>, writeinfodesc<8>},
    {"com", readcomport, writecomport},
    {"comport", readcomport, writecomport},
    {"baud", readbaud, writebaud},
    {"baudrate", readbaud, writebaud},
    {"modembaud", [](Context& ctx, const CallMinutes&) { return number(ctx.logon.connectspeed); },
     [](Context& ctx, std::string_view v) { ctx.logon.connectspeed = leadingnumber32(v); }},
    {"irq", [](Context& ctx, const CallMinutes&) { return number(ctx.menu.values.irq); },
     [](Context& ctx, std::string_view v) { ctx.menu.values.irq = leadingnumber16(v); }},
    {"baseaddr", readaddress, writeaddress},
    {"combase", readaddress, writeaddress},
    {"1", readgotoparameter<0>, writegotoparameter<0>},
    {"2", readgotoparameter<1>, writegotoparameter<1>},
    {"3", readgotoparameter<2>, writegotoparameter<2>},
    {"callnumber", readcallnumber, writecallnumber},
    {"callernumber", readcallnumber, writecallnumber},
    {"roomname", readscript<&ScriptValues::roomname>,
     [](Context& ctx, std::string_view v) {
       // The name is cut once and the cut text is then copied to the room, so the script value and
       // the room agree. The room changed is the one ctx.reading.room names at the time of the
       // write.
       ctx.menu.values.roomname = cuttext(v, kRoomNameWidth);
       ctx.system.board.rooms[ctx.reading.room.slot()].name = ctx.menu.values.roomname;
     }},
    {"PrintFileRet", [](Context& ctx, const CallMinutes&) { return ctx.term.lastviewword(); },
     [](Context& ctx, std::string_view v) { ctx.term.setlastviewword(cuttext(v, kTextWidth)); }},
    {"YesNoRet", readscript<&ScriptValues::yesnoret>, writescript<&ScriptValues::yesnoret>},
    {"entry", readinputret, writeinputret},
    {"InputRet", readinputret, writeinputret},
    {"callbackphone", readscript<&ScriptValues::callbackphone>,
     writescript<&ScriptValues::callbackphone>},
    {"screenpauseline",
     [](Context& ctx, const CallMinutes&) { return number(ctx.term.screenpauseline()); },
     [](Context& ctx, std::string_view v) { ctx.term.setscreenpauseline(leadingnumber16(v)); }},
    {"uploadcreditsperk",
     [](Context& ctx, const CallMinutes&) { return number(ctx.config.uploadcreditsperk); },
     [](Context& ctx, std::string_view v) { ctx.config.uploadcreditsperk = leadingnumber32(v); }},
    {"downloadcreditspermin",
     [](Context& ctx, const CallMinutes&) { return number(ctx.config.downloadcreditspermin); },
     [](Context& ctx, std::string_view v) {
       ctx.config.downloadcreditspermin = leadingnumber32(v);
     }},
    {"xferminutes", [](Context& ctx, const CallMinutes&) { return number(ctx.xfer.xferminutes); },
     [](Context& ctx, std::string_view v) { ctx.xfer.xferminutes = leadingnumber32(v); }},
    {"totalmsgs",
     [](Context& ctx, const CallMinutes&) { return number(ctx.system.board.messages.count()); },
     nullptr},
    {"totalnewmsgs", readnewsincemark, nullptr},
    {"newmsgs", readnewsincemark, nullptr},
    {"room",
     [](Context& ctx, const CallMinutes&) { return number(shownnumber(ctx, ctx.reading.room)); },
     nullptr},
    {"sub",
     [](Context& ctx, const CallMinutes&) { return number(subboardofroom(ctx.reading.room)); },
     nullptr},
    {"firstmsg",
     [](Context& ctx, const CallMinutes&) { return number(ctx.reading.lowest.value()); }, nullptr},
    {"lastmsg",
     [](Context& ctx, const CallMinutes&) { return number(ctx.reading.highest.value()); }, nullptr},
    {"linesinuse",
     [](Context& ctx, const CallMinutes&) -> std::string {
       return std::to_string(linesinuse(ctx));
     },
     nullptr},
    {"MailCount", [](Context& ctx, const CallMinutes&) { return number(mail::countletters(ctx)); },
     nullptr},
    {"datetime", readdatetime, nullptr},
    {"datetimeshort",
     [](Context& ctx, const CallMinutes&) {
       return line::shortdate(ctx.clock.local(), [&ctx](int n) { return ctx.texts.itemtext(n); });
     },
     nullptr},
    {"minutesonline", [](Context&, const CallMinutes& m) { return number(m.online); }, nullptr},
    {"newline", readnewline, nullptr},
    {"nl", readnewline, nullptr},
    {"cr", readnewline, nullptr},
    {"comma", readcomma, nullptr},
    {"c", readcomma, nullptr},
    {"lsb", readcharacter<'['>, nullptr},
    {"rsb", readcharacter<']'>, nullptr},
    {"backspace", readbackspace, nullptr},
    {"bs", readbackspace, nullptr},
    {"esc", readcharacter<'\x1b'>, nullptr},
    {"hour", [](Context& ctx, const CallMinutes&) { return number(ctx.clock.local().hour); },
     nullptr},
    {"MailNew",
     [](Context& ctx, const CallMinutes&) {
       // A pointer below 1 counts as 1, so the number of new letters cannot exceed the letters
       // there are: 4 letters and a pointer of 0 give 4 - 1 + 1 = 4.
       const std::int64_t firstunread = std::max<std::int64_t>(ctx.user.record.mailpointer, 1);
       // The letter at the pointer is itself unread, hence the + 1: 7 letters with the pointer at
       // 5 give 3, and a pointer at 8, just past the last, gives 0. countletters probes the mail
       // files and may put the tips letter in place, so reading this variable can touch the disk.
       return number(mail::countletters(ctx) - firstunread + 1);
     },
     nullptr},
    {"rand",
     [](Context& ctx, const CallMinutes&) {
       // Keeps the low 16 bits of the random number and reads them as signed, so the result lies
       // between -999 and 999: 40000 becomes -25536, and its remainder is -536.
       const auto low = static_cast<std::int16_t>(static_cast<std::uint16_t>(ctx.random.next()));
       return number(low % 1000);
     },
     nullptr},
    {"unreadmsgs", readzero, nullptr},
};

}  // namespace

// The span refers to a constant table that lasts as long as the program, so pointers to its rows
// stay valid.
std::span<const BuiltinVariable> boardvariables() {
  return kBoardVariables;
}

// Compares names without regard to case and returns the first match, or null for an unknown name.
// The user variables are searched first, so a name present in both tables means the user's one.
// The list in the loop holds only spans; the result points at the row in the table itself.
const BuiltinVariable* findbuiltin(std::string_view name) {
  for (std::span<const BuiltinVariable> table : {uservariables(), boardvariables()})
    for (const BuiltinVariable& variable : table)
      if (platform::equalnocase(variable.name, name)) return &variable;
  return nullptr;
}

}  // namespace board::menu
