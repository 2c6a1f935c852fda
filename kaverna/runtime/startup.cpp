/*
 * Turns the command line into a started door or an exit code. The arguments lead to a drop file,
 * that to a session, and the session's name to a player number. A step that fails prints a message
 * and returns with no door.
 */
#include "kaverna/runtime/startup.h"

#include "kaverna/runtime/commandline.h"
#include "kaverna/runtime/dropfile.h"
#include "kaverna/runtime/players.h"

namespace kaverna {

StartOutcome doorstartup(std::span<const std::string_view> args, platform::Clock& clock,
                         const std::function<void(std::string_view)>& printlocal) {
  StartOutcome outcome;
  // Set before the first check, so early returns carry it; kExitPlayed replaces it only once the
  // door is complete.
  outcome.exitcode = kExitBadStart;
  auto refuse = [&](std::string_view message) {
    printlocal(message);
    printlocal(kUsageText);
    return outcome;
  };
  const CommandLine line = parsecommandline(args);
  if (!line.ok) return refuse(line.error);
  std::optional<FoundDropFile> found;
  if (!line.dropfile.empty()) {
    std::optional<DoorSession> session = readdropfile(line.dropfile, line.kind);
    if (!session) return refuse("ERROR: Can't read " + line.dropfile + "\n");
    found = FoundDropFile{line.dropfile, std::move(*session)};
  } else {
    found = searchdropfile();
    if (!found) return refuse("ERROR: Can't find door chain file\n");
  }
  StartedDoor door;
  // Read before playernumber, which can wait about a second for a locked list.
  door.startms = clock.millis();
  door.session = std::move(found->session);
  const std::optional<int> player = playernumber(clock, door.session.playername);
  if (!player) {
    printlocal("ERROR: Can't update " + std::string(kPlayerList) + "\n");
    return outcome;
  }
  door.player = *player;
  outcome.door = std::move(door);
  outcome.exitcode = kExitPlayed;
  return outcome;
}

}  // namespace kaverna
