// The menu commands of offline mail: QWK packets out, REP packets in.
#pragma once

#include "board/menu/menucommand.h"

namespace board::offline {

void qwkexportcommand(Context& ctx, const menu::CommandCall& call);
void qwkimportcommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board::offline
