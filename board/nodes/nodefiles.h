// What the nodes of one board know of each other: small files in the node
// directory (BBS.INI tempdir). A lock file per logged-on account, a message
// file per account for notes from other nodes, a file per talk participant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;

bool hasnodedirectory(const Context& ctx);
// The node the call is on: the configured COM port, or the local node for a
// local logon.
NodeNumber thisnode(const Context& ctx);
// The node directory, or sysdir on a board without one (the lock files' place).
const std::string& presencedirectory(const Context& ctx);

std::string nodemessagepath(const Context& ctx, UserNumber user);
std::string talkpath(const Context& ctx, int channel, UserNumber user);

// The account numbers that have a lock file, in name order.
std::vector<std::string> lockfilepaths(const Context& ctx);
// The account a lock file names; nobody for a line that names none.
UserNumber lockfileaccount(Context& ctx, const std::string& path);

// True when that account's lock file exists.
bool isonline(Context& ctx, UserNumber user);

// Logged-on callers that are not local logons.
int linesinuse(Context& ctx);

// Appends text to a node file (made when missing); false when it cannot be written.
bool appendnodefile(Context& ctx, const std::string& path, std::string_view text);

// What a node file holds (line ends as LF), and the file emptied; nothing when
// it cannot be opened.
std::string takenodefile(Context& ctx, const std::string& path);

// Shows what the file holds through putboth and empties it; true when anything
// was shown.
bool showandempty(Context& ctx, const std::string& path);

// The caller's node messages: shown and emptied; the prompt's advertisement
// line is skipped after them.
bool shownodemessages(Context& ctx);

// Deletes every talk file of the caller (all channels) and the caller's node
// messages: at logon and when the call ends.
void clearnodefiles(Context& ctx);

}  // namespace board
