/*
 * Drives the editor as a loop: draw the screen, wait for a key, let applykey turn it into a
 * Command, and have command() carry it out until that returns false. Load and Exit first pass
 * asktosave, which can veto them, before the chooser may open. A file that loads ends in
 * takeloaded, which sets the text, filename_ and named_ together. named_ then decides whether
 * answering the save question writes at once or asks for a name first.
 */
#include "scrnedit/app.h"

#include <filesystem>
#include <system_error>

#include "platform/dospath.h"
#include "scrnedit/chooser.h"
#include "scrnedit/dialogs.h"
#include "scrnedit/menus.h"
#include "scrnedit/screen.h"
#include "scrnedit/textfile.h"

namespace scrnedit {
namespace {

// A drive letter or a leading separator of either kind means the current directory must not be put
// in front of the name.
bool absolutepath(std::string_view name) {
  return platform::pathdrive(name) != 0 || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

std::string dosseparators(std::string text) {
  for (char& ch : text)
    if (ch == '/') ch = '\\';
  return text;
}

}  // namespace

App::App(platform::Console& console, KeySource keys, platform::Clock& clock, Settings settings)
    : ui_(console, std::move(keys)), clock_(clock), settings_(std::move(settings)) {}

std::string App::title() const {
  if (platform::pathdrive(filename_) != 0) return dosseparators(filename_);
  const std::string drive = std::string(1, drive_) + ":";
  if (absolutepath(filename_)) return drive + dosseparators(filename_);
  std::error_code error;
  std::string here = std::filesystem::current_path(error).string();
  // The directory is shown from the root of the drive it lies on.
  const std::string& root = platform::drivemap().get(drive_);
  // With root "/dos/c" and the directory "/dos/c/TEXT", "/TEXT" is left, which becomes "\TEXT\"
  // and, for NOTE.TXT on drive C, the title "C:\TEXT\NOTE.TXT". At the root itself nothing is
  // left, and the steps below make that a single "\".
  if (root != "/" && here.starts_with(root)) here = here.substr(root.size());
  std::string directory = dosseparators(here);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  if (directory.front() != '\\') directory.insert(directory.begin(), '\\');
  return drive + directory + dosseparators(filename_);
}

void App::redraw() {
  drawscreen(ui_.console, editor_, title());
}

void App::run(std::string_view argument) {
  const platform::CursorShape shape = ui_.console.cursorshape();
  ui_.console.scrollup(0, 0, platform::Console::rows - 1, platform::Console::columns - 1, 0,
                       attr::Normal);
  start(argument);
  // Esc in the chooser that start opens sets ended, and then the loop must not run even once.
  bool running = !ui_.ended;
  while (running) {
    redraw();
    std::optional<platform::KeyPair> key = ui_.waitkey();
    if (!key) break;
    running = command(applykey(editor_, *key));
  }
  ui_.console.scrollup(0, 0, platform::Console::rows - 1, platform::Console::columns - 1, 0,
                       attr::Normal);
  ui_.console.setcursorshape(shape);
  ui_.console.setcursor(platform::Console::rows - 2, 0);
  ui_.console.present(true);
}

void App::start(std::string_view argument) {
  while (!argument.empty() && argument.front() == ' ') argument.remove_prefix(1);
  redraw();
  if (argument.empty()) return;
  if (argument.starts_with("*.*")) {
    mode_ = StartMode::Chooser;
    if (!chooseandload(true)) ui_.ended = true;
    return;
  }
  mode_ = StartMode::Named;
  filename_ = std::string(argument);
  named_ = true;
  LoadedText loaded = loadtextfile(filename_);
  // The name stays set although nothing was read, so the first save creates the file without
  // asking.
  if (loaded.status == LoadStatus::NotFound) return;  // a new text under that name
  takeloaded(filename_, std::move(loaded));
}

bool App::command(Command what) {
  // The switch acts on what applyblockcommand hands back, not on the command that came in.
  what = applyblockcommand(editor_, what);
  switch (what) {
    case Command::None:
      break;
    case Command::Refused:
      errorbar(ui_);
      break;
    case Command::Help:
      helpbox(ui_);
      break;
    case Command::Save:
      save();
      break;
    case Command::SaveAs:
      saveas();
      break;
    case Command::Load:
      return load();
    case Command::New:
      newtext();
      break;
    case Command::Menu: {
      Command chosen = runmenus(ui_);
      // The chosen command may open a box of its own, so the text is drawn afresh before it runs.
      // Menu is left out below, so a choice cannot open the menus again through this call.
      redraw();
      if (chosen != Command::None && chosen != Command::Menu) return command(chosen);
      break;
    }
    case Command::Exit:
      return exit();
    case Command::ChangeDrive:
      changedrive();
      break;
    case Command::TimeAndDate:
      timeanddate(ui_, clock_);
      break;
    case Command::PrintFile:
      print(editor_.lines());
      break;
    case Command::PrintBlock:
      print(editor_.blocklines());
      break;
    default:
      break;
  }
  // The boxes wait for keys too, so the input may have ended inside a command that would otherwise
  // let the loop go on.
  return !ui_.ended;
}

// The new text is the unnamed one again, so no later F2 overwrites the file it replaced.
void App::newtext() {
  editor_.clear();
  filename_ = kUntitled;
  named_ = false;
}

bool App::asktosave() {
  if (!editor_.modified()) return true;
  switch (savequestion(ui_)) {
    case SaveAnswer::DontSave:
      return true;
    case SaveAnswer::InputEnded:
      return false;
    case SaveAnswer::Save:
      break;
  }
  // NOTE: a save that fails or is cancelled stops the load or exit that asked, so the text stays.
  return named_ ? save() : saveas();
}

bool App::save() {
  if (!savetextfile(filename_, editor_.lines())) {
    errorbar(ui_);
    return false;
  }
  // Cleared only after the write succeeded; after a failed save the text still counts as modified
  // and the next load or exit asks again.
  editor_.setmodified(false);
  return true;
}

bool App::saveas() {
  redraw();
  std::optional<std::string> name = writeto(ui_);
  if (!name) return false;
  if (!savetextfile(*name, editor_.lines())) {
    errorbar(ui_);
    return false;
  }
  // The new name is taken over only once the file is written, so a failed or cancelled attempt
  // leaves the old name in force for the next save.
  filename_ = *name;
  named_ = true;
  editor_.setmodified(false);
  return true;
}

bool App::load() {
  if (!asktosave()) return !ui_.ended;
  redraw();
  // Esc ends the program only when it was started with *.* and no file has been loaded yet. After
  // the first successful load, Esc just goes back to the text.
  return chooseandload(mode_ == StartMode::Chooser && !loadedonce_);
}

bool App::exit() {
  // A veto keeps the program running, unless it came from the end of the input.
  if (!asktosave()) return !ui_.ended;
  if (mode_ != StartMode::Chooser) return false;
  // NOTE: Esc in the chooser that Alt+X opens ends the program, or it could never end.
  redraw();
  return chooseandload(true);
}

bool App::chooseandload(bool escends) {
  std::optional<std::string> name = choosefile(ui_);
  // True means the program goes on. Esc gives false when escends is set; a file that fails to load
  // further down still gives true, since only the error bar is shown.
  if (!name) return !escends && !ui_.ended;
  loadfile(*name);
  return !ui_.ended;
}

void App::loadfile(const std::string& name) {
  takeloaded(name, loadtextfile(name));
}

void App::takeloaded(const std::string& name, LoadedText loaded) {
  // On failure the text, its name and its modified state are left as they were.
  if (loaded.status != LoadStatus::Loaded) {
    redraw();
    errorbar(ui_);
    return;
  }
  editor_.settext(std::move(loaded.text.lines));
  filename_ = name;
  named_ = true;
  loadedonce_ = true;
  // One notice at most is shown: a text that was both cut and split reports the cut, the graver
  // loss. The redraw puts the new text on the screen before the bar covers part of it.
  if (loaded.text.linescut) {
    redraw();
    noticebar(ui_, "Only the first 65535 lines are loaded");
  } else if (loaded.text.longlinessplit) {
    redraw();
    noticebar(ui_, "Lines longer than 255 characters go on in the next line");
  }
}

void App::print(const std::vector<std::string>& lines) {
  if (!printlines(settings_.printer, lines)) errorbar(ui_);
}

// As on DOS each drive keeps its own current directory: leaving a drive
// and coming back finds the directory where it was left, and a drive not
// visited yet starts at the root the drive map gives it.
void App::changedrive() {
  std::optional<char> letter = scrnedit::changedrive(ui_, drive_);
  // The range check keeps the index into the 26 entries of drivedirs_ valid: 'A' gives 0 and 'Z'
  // gives 25.
  if (!letter || *letter == drive_ || *letter < 'A' || *letter > 'Z') return;
  std::error_code error;
  // If the directory cannot be read an empty path is stored, and the next visit to this drive then
  // starts at its root, as for a drive never visited.
  drivedirs_[static_cast<std::size_t>(drive_ - 'A')] = std::filesystem::current_path(error);
  const std::filesystem::path& kept = drivedirs_[static_cast<std::size_t>(*letter - 'A')];
  const std::filesystem::path target =
      kept.empty() ? std::filesystem::path(platform::drivemap().get(*letter)) : kept;
  // This moves the whole process, so relative file names and the chooser follow. drive_ changes
  // only after it succeeds, which keeps the letter and the directory in step.
  std::filesystem::current_path(target, error);
  if (error) {
    errorbar(ui_);
    return;
  }
  drive_ = *letter;
}

}  // namespace scrnedit
