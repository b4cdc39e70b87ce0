// The root of the library's classes: an opt-in reference count and a static runtime-class record.
#pragma once

#include <cstddef>

class CYObject;

// One static, read-only record per class.
struct YRuntimeClass {
  const char* className;
  int objectSize;
  const YRuntimeClass* baseClass;  // null only for CYObject
  CYObject* (*createObject)();     // null when the class cannot be created by record

  // True when `other` is this record or one of its bases.
  bool IsDerivedFrom(const YRuntimeClass* other) const;
  // A new default-constructed instance, or null when the record has no create function.
  CYObject* CreateObject() const;
};

class CYObject {
 public:
  CYObject() = default;
  virtual ~CYObject() = default;

  virtual const YRuntimeClass* GetRuntimeClass() const;
  // Counted objects only: the Release that takes the count from 1 to 0 destroys the object.
  virtual void Release();
  virtual void AddRef();

  int GetRefCount() const { return m_refCount; }
  // Turns a not-counted object (-1) into a counted one with no holders (0).
  void EnableRefCount();
  bool IsKindOf(const YRuntimeClass* cls) const;

  // Class-scope allocation through the library's memory functions. A failed allocation yields a
  // null object, never an exception.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* p) noexcept;

  static const YRuntimeClass classCYObject;

 private:
  int m_refCount = -1;  // -1: not counted
};

#define YRUNTIME_CLASS(cls) (&cls::class##cls)

// In the class body: the class's own record.
#define YDECLARE_CLASS(cls)              \
 public:                                 \
  static const YRuntimeClass class##cls; \
  const YRuntimeClass* GetRuntimeClass() const override;

// In one source file: a record without a create function.
#define YIMPLEMENT_CLASS(cls, base)                                           \
  const YRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), \
                                         YRUNTIME_CLASS(base), nullptr};      \
  const YRuntimeClass* cls::GetRuntimeClass() const { return YRUNTIME_CLASS(cls); }

// In one source file: a record whose create function makes a default-constructed instance.
#define YIMPLEMENT_CREATABLE(cls, base)                                               \
  static CYObject* Create##cls##Object() { return new cls; }                          \
  const YRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)),         \
                                         YRUNTIME_CLASS(base), &Create##cls##Object}; \
  const YRuntimeClass* cls::GetRuntimeClass() const { return YRUNTIME_CLASS(cls); }
