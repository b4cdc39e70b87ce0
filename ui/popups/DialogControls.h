// The controls that the input and picker dialogs hold, reached through the few calls the dialogs
// make on them: an edit that holds a text, and a time or a date picker that writes its value into
// a YSystemTime. Each is a window the caller creates (as a child of its container), destroys and
// deletes.
#pragma once

#include "base/core/YTypes.h"

class CYStringW;
class CYWindow;
struct YSystemTime;

// The text edit (a single line).
CYWindow* NewDialogEdit();
// Stores the text; an existing window shows it.
void SetDialogEditText(CYWindow* edit, const YWCHAR* text, int length);
// The edit's current text; 0 when out of memory.
int GetDialogEditText(CYWindow* edit, CYStringW* out);
// Puts the keyboard focus into the edit.
void FocusDialogEdit(CYWindow* edit);

// Pickers made at the local time of their construction.
CYWindow* NewDialogTimePicker();
CYWindow* NewDialogDatePicker();
// Hour, minute and second of a time picker, or year, month and day of a date picker; the other
// fields of out stay as they are.
void GetDialogPickerValue(CYWindow* picker, YSystemTime* out);
