// Formula symbols and relation signs of the result texts, two small text
// filters (inline markup, code page 850 to the window code page), the table
// viewer for table documents, text files and texts, and the keyboard query
// that lets the user break off a long computation.
#pragma once

// One-character texts of the bytes that the viewer's document font shows as
// Greek letters and mathematical signs, in their fixed order (59 texts).
const int FORMULA_SYMBOL_COUNT = 59;
extern const char FormulaSymbols[FORMULA_SYMBOL_COUNT][2];
// The symbols the system's texts name most.
extern const char* const SYM_LE;        // 0xF3 less or equal
extern const char* const SYM_GE;        // 0xF2 greater or equal
extern const char* const SYM_PROMILLE;  // 0x89
extern const char* const SYM_SIGMA;     // 0xCC
extern const char* const SYM_EPSILON;   // 0xBE
extern const char* const SYM_GAMMA;     // 0xC0
extern const char* const SYM_PSI;       // 0xB8
extern const char* const SYM_TAU;       // 0xD6

// "<", ">" or the symbol 0xF3 (Le) / 0xF2 (Ge) for equal values.
const char* Relation_Sign_Le(float a, float b);
const char* Relation_Sign_Ge(float a, float b);

// The formatted text in one module buffer of 100 bytes (valid until the next
// call); a text of 100 characters or more gives "".
const char* Format_Short_Text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// In place: with the markup flag drops the inline markup (0xCE "{" ... "}"
// up to a line feed or the end, which stay; 0xCE and the next byte); with the
// code-page flag converts code page 850 to the window code page 1252.
// Answers the text.
char* Strip_Markup(char* text, int markup, int codepage);

// Shows a table document in the table sheet; on failure the message
// "Fehler beim Anzeigen der Tabelle "<title>"".
void Show_Table_File(const char* path, const char* title);
// Shows the lines of a text file (pieces of at most 199 characters) as a table
// without columns; on failure "Fehler beim Anzeigen der Datei <path>".
void Show_Text_File(const char* path, const char* title);
// Shows the lines of a text as a table without columns; on failure
// "Fehler beim Anzeigen des Textes "<title>"".
void Show_Text_String(const char* text, const char* title);

// Reads every pending key; for each equal to the key code asks the question
// (yes/no). 1 or 0 of the last question, -1 when the key was not pending.
int Ask_On_Key(const char* question, int key);
