// Each block once (see keyonce.h).
#include "base/keyonce.h"

#include <cstdio>

bool Note_Key_Once(KeyLinesSeen& seen, size_t k, int number, const std::string& text, int* first_line,
                   std::string* first_text)
{
    // An index past the count answers true without being noted, so repeats of it are not caught.
    if (k >= seen.line.size()) return true;
    if (seen.line[k]) {
        if (first_line) *first_line = seen.line[k];
        if (first_text) *first_text = seen.text[k];
        return false;
    }
    // Reached only on the first meeting, so a third occurrence is still reported against the first
    // line.
    seen.line[k] = number;
    seen.text[k] = text;
    return true;
}

std::string Key_Line_Shown(const std::string& text)
{
    std::string t = text.substr(0, 60);
    // Without the cast, bytes from 0x80 up (UTF-8 umlauts) would be negative where char is signed
    // and turn into '?'.
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return t;
}

std::string Key_Twice_Message(const char* what, const char* key, const char* where, int first_line,
                              const std::string& first_text, int line, const std::string& text)
{
    // The two quoted lines take at most 120 bytes; snprintf cuts the whole message at 399.
    char out[400];
    std::snprintf(out, sizeof out,
                  "Fehler: %s %s steht zweimal %s: Zeile %d \"%s\" und Zeile %d \"%s\"; nur der erste würde gelesen.",
                  what ? what : "", key ? key : "", where ? where : "", first_line,
                  Key_Line_Shown(first_text).c_str(), line, Key_Line_Shown(text).c_str());
    return out;
}
