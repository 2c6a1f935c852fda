#include "platform/secrethash.h"

#include <crypt.h>
#include <string.h>

#include <memory>

namespace platform {
namespace {

// crypt's working area is large: keep it off the stack and wipe it after use,
// since it held the secret.
struct CryptArea {
  crypt_data data{};
  ~CryptArea() { explicit_bzero(&data, sizeof data); }
};

std::string cryptwith(std::string_view secret, const char* setting) {
  auto area = std::make_unique<CryptArea>();
  std::string clear(secret);
  const char* out = crypt_rn(clear.c_str(), setting, &area->data, sizeof area->data);
  explicit_bzero(clear.data(), clear.size());
  // A failed crypt gives null or a text starting with '*', never a usable hash.
  if (out == nullptr || out[0] != '$') return {};
  return out;
}

bool sametext(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

std::string hashsecret(std::string_view secret) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  for (const char* prefix : {"$y$", "$6$"}) {
    if (crypt_gensalt_rn(prefix, 0, nullptr, 0, setting, sizeof setting) == nullptr) continue;
    std::string hash = cryptwith(secret, setting);
    if (!hash.empty()) return hash;
  }
  return {};
}

bool secretmatches(std::string_view secret, std::string_view stored) {
  if (stored.empty() || stored[0] != '$') return false;
  const std::string setting(stored);
  const std::string hash = cryptwith(secret, setting.c_str());
  return !hash.empty() && sametext(hash, stored);
}

}  // namespace platform
