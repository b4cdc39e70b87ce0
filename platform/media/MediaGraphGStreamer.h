// The GStreamer backend of the media graph: playbin with a fake video sink. Built in only with the
// TINKLA_GSTREAMER option; without it the backend reports itself missing.
#pragma once

#include "platform/media/MediaGraph.h"

namespace plat {

bool GStreamerBuiltIn();
// With `nullAudio`, audio goes to a fake sink that keeps real time. Null when GStreamer is not
// built in or cannot start.
MediaGraph* CreateGStreamerGraph(bool nullAudio);

}  // namespace plat
