#pragma once
// A value or an error with a message: how every fallible operation reports failure, in the
// dialog model and in the UI layer alike. The model spells it `common::Result`.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace base {

struct Error {
  std::string message;
  // Spelled out, not defaulted: one file built as C++17 includes this header.
  bool operator==(const Error& other) const { return message == other.message; }
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  const Error& error() const {
    assert(failed_);
    return error_;
  }

 private:
  Error error_;
  bool failed_ = false;
};

inline Error fail(std::string message) {
  return Error{std::move(message)};
}

}  // namespace base

namespace common {
using base::Error;
using base::fail;
using base::Result;
}  // namespace common
