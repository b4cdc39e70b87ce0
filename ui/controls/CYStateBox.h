// The radio box and the check box: a box glyph and a text, painted by drawables. Their looks live
// in the style word: checked 0x10000000, focused 0x20000000, pressed 0x40000000, disabled
// 0x80000000, and the low nibble aligns the glyph and the text. Style 0x10 starts a new radio
// group, or gives a check box the delete-box glyphs.
//
// Notifies the parent: 769 a radio box was activated (by pointer or key), 513 a check box toggled.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/windows/CYWindow.h"

class CYDrawable;

enum YStateBoxLook : uint32_t {
  YSBS_GROUP = 0x10,  // radio: first of a group; check: delete-box look
  YSBS_CHECKED = 0x10000000,
  YSBS_FOCUSED = 0x20000000,
  YSBS_PRESSED = 0x40000000,
  YSBS_DISABLED = 0x80000000,
  YSBS_STATE_MASK = 0xF0000000,
  YSBS_ALIGN_MASK = 0x0F,
};

enum YStateBoxNotify {
  YCBN_TOGGLED = 513,
  YRBN_ACTIVATED = 769,
};

// What both boxes share: text, drawables, painting, the pointer and key handling.
class CYStateBox : public CYWindow {
  YDECLARE_CLASS(CYStateBox)

 public:
  CYStateBox();
  ~CYStateBox() override;

  void Measure(YSize* size) override;
  void OnStateChange(uint32_t mask) override;
  void OnKey(int kind, int key, uint32_t flags) override;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnPaint(CYCanvas* canvas) override;

  virtual void SetCheck(int on) = 0;

  // length < 0: up to the terminator. 0 when out of memory (the box then has no text).
  int SetText(const YWCHAR* text, int length);
  const YWCHAR* GetText() const { return m_text; }
  int IsChecked() const { return (GetStyle() & YSBS_CHECKED) != 0; }
  int IsPressed() const { return (GetStyle() & YSBS_PRESSED) != 0; }

  // Class-checked: text drawables for the text, any drawable for the frame and the glyphs.
  int SetTextDrawable(CYDrawable* drawable);
  int SetFrameDrawable(CYDrawable* drawable);
  int SetBoxDrawable(CYDrawable* drawable);
  int SetCheckedBoxDrawable(CYDrawable* drawable);
  CYDrawable* GetTextDrawable() const { return m_textDrawable; }

 protected:
  // The glyph pair in use.
  virtual CYDrawable* BoxDrawable() const { return m_box; }
  virtual CYDrawable* CheckedBoxDrawable() const { return m_checkedBox; }
  // A release inside (or Enter or Space let go).
  virtual void Activate() = 0;
  void SetLook(uint32_t bit, bool on);
  void Repaint();
  // Loads the text drawable and an empty glyph pair from the control file.
  void LoadBoxDefaults(const char* box, const char* checkedBox);

 private:
  uint32_t DrawState() const;
  bool Inside(int x, int y) const;

  YWCHAR* m_text;
  int m_textLength;
  CYDrawable* m_frame;
  CYDrawable* m_textDrawable;
  CYDrawable* m_box;
  CYDrawable* m_checkedBox;
};

class CYRadioBox : public CYStateBox {
  YDECLARE_CLASS(CYRadioBox)

 public:
  void LoadDefaults(uint32_t style) override;
  // Checking unchecks the other radio boxes of the group (the siblings up to one with style
  // 0x10); nothing happens without a window.
  void SetCheck(int on) override;

 protected:
  void Activate() override;
};

class CYCheckBox : public CYStateBox {
  YDECLARE_CLASS(CYCheckBox)

 public:
  CYCheckBox();
  ~CYCheckBox() override;

  void LoadDefaults(uint32_t style) override;
  void SetCheck(int on) override;

  int SetDeleteBoxDrawable(CYDrawable* drawable);
  int SetCheckedDeleteBoxDrawable(CYDrawable* drawable);

 protected:
  CYDrawable* BoxDrawable() const override;
  CYDrawable* CheckedBoxDrawable() const override;
  void Activate() override;

 private:
  CYDrawable* m_deleteBox;
  CYDrawable* m_checkedDeleteBox;
};
