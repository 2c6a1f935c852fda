// The SSH line's server side: the board's host key, made once in the system
// directory and reused so callers' clients keep trusting the board, and the
// libssh server that turns an accepted socket into an SSH session.
#pragma once

#include <memory>
#include <string>

#include "platform/result.h"
#include "platform/uniquefd.h"

struct ssh_session_struct;

namespace platform {

// Loads the host key kept at path, or makes one there (mode 0600) when there is
// none. Two nodes starting at once end up with the same key.
Status preparehostkey(const std::string& path);

class SshServer {
 public:
  // Fails when the key cannot be had.
  static Result<std::shared_ptr<SshServer>> open(const std::string& hostkeypath);
  SshServer(const SshServer&) = delete;
  SshServer& operator=(const SshServer&) = delete;

  // A session on the caller's socket, which the session owns; closed here
  // when there is none (nullptr). Safe from several threads at once.
  ssh_session_struct* accept(UniqueFd fd);

 private:
  explicit SshServer(std::string key) : key_(std::move(key)) {}
  const std::string key_;  // the private key as libssh exports it
};

}  // namespace platform
