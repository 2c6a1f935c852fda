/*
 * Calls configured network peers and exchanges messages with them. netcallcommand checks the
 * request and opens the line if needed, callpeers picks one peer or goes through them all, and
 * callpeer runs a single call from dialling to hang-up. The peer's user account holds the newscan
 * mark that says where sending starts. That mark moves forward only after a complete exchange, so
 * a failed call can be repeated from the same place.
 */
#include "board/net/netexchange.h"

#include <charconv>

#include "board/callwait/hangupmodem.h"
#include "board/callwait/waitforcall.h"
#include "board/net/netcall.h"
#include "board/net/netpeers.h"
#include "board/net/netserve.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/transfer/portlink.h"
#include "board/users/userfile.h"

namespace board::net {
namespace {

constexpr int kPeers = 9;
constexpr int kNoSuchPeerItem = 795;
constexpr int kConsoleOnlyItem = 796;
constexpr std::int64_t kExitDrainMs = 5000;

// Peers count from 1 and the settings array from 0. An empty setting is silently no peer, while
// one that cannot be parsed is reported on the local screen first.
std::optional<NetPeer> configuredpeer(Context& ctx, int index) {
  const std::string& text = ctx.config.netpeer[static_cast<std::size_t>(index - 1)];
  if (text.empty()) return std::nullopt;
  platform::Result<NetPeer> peer = parsenetpeer(text);
  if (!peer) {
    ctx.term.printlocal("NetPeer%d in BBS.INI: %s\n", {index, peer.failure().describe()});
    return std::nullopt;
  }
  return std::move(peer).value();
}

std::optional<UserRecord> peerrecord(Context& ctx, int account) {
  UserStore store = callerstore(ctx);
  line::TrackedStream file = openforreading(store);
  if (file == nullptr) return std::nullopt;
  UserRecord record;
  const bool read = readrecord(file, UserNumber{account}, record);
  file.close();
  if (!read) return std::nullopt;
  return record;
}

// The short re-read-modify-write of the peer account's marks.
bool storepeermark(Context& ctx, int account, std::int32_t top) {
  UserStore store = callerstore(ctx);
  line::TrackedStream file = openforupdate(store);
  if (file == nullptr) return false;
  // The record is read again rather than reused from before the call, so that changes made to the
  // account meanwhile are kept.
  UserRecord record;
  bool stored = readrecord(file, UserNumber{account}, record);
  if (stored) {
    record.newscanmark = static_cast<std::int16_t>(top);
    record.newscanmark2 = static_cast<std::int16_t>(top);
    stored = writerecord(file, UserNumber{account}, record);
  }
  // close comes first so that it runs even when the record was not stored; a failed close also
  // counts as failure.
  return file.close() && stored;
}

// Does all sends before the first fetch. The first room that fails ends the exchange, and "exit"
// is sent only when every room went through.
bool exchange(Context& ctx, NetLine& line, const NetPeer& peer, const CallingPeer& calling,
              ExchangeBudget& budget) {
  for (const RoomPair& rooms : peer.send)
    if (!netsendroom(ctx, line, calling, rooms.local, rooms.remote, budget)) return false;
  for (const RoomPair& rooms : peer.fetch)
    if (!netfetchroom(ctx, line, calling, rooms.local, rooms.remote, budget)) return false;
  line.send("exit\r\n");
  return true;
}

}  // namespace

bool callpeer(Context& ctx, int index) {
  const std::optional<NetPeer> peer = configuredpeer(ctx, index);
  if (!peer) return false;
  if (peer->address.empty()) {
    ctx.term.printlocal("NetPeer%d has no address to call.\n", {index});
    return false;
  }
  if (!ctx.port) {
    ctx.term.printlocal("This node has no modem line to call out on.\n");
    return false;
  }
  const std::optional<UserRecord> record = peerrecord(ctx, peer->account);
  if (!record) {
    ctx.term.printlocal("Account %d of NetPeer%d cannot be read.\n", {peer->account, index});
    return false;
  }
  // Reads the list as other nodes left it, since both the start slot and the top below are taken
  // from it.
  if (line::TrackedStream stream = ctx.system.readmessagelist(FileMode::ReadOnly)) stream.close();
  const MessageList& list = ctx.system.board.messages;
  // The top is fixed here for the whole call. If it is 120 now and 123 at the end, the mark is
  // stored as 120 and the next call begins with the three newer slots.
  const CallingPeer calling{static_cast<std::int16_t>(peer->account),
                            markslot(list, record->newscanmark), list.msgstacktop};

  ctx.log.printtolog("net, calling peer %d\n", {index});
  ctx.term.flushline();
  ctx.port->setdtr(true);
  PortLink link(ctx.port.get(), ctx.clock, ctx.term, CarrierRule::EndsOnLoss);
  NetLine line(link);
  ExchangeBudget budget = exchangebudget(ctx.config);
  bool clean = netdial(ctx, line, peer->address, peer->remoteaccount, peer->password);
  if (!clean) {
    ctx.log.printtolog("net, the call to peer %d failed\n", {index});
  } else {
    clean = exchange(ctx, line, *peer, calling, budget);
    // Gives the last bytes, "exit" among them, up to 5 seconds to go out before the hang-up.
    ctx.port->drain(kExitDrainMs);
  }
  hangupmodem(ctx);
  // After a failure the marks stay as they were, so the next call offers the same messages again.
  // A mark that cannot be saved turns a good exchange into a failed one.
  if (clean && !storepeermark(ctx, peer->account, calling.seentop)) {
    ctx.term.printlocal("The mark of account %d could not be saved.\n", {peer->account});
    clean = false;
  }
  ctx.log.printtolog("net, exchange with peer %d %s: %d sent, %d received\n",
                     {index, clean ? "done" : "failed", budget.sent, budget.received});
  ctx.log.flushlog();
  ctx.term.printlocal("Exchange with peer %d %s: %d sent, %d received.\n",
                      {index, clean ? "done" : "failed", budget.sent, budget.received});
  return clean;
}

bool callpeers(Context& ctx, int index) {
  if (index != 0) return callpeer(ctx, index);
  bool all = true;
  int called = 0;
  for (int i = 1; i <= kPeers; ++i) {
    const std::optional<NetPeer> peer = configuredpeer(ctx, i);
    if (!peer || peer->address.empty()) continue;
    ++called;
    // callpeer stands on the left of && so that the remaining peers are still called after one has
    // failed.
    all = callpeer(ctx, i) && all;
  }
  if (called == 0) ctx.term.printlocal("No NetPeer in BBS.INI has an address to call.\n");
  // Having no peer to call counts as failure, not as an empty success.
  return all && called > 0;
}

void netcallcommand(Context& ctx, const menu::CommandCall& call) {
  // 0 stands for all peers and is reached only by giving no argument. A typed number must be 1 to
  // 9 with nothing after it: "0", "10" and "3x" are refused.
  int index = 0;
  if (!call.first.empty()) {
    auto [end, ec] =
        std::from_chars(call.first.data(), call.first.data() + call.first.size(), index);
    if (ec != std::errc() || end != call.first.data() + call.first.size() || index < 1 ||
        index > kPeers) {
      ctx.term.printtext(kNoSuchPeerItem, {call.first});
      return;
    }
  }
  if (!ctx.term.locallogon()) {
    ctx.term.printtext(kConsoleOnlyItem);
    return;
  }
  // A local logon closed the node's line: it is opened for the exchange only.
  const bool openhere = !ctx.port && ctx.call.lineport > 0;
  // The port number and the local logon flag are changed only around readytodial and put back at
  // once, whether or not a port was opened. Without a port, callpeer reports that there is no
  // line.
  if (openhere) {
    ctx.config.comport = static_cast<std::int16_t>(ctx.call.lineport);
    ctx.term.setlocallogon(false);
    readytodial(ctx);
    ctx.term.setlocallogon(true);
    ctx.config.comport = 0;
  }
  callpeers(ctx, index);
  // Closes only a port opened here. The terminal lets go of its pointer before reset destroys the
  // port, or it would be left pointing at a dead object.
  if (openhere && ctx.port) {
    ctx.port->close();
    ctx.term.setport(nullptr);
    ctx.port.reset();
  }
}

}  // namespace board::net
