// Shared set-up for the scene engine's tests: a counting allocator, a 480 x 320 point window, and a
// check after every test that shutting the engine down frees every object.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scene2d/cocos2d.h"

namespace scene_test {

inline size_t g_allocated = 0;
inline size_t g_freed = 0;

inline void* CountingAlloc(size_t size) {
  ++g_allocated;
  return std::malloc(size);
}
inline void CountingFree(void* block) {
  ++g_freed;
  std::free(block);
}

// Installed before the first object of the test program; the engine refuses later changes.
inline bool InstallCountingAllocator() {
  static const bool installed = cocos2d::CCSetAllocator(&CountingAlloc, &CountingFree);
  return installed;
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InstallCountingAllocator());
    ASSERT_EQ(cocos2d::CCLiveObjectCount(), 0u);
    director()->setViewSize(480, 320);
  }
  void TearDown() override {
    cocos2d::CCDirector::shutdown();
    EXPECT_EQ(cocos2d::CCLiveObjectCount(), 0u) << "objects left after shutdown";
    EXPECT_EQ(g_allocated - g_freed, 0u) << "allocator pair unbalanced";
  }

  static cocos2d::CCDirector* director() { return cocos2d::CCDirector::sharedDirector(); }

  // A running scene, entered by one frame of zero time.
  cocos2d::CCScene* runScene() {
    cocos2d::CCScene* scene = cocos2d::CCScene::node();
    director()->runWithScene(scene);
    director()->tick(0);
    return scene;
  }

  // Frames of `dt` seconds.
  static void step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director()->tick(dt);
  }
};

}  // namespace scene_test
