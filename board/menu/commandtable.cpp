/*
 * Binds the command names of menu files to the handlers that run them. Menu entries and [do] lines
 * both work from a MenuCommand row: its expansion mode decides how their parameters are expanded,
 * and then its handler is called with the row's name in CommandCall. That name lets a handler
 * shared by several rows tell them apart, as viewfile and printfile share viewfilecommand. The
 * typed-words setting matters only for menu entries, where a caller's extra words could fill
 * parameters. The rows are constant and live as long as the program, so pointers to them can be
 * kept.
 */
#include "board/menu/commandtable.h"

#include "board/callwait/commands.h"
#include "board/casino/casinocommands.h"
#include "board/doors/doorcommands.h"
#include "board/mail/creditletters.h"
#include "board/mail/mailcommands.h"
#include "board/menu/callcommands.h"
#include "board/menu/gotocommands.h"
#include "board/menu/runtimecommands.h"
#include "board/menu/statements.h"
#include "board/messages/roomcommands.h"
#include "board/messages/smallboards.h"
#include "board/net/netexchange.h"
#include "board/nodes/nodecommands.h"
#include "board/offline/offlinecommands.h"
#include "board/sysop/filecommands.h"
#include "board/sysop/shellcommands.h"
#include "board/sysop/timecommands.h"
#include "board/sysop/utilitycommands.h"
#include "board/transfer/fileareacommands.h"
#include "board/transfer/xmodemcommands.h"
#include "board/users/usercommands.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

// Keeps the words a caller types after the key out of the parameters, so that only the menu line
// supplies them. If a viewfile entry has one parameter and the caller types "v notes", runentry
// leaves call.second empty, while call.command still holds "v". Entries at sysop or local sysop
// level are the exception and do take typed words. A row that names no setting gets the default of
// MenuCommand. In a [do] block the setting has no effect, since no typed words are passed there.
constexpr TypedWords kMenuLine = TypedWords::MenuLineOnly;
// Expansion mode for rows whose parameters end up in a command line, such as calldos and the
// calldoor family. It goes to expandvariables for the first and second parameter alike, from a
// menu entry and from a [do] line. It is the fourth value of a row, so the typed-words setting has
// to be written before it. callexe stops at the third value and is therefore expanded in the
// default mode.
constexpr Expansion kCommandLine = Expansion::CommandLine;
// Expansion mode for transdl, transdl2, transul and transul2, which lead to two handlers between
// them. transdl1 and transul1 run the gotodownload and gotoupload handlers instead and keep the
// default mode, so a similar name does not mean similar expansion.
constexpr Expansion kOperands = Expansion::Operands;

