// The hooks the call runtime and the editors leave to other
// subsystems, set to those subsystems once per program run.
#pragma once

namespace board {

struct Context;

// The midnight event's day and door starter, ChatCommand's interpreter and
// the editors' "writing a message" location.
void wirecall(Context& ctx);

}  // namespace board
