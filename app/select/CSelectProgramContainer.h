// The instrument selection screen's content: the instrument families of the instrument list on
// the left, the instruments of the chosen family on the right. Back reports the chosen
// instrument's program to the main screen.
#pragma once

#include "ui/listbox/CYListBox.h"
#include "ui/views/CYContainer.h"

class CSelectProgramContainer : public CYContainer {
  YDECLARE_CLASS(CSelectProgramContainer)

 public:
  // Remembers the program and selects its family and instrument rows.
  void SetProgram(int program);
  int GetProgram() const { return m_program; }

  int OnCreate() override;
  void OnSize() override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;
  void OnTitleCommand(intptr_t param) override;
  int OnBack() override;

  CYListBox& GetFamilies() { return m_families; }
  CYListBox& GetInstruments() { return m_instruments; }

 private:
  void FillFamilies();
  void FillInstruments();
  // The first instrument, family by family, whose program reads as the number.
  void SelectProgram();

  CYListBox m_families;
  CYListBox m_instruments;
  int m_program = -1;
};
