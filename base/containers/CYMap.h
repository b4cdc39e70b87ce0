// Maps kept as lists of {key, value} pairs with a key-compare function. Lookups walk from the
// oldest entry, so of several entries with one key the first inserted is found; inserting does
// not look for an existing key (callers look up first).
#pragma once

#include "base/containers/CYList.h"
#include "base/core/Memory.h"
#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "base/core/YTypes.h"

template <class K, class V>
class CYMapT : public CYList {
 public:
  struct Item {
    K key;
    V value;
  };
  // 0 when the two keys are equal.
  using Compare = int (*)(const K* a, const K* b);
  using Callback = void (*)(K* key, V* value, void* user);

  CYMapT(Compare compare, int growStep)
      : CYList(static_cast<int>(sizeof(Item)), growStep), m_compare(compare) {}
  ~CYMapT() override { RemoveAll(nullptr, nullptr); }

  // Appends {key, value}; the value slot, or null when no node could be allocated.
  V* SetAt(K key, V value) {
    auto* item = static_cast<Item*>(AddTail());
    if (!item) return nullptr;
    item->key = key;
    item->value = value;
    return &item->value;
  }
  // Appends {key, zero value}; the value slot or null.
  V* AddKey(const K* key) {
    auto* item = static_cast<Item*>(AddTail());
    if (!item) return nullptr;
    item->key = *key;
    return &item->value;
  }
  // The value slot of the oldest entry whose key compares equal, or null.
  V* LookupSlot(const K* key) const {
    for (auto* item = static_cast<Item*>(GetHead()); item;
         item = static_cast<Item*>(GetNext(item))) {
      if (m_compare(&item->key, key) == 0) return &item->value;
    }
    return nullptr;
  }
  V* Lookup(K key) const { return LookupSlot(&key); }

  void RemoveLast(Callback callback, void* user) {
    auto* tail = GetTailNode();
    if (!tail) return;
    auto* item = static_cast<Item*>(ItemOf(tail));
    if (callback) callback(&item->key, &item->value, user);
    RemoveTail(nullptr, nullptr);
  }
  void RemoveAll(Callback callback, void* user) {
    if (callback) {
      for (auto* item = static_cast<Item*>(GetHead()); item;
           item = static_cast<Item*>(GetNext(item))) {
        callback(&item->key, &item->value, user);
      }
    }
    CYList::RemoveAll(nullptr, nullptr);
  }

 private:
  Compare m_compare;
};

namespace ymap_detail {

inline int CompareText(char* const* a, char* const* b) { return StrCompareA(*a, *b); }
inline int CompareText(YWCHAR* const* a, YWCHAR* const* b) { return StrCompareW(*a, *b); }
inline char* DupText(const char* text) { return StrDupA(text); }
inline YWCHAR* DupText(const YWCHAR* text) { return StrDupW(text); }

}  // namespace ymap_detail

// A map keyed by text of unit Ch: keys are the map's own heap copies, made at insertion and freed
// at removal; keys compare ordinally.
template <class Ch, class V>
class CYMapStrT : public CYMapT<Ch*, V> {
  using Base = CYMapT<Ch*, V>;
  using Item = typename Base::Item;

 public:
  using Callback = void (*)(V* value, void* user);

  explicit CYMapStrT(int growStep)
      : Base(static_cast<typename Base::Compare>(&ymap_detail::CompareText), growStep) {}
  ~CYMapStrT() override { RemoveAll(nullptr, nullptr); }

  // Appends {copy of text, value}; the value slot, or null when out of memory.
  V* SetAt(const Ch* text, V value) {
    Ch* copy = ymap_detail::DupText(text);
    if (!copy) return nullptr;
    V* slot = Base::SetAt(copy, value);
    if (!slot) MemFree(copy);
    return slot;
  }
  V* Lookup(const Ch* text) const {
    Ch* key = const_cast<Ch*>(text);  // the compare only reads it
    return Base::LookupSlot(&key);
  }
  // The key copies are freed in every case; the callback sees the values.
  void RemoveLast(Callback callback, void* user) {
    auto* tail = this->GetTailNode();
    if (!tail) return;
    auto* item = static_cast<Item*>(CYList::ItemOf(tail));
    if (callback) callback(&item->value, user);
    MemFree(item->key);
    this->RemoveTail(nullptr, nullptr);
  }
  void RemoveAll(Callback callback, void* user) {
    for (auto* item = static_cast<Item*>(this->GetHead()); item;
         item = static_cast<Item*>(this->GetNext(item))) {
      if (callback) callback(&item->value, user);
      MemFree(item->key);
    }
    CYList::RemoveAll(nullptr, nullptr);
  }

  // Keys must be the map's own copies: inserting a borrowed pointer would free it later.
  V* AddKey(Ch* const* key) = delete;
};

template <class V>
using CYMapStrWT = CYMapStrT<YWCHAR, V>;
template <class V>
using CYMapStrAT = CYMapStrT<char, V>;
