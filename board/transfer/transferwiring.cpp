/*
 * Fills the Context's service table with lambdas through which the transfer commands reach the
 * menu, logoff, wallet and status bar. They hold a reference to the Context and look values up
 * when called, so the Context must stay in place as long as the table is used.
 */
#include "board/transfer/transferwiring.h"

#include "board/callwait/statusbar.h"
#include "board/casino/wallet.h"
#include "board/logon/logoff.h"
#include "board/menu/builtinvariables.h"
#include "board/menu/gotocommands.h"
#include "board/menu/varexpand.h"
#include "board/system/context.h"
#include "board/transfer/listing.h"

namespace board {

void wiretransfer(Context& ctx) {
  TransferServices& t = ctx.transfer;
  t.modembaud = [&ctx] { return ctx.logon.connectspeed; };
  t.minutesleft = [&ctx] { return menu::callminutes(ctx).left; };
  // Points into the user record itself, so what chargedownload writes changes the balance
  // directly.
  t.credits = [&ctx] { return &ctx.user.record.credits; };
  t.statusbar = [&ctx] { statusbar(ctx); };
  t.gotoprev = [&ctx] { menu::gotoprevcommand(ctx, menu::CommandCall{}); };
  t.expand = [&ctx](std::string_view reference) {
    return menu::expandvariables(ctx, reference, 80);
  };
  t.fastlogoff = [&ctx] { fastlogoff(ctx); };
  // Pays for a download as every spending command does, refusals said.
  t.creditcheck = [&ctx](std::int64_t cost) { return casino::affordable(ctx, cost); };
  t.addlisting = [&ctx](std::string_view path, std::int64_t size, std::string_view directory) {
    return addlisting(ctx, path, size, directory);
  };
}

}  // namespace board
