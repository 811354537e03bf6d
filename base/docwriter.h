// Tagged document text writer: the paragraph format of the document viewer,
// its format, tab and break records, and the module-wide paragraph writer that
// turns free text into "#SHOWPARA" blocks with format changes inside them.
// Every line goes through the formatted print of the stream table that
// KBZ_STDIO_FCT designates, so it interleaves with the layout library's blocks.
#pragma once

#include <cstdint>
#include <cstdio>

// Writes lines of its own into the stream; non-zero for success.
typedef int (*ParaWriterFct)(FILE* stream, void* user);

// Unit kinds of the skip, extra and indent fields: written as 2 when bit 0x2
// is set, else 1 when bit 0x1 is set, else 4.
struct ParaFormat {
    int32_t flags;          // stored bits 0x8, 0x80, 0x100, 0x2000 pass through
    ParaWriterFct custom1;  // flag 0x1
    ParaWriterFct custom2;  // flag 0x2
    int32_t style;
    double skip;            // flag 0x10
    double extra;           // flag 0x800
    int32_t skip_unit;
    int32_t extra_unit;
    double indent1;         // flag 0x20 (with indent 2)
    double indent2;
    int32_t indent1_unit;
    int32_t indent2_unit;
    double factor;          // flag 0x400 when not 1
    int32_t value_a;        // flag 0x200 (with value b)
    int32_t value_b;
    ParaWriterFct tab_writer;  // flag 0x40
    void* user;
};

// The record written after "#END_OF_TEXT".
struct ParaBreak {
    int32_t flags;
    double skip;
    int32_t skip_unit;
};

const int MAX_TEXT_TABS = 100;

// Defaults: flags 0, style 4, units 2, factor 1, everything else 0 or null.
ParaFormat Default_Para_Format();

// Format lines (flag word computed from the set fields, custom writers, style,
// skip, indents, tab writer, factor, extra, values); with the header flag
// "\n#SHOWPARA\n" first. Null format: the defaults. 0, or -1 on a null
// stream, a failed write or a writer answering 0.
int Write_Para_Format(FILE* stream, const ParaFormat* format, int header);
// "0x0 <count>" (negative counts 0) and one "<kind> <position>" line per stop
// (kinds from the array, else the common kind). 1, or 0 on a write failure.
int Write_Tab_Stops(FILE* stream, int kind, const int* kinds, const double* positions, int count);
// "0x2" and one "<kind> <position>" line. 1, or 0.
int Write_Single_Tab(FILE* stream, int kind, double position);
// Tab writer of the current format: the current stops (an empty list clears
// the viewer's stops) or the single stop. 1, or 0.
int Write_Current_Tabs(FILE* stream, void* user);
// Break record: flag word (0x1000 with a skip, 0x4 unless final), the skip
// line, "-1" when final. Null break: the defaults. 0, or -1.
int Write_Para_Break(FILE* stream, const ParaBreak* brk, int final_flag);

// ---- The paragraph writer (one per program) ------------------------------------
// Formats the text (at most 999 characters; longer: -1 and nothing written)
// and writes it into the open block, opening one ("#SHOWPARA" and the current
// format) when none is open and writing a format change when the format was
// changed since it was last written. Lines are led by one blank; a text without
// a final line feed leaves the line open for the next text. 0, or -1 on a null
// stream or a failed write.
int Print_Text(FILE* stream, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Ends the open block ("#END_OF_TEXT" and the final break record); the format
// returns to the defaults either way. -1 when no block was open (nothing
// written) or a write failed.
int End_Text_Block(FILE* stream);

void Reset_Text_Para();
void Set_Text_Para_Style(int style);
int Get_Text_Para_Style();
void Add_Text_Para_Skip(double skip);
void Set_Text_Para_Extra(double extra);
double Get_Text_Para_Extra();
void Set_Text_Para_Factor(double factor);
double Get_Text_Para_Factor();
void Set_Text_Para_Indent(double indent);
double Get_Text_Para_Indent();
void Set_Text_Para_Indent2(double indent);
double Get_Text_Para_Indent2();
// Replaces the bits 0x8, 0x80 and 0x100 of the current flag word.
void Set_Text_Para_Flags(int flags);
// Marks the last written format with 0x2000, carried by the next break record.
void Flag_Text_Block_End();
// Up to 100 stops (kinds from the array, else the common kind); a count <= 0
// or no positions clears them.
void Set_Text_Tabs(int kind, const int* kinds, const double* positions, int count);
// One single stop; a position <= 0 clears the stops.
void Set_Text_Single_Tab(int kind, double position);
void Clear_Text_Tabs();

// ---- Direct writers for callers that manage blocks themselves -------------------
int Write_Para_Block(FILE* stream, const ParaFormat* format);                 // header + format
int Write_Para_Change(FILE* stream, const ParaBreak* brk, const ParaFormat* format);
int Write_Para_End(FILE* stream, const ParaBreak* brk);                      // final break
int Write_End_Mark(FILE* stream);                                            // "-1"
int Write_End_Of_Text(FILE* stream);                                         // "#END_OF_TEXT"

// Back to "not started" (tests).
void Reset_Text_Writer();
