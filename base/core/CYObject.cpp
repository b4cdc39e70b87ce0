#include "base/core/CYObject.h"

#include "base/core/Memory.h"

const YRuntimeClass CYObject::classCYObject = {"CYObject", static_cast<int>(sizeof(CYObject)),
                                               nullptr, nullptr};

bool YRuntimeClass::IsDerivedFrom(const YRuntimeClass* other) const {
  for (const YRuntimeClass* cls = this; cls; cls = cls->baseClass) {
    if (cls == other) return true;
  }
  return false;
}

CYObject* YRuntimeClass::CreateObject() const { return createObject ? createObject() : nullptr; }

const YRuntimeClass* CYObject::GetRuntimeClass() const { return &classCYObject; }

void CYObject::Release() {
  if (m_refCount <= 0) return;
  if (--m_refCount == 0) {
    m_refCount = -1;
    delete this;
  }
}

void CYObject::AddRef() {
  if (m_refCount >= 0) ++m_refCount;
}

void CYObject::EnableRefCount() {
  if (m_refCount < 0) m_refCount = 0;
}

bool CYObject::IsKindOf(const YRuntimeClass* cls) const {
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

void* CYObject::operator new(size_t size) noexcept { return MemAlloc(size); }

void CYObject::operator delete(void* p) noexcept { MemFree(p); }
