// Choosing the entry a key or a command line names, checking the caller may
// use it, and running it.
#include "board/menu/commandtable.h"
#include "board/menu/gotocommands.h"
#include "board/menu/menucycle.h"
#include "board/menu/menurun.h"
#include "board/menu/preloadlist.h"
#include "board/menu/varexpand.h"
#include "board/system/context.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

constexpr int kNoSuchKeyItem = 257;
constexpr int kNoAccessItem = 258;
constexpr int kLocalOnlyItem = 259;

// "." and "/" before the first space become "\", as menu files write keys.
std::string qualifyseparators(std::string text) {
  const std::size_t space = text.find(' ');
  const std::size_t end = space == std::string::npos ? text.size() : space;
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '.' || text[i] == '/') text[i] = '\\';
  return text;
}

// A menu name and a key: the first "/" and the first "." become "\".
std::string menuandkey(std::string text) {
  for (char separator : {'/', '.'}) {
    const std::size_t at = text.find(separator);
    if (at != std::string::npos) text[at] = '\\';
  }
  return text;
}

void printlineend(Context& ctx, KeyMode mode) {
  ctx.term.printboth(mode == KeyMode::SingleKey ? "\n\n" : "\n");
}

bool issysopentry(const MenuEntry& entry) {
  return entry.level >= kSysopLevel || entry.level == kLocalSysopLevel;
}

void printdescription(Context& ctx, const MenuEntry& entry) {
  const std::string text = expandvariables(ctx, entry.description, kParameterBuffer);
  const std::string_view shown(text);
  if (shown.starts_with("^^")) {
    ctx.term.printdata(shown.substr(2));
  } else if (shown.starts_with("^")) {
    ctx.term.printdata(shown.substr(1));
    ctx.term.printboth("\n");
  } else {
    ctx.term.printdata(shown);
    ctx.term.printboth("\n\n");
  }
}

void runentry(Context& ctx, const MenuEntry& entry, const std::array<std::string, 4>& words,
              KeyMode mode) {
  if (mode == KeyMode::SingleKey)
    printdescription(ctx, entry);
  else
    ctx.term.printboth("\n");
  // Words a caller types never name a program, a path or an assignment.
  const bool typedfill = entry.handler->typedwords == TypedWords::Fill || issysopentry(entry);
  auto typed = [&](int n) -> std::string_view {
    return typedfill ? std::string_view(words[static_cast<std::size_t>(n)]) : std::string_view{};
  };
  MenuState& menu = ctx.menu;
  const std::string first =
      entry.first ? expandvariables(ctx, *entry.first, kParameterBuffer, entry.handler->expansion)
                  : std::string();
  const std::string second =
      entry.second ? expandvariables(ctx, *entry.second, kParameterBuffer, entry.handler->expansion)
                   : std::string();
  CommandCall call{.command = words[0], .name = entry.handler->name};
  if (entry.second) {
    call.count = 2;
    call.first = first;
    call.second = second;
    call.third = typed(1);
  } else if (entry.first) {
    call.count = 1;
    call.first = first;
    call.second = typed(1);
    call.third = typed(2);
  } else {
    call.first = typed(1);
    call.second = typed(2);
    call.third = typed(3);
  }
  menu.parametercount = call.count;
  menu.allparameters =
      (std::string(call.first) + (call.second.empty() ? "" : " ") + std::string(call.second))
          .substr(0, kParameterBuffer - 1);
  entry.handler->handler(ctx, call);
}

// Runs the entry if the caller may use it, else says why not.
void tryentry(Context& ctx, const MenuEntry& entry, const std::array<std::string, 4>& words,
              KeyMode mode) {
  if (mayuse(ctx, entry)) {
    runentry(ctx, entry, words, mode);
    return;
  }
  printlineend(ctx, mode);
  const bool localonly = entry.level == kLocalSysopLevel && ctx.user.record.level >= kSysopLevel;
  ctx.term.printtext(localonly ? kLocalOnlyItem : kNoAccessItem);
}

// An entry of the current menu that leads to the file and that the caller may use.
bool offerswayto(Context& ctx, std::string_view file) {
  return ctx.menu.table.findif([&](const MenuEntry& entry) {
    const std::string_view name = entry.handler->name;
    return (name == "goto" || name == "gotoh" || name == "gotomsg") && entry.first &&
           platform::equalnocase(*entry.first, file) && mayuse(ctx, entry);
  }) != nullptr;
}

// The menu file a "menu\key" text names, with ".mnu".
std::string menuofkey(std::string_view key) {
  return std::string(key.substr(0, key.find('\\'))) + ".mnu";
}

