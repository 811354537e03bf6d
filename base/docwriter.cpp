// Tagged document text writer: format, tab and break records of "#SHOWPARA"
// blocks and the one paragraph writer of the program with its current format.
#include "base/docwriter.h"

#include "platform/zudizarada.h"

#include <cstdarg>
#include <cstring>

namespace {

// Turns printed text into paragraph blocks and keeps the state of the one open block in g_writer.
// Setters change only the current format; Print_Text has open_block compare it with the last
// written one and emit a block head or a format change before the text. End_Text_Block closes the
// block and restores the defaults. The writer doesn't remember its stream, so a block has to be
// ended before text goes to another one. The Write_ functions for formats, breaks and marks don't
// touch this state, except that Write_Current_Tabs reads the stops from it.
enum class WriterState { NotStarted, Idle, OpenLineStart, OpenInLine };

struct TabStop {
    int kind;
    double position;
};

struct TextWriter {
    WriterState state = WriterState::NotStarted;
    ParaFormat current{};
    ParaFormat last{};
    TabStop tabs[MAX_TEXT_TABS];
    int tab_count = 0;
    bool single_tab = false;
    // Tab stops are not part of ParaFormat, so comparing formats can't reveal new positions. Tab
    // changes raise this counter instead, and a difference from changes_at_last forces a format
    // change.
    int changes = 0;
    int changes_at_last = 0;
};

TextWriter g_writer;

// Bit 0x2 wins over 0x1: 3 gives 2, 1 gives 1 and 0 gives 4.
int unit_kind(int unit)
{
    if (unit & 0x2) return 2;
    if (unit & 0x1) return 1;
    return 4;
}

// Formats into a local buffer and hands the finished text on through "%s". Output of 1100 bytes or
// more fails with nothing written; the pieces from Print_Text have at most 999 characters and fit.
bool put(FILE* stream, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
bool put(FILE* stream, const char* fmt, ...)
{
    char buf[1100];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0 || n >= (int)sizeof buf) return false;
    return KBZ_STDIO_FCT->fprintf(stream, "%s", buf) >= 0;
}

// Compares field by field, with doubles compared exactly. A field added to ParaFormat must be
// added here, or a change to it alone would write no new format.
bool same_format(const ParaFormat& a, const ParaFormat& b)
{
    return a.flags == b.flags && a.custom1 == b.custom1 && a.custom2 == b.custom2 && a.style == b.style &&
           a.skip == b.skip && a.extra == b.extra && a.skip_unit == b.skip_unit &&
           a.extra_unit == b.extra_unit && a.indent1 == b.indent1 && a.indent2 == b.indent2 &&
           a.indent1_unit == b.indent1_unit && a.indent2_unit == b.indent2_unit && a.factor == b.factor &&
           a.value_a == b.value_a && a.value_b == b.value_b && a.tab_writer == b.tab_writer &&
           a.user == b.user;
}

// Doesn't raise the change counter; callers that need the change written do so themselves.
void clear_tabs(TextWriter& w)
{
    w.tab_count = 0;
    w.single_tab = false;
}

// Runs at the head of the setters, getters and Print_Text, and acts only the first time. It is
// needed because a zeroed ParaFormat differs from the defaults, for example factor 0 instead of 1.
void start(TextWriter& w)
{
    if (w.state != WriterState::NotStarted) return;
    w.current = Default_Para_Format();
    w.last = w.current;
    clear_tabs(w);
    w.changes = 0;
    w.changes_at_last = 0;
    w.state = WriterState::Idle;
}

// The break record between the last written and the current format.
ParaBreak break_of(const TextWriter& w)
{
    ParaBreak b{0, w.current.skip, w.current.skip_unit};
    // Set only when the format before the break and the one after it both carry 0x80.
    if ((w.current.flags & 0x80) && (w.last.flags & 0x80)) b.flags |= 0x100;
    if (w.last.flags & 0x2000) b.flags |= 0x2000;
    return b;
}

bool open_block(TextWriter& w, FILE* stream)
{
    if (w.state == WriterState::Idle) {
        // The "-1" line closes the format records; text may follow only after it.
        if (Write_Para_Format(stream, &w.current, 1) != 0 || !put(stream, "-1\n")) return false;
        // A skip applies once. Clearing it before the copy into last keeps the next text from
        // repeating it or seeing a changed format.
        w.current.skip = 0.0;
        w.last = w.current;
        w.changes = 0;
        w.changes_at_last = 0;
        w.state = WriterState::OpenLineStart;
        return true;
    }
    // Setting a value to what it already was writes nothing, while a raised counter forces a new
    // format even if all fields are equal.
    if (same_format(w.current, w.last) && w.changes == w.changes_at_last) return true;
    if (w.state == WriterState::OpenInLine) {
        // Ends a half-written line so that "#END_OF_TEXT" starts on its own line.
        if (!put(stream, "\n")) return false;
        w.state = WriterState::OpenLineStart;
    }
    // Must be built before the skip is cleared and last is overwritten, as it uses both. A skip of
    // 3 added inside a block gives the break lines "0x1004" and "2 3", and the format that follows
    // carries no skip.
    ParaBreak b = break_of(w);
    if (!put(stream, "#END_OF_TEXT\n") || Write_Para_Break(stream, &b, 0) != 0) return false;
    w.current.skip = 0.0;
    if (Write_Para_Format(stream, &w.current, 0) != 0 || !put(stream, "-1\n")) return false;
    w.last = w.current;
    w.changes_at_last = w.changes;
    return true;
}

} // namespace

