/*
 * Fills the engine's table of port callbacks with the scene_port functions and puts engine objects
 * on the library's allocator. Removal drops the key-value store and clears the table, but leaves
 * the allocator as it was set.
 */
#include "scene/ScenePort.h"

#include "base/core/Memory.h"
#include "platform/scene2d/CCAllocator.h"

bool InstallScenePort() {
  cocos2d::CCPortBackend b;
  b.loadImageFile = &scene_port::LoadImageFile;
  b.releaseImage = &scene_port::ReleaseImage;
  b.renderText = &scene_port::RenderText;
  b.readFile = &scene_port::ReadFile;
  b.decodeImage = &scene_port::DecodeImage;
  b.saveImage = &scene_port::SaveImage;
  b.parseXml = &scene_port::ParseXml;
  b.messageBox = &scene_port::MessageBox;
  b.getUserValue = &scene_port::GetUserValue;
  b.setUserValue = &scene_port::SetUserValue;
  b.purgeUserValues = &scene_port::PurgeUserValues;
  cocos2d::CCSetPortBackend(&b);
  return cocos2d::CCSetAllocator(&MemAlloc, &MemFree);
}

void RemoveScenePort() {
  scene_port::PurgeUserValues();
  cocos2d::CCSetPortBackend(nullptr);
}
