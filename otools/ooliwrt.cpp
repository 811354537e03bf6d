// Document writer state: text width, margins, style, decimal trimming and the
// ten position slots, with the moves, reservations and widths built on them.
#include "otools/ooliwrt.h"

#include "otools/outtools.h"
#include "platform/dadovarevaz.h"

#include <algorithm>
#include <cstring>

namespace {

// The one writer state behind all functions here. Dad_Writer_State hands it out by reference, so
// other modules can change it directly; a margin written that way is kept but not passed on to the
// layout library, which the two margin setters do.
DadWriterState g;

// Characters per line of the writer's font indices 0..10.
const int kCharsPerLine[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};

bool slot_ok(int slot) { return slot >= 0 && slot < DAD_POSITION_SLOTS; }

}  // namespace

DadWriterState& Dad_Writer_State() { return g; }

void Reset_Dad_Writer_State() { g = DadWriterState(); }

double Get_Dad_Text_Width() { return g.text_width; }
void Set_Dad_Text_Width(double width) { g.text_width = width; }

int Dad_Move_Lines(FILE* file, double lines) { return DAD_setYPositionCM(file, 1, lines * DAD_LINE_CM); }
int Dad_Move_CM(FILE* file, double cm) { return DAD_setYPositionCM(file, 1, cm); }
int Dad_Set_Y_Mode4(FILE* file) { return DAD_setYPositionCM(file, 4, 0); }
int Dad_Reserve_Lines(FILE* file, double lines) { return DAD_reserveSpaceCM(file, lines * DAD_LINE_CM); }
int Dad_Reserve_Small_Lines(FILE* file, double lines)
{
    return DAD_reserveSpaceCM(file, lines * DAD_SMALL_LINE_CM);
}

void Set_Dad_Left_Margin(FILE* file, double cm)
{
    // Stored as float, so Get_Dad_Left_Margin answers the rounded value. The layout call takes
    // both margins as a pair, which is why the unchanged right one goes along.
    g.left_margin = static_cast<float>(cm);
    DAD_setMarginsCM(file, 1, g.left_margin, g.right_margin);
}

void Set_Dad_Right_Margin(FILE* file, double cm)
{
    g.right_margin = static_cast<float>(cm);
    DAD_setMarginsCM(file, 1, g.left_margin, g.right_margin);
}

double Get_Dad_Left_Margin() { return g.left_margin; }
double Get_Dad_Right_Margin() { return g.right_margin; }

int Take_Dad_Position_Slot(FILE* file)
{
    if (!file) return -1;
    for (int i = 0; i < DAD_POSITION_SLOTS; ++i)
        if (!g.slot_used[i]) {
            // Marked before the position is stored; the slot then stays taken until
            // Restore_Dad_Position or one of the Free functions clears it.
            g.slot_used[i] = 1;
            DAD_storeYPosition(file, i);
            return i;
        }
    Log_Printf("Fehler in 'Take_Dad_Position_Slot': Kein Positionierungsindex mehr frei!\n");
    std::fflush(nullptr);
    return -1;
}

void Restore_Dad_Position(FILE* file, int slot)
{
    if (!slot_ok(slot) || !g.slot_used[slot]) return;
    DAD_restoreYPosition(file, slot);
    g.slot_used[slot] = 0;
}

void Restore_Dad_Position_Keep(FILE* file, int slot)
{
    // The slot stays taken, so the same position can be returned to several times; the caller has
    // to free it afterwards.
    if (!slot_ok(slot) || !g.slot_used[slot]) return;
    DAD_restoreYPosition(file, slot);
}

void Free_Dad_Position_Slot(int slot)
{
    if (slot_ok(slot)) g.slot_used[slot] = 0;
}

void Free_All_Dad_Position_Slots()
{
    for (auto& s : g.slot_used) s = 0;
}

int Dad_Chars_Per_Line(int index)
{
    int c = index >= 0 && index <= 10 ? kCharsPerLine[index] : 96;
    // A width of zero or less cannot scale anything, so the unscaled count is answered and the
    // division is avoided.
    if (!(g.text_width > 0)) return c;
    // Index 2 with a text width of 17 and a left margin of 2 gives 165 * 15 / 17 = 145.6, cut to
    // 145. The right margin does not enter. A left margin beyond the text width gives 0.
    double n = c * (g.text_width - g.left_margin) / g.text_width;
    return n > 0 ? static_cast<int>(n) : 0;
}

int Dad_Chars_Per_Current_Line() { return Dad_Chars_Per_Line(g.text_style); }

void Set_Dad_Text_Style(int style) { g.text_style = style; }
int Get_Dad_Text_Style() { return g.text_style; }
void Set_Dad_Trim_Decimals(int on) { g.trim_decimals = on ? 1 : 0; }
int Get_Dad_Trim_Decimals() { return g.trim_decimals; }

int Dad_Trimmed_Length(const char* text)
{
    if (!text) return 0;
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

int Dad_Visible_Length(const char* text)
{
    if (!text) return 0;
    const unsigned char kMarkup = 0xCE;
    // A raised or lowered span lasts until the r code, which ends both. Bytes outside markup codes
    // count as small while either flag is set.
    bool raised = false, lowered = false;
    int small = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if (*p != kMarkup) {
            if (raised || lowered) ++small;
            ++p;
            continue;
        }
        // The byte after the markup byte selects the code. If the text ends here, nothing more is
        // skipped and the loop stops at the terminator.
        ++p;
        if (*p == '/')
            raised = true;
        else if (*p == '\\')
            lowered = true;
        else if (*p == 'r')
            raised = lowered = false;
        if (*p == '{') {  // a group is markup up to its brace (or the line end)
            while (*p && *p != '}' && *p != '\n') ++p;
            if (*p == '}') ++p;
        } else if (*p) {
            ++p;
        }
    }
    // Five small characters take the room of four: the share 1 - 0.8 in
    // doubles (0.19999999999999996), so five small characters reduce by 0.
    return MT_String_Length(text) - static_cast<int>(small * (1.0 - 0.8));
}