ParaFormat Default_Para_Format()
{
    ParaFormat f{};
    f.style = 4;
    f.skip_unit = 2;
    f.extra_unit = 2;
    f.indent1_unit = 2;
    f.indent2_unit = 2;
    f.factor = 1.0;
    return f;
}

int Write_Para_Format(FILE* stream, const ParaFormat* format, int header)
{
    if (!stream) return -1;
    ParaFormat f = format ? *format : Default_Para_Format();
    if (!format) f.flags = 0;
    const int computed = 0x1 | 0x2 | 0x10 | 0x20 | 0x40 | 0x200 | 0x400 | 0x800;
    // These bits are taken from the fields, not from the caller, so the flag word agrees with the
    // optional lines written below. An indent1 of 1.5 on the defaults gives "0x20", "4" and "2 1.5
    // 2 0".
    int flags = f.flags & ~computed;
    if (f.custom1) flags |= 0x1;
    if (f.custom2) flags |= 0x2;
    if (f.skip != 0.0) flags |= 0x10;
    if (f.indent1 != 0.0 || f.indent2 != 0.0) flags |= 0x20;
    if (f.tab_writer) flags |= 0x40;
    if (f.value_a != 0 || f.value_b != 0) flags |= 0x200;
    if (f.factor != 1.0) flags |= 0x400;
    if (f.extra != 0.0) flags |= 0x800;

    if (header && !put(stream, "\n#SHOWPARA\n")) return -1;
    if (!put(stream, "0x%x\n", (unsigned)flags)) return -1;
    if (f.custom1 && !f.custom1(stream, f.user)) return -1;
    if (f.custom2 && !f.custom2(stream, f.user)) return -1;
    if (!put(stream, "%d\n", f.style)) return -1;
    if ((flags & 0x10) && !put(stream, "%d %.6g\n", unit_kind(f.skip_unit), f.skip)) return -1;
    if ((flags & 0x20) && !put(stream, "%d %.6g %d %.6g\n", unit_kind(f.indent1_unit), f.indent1,
                               unit_kind(f.indent2_unit), f.indent2))
        return -1;
    if ((flags & 0x40) && !f.tab_writer(stream, f.user)) return -1;
    // The order of the lines is fixed and doesn't follow the bit values: factor, then extra, then
    // the value pair, although 0x200 is the lowest of their bits.
    if ((flags & 0x400) && !put(stream, "%.6g\n", f.factor)) return -1;
    if ((flags & 0x800) && !put(stream, "%d %.6g\n", unit_kind(f.extra_unit), f.extra)) return -1;
    if ((flags & 0x200) && !put(stream, "%d %d\n", f.value_a, f.value_b)) return -1;
    return 0;
}

int Write_Tab_Stops(FILE* stream, int kind, const int* kinds, const double* positions, int count)
{
    if (!stream) return 0;
    // A missing position array still yields a valid empty list, "0x0 0".
    if (count < 0 || !positions) count = 0;
    if (!put(stream, "0x%x %d\n", 0u, count)) return 0;
    for (int i = 0; i < count; ++i)
        if (!put(stream, "%d %.6g\n", unit_kind(kinds ? kinds[i] : kind), positions[i])) return 0;
    return 1;
}

