// Text blocks: free texts of the user (comments, remarks, descriptions) that
// may hold line feeds, stored in the line-oriented text files as a head line
// "TXB<length>" followed by chunks of at most 100 bytes between the bytes 0xAE
// and 0xAF, each on a line of its own, with the text's line feeds written as
// the byte 0x01.  Also the small heap-string helpers the text-block users share.
#pragma once

#include <cstdio>

// Writes the text block of the text (null and "" give the line TXB0).
void Write_Text_Block(FILE* f, const char* text);
// Reads the next text block into a heap text (free with Free_String); null
// when no block follows, its length is 0 or no number, or memory is short.
char* Read_Text_Block(FILE* f);
// Zero-filled heap block of n + 1 bytes with the first n bytes of the text;
// a null text gives "\n"; null when memory is short or n < 1.
char* Dup_String_N(const char* text, int n);
// Length + 1, 0 for null.
int String_Size(const char* text);
// Frees the text (null accepted); always answers null.
char* Free_String(char* text);
