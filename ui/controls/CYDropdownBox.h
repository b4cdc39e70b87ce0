// A field with a drop-down button: the face, the optional control border and the button's icon,
// painted by drawables, with the content drawn by subclasses. A release on the button (or anywhere
// with style 0x40) sends 3841 to the parent.
//
// Style: 0x10 button at the left (else at the right), 0x20 draw the border and keep half its size
// free on each side, 0x40 the whole control reacts to the pointer. Look bits: focused 0x20000000,
// pressed 0x40000000, disabled 0x80000000.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"
#include "ui/windows/CYWindow.h"

class CYDrawable;

enum YDropdownStyle : uint32_t {
  YDDS_BUTTON_LEFT = 0x10,
  YDDS_BORDER = 0x20,
  YDDS_WHOLE = 0x40,
  YDDS_FOCUSED = 0x20000000,
  YDDS_PRESSED = 0x40000000,
  YDDS_DISABLED = 0x80000000,
  YDDS_STATE_MASK = 0xF0000000,
};

enum YDropdownNotify { YDDN_DROPDOWN = 3841 };

class CYDropdownBox : public CYWindow {
  YDECLARE_CLASS(CYDropdownBox)

 public:
  CYDropdownBox();
  ~CYDropdownBox() override;

  // Empty here: the content in the client rectangle.
  virtual void DrawContent(CYCanvas* canvas, const YRect* rect);

  void LoadDefaults(uint32_t style) override;
  void Measure(YSize* size) override;
  void OnSize() override;
  void OnStateChange(uint32_t mask) override;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnPaint(CYCanvas* canvas) override;

  int SetFaceDrawable(CYDrawable* drawable);
  int SetIconDrawable(CYDrawable* drawable);
  int SetBorderDrawable(CYDrawable* drawable);
  CYDrawable* GetFaceDrawable() const { return m_face; }

  const YRect& GetContentRect() const { return m_contentRect; }
  const YRect& GetButtonRect() const { return m_buttonRect; }
  int IsPressed() const { return (GetStyle() & YDDS_PRESSED) != 0; }

 protected:
  void Repaint();
  // The glyph of the drop-down button (an icon drawable).
  CYDrawable* GetDropIcon() const { return m_dropIcon; }
  // Half the border's size on each side, when the border is drawn (else zero).
  YSize BorderSize() const;

 private:
  void SetLook(uint32_t bit, bool on);
  bool Reacts(int x, int y) const;

  YRect m_contentRect;
  YRect m_buttonRect;
  CYDrawable* m_face;
  CYDrawable* m_dropIcon;
  CYDrawable* m_border;
};
