// The statements of the menu language: variables, conditions, input, output
// and the custom prompt.
#pragma once

#include "board/menu/menucommand.h"

namespace board::menu {

void letcommand(Context& ctx, const CommandCall& call);
void ifcommand(Context& ctx, const CommandCall& call);
void ifnotcommand(Context& ctx, const CommandCall& call);
void inputcommand(Context& ctx, const CommandCall& call);
void inputnoechocommand(Context& ctx, const CommandCall& call);
void yesnocommand(Context& ctx, const CommandCall& call);
// Prints the menu's allparameters text, not the call's split words.
void printcommand(Context& ctx, const CommandCall& call);
// Waits for one key even when there is no text to show.
void pausecommand(Context& ctx, const CommandCall& call);
void clscommand(Context& ctx, const CommandCall& call);
void remcommand(Context& ctx, const CommandCall& call);
void setpromptcommand(Context& ctx, const CommandCall& call);
// The prompt is what stands between the first two double quotes; without such a pair the whole
// joined text is taken.
void setpromptquotecommand(Context& ctx, const CommandCall& call);

}  // namespace board::menu