int Write_Single_Tab(FILE* stream, int kind, double position)
{
    if (!stream) return 0;
    return put(stream, "0x%x\n", 2u) && put(stream, "%d %.6g\n", unit_kind(kind), position) ? 1 : 0;
}

// Ignores the user pointer and reads g_writer, so it writes the stops as they are when the format
// goes out, not as they were when the format was set.
int Write_Current_Tabs(FILE* stream, void*)
{
    const TextWriter& w = g_writer;
    if (w.single_tab) return Write_Single_Tab(stream, w.tabs[0].kind, w.tabs[0].position);
    int kinds[MAX_TEXT_TABS];
    double positions[MAX_TEXT_TABS];
    for (int i = 0; i < w.tab_count; ++i) {
        kinds[i] = w.tabs[i].kind;
        positions[i] = w.tabs[i].position;
    }
    return Write_Tab_Stops(stream, 0, kinds, positions, w.tab_count);
}

int Write_Para_Break(FILE* stream, const ParaBreak* brk, int final_flag)
{
    if (!stream) return -1;
    ParaBreak b = brk ? *brk : ParaBreak{0, 0.0, 2};
    // Both bits are recomputed, whatever the caller passed. A final break without a skip is "0x0"
    // and "-1"; a non-final one has 0x4 and no "-1", since a format record follows.
    int flags = b.flags & ~(0x1000 | 0x4);
    if (b.skip != 0.0) flags |= 0x1000;
    if (!final_flag) flags |= 0x4;
    if (!put(stream, "0x%x\n", (unsigned)flags)) return -1;
    if ((flags & 0x1000) && !put(stream, "%d %.6g\n", unit_kind(b.skip_unit), b.skip)) return -1;
    if (final_flag && !put(stream, "-1\n")) return -1;
    return 0;
}

int Print_Text(FILE* stream, const char* fmt, ...)
{
    if (!stream || !fmt) return -1;
    char text[1000];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    // Rejected before the writer state is touched, so an overlong text neither opens a block nor
    // uses up a pending format change.
    if (n < 0 || n >= (int)sizeof text) return -1;

    TextWriter& w = g_writer;
    start(w);
    // Comes before the test for empty text, so an empty text still opens a block or writes a
    // pending format change.
    if (!open_block(w, stream)) return -1;
    if (n == 0) return 0;

    const char* p = text;
    const char* end = text + n;
    // Each pass handles one line. At a line start, "a\nb" writes " a", a line feed and " b" and
    // leaves the line open; a following "c" continues it as " bc" without another blank.
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', (size_t)(end - p)));
        const char* stop = lf ? lf : end;
        if (!lf && stop == p) break;  // nothing after the last line feed
        // Empty lines get the blank too, so no text line, not even one beginning with '#', starts
        // in the first column.
        if (w.state == WriterState::OpenLineStart) {
            if (!put(stream, " ")) return -1;
            w.state = WriterState::OpenInLine;
        }
        if (stop > p && !put(stream, "%.*s", (int)(stop - p), p)) return -1;
        if (lf) {
            if (!put(stream, "\n")) return -1;
            w.state = WriterState::OpenLineStart;
            p = lf + 1;
        } else {
            p = end;
        }
    }
    return 0;
}

int End_Text_Block(FILE* stream)
{
    TextWriter& w = g_writer;
    start(w);
    int result = -1;
    bool open = w.state == WriterState::OpenLineStart || w.state == WriterState::OpenInLine;
    if (open && stream) {
        result = 0;
        if (w.state == WriterState::OpenInLine && !put(stream, "\n")) result = -1;
        if (result == 0 && !put(stream, "#END_OF_TEXT\n")) result = -1;
        if (result == 0) {
            // A skip added since the last text goes into this final break; other pending format
            // changes are dropped by the reset below.
            ParaBreak b = break_of(w);
            result = Write_Para_Break(stream, &b, 1);
        }
    }
    // Runs even when nothing was open or a write failed, so a format meant for the next block must
    // be set after this call.
    w.current = Default_Para_Format();
    clear_tabs(w);
    ++w.changes;
    w.state = WriterState::Idle;
    return result;
}

// Leaves an open block open. The raised counter makes the next text write a format change even if
// the format already was the default.
void Reset_Text_Para()
{
    start(g_writer);
    g_writer.current = Default_Para_Format();
    clear_tabs(g_writer);
    ++g_writer.changes;
}

