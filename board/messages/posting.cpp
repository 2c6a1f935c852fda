/*
 * Turns the editor's text into a message of the current room: the text is edited, an entry is
 * added to the message list, and the file is saved under the entry's number. When adding or saving
 * fails, the editor's text is dropped, and after a failed save the entry is withdrawn as well.
 * Credits and counters follow only once the file is written.
 */
#include "board/messages/posting.h"

#include "board/lineeditor/editor.h"
#include "board/messages/messagepath.h"
#include "board/messages/postingcredits.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/storemessage.h"
#include "board/system/context.h"

namespace board {

namespace {

bool anonymouskey(std::string_view key) {
  // In "msg\y" the y stands at index 4, so the post is anonymous; "msg\p" has a p there and is
  // not.
  return key.size() > 4 && (key[4] == 'y' || key[4] == 'Y');
}

}  // namespace

MessageNumber post(Context& ctx, std::string_view key) {
  const std::int64_t started = ctx.clock.millis();
  const bool anonymous = anonymouskey(key);
  std::int64_t size = 0;
  if (anonymous) {
    size = mail::editmessage(ctx, "", mail::HeaderType::Anonymous);
  } else {
    // The time limit is suspended for the edit alone and restored before any return below.
    ctx.term.settimelimitsuspended(true);
    size = mail::editmessage(ctx, "", mail::HeaderType::Public);
    ctx.term.settimelimitsuspended(false);
  }
  if (size == 0) return kNoMessage;
  const std::int64_t writingms = ctx.clock.millis() - started;
  const RoomNumber room = ctx.reading.room;
  const std::int16_t author =
      anonymous ? kAnonymousAuthor : static_cast<std::int16_t>(ctx.user.usernumber.value());
  const Stored stored = addmessage(ctx, room, size, author);
  if (stored.number == kNoMessage) {
    // The text cannot go anywhere: drop it, so the next edit starts empty.
    ctx.editor.text.lines.clear();
    reportrefusal(ctx, stored.refusal);
    return kNoMessage;
  }
  makeroomdirectory(ctx, room);
  const std::string path = messagefilepath(ctx.config, room, stored.number);
  if (mail::savemessage(ctx, path, mail::Placement::NewOnly) == 0) {
    // An entry without its file would count as a message nobody can read.
    withdrawmessage(ctx, room, stored.number);
    ctx.editor.text.lines.clear();
    ctx.term.printboth("The message could not be written; nothing was stored.\n");
    return kNoMessage;
  }
  if (!anonymous) creditpost(ctx, size, writingms);
  refreshroom(ctx);
  // The writer's own message should not come up as new. A pointer standing exactly at it moves one
  // on; one further back stays, so the unread messages before it are not skipped.
  MessageNumber& pointer = ctx.reading.callpointers[room.slot()];
  if (pointer == stored.number) pointer = numberafter(pointer);
  return stored.number;
}

void postcommand(Context& ctx, const CommandCall& call) {
  const std::string key = ctx.menu.prefix + "\\" + std::string(call.command);
  post(ctx, key);
}

}  // namespace board
