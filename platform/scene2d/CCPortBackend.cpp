/*
 * Keeps the program's one copy of the host's function table, initially with null entries.
 */
#include "platform/scene2d/CCPortBackend.h"

namespace cocos2d {
namespace {
CCPortBackend g_backend;
}

void CCSetPortBackend(const CCPortBackend* backend) {
  g_backend = backend ? *backend : CCPortBackend{};
}

const CCPortBackend& CCGetPortBackend() { return g_backend; }

}  // namespace cocos2d
