// Colour and blending values carried by every node.
#pragma once

#include <cstdint>

namespace cocos2d {

using GLubyte = uint8_t;
using GLenum = unsigned int;

struct ccColor3B {
  GLubyte r = 255, g = 255, b = 255;
  bool operator==(const ccColor3B&) const = default;
};
struct ccColor4B {
  GLubyte r = 255, g = 255, b = 255, a = 255;
  bool operator==(const ccColor4B&) const = default;
};
struct ccColor4F {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const ccColor4F&) const = default;
};

inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return {r, g, b}; }
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { return {r, g, b, a}; }
inline ccColor4F ccc4F(float r, float g, float b, float a) { return {r, g, b, a}; }
inline const ccColor3B ccWHITE{255, 255, 255};
inline const ccColor3B ccBLACK{0, 0, 0};

// Blend factors, with the values GL gives them.
constexpr GLenum CC_BLEND_ZERO = 0;
constexpr GLenum CC_BLEND_ONE = 1;
constexpr GLenum CC_BLEND_SRC_ALPHA = 0x0302;
constexpr GLenum CC_BLEND_ONE_MINUS_SRC_ALPHA = 0x0303;

struct ccBlendFunc {
  GLenum src = CC_BLEND_SRC_ALPHA;
  GLenum dst = CC_BLEND_ONE_MINUS_SRC_ALPHA;
  bool operator==(const ccBlendFunc&) const = default;
};

// Straight alpha (the default), premultiplied alpha and additive (one, one).
inline const ccBlendFunc kCCBlendAlpha{CC_BLEND_SRC_ALPHA, CC_BLEND_ONE_MINUS_SRC_ALPHA};
inline const ccBlendFunc kCCBlendPremultiplied{CC_BLEND_ONE, CC_BLEND_ONE_MINUS_SRC_ALPHA};
inline const ccBlendFunc kCCBlendAdditive{CC_BLEND_ONE, CC_BLEND_ONE};

}  // namespace cocos2d
