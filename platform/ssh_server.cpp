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

bool writenew(const std::string& path, const char* text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot make " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::size_t size = std::strlen(text);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, text + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool whole = done == size && ::fsync(fd) == 0;
  ::close(fd);
  if (!whole) {
    ::unlink(path.c_str());
    error = "cannot write " + path + ": " + std::strerror(errno);
  }
  return whole;
}

// A new key is written whole under a name of this process and then linked in,
// which fails when another node was quicker: its key is the one kept.
bool makehostkey(const std::string& path, std::string& error) {
  ssh_key key = nullptr;
  if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key) != SSH_OK) {
    error = "cannot make an SSH host key";
    return false;
  }
  char* text = nullptr;
  const int exported = ssh_pki_export_privkey_base64(key, nullptr, nullptr, nullptr, &text);
  ssh_key_free(key);
  if (exported != SSH_OK || text == nullptr) {
    error = "cannot make an SSH host key";
    return false;
  }
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".new";
  const bool written = writenew(temporary, text, error);
  ssh_string_free_char(text);
  if (!written) return false;
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  const int reason = errno;
  ::unlink(temporary.c_str());
  if (!linked && reason != EEXIST) {
    error = "cannot make " + path + ": " + std::strerror(reason);
    return false;
  }
  return true;
}

ssh_key loadhostkey(const std::string& path, std::string& error) {
  ssh_key key = nullptr;
  if (ssh_pki_import_privkey_file(path.c_str(), nullptr, nullptr, nullptr, &key) != SSH_OK) {
    error = "cannot read the SSH host key " + path;
    return nullptr;
  }
  return key;
}

}  // namespace

bool preparehostkey(const std::string& path, std::string& error) {
  initlibrary();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && !makehostkey(path, error)) return false;
  ssh_key key = loadhostkey(path, error);
  if (!key) return false;
  ssh_key_free(key);
  return true;
}

std::shared_ptr<SshServer> SshServer::open(const std::string& hostkeypath, std::string& error) {
  if (!preparehostkey(hostkeypath, error)) return nullptr;
  ssh_key key = loadhostkey(hostkeypath, error);
  if (!key) return nullptr;
  char* text = nullptr;
  const int exported = ssh_pki_export_privkey_base64(key, nullptr, nullptr, nullptr, &text);
  ssh_key_free(key);
  if (exported != SSH_OK || text == nullptr) {
    error = "cannot use the SSH host key " + hostkeypath;
    return nullptr;
  }
  std::shared_ptr<SshServer> server(new SshServer(text));
  ssh_string_free_char(text);
  return server;
}

// A bind of its own for every caller: libssh's bind gives its key to the
// session it accepts, so one bind answers one caller only.
ssh_session_struct* SshServer::accept(int fd) {
  ssh_key key = nullptr;
  ssh_bind bind = ssh_bind_new();
  ssh_session session = bind ? ssh_new() : nullptr;
  if (!session ||
      ssh_pki_import_privkey_base64(key_.c_str(), nullptr, nullptr, nullptr, &key) != SSH_OK) {
    if (session) ssh_free(session);
    if (bind) ssh_bind_free(bind);
    ::close(fd);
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
    ::close(fd);
    return nullptr;
  }
  const int accepted = ssh_bind_accept_fd(bind, session, fd);
  ssh_bind_free(bind);
  // The session has the socket by then and closes it when freed.
  if (accepted != SSH_OK) {
    ssh_free(session);
    return nullptr;
  }
  return session;
}

}  // namespace platform
