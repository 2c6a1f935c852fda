// The menu commands through which callers look after their own record and
// look at other users, and the sysop's account and call-statistics commands.
#pragma once

#include "board/menu/menucommand.h"

namespace board {
struct Context;
}  // namespace board

namespace board::users {

using menu::CommandCall;

// The caller log and the calling-time charts.
void viewcallerlogcommand(Context& ctx, const CommandCall& call);
void callingtimeschartcommand(Context& ctx, const CommandCall& call);
void callingtimesdayofweekcommand(Context& ctx, const CommandCall& call);
void callingtrendweekscommand(Context& ctx, const CommandCall& call);

// The caller's own account.
void changepasswordcommand(Context& ctx, const CommandCall& call);
void viewyourselfcommand(Context& ctx, const CommandCall& call);
void userpreferencescommand(Context& ctx, const CommandCall& call);
void zapstatsnewusercommand(Context& ctx, const CommandCall& call);

// Other users.
void viewusercommand(Context& ctx, const CommandCall& call);
void sysopviewusercommand(Context& ctx, const CommandCall& call);
void listuserscommand(Context& ctx, const CommandCall& call);
void userlogbystringcommand(Context& ctx, const CommandCall& call);
void userlogbynumbercommand(Context& ctx, const CommandCall& call);

// The sysop's changes to other users.
void sysopeditusercommand(Context& ctx, const CommandCall& call);
void sysopdeleteusercommand(Context& ctx, const CommandCall& call);
void sysopsettimeleftcommand(Context& ctx, const CommandCall& call);

}  // namespace board::users
