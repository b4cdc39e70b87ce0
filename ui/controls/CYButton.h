// A push button: a face and a text (and, when an image list is given, an icon) drawn from
// drawables, plain or checked. Its looks live in the style word: pressed, checked, focused and
// disabled bits, and the icon-above-text and alignment bits for the text drawable.
//
// Notifies its parent: 260 pressed, 257 clicked (released inside, or Enter released), 258 double
// click.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/windows/CYWindow.h"

class CYDrawable;
class CYIconDrawable;
class CYImgList;

enum YButtonLook : uint32_t {
  YBS_CHECKED = 0x10000000,
  YBS_FOCUSED = 0x20000000,
  YBS_PRESSED = 0x40000000,
  YBS_DISABLED = 0x80000000,
  YBS_STATE_MASK = 0xF0000000,
  YBS_CONTENT_MASK = 0xF000003F,
};

enum YButtonNotify {
  YBN_CLICKED = 257,
  YBN_DOUBLE_CLICKED = 258,
  YBN_CHECK_CHANGED = 259,
  YBN_PRESSED = 260,
};

class CYButton : public CYWindow {
  YDECLARE_CLASS(CYButton)

 public:
  CYButton();
  ~CYButton() override;

  void LoadDefaults(uint32_t style) override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnStateChange(uint32_t mask) override;
  void OnKey(int kind, int key, uint32_t flags) override;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnPaint(CYCanvas* canvas) override;

  // length < 0: up to the terminator. 0 when out of memory (the button then has no text).
  int SetText(const YWCHAR* text, int length);
  const YWCHAR* GetText() const { return m_text; }
  int GetTextLength() const { return m_textLength; }
  // Each releases the old drawable; one of the wrong class is refused (0) and the slot stays empty.
  int SetFaceDrawable(CYDrawable* drawable);
  int SetCheckedFaceDrawable(CYDrawable* drawable);
  int SetTextDrawable(CYDrawable* drawable);
  int SetCheckedTextDrawable(CYDrawable* drawable);
  int SetIconDrawable(CYDrawable* drawable);
  CYDrawable* GetFaceDrawable() const { return m_face; }
  CYDrawable* GetTextDrawable() const { return m_textDrawable; }

  // The checked look (no notification).
  void SetCheck(int checked);
  int IsChecked() const { return (GetStyle() & YBS_CHECKED) != 0; }
  int IsPressed() const { return (GetStyle() & YBS_PRESSED) != 0; }

 private:
  void SetLook(uint32_t bit, bool on);
  bool Inside(int x, int y) const;
  void Repaint();

  YWCHAR* m_text;
  int m_textLength;
  CYImgList* m_imgList;  // set by no caller yet: buttons show text only
  int m_cells[4];
  CYDrawable* m_face;
  CYDrawable* m_textDrawable;
  CYDrawable* m_checkedFace;
  CYDrawable* m_checkedText;
  CYDrawable* m_icon;
};
