// The file-kind handler interface 'RSFL': builds the directory of a source and opens its
// sub-resources. Handlers are created for one operation and released right after it.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeResource.h"

struct MeResDir;

constexpr uint32_t ME_IID_FILE_HANDLER = me_fourcc("RSFL");

int me_file_handler_answer_yes(MeInterface* self);
int me_file_handler_answer_no(MeInterface* self);

// Questions the framework may ask a handler; this host answers them the same for every handler.
struct MeFileHandlerAnswers {
  int (*answer[5])(MeInterface* self);
};
// This host's answers: 1, 1, 1, 1 and 0.
constexpr MeFileHandlerAnswers ME_FILE_HANDLER_HOST_ANSWERS = {{me_file_handler_answer_yes, me_file_handler_answer_yes,
                                                                me_file_handler_answer_yes, me_file_handler_answer_yes,
                                                                me_file_handler_answer_no}};

struct MeFileHandlerOps {
  MeInterfaceOps base;
  // 45 means the resource has no directory (not a failure).
  int (*open_object)(MeInterface* self, MeResDir** out, MeResource* resource);
  int (*open_by_id)(MeInterface* self, MeResource** out, MeResource* parent, uint32_t kind, int32_t id,
                    MeResDir* parentDir, const MeLoadOptions* options);
  int (*open_by_index)(MeInterface* self, MeResource** out, MeResource* parent, uint32_t kind, int32_t index,
                       MeResDir* parentDir, const MeLoadOptions* options);
  MeFileHandlerAnswers answers;
};

inline const MeFileHandlerOps* me_file_handler_ops(MeInterface* handler) {
  return reinterpret_cast<const MeFileHandlerOps*>(handler->ops);
}
