// What the media-file player tells its owner, always on the UI thread.
#pragma once

class CYMediaPlayer;

class CYMediaListener {
 public:
  // Every 600 ms while the player plays.
  virtual void OnMediaProgress(CYMediaPlayer* player) = 0;
  // Notice 258 (reserved: nothing posts it).
  virtual void OnMediaNotice(CYMediaPlayer* player) = 0;
  // The file played to its end (notice 259), once per Play.
  virtual void OnMediaFinished(CYMediaPlayer* player) = 0;

 protected:
  // The player never owns its listener.
  ~CYMediaListener() = default;
};
