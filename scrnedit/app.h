// The editor program: the start modes, the key loop and the commands that
// reach beyond the text (files, printing, drives, menus and dialogs).
#pragma once

#include <array>
#include <filesystem>

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "scrnedit/editor.h"
#include "scrnedit/keys.h"
#include "scrnedit/textfile.h"
#include "scrnedit/ui.h"

namespace scrnedit {

inline constexpr std::string_view kUntitled = "UNTITLED.TXT";
inline constexpr std::size_t kMaxNameLength = 80;

struct Settings {
  std::string printer;  // file or device the printed lines are appended to; empty: none
};

// 0 no file named, 1 a file named on the command line, 2 the chooser asked for with *.*.
enum class StartMode { Untitled, Named, Chooser };

class App {
 public:
  App(platform::Console& console, KeySource keys, platform::Clock& clock, Settings settings);

  // Starts with the command-line argument (empty for none) and runs until Exit.
  void run(std::string_view argument);

  const Editor& editor() const { return editor_; }
  const std::string& filename() const { return filename_; }
  // Drive letter and directory followed by the file name, as the title line shows it.
  std::string title() const;

 private:
  void start(std::string_view argument);
  void redraw();
  // Returns false when the program is to end.
  bool command(Command command);
  void newtext();
  bool load();
  bool exit();
  // The save question; false when the operation that asked must not go on.
  bool asktosave();
  bool save();
  bool saveas();
  void print(const std::vector<std::string>& lines);
  void changedrive();
  void loadfile(const std::string& name);
  void takeloaded(const std::string& name, LoadedText loaded);
  // The chooser; false when Esc in it ends the program.
  bool chooseandload(bool escends);

  Ui ui_;
  platform::Clock& clock_;
  Settings settings_;
  Editor editor_;
  std::string filename_{kUntitled};
  bool named_ = false;  // false while the text is the unnamed new text
  StartMode mode_ = StartMode::Untitled;
  bool loadedonce_ = false;
  char drive_ = 'C';
  std::array<std::filesystem::path, 26> drivedirs_;  // each drive's directory when last left
};

}  // namespace scrnedit