// An entry of a preloaded menu, found by its full key from some other menu.
bool fromanotherpreloadedmenu(Context& ctx, const MenuEntry& entry) {
  const std::size_t slash = entry.key.find('\\');
  if (slash == std::string::npos) return false;
  const std::string file = menuofkey(entry.key);
  if (platform::equalnocase(entry.key.substr(0, slash), ctx.menu.prefix)) return false;
  return preloadlisted(ctx.config.preload, file);
}

// Another menu's entry, typed as a menu name and a key.
bool runothermenuentry(Context& ctx, const std::array<std::string, 4>& words, KeyMode mode) {
  const std::string& word = words[0];
  if (word.find_first_of("/.\\") == std::string::npos) return false;
  const std::string key = menuandkey(word);
  const std::size_t slash = key.find('\\');
  if (slash == std::string::npos) return false;
  const std::string file = menuofkey(key);
  if (!offerswayto(ctx, file)) return false;

  MenuState& menu = ctx.menu;
  const std::string savedprefix = menu.prefix;
  menu.prefix = file;
  runmenufile(ctx, file, MenuMode::Ordinary);
  const MenuEntry* entry = menu.table.findkey(key);
  if (entry == nullptr) entry = menu.table.findkey(key.substr(slash + 1));
  if (entry != nullptr) tryentry(ctx, *entry, words, mode);
  menu.prefix = savedprefix;
  runmenufile(ctx, menu.currentmenu, MenuMode::Ordinary);
  return entry != nullptr;
}

void countdownnextmenu(Context& ctx) {
  NextMenu& next = ctx.menu.nextmenu;
  if (next.file.empty()) return;
  if (next.countdown > 0) {
    --next.countdown;
    return;
  }
  const NextMenu target = std::move(next);
  next = {};
  gotomenu(ctx, target.file, target.text);
}

const MenuEntry* findtyped(Context& ctx, const std::string& word) {
  MenuState& menu = ctx.menu;
  const std::string qualified = menu.prefix + "\\" + word;
  if (const MenuEntry* entry = menu.table.findkey(qualified)) return entry;
  if (const MenuEntry* entry = menu.table.findkey(qualifyseparators(qualified))) return entry;
  for (const std::string& key : {word, menuandkey(word)}) {
    const MenuEntry* entry = menu.table.findkey(key);
    if (entry == nullptr) continue;
    // A preloaded menu's entry is reached only where a way leads to that menu.
    if (fromanotherpreloadedmenu(ctx, *entry) && !offerswayto(ctx, menuofkey(entry->key))) continue;
    return entry;
  }
  return nullptr;
}

}  // namespace

std::array<std::string, 4> splitfourwords(std::string_view input) {
  std::array<std::string, 4> words;
  std::size_t at = 0;
  for (std::size_t n = 0; n < words.size(); ++n) {
    while (at < input.size() && platform::iswhitespace(input[at])) ++at;
    if (at >= input.size()) break;
    if (n == words.size() - 1) {
      words[n] = std::string(input.substr(at));
      break;
    }
    const std::size_t start = at;
    while (at < input.size() && !platform::iswhitespace(input[at])) ++at;
    words[n] = std::string(input.substr(start, at - start));
  }
  return words;
}

bool mayuse(Context& ctx, const MenuEntry& entry) {
  const int level = ctx.user.record.level;
  if (entry.level >= 0) return level >= entry.level;
  if (entry.level == kRoomOperatorLevel)
    // Room operators and sub levels come with the rooms; the current room is in sub 0.
    return level >= kSysopLevel || ctx.user.record.sublevel[0] >= kSysopLevel;
  if (entry.level == kLocalSysopLevel) return level >= kSysopLevel && ctx.term.locallogon();
  return false;
}

void chooseentry(Context& ctx, std::string_view input, KeyMode mode) {
  const std::array<std::string, 4> words = splitfourwords(input);
  MenuState& menu = ctx.menu;
  if (const MenuEntry* entry = findtyped(ctx, words[0])) {
    tryentry(ctx, *entry, words, mode);
  } else if (!runothermenuentry(ctx, words, mode)) {
    const MenuEntry* fallback = menu.table.findkey(menu.prefix + "\\default");
    if (fallback == nullptr) fallback = menu.table.findkey("default");
    if (fallback != nullptr) {
      tryentry(ctx, *fallback, words, mode);
    } else {
      printlineend(ctx, mode);
      ctx.term.printtext(kNoSuchKeyItem);
    }
  }
  countdownnextmenu(ctx);
}

}  // namespace board::menu
