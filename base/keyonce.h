// Each block once: a reader that searches a file for the line of a key takes
// the first such line and never sees a second one, so a file corrected by
// appending a block (or an annex section) would be read with the old values.
// The job file and the national-annex files keep that rule through these
// two functions: the key lines met in one pass are noted, and a key met
// twice is refused with one message naming both lines.
#pragma once

#include <string>
#include <vector>

struct KeyLinesSeen {
    std::vector<int> line;          // first line of each key (0: not met yet)
    std::vector<std::string> text;  // the text of that line
    explicit KeyLinesSeen(size_t keys) : line(keys, 0), text(keys) {}
};

// Notes key k (an index below the count given to KeyLinesSeen) at line
// `number` (from 1) with the line's text: true the first time; false when
// the key stood before (*first_line and *first_text then name that line).
bool Note_Key_Once(KeyLinesSeen& seen, size_t k, int number, const std::string& text, int* first_line,
                   std::string* first_text);

// A line as a message shows it: at most 60 bytes, control bytes as '?'.
std::string Key_Line_Shown(const std::string& text);

// "Fehler: <what> <key> steht zweimal <where>: Zeile a "..." und Zeile b
// "..."; nur der erste würde gelesen." (`where` e.g. "in der Eingabedatei").
std::string Key_Twice_Message(const char* what, const char* key, const char* where, int first_line,
                              const std::string& first_text, int line, const std::string& text);
