#include "platform/ssh_server.h"

#include <fcntl.h>
#include <libssh/libssh.h>
#include <libssh/server.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

void initlibrary() {
  static std::once_flag once;
  std::call_once(once, [] { ssh_init(); });
}

Status writenew(const std::string& path, const char* text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Failure::fromerrno("cannot make " + path);
  const std::size_t size = std::strlen(text);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, text + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool whole = done == size && ::fsync(fd) == 0;
  const int reason = errno;
  ::close(fd);
  if (whole) return {};
  ::unlink(path.c_str());
  return Failure{"cannot write " + path, reason};
}

// A new key is written whole under a name of this process and then linked in,
// which fails when another node was quicker: its key is the one kept.
Status makehostkey(const std::string& path) {
  const Failure unmade{"cannot make an SSH host key"};
  ssh_key key = nullptr;
  if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key) != SSH_OK) return unmade;
  char* text = nullptr;
  const int exported = ssh_pki_export_privkey_base64(key, nullptr, nullptr, nullptr, &text);
  ssh_key_free(key);
  if (exported != SSH_OK || text == nullptr) return unmade;
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".new";
  Status written = writenew(temporary, text);
  ssh_string_free_char(text);
  if (!written) return written;
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  const int reason = errno;
  ::unlink(temporary.c_str());
  if (!linked && reason != EEXIST) return Failure{"cannot make " + path, reason};
  return {};
}

Result<ssh_key> loadhostkey(const std::string& path) {
  ssh_key key = nullptr;
  if (ssh_pki_import_privkey_file(path.c_str(), nullptr, nullptr, nullptr, &key) != SSH_OK)
    return Failure{"cannot read the SSH host key " + path};
  return key;
}

}  // namespace

Status preparehostkey(const std::string& path) {
  initlibrary();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (Status made = makehostkey(path); !made) return made;
  }
  Result<ssh_key> key = loadhostkey(path);
  if (!key) return key.failure();
  ssh_key_free(*key);
  return {};
}

Result<std::shared_ptr<SshServer>> SshServer::open(const std::string& hostkeypath) {
  if (Status prepared = preparehostkey(hostkeypath); !prepared) return prepared.failure();
  Result<ssh_key> key = loadhostkey(hostkeypath);
  if (!key) return key.failure();
  char* text = nullptr;
  const int exported = ssh_pki_export_privkey_base64(*key, nullptr, nullptr, nullptr, &text);
  ssh_key_free(*key);
  if (exported != SSH_OK || text == nullptr)
    return Failure{"cannot use the SSH host key " + hostkeypath};
  std::shared_ptr<SshServer> server(new SshServer(text));
  ssh_string_free_char(text);
  return server;
}

// A bind of its own for every caller: libssh's bind gives its key to the
// session it accepts, so one bind answers one caller only.
ssh_session_struct* SshServer::accept(UniqueFd fd) {
  ssh_key key = nullptr;
  ssh_bind bind = ssh_bind_new();
  ssh_session session = bind ? ssh_new() : nullptr;
  if (!session ||
      ssh_pki_import_privkey_base64(key_.c_str(), nullptr, nullptr, nullptr, &key) != SSH_OK) {
    if (session) ssh_free(session);
    if (bind) ssh_bind_free(bind);
    return nullptr;
  }
  // The host's libssh configuration is not the board's.
  const bool no = false;
  ssh_bind_options_set(bind, SSH_BIND_OPTIONS_PROCESS_CONFIG, &no);
  // The bind owns the key from here on.
  if (ssh_bind_options_set(bind, SSH_BIND_OPTIONS_IMPORT_KEY, key) != SSH_OK) {
    ssh_key_free(key);
    ssh_free(session);
    ssh_bind_free(bind);
    return nullptr;
  }
  const int accepted = ssh_bind_accept_fd(bind, session, fd.release());
  ssh_bind_free(bind);
  // The session has the socket by then and closes it when freed.
  if (accepted != SSH_OK) {
    ssh_free(session);
    return nullptr;
  }
  return session;
}

}  // namespace platform
