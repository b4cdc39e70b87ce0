// The callback that container removals and tree walks call on each item.
#pragma once

// Receives the item and the caller's user value. Its result matters only to tree walks, where 0
// stops the walk; removals ignore it.
using YItemCallback = int (*)(void* item, void* user);

// Lets the typed templates take a callback on their own item type without casting function
// pointers: the untyped container calls Call, which hands the item on with its real type.
template <class T>
struct YTypedCallback {
  int (*fn)(T* item, void* user);
  void* user;

  static int Call(void* item, void* self) {
    auto* c = static_cast<YTypedCallback*>(self);
    return c->fn(static_cast<T*>(item), c->user);
  }
  YItemCallback Untyped() const { return fn ? &Call : nullptr; }
  void* Self() { return this; }
};