// In the board's order: lookup takes the first match. Commands of subsystems
// that are not kept yet share one handler that says so.
constexpr MenuCommand kCommands[] = {
    {"checkmail", mail::checkmailcommand},
    {"readmail", mail::checkmailcommand},
    {"goto", gotocommand},
    {"gotoh", gotohcommand},
    {"gotomsg", gotomsgcommand},
    {"gotoprev", gotoprevcommand},
    {"gotoifaccess", gotoifaccesscommand},
    {"gotoifnotaccess", gotoifnotaccesscommand},
    {"if", ifcommand},
    {"ifnot", ifnotcommand},
    {"setnextmenu", setnextmenucommand},
    {"calldos", calldoscommand, kMenuLine, kCommandLine},
    {"callexe", callexecommand, kMenuLine},
    {"calldoor", calldoorcommand, kMenuLine, kCommandLine},
    {"calldoornoswap", calldoornoswapcommand, kMenuLine, kCommandLine},
    {"calldoorexe", calldoorcommand, kMenuLine, kCommandLine},
    {"calldoorcom", calldoorcommand, kMenuLine, kCommandLine},
    {"calldoorbat", calldoorcommand, kMenuLine, kCommandLine},
    {"setdoordir", setdoordircommand, kMenuLine},
    {"setdoornum", setdoornumcommand},
    {"print", printcommand},
    {"printtolog", printtologcommand},
    {"viewfile", viewfilecommand, kMenuLine},
    {"printfile", viewfilecommand, kMenuLine},
    {"pause", pausecommand},
    {"gototrans", gototranscommand, kMenuLine},
    {"gotodownload", gotodownloadcommand, kMenuLine},
    {"gotoupload", gotouploadcommand, kMenuLine},
    {"xmodemsend", xmodemsendcommand, kMenuLine},
    {"xmodemreceive", xmodemreceivecommand, kMenuLine},
    {"asciiul", asciiulcommand, kMenuLine},
    {"asciidl", asciidlcommand, kMenuLine},
    {"transdl1", gotodownloadcommand, kMenuLine},
    {"transul1", gotouploadcommand, kMenuLine},
    {"transdl2", transdl2command, kMenuLine, kOperands},
    {"transul2", transul2command, kMenuLine, kOperands},
    {"addunlistedfiles", addunlistedfilescommand, kMenuLine},
    {"setprompt", setpromptcommand},
    {"setpromptquote", setpromptquotecommand},
    {"rem", remcommand},
    {"cls", clscommand},
    {"logoff", logoffmenucommand},
    {"fastlogoff", fastlogoffcommand},
    {"logoffkeep", logoffkeepcommand},
    {"help", helpcommand},
    {"version", versioncommand},
    {"dochat", dochatcommand},
    {"chat", chatcommand},
    {"chatloud", chatloudcommand},
    {"sendmail", mail::sendmailcommand},
    {"feedback", mail::feedbackcommand},
    {"who", whocommand},
    {"location", locationcommand},
    {"touch", touchcommand},
    {"broadcast", broadcastcommand},
    {"talk", talkcommand},
    {"listgfilesdir", listgfilesdircommand},
    {"postgfile", asciiulcommand, kMenuLine},
    {"readgfile", asciidlcommand, kMenuLine},
    {"gameopuser", casino::nothingcommand},
    {"gameopcredit", casino::nothingcommand},
    {"callcasinogame", casino::nothingcommand},
    {"editfile", editfilecommand, kMenuLine},
    {"delmsg", delmsgcommand},
    {"doubleornothing", casino::doubleornothingcommand},
    {"writestate", writestatecommand},
    {"slotuser", casino::changeownercommand<casino::kSlot>},
    {"doubleuser", casino::changeownercommand<casino::kDouble>},
    {"greeduser", casino::changeownercommand<casino::kGreed>},
    {"crapsuser", casino::changeownercommand<casino::kCraps>},
    {"spinituser", casino::changeownercommand<casino::kSpinit>},
    {"bignumuser", casino::changeownercommand<casino::kBignum>},
    {"virushunteruser", casino::changeownercommand<casino::kVirushunter>},
    {"sixuser", casino::changeownercommand<casino::kSix>},
    {"rouletteuser", casino::changeownercommand<casino::kRoulette>},
    {"userpreferences", users::userpreferencescommand},
    {"postautomessage", postautomessagecommand},
    {"checkboardnews", checkboardnewscommand},
    {"checkautomessage", checkautomessagecommand},
    {"postborder", postbordercommand},
    {"postborderanon", postborderanoncommand},
    {"readborders", readborderscommand},
    {"listusers", users::listuserscommand},
    {"viewcallerlog", users::viewcallerlogcommand},
    {"viewuser", users::viewusercommand},
    {"userlogbystring", users::userlogbystringcommand},
    {"userlogbynumber", users::userlogbynumbercommand},
    {"viewyourself", users::viewyourselfcommand},
    {"zapstats", users::userpreferencescommand},
    {"changepassword", users::changepasswordcommand},
    {"callingtimeschart", users::callingtimeschartcommand},
    {"callingtrendweeks", users::callingtrendweekscommand},
    {"callingtimesdayofweek", users::callingtimesdayofweekcommand},
    {"sendcheck", mail::sendcheckcommand},
    {"sendletterbomb", mail::sendletterbombcommand},
    {"borderauthors", casino::borderauthorscommand},
    {"buylevel", casino::buylevelcommand, kMenuLine},
    {"buytime", casino::buytimecommand, kMenuLine},
    {"selltime", casino::selltimecommand, kMenuLine},
    {"buyletterbombkit", mail::buyletterbombkitcommand},
    {"buycasinogame", casino::buycasinogamecommand},
    {"casinogamesetsellingprice", casino::setsellingpricecommand},
    {"slot", casino::slotcommand},
    {"double", casino::doubleornothingcommand},
    {"greed", casino::greedcommand},
    {"craps", casino::crapscommand},
    {"spinit", casino::nothingcommand},
    {"bignum", casino::bignumcommand},
    {"virushunter", casino::closedgamecommand},
    {"six", casino::sixcommand},
    {"roulette", casino::roulettecommand},
    {"winthegame", casino::closedgamecommand},
    {"blackjack", casino::closedgamecommand},
    {"slotcredit", casino::collectpotcommand<casino::kSlot>},
    {"doublecredit", casino::collectpotcommand<casino::kDouble>},
    {"greedcredit", casino::collectpotcommand<casino::kGreed>},
    {"crapscredit", casino::collectpotcommand<casino::kCraps>},
    {"spinitcredit", casino::collectpotcommand<casino::kSpinit>},
    {"bignumcredit", casino::collectpotcommand<casino::kBignum>},
    {"virushuntercredit", casino::collectpotcommand<casino::kVirushunter>},
    {"sixcredit", casino::collectpotcommand<casino::kSix>},
    {"roulettecredit", casino::collectpotcommand<casino::kRoulette>},
    {"winthegamecredit", casino::collectpotcommand<casino::kWinthegame>},
    {"blackjackcredit", casino::collectpotcommand<casino::kWinthegame>},
    {"slotowner", casino::changeownercommand<casino::kSlot>},
    {"doubleowner", casino::changeownercommand<casino::kDouble>},
    {"greedowner", casino::changeownercommand<casino::kGreed>},
    {"crapsowner", casino::changeownercommand<casino::kCraps>},
    {"spinitowner", casino::changeownercommand<casino::kSpinit>},
    {"bignumowner", casino::changeownercommand<casino::kBignum>},
    {"virushunterowner", casino::changeownercommand<casino::kVirushunter>},
    {"sixowner", casino::changeownercommand<casino::kSix>},
    {"rouletteowner", casino::changeownercommand<casino::kRoulette>},
    {"winthegameowner", casino::changeownercommand<casino::kWinthegame>},
    {"blackjackowner", casino::changeownercommand<casino::kWinthegame>},
    {"readphonelist", readphonelistcommand},
    {"phonelist", phonelistcommand},
    {"pollvote", pollvotecommand},
    {"viewpoll", viewpollcommand},
    {"makepoll", makepollcommand},
    {"post", postcommand},
    {"readmsg", readmsgcommand},
    {"newscan", newscancommand},
    {"gotonew", gotonewcommand},
    {"ungotonew", ungotonewcommand},
    {"global", globalcommand},
    {"setnewscan", setnewscancommand},
    {"roomup", roomupcommand},
    {"roomdown", roomdowncommand},
    {"roomjump", roomjumpcommand},
    {"knownrooms", knownroomscommand},
    {"delmsgbyuser", delmsgbyusercommand},
    {"subknown", subknowncommand},
    {"writetitlepage", writetitlepagecommand},
    {"subuser", subusercommand},
    {"listsubusers", listsubuserscommand},
    {"subopsetsubop", subopsetsubopcommand},
    {"postsubad", postsubadcommand},
    {"sysopcalldos", sysopcalldoscommand, kMenuLine, kCommandLine},
    {"sysopshell", sysopshellcommand},
    {"sysopviewuser", users::sysopviewusercommand},
    {"sysopedituser", users::sysopeditusercommand},
    {"sysopsettimeleft", users::sysopsettimeleftcommand},
    {"sysopaddtime", sysopaddtimecommand},
    {"sysopdelmsg", delmsgcommand},
    {"sysopreadlog", sysopreadlogcommand},
    {"sysopdellog", sysopdellogcommand},
    {"sysopreadfile", sysopreadfilecommand, kMenuLine},
    {"sysoppostnews", sysoppostnewscommand},
    {"sysopsetroomname", sysopsetroomnamecommand},
    {"sysopsetsubop", sysopsetsubopcommand},
    {"sysopeditfile", sysopeditfilecommand, kMenuLine},
    {"sysopwritefile", sysopeditfilecommand, kMenuLine},
    {"sysopdeleteuser", users::sysopdeleteusercommand},
    {"sysopopenclosesub", sysopopenclosesubcommand},
    {"sysopeditxferareamnu", sysopeditxferareamnucommand},
    {"sysopeditdoormnu", sysopeditdoormnucommand},
    {"sysopsetroomaccess", sysopsetroomaccesscommand},
    {"sysopmovemessage", sysopmovemessagecommand},
    {"modemcmd", modemcmdcommand, kMenuLine},
    {"netcall", net::netcallcommand, kMenuLine},
    {"modemcmdnotonring", modemcmdnotonringcommand, kMenuLine},
    {"waitseconds", waitsecondscommand},
    {"rejectcalls", rejectcallscommand},
    {"hangup", hangupcommand},
    {"input", inputcommand},
    {"inputnoecho", inputnoechocommand},
    {"appendfile", appendfilecommand, kMenuLine},
    {"yesno", yesnocommand},
    {"citknownrooms", citknownroomscommand},
    {"citfloorup", citfloorupcommand},
    {"citfloordown", citfloordowncommand},
    {"let", letcommand, kMenuLine},
    {"setemulation", setemulationcommand},
    {"returnfromspecial", returnfromspecialcommand},
    {"zapstatsnewuser", users::zapstatsnewusercommand},
    {"findxferfilename", findxferfilenamecommand, kMenuLine},
    {"calldoorswapdisk", calldoorswapdiskcommand, kMenuLine, kCommandLine},
    {"calldoor2", calldoor2command, kMenuLine, kCommandLine},
    {"qwkexportnew", offline::qwkexportcommand, kMenuLine},
    {"qwkexportqwkfile", offline::qwkexportcommand, kMenuLine},
    {"qwkimportrepfile", offline::qwkimportcommand, kMenuLine},
    {"transdl", transdl2command, kMenuLine, kOperands},
    {"transul", transul2command, kMenuLine, kOperands},
    {"editortoggle", editortogglecommand},
    // Ours, beyond the classic table.
    {"calldoorstdio", calldoorstdiocommand, kMenuLine, kCommandLine},
};

}  // namespace

