// Handle checks, the engine lock of a handle's owner, and the two generic handle calls.
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/framework/MeEngine.h"

namespace {

// A handle passes when its tag matches and the low byte of its kind is 1 to 11. A header zeroed by
// me_handle_clear fails on both counts. The exact kind is not compared here; me_handle_check does
// that afterwards.
bool HeaderValid(const MeHandle* h) {
  const uint32_t low = h->kind & 0xFF;
  return h->tag == ME_HANDLE_TAG && low >= 1 && low <= 11;
}

}  // namespace

int me_handle_check(MeHandle* handle, uint32_t kind, MeHandle** out) {
  if (out) *out = nullptr;
  if (!handle || !HeaderValid(handle)) return ME_R_BAD_HANDLE;
  if (handle->kind != kind) return ME_R_WRONG_KIND;
  if (out) *out = handle;
  return ME_R_OK;
}

// A mixer is its own owner, so the same lookup serves mixers, players and ports. The result is
// null when the owner is missing or is not a valid mixer.
MeEngine* me_handle_engine(MeHandle* checked) {
  MeHandle* owner = checked->owner;
  if (!owner || !HeaderValid(owner) || owner->kind != ME_HANDLE_MIXER) return nullptr;
  return reinterpret_cast<MeMixerHandle*>(owner)->engine;
}

void me_handle_clear(MeHandle* handle) {
  handle->kind = 0;
  handle->tag = 0;
}

void me_api_enter(MeHandle* handle) {
  if (handle && HeaderValid(handle)) me_engine_lock(me_handle_engine(handle));
}

void me_api_leave(MeHandle* handle) {
  if (handle && HeaderValid(handle)) me_engine_unlock(me_handle_engine(handle));
}

int me_handle_destroy(MeHandle* handle) {
  if (!handle) return ME_R_NULL;
  if (!HeaderValid(handle)) return ME_R_BAD_HANDLE;
  if (handle->kind == ME_HANDLE_MIXER) {
    // The mixer's destroy takes its own lock around the parts that need it and frees the lock last.
    handle->ops->destroy(handle);
    return ME_R_OK;
  }
  // The engine is fetched before the destroy call because the handle must not be read afterwards,
  // and the unlock still needs the engine.
  MeEngine* engine = me_handle_engine(handle);
  me_engine_lock(engine);
  handle->ops->destroy(handle);
  me_engine_unlock(engine);
  return ME_R_OK;
}

int me_handle_get_interface(MeHandle* handle, uint32_t code, const void** out) {
  if (!handle) return ME_R_BAD_HANDLE;
  if (!HeaderValid(handle)) return ME_R_WRONG_KIND;
  if (!out) return ME_R_NULL;
  *out = nullptr;
  MeApiScope scope(handle);
  int status = handle->ops->get_interface(handle, code, out);
  return status == 0 ? ME_R_OK : ME_R_WRONG_KIND;
}
