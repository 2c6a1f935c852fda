// The small boxes of the editor: the error bar, the save question, the
// "Write to" name box, the help box, the drive changer and the clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "scrnedit/ui.h"

namespace scrnedit {

// "ERROR!" on a shaded bar across row 11 until a key is pressed.
void errorbar(Ui& ui);
// A one-line notice on the same bar, for what the user should know but is no failure.
void noticebar(Ui& ui, std::string_view text);

enum class SaveAnswer { Save, DontSave, InputEnded };
SaveAnswer savequestion(Ui& ui);

// The name typed into the "Write to" box; nothing when Esc cancels or the name is empty.
std::optional<std::string> writeto(Ui& ui);

void helpbox(Ui& ui);

// The drive letter typed into the drive changer, upper case; nothing on Esc.
std::optional<char> changedrive(Ui& ui, char current);

void timeanddate(Ui& ui, platform::Clock& clock);

}  // namespace scrnedit
