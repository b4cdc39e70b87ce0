// What a wave player reports to, always on the UI thread. Each call names the player that reports.
#pragma once

class CYWavePlayer;

class CYWaveObserver {
 public:
  // The device was opened.
  virtual void OnWaveOpened(CYWavePlayer* player) = 0;
  // The played position passed a progress mark, or a seek happened.
  virtual void OnWavePosition(CYWavePlayer* player) = 0;
  // A song reached its end (sent by the MIDI players).
  virtual void OnWaveFinished(CYWavePlayer* player) = 0;
  // Playback was stopped.
  virtual void OnWaveStopped(CYWavePlayer* player) = 0;
  // The device was closed.
  virtual void OnWaveClosed(CYWavePlayer* player) = 0;

 protected:
  ~CYWaveObserver() = default;
};

// Notice codes a player posts to itself on the UI thread, turned there into the calls above.
enum YWaveNotice : int {
  kWaveNoticeOpened = 1,
  kWaveNoticePosition = 2,
  kWaveNoticeStopped = 3,
  kWaveNoticeClosed = 4,
  kWaveNoticeFinished = 5,
};