// Gives a read-only view of the rows in lookup order, without copying them. The span takes its
// length from the array, so a row added to the table shows up here with no count to update. The
// view stays valid for the whole run because the array has static storage.
std::span<const MenuCommand> commandtable() {
  return kCommands;
}

// Compares whole names, so "goto" does not stop at gotoh and a shortened name finds nothing; an
// empty name finds nothing either. The row returned carries the table's own lower-case spelling,
// whatever case the menu file used: "GoToH" gives a row named "gotoh". Code that later compares
// command.name with plain ==, such as takesrawparameters and offerswayto, depends on this, so new
// rows must be written in lower case.
const MenuCommand* findcommand(std::string_view name) {
  // The loop variable has to be a reference, because its address is returned; with a copy the
  // pointer would dangle as soon as the function ended. The scan stops at the first match, so a
  // second row with the same name further down would not be reached.
  for (const MenuCommand& command : kCommands)
    if (platform::equalnocase(command.name, name)) return &command;
  // Callers must test for this before they use the handler. In a [do] block, runline answers it
  // with a message on the local screen and goes on with the next line, so one misspelled command
  // does not end the block.
  return nullptr;
}

// Tells runline which commands must not run while the block is still being read: it stores them as
// pending and leaves the block, and runpending calls the handler afterwards. Conditional commands
// such as gotoifaccess and if are not among them. They run at once, and can still end the block by
// setting the do state to GotoAsked.
bool isgototype(const MenuCommand& command) {
  // The test is on the handler, not the name, so another table name for one of these four handlers
  // counts as a goto without a change here, while a new handler has to be added. offerswayto tests
  // goto, gotoh and gotomsg by name instead, so a new name for them has to be added there too.
  return command.handler == gotocommand || command.handler == gotohcommand ||
         command.handler == gotomsgcommand || command.handler == gotoprevcommand;
}

}  // namespace board::menu
