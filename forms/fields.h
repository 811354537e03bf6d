// Input fields of the dialog pages: number fields (double, scaled, coloured,
// integer, bounded integer, labelled, with symbol and unit), text fields,
// radio options, checkboxes, choice lists and the limited number field. Each
// adds its item to the current field area (fieldlabels.h), records its
// rectangle (x, x + width, y - 13, y + 5) and mode as the last field (for a
// tooltip), and answers the pixel width it used.
//
// Field mode (an int pointer; null counts as 1): 1 editable in the text
// colour; -1 read-only, number and list fields lightened by 40 % on a grey
// (220, 220, 220) box, text fields, options and checkboxes in the text
// colour; any other value disabled grey (198, 195, 198). A number field of w
// characters is w * 8 + 15 pixels wide and starts its item at x + 7. With no
// current area, w <= 0 or a null value the number and list builders add
// nothing and answer 0.
#pragma once

#include "forms/choicelist.h"

int Add_Float_Field(int x, int y, double* p, int w, int d, const int* mode);
// Through the level's scaled bindings (dialogbind.h): factor 1 makes none.
int Add_Scaled_Float_Field(int x, int y, double* p, double factor, int w, int d, const int* mode);
int Add_Coloured_Float_Field(int x, int y, double* p, int w, int d, int colour, const int* mode);
// A double shadow of the int (dialogbind.h) in a "%w.0f" field.
int Add_Int_Field(int x, int y, int* p, int w, const int* mode);
// As Add_Int_Field with the shadow raised to min, then lowered to max.
int Add_Bounded_Int_Field(int x, int y, int* p, int w, int min, int max, const int* mode);
int Add_Labelled_Float_Field(int x, int y, const char* label, double* p, int w, int d, const char* unit,
                             const int* mode);
int Add_Symbol_Float_Field(int x, int y, const char* symbol, const char* index, double* p, double factor, int w,
                           int d, const char* unit, const int* mode);
// The caller's buffer; (w + 16, or 13 for an empty text), w measured in font 0.
int Add_Text_Field(int x, int y, char* text, int unused, const int* mode);
// Brings the text to exactly n characters first (blanks added or the text
// cut); the buffer must hold n + 1 bytes.
int Add_Padded_Text_Field(int x, int y, char* text, int n, const int* mode);
// Padded to max(length, width) characters, shown width characters wide:
// width * 8 + 19.
int Add_Text_Field_Max(int x, int y, char* text, int length, int width, const int* mode);
int Add_Radio_Field(int x, int y, const char* text, int value, int* target, const int* enable);
int Add_Checkbox_Field(int x, int y, const char* text, int* value, const int* mode);
// count texts stride bytes apart with their colours (null: the mode colour).
int Add_List_Field(int x, int y, const char* texts, const int* colours, int stride, int count, int* index,
                   const int* mode);
// An index on a separator is moved back to the preceding entry first.
int Add_Choice_List_Field(int x, int y, const ChoiceList* list, int* index, const int* mode);

// A scaled number field whose value must lie within min..max (display
// units): a value beyond a limit at d decimals is reported once as the hint
// "<name> darf den Wert <limit> nicht überschreiten" (or "unterschreiten")
// through the dialog library's message routine, and the value is clamped
// (min > max: max). A null name clamps silently. The check runs also when
// no field can be added (no area, w <= 0).
int Add_Limited_Float_Field(int x, int y, double* p, double factor, int w, int d, double min, double max,
                            const char* name, const int* mode);

// Frees the entry arrays of the area's list fields that no item of the area
// shows any more (called when the area is selected for a new build).
void Forget_Field_Lists(int area);
