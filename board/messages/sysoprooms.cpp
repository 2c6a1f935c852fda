// The sysop's commands on the room table and the board news. Each asks its
// questions first and then changes ROOMS.TXT in one short exclusive cycle.
#include <cctype>

#include "board/lineeditor/editor.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomsfile.h"
#include "board/messages/typednumber.h"
#include "board/system/context.h"
#include "line/textutil.h"

namespace board {

namespace {

constexpr int kAskNameItem = 289;
constexpr int kNameKeptItem = 290;
constexpr int kCurrentLevelItem = 291;
constexpr int kAskLevelItem = 292;
constexpr int kLevelKeptItem = 293;
constexpr int kSeveralLettersItem = 294;
constexpr int kCurrentLettersItem = 295;
constexpr int kAskLetterItem = 296;
constexpr int kLetterRemovedItem = 297;
constexpr int kLetterInBlankItem = 298;
constexpr int kLetterAddedItem = 299;
constexpr int kLettersFullItem = 300;
constexpr int kAskSubBoardItem = 301;
constexpr int kBadSubBoardItem = 302;
constexpr int kSubClosedItem = 303;
constexpr int kSubOpenedItem = 304;
constexpr int kSubOpenedFromLevelItem = 305;
// Limits a name in the prompt and one given on the menu line alike.
constexpr std::size_t kRoomNameTyped = 30;
// The level that marks a closed sub-board. The level prompt takes two characters, so it cannot be
// typed there.
constexpr std::int16_t kClosedLevel = 100;
constexpr int kSubBoardChoices = 10;

Room& roomat(Context& ctx, RoomNumber room) {
  return ctx.system.board.rooms[room.slot()];
}

// The table as other nodes left it, for the questions.
void readroomtable(Context& ctx) {
  if (line::TrackedStream stream = ctx.system.readrooms(FileMode::ReadOnly)) stream.close();
}

// One exclusive re-read-modify-write of ROOMS.TXT.
template <typename Change>
bool changerooms(Context& ctx, Change change) {
  // The change runs after the re-read, on the table as it now stands in the file. It should
  // therefore set just its own fields, from values captured earlier. If the file does not open,
  // the change is not run and the result is false.
  line::TrackedStream stream = ctx.system.readrooms(FileMode::Update);
  if (!stream) return false;
  change(ctx.system.board.rooms);
  ctx.system.writerooms(std::move(stream));
  return true;
}

// A name on the menu line is cut to 30 characters and used without a question. At the prompt, an
// empty answer or a leading blank keeps the old name. Either way the name passes through capname.
std::optional<std::string> asknewname(Context& ctx, const CommandCall& call) {
  std::string name;
  if (!call.first.empty()) {
    name = std::string(call.first.substr(0, kRoomNameTyped));
  } else {
    name = ctx.term.prompt(ctx.texts.itemtext(kAskNameItem), kRoomNameTyped);
    if (name.empty() || name.front() == ' ') {
      ctx.term.printtext(kNameKeptItem);
      return std::nullopt;
    }
  }
  line::capname(name);
  return name;
}

// The second word of the menu line answers the question in advance; otherwise the present level is
// shown and asked for. No number, or a negative one, gives none, which leaves the stored level
// alone.
std::optional<std::int16_t> asknewlevel(Context& ctx, const CommandCall& call) {
  std::string text(call.second);
  if (text.empty()) {
    ctx.term.printtext(kCurrentLevelItem, {roomat(ctx, ctx.reading.room).level});
    text = ctx.term.prompt(ctx.texts.itemtext(kAskLevelItem), 2);
  }
  const auto level = typednumber<std::int16_t>(text);
  if (!level || *level < 0) {
    ctx.term.printtext(kLevelKeptItem);
    return std::nullopt;
  }
  return level;
}

// Toggles one letter in the set; the item that says what happened.
int toggleletter(std::string& letters, char letter) {
  if (const auto at = letters.find(letter); at != std::string::npos) {
    // A removed letter leaves a blank so that the others keep their places: taking A from "ABC"
    // gives " BC". A later new letter fills the first blank, so adding D then gives "DBC".
    letters[at] = ' ';
    return kLetterRemovedItem;
  }
  if (const auto blank = letters.find(' '); blank != std::string::npos) {
    letters[blank] = letter;
    return kLetterInBlankItem;
  }
  // Nine letters is the limit. Blanks were used up above, so the set is full only when all nine
  // places hold letters.
  if (letters.size() > 8) return kLettersFullItem;
  letters += letter;
  return kLetterAddedItem;
}

}  // namespace

void sysopsetroomnamecommand(Context& ctx, const CommandCall& call) {
  readroomtable(ctx);
  const auto name = asknewname(ctx, call);
  const auto level = asknewlevel(ctx, call);
  // Name and level are independent: declining one still stores the other, and only declining both
  // skips the write.
  if (!name && !level) return;
  const RoomNumber room = ctx.reading.room;
  changerooms(ctx, [&](RoomTable& rooms) {
    if (name) rooms[room.slot()].name = *name;
    if (level) rooms[room.slot()].level = *level;
  });
  // The menu keeps its own copy of the room name, which is refreshed from the table after the
  // change.
  ctx.menu.values.roomname = roomat(ctx, room).name;
}

void sysopsetroomaccesscommand(Context& ctx, const CommandCall&) {
  readroomtable(ctx);
  const RoomNumber room = ctx.reading.room;
  // The toggles work on a copy, and nothing is stored until an empty answer ends the loop.
  // Trailing blanks are then dropped while inner ones stay: "A C " is stored as "A C".
  std::string letters = roomat(ctx, room).accessoptions;
  for (;;) {
    if (letters.size() > 1) ctx.term.printtext(kSeveralLettersItem);
    ctx.term.printtext(kCurrentLettersItem, {letters});
    const std::string key = ctx.term.prompt(ctx.texts.itemtext(kAskLetterItem), 1);
    if (key.empty()) break;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    ctx.term.printtext(toggleletter(letters, letter));
    ctx.term.printboth("\n");
  }
  while (!letters.empty() && letters.back() == ' ') letters.pop_back();
  changerooms(ctx, [&](RoomTable& rooms) { rooms[room.slot()].accessoptions = letters; });
}

// Switches a sub-board between open and closed through the level of its first room. Level 0 is
// open, so it becomes 100; any other level goes back to 0.
void sysopopenclosesubcommand(Context& ctx, const CommandCall&) {
  const std::string answer = ctx.term.prompt(ctx.texts.itemtext(kAskSubBoardItem), 2);
  if (answer.empty()) return;
  const auto subboard = typednumber(answer);
  if (!subboard || *subboard < 1 || *subboard > kSubBoardChoices) {
    ctx.term.printtext(kBadSubBoardItem);
    return;
  }
  const std::size_t first = floorrange(*subboard).first.slot();
  // Stays 0 if the room file could not be opened, and then no result is announced.
  int said = 0;
  changerooms(ctx, [&](RoomTable& rooms) {
    std::int16_t& level = rooms[first].level;
    // The text is chosen before the level changes, from the value just re-read. A room at 20 is
    // reported as opened from a level and set to 0; the 20 is not remembered, so closing it again
    // gives 100.
    said = level == 0              ? kSubClosedItem
           : level == kClosedLevel ? kSubOpenedItem
                                   : kSubOpenedFromLevelItem;
    level = level == 0 ? kClosedLevel : 0;
  });
  if (said != 0) ctx.term.printtext(said);
}

void sysoppostnewscommand(Context& ctx, const CommandCall&) {
  const std::string path = ctx.config.sysdir + "\\news.txt";
  // A result of 0 from the editor leaves the news call number untouched. Otherwise the news is
  // stamped with the call number from the same update.
  if (mail::editmessage(ctx, path, mail::HeaderType::Public) == 0) return;
  ctx.system.updatesysinfo([](SysInfo& info) { info.boardnewscallnumber = info.callnumber; });
}

}  // namespace board