// These setters start the writer first; otherwise the first Print_Text would replace the new value
// with the defaults.
void Set_Text_Para_Style(int style) { start(g_writer); g_writer.current.style = style; }
int Get_Text_Para_Style() { start(g_writer); return g_writer.current.style; }
// Adds up rather than replaces: 2 and then 3 before the next text give a skip of 5.
void Add_Text_Para_Skip(double skip) { start(g_writer); g_writer.current.skip += skip; }
void Set_Text_Para_Extra(double extra) { start(g_writer); g_writer.current.extra = extra; }
double Get_Text_Para_Extra() { start(g_writer); return g_writer.current.extra; }
void Set_Text_Para_Factor(double factor) { start(g_writer); g_writer.current.factor = factor; }
double Get_Text_Para_Factor() { start(g_writer); return g_writer.current.factor; }
void Set_Text_Para_Indent(double indent) { start(g_writer); g_writer.current.indent1 = indent; }
double Get_Text_Para_Indent() { start(g_writer); return g_writer.current.indent1; }
void Set_Text_Para_Indent2(double indent) { start(g_writer); g_writer.current.indent2 = indent; }
double Get_Text_Para_Indent2() { start(g_writer); return g_writer.current.indent2; }

void Set_Text_Para_Flags(int flags)
{
    start(g_writer);
    const int mask = 0x8 | 0x80 | 0x100;
    // Other bits in the argument are ignored: with 0x100 stored, passing 0x81 leaves 0x80.
    g_writer.current.flags = (g_writer.current.flags & ~mask) | (flags & mask);
}

void Flag_Text_Block_End()
{
    start(g_writer);
    // Marks last, not current, so the two differ and the next text writes a break even if nothing
    // else changed. Call it while a block is open, because opening one overwrites last.
    g_writer.last.flags |= 0x2000;
}

void Set_Text_Tabs(int kind, const int* kinds, const double* positions, int count)
{
    TextWriter& w = g_writer;
    start(w);
    if (count > 0 && positions) {
        w.tab_count = count < MAX_TEXT_TABS ? count : MAX_TEXT_TABS;
        w.single_tab = false;
        // The stops are copied, so the caller's arrays need not outlive the call; those beyond the
        // hundredth are dropped.
        for (int i = 0; i < w.tab_count; ++i) w.tabs[i] = {kinds ? kinds[i] : kind, positions[i]};
    } else {
        clear_tabs(w);
    }
    ++w.changes;
    // Set even when the list was just cleared, so the next format writes an empty list instead of
    // leaving the tab record out.
    w.current.tab_writer = Write_Current_Tabs;
}

void Set_Text_Single_Tab(int kind, double position)
{
    TextWriter& w = g_writer;
    start(w);
    if (position <= 0.0) {
        Clear_Text_Tabs();
        return;
    }
    w.tab_count = 1;
    w.single_tab = true;
    w.tabs[0] = {kind, position};
    ++w.changes;
    w.current.tab_writer = Write_Current_Tabs;
}

void Clear_Text_Tabs()
{
    TextWriter& w = g_writer;
    start(w);
    // Without stops there is nothing to clear, and returning here avoids a needless format change.
    if (w.tab_count == 0) return;
    clear_tabs(w);
    ++w.changes;
    w.current.tab_writer = Write_Current_Tabs;
}

int Write_Para_Block(FILE* stream, const ParaFormat* format) { return Write_Para_Format(stream, format, 1); }

// Writes only the two records; the "#END_OF_TEXT" line before them and the "-1" line after them,
// which open_block adds itself, are left to the caller.
int Write_Para_Change(FILE* stream, const ParaBreak* brk, const ParaFormat* format)
{
    if (Write_Para_Break(stream, brk, 0) != 0) return -1;
    return Write_Para_Format(stream, format, 0);
}

int Write_Para_End(FILE* stream, const ParaBreak* brk) { return Write_Para_Break(stream, brk, 1); }

int Write_End_Mark(FILE* stream) { return stream && put(stream, "-1\n") ? 0 : -1; }

int Write_End_Of_Text(FILE* stream) { return stream && put(stream, "#END_OF_TEXT\n") ? 0 : -1; }

// Writes nothing, so a block still open in a stream stays without its end records.
void Reset_Text_Writer() { g_writer = TextWriter(); }
