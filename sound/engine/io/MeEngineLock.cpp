/*
 * Takes and gives back an engine's mutex, doing nothing for a null engine.
 */
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/io/MeMemory.h"

void me_engine_lock(MeEngine* engine) {
  if (engine) me_mutex_lock(engine->mutex);
}

void me_engine_unlock(MeEngine* engine) {
  if (engine) me_mutex_unlock(engine->mutex);
}
