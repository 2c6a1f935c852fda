// Salted one-way hashes of secrets through the host's crypt library:
// yescrypt where the library offers it, SHA-512-crypt otherwise.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The crypt text of secret with a fresh salt; empty when the host cannot hash.
std::string hashsecret(std::string_view secret);

// True when secret hashes to stored, a crypt text made by hashsecret.
bool secretmatches(std::string_view secret, std::string_view stored);

}  // namespace platform
