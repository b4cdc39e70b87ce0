// The title bar of a view: a face, the title text (in a smaller face when it does not fit) and
// an optional button at each end. A click on a button reaches the parent as 257 with the
// button's command id as param.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"
#include "base/core/YTypes.h"
#include "base/text/CYStringW.h"
#include "ui/windows/CYWindow.h"

class CYButton;
class CYDrawable;

enum YTitleButtonKind {
  YTBK_PLAIN = 0,
  YTBK_BACK = 1,     // pointing left
  YTBK_FORWARD = 2,  // pointing right
};

class CYTitle : public CYWindow {
  YDECLARE_CLASS(CYTitle)

 public:
  CYTitle();
  ~CYTitle() override;

  // CYWindow's with the flags plus 0x30000000.
  int Create(uint32_t style, uint32_t id, CYWindow* parent, uint32_t flags) override;
  void LoadDefaults(uint32_t style) override;
  // Makes the native windows of the buttons set so far.
  int OnCreate() override;
  // The title bar's height (device metric 7); the width as offered.
  void Measure(YSize* size) override;
  void OnSize() override;
  void OnPaint(CYCanvas* canvas) override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;

  void SetTitle(const YWCHAR* text);
  const YWCHAR* GetTitle() const { return m_title; }
  // A non-zero id makes the button when there is none and sets its text; id 0 deletes it.
  // 0 when the button cannot be made.
  int SetLeftButton(uint32_t commandId, int kind, const YWCHAR* text);
  int SetRightButton(uint32_t commandId, int kind, const YWCHAR* text);
  CYButton* GetLeftButton() const { return m_left; }
  CYButton* GetRightButton() const { return m_right; }
  const YRect& GetTextRect() const { return m_textRect; }
  // The text drawable the last paint used (the small one when the title was too wide).
  CYDrawable* GetLastTextDrawable() const { return m_lastText; }

 private:
  int SetButton(CYButton** button, uint32_t* idSlot, int* kindSlot, uint32_t id, int kind,
                const YWCHAR* text);
  int MakeButtonWindow(CYButton* button, uint32_t id, int kind);

  CYStringW m_title;
  YRect m_textRect;
  CYButton* m_left;
  uint32_t m_leftId;
  int m_leftKind;
  CYButton* m_right;
  uint32_t m_rightId;
  int m_rightKind;
  CYDrawable* m_face;
  CYDrawable* m_text;
  CYDrawable* m_smallText;
  CYDrawable* m_lastText;
};
