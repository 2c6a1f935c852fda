// What an operation that can fail hands back: its value, or what failed and
// the errno the host gave, so the caller can say why once, in its own words.
#pragma once

#include <cerrno>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Failure {
  std::string what;  // what failed: "posix_openpt", "cannot resolve HOST"
  int error = 0;     // errno when it failed; 0 when the host gave none

  // The failure of the system call just made.
  static Failure fromerrno(std::string what) { return Failure{std::move(what), errno}; }
  // "open: No such file or directory", for the local screen and the log.
  std::string describe() const;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& value() const& { return std::get<0>(state_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  // Only when !ok().
  const Failure& failure() const { return std::get<1>(state_); }
  int error() const { return ok() ? 0 : failure().error; }

 private:
  std::variant<T, Failure> state_;
};

// For operations that give nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Failure& failure() const { return failure_; }
  int error() const { return ok_ ? 0 : failure_.error; }

 private:
  Failure failure_;
  bool ok_ = true;
};

using Status = Result<void>;

}  // namespace platform
