// The menu commands of the message base, as the command table names them.
#pragma once

#include "board/menu/menucommand.h"

namespace board {

using menu::CommandCall;

// Moving between rooms and floors.
void roomupcommand(Context& ctx, const CommandCall& call);
void roomdowncommand(Context& ctx, const CommandCall& call);
// Takes a shown number or part of a room name from the call, and prompts when the call brings
// neither.
void roomjumpcommand(Context& ctx, const CommandCall& call);
void citfloorupcommand(Context& ctx, const CommandCall& call);
void citfloordowncommand(Context& ctx, const CommandCall& call);
// Room lists.
void knownroomscommand(Context& ctx, const CommandCall& call);
// Differs from knownrooms in its line format, in when it shows a room's level, and in leaving no
// gaps between tens.
void subknowncommand(Context& ctx, const CommandCall& call);
// Option letters in the call choose the passes and the form; without them, rooms with new messages
// come first, then the rest.
void citknownroomscommand(Context& ctx, const CommandCall& call);
// Reading and scanning.
void readmsgcommand(Context& ctx, const CommandCall& call);
void newscancommand(Context& ctx, const CommandCall& call);
// Steps upward to the next room with new messages; when none is left above, it ends in the floor's
// first room.
void gotonewcommand(Context& ctx, const CommandCall& call);
// The same search downward.
void ungotonewcommand(Context& ctx, const CommandCall& call);
// Reads the new messages from the current room up to the floor's end, asking after each room it
// read in.
void globalcommand(Context& ctx, const CommandCall& call);
// Takes the count from the call or asks for it, then moves the caller's read pointers to match.
void setnewscancommand(Context& ctx, const CommandCall& call);
// Sub-board operators.
void subusercommand(Context& ctx, const CommandCall& call);
void listsubuserscommand(Context& ctx, const CommandCall& call);
void writetitlepagecommand(Context& ctx, const CommandCall& call);
void postsubadcommand(Context& ctx, const CommandCall& call);
void subopsetsubopcommand(Context& ctx, const CommandCall& call);
// Posting, deleting and moving.
void postcommand(Context& ctx, const CommandCall& call);
void delmsgcommand(Context& ctx, const CommandCall& call);
void delmsgbyusercommand(Context& ctx, const CommandCall& call);
void sysopmovemessagecommand(Context& ctx, const CommandCall& call);
// The sysop's room and news commands.
void sysopsetroomnamecommand(Context& ctx, const CommandCall& call);
void sysopsetroomaccesscommand(Context& ctx, const CommandCall& call);
void sysopopenclosesubcommand(Context& ctx, const CommandCall& call);
void sysoppostnewscommand(Context& ctx, const CommandCall& call);
void appendfilecommand(Context& ctx, const CommandCall& call);

}  // namespace board
