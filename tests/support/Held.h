// One reference to an object of a C-style interface, given back when the holder goes away, so a
// test that stops at a failed assertion leaks nothing.
#pragma once

#include <utility>

namespace testing_support {

// `Release` is called with the object; it may carry what the release needs (a tree, an engine).
template <class T, class Release>
class Held {
 public:
  Held() = default;
  explicit Held(T* object, Release release = Release()) : object_(object), release_(release) {}
  Held(Held&& other) noexcept : object_(std::exchange(other.object_, nullptr)), release_(other.release_) {}
  Held& operator=(Held&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
      release_ = other.release_;
    }
    return *this;
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { reset(); }

  void reset() {
    if (object_) release_(object_);
    object_ = nullptr;
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  operator T*() const { return object_; }
  // For a call that hands out an object (and, when one is held, may take it as its input).
  T** place() { return &object_; }

 private:
  T* object_ = nullptr;
  Release release_{};
};

}  // namespace testing_support
