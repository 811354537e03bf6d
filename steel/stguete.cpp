// Steel grade tables and the user grade list (see stguete.h).
#include "steel/stguete.h"

#include "designrun/stahlservices.h"
#include "platform/zudizarada.h"
#include "steel/gueteliste.h"

#include <array>

namespace {

// All built-in rows and both default records share these moduli, so a change here reaches every
// grade except the user ones, which carry their own. G is a set value: E / (2 (1 + nu)) would give
// about 80769.
constexpr double kE = 210000.0, kG = 81000.0, kNu = 0.3, kAlpha = 1.2e-5;
constexpr double kWurzelDrittel = 0.5773502691896258;   // 1 / sqrt(3)

// EN 1993: yield strengths after EN 10025 and the product standards, in the
// two thickness ranges of EN 1993-1-1 Table 3.1 (S355 M/ML: 320 above 40 mm;
// S460 N/NL: f_u 540 for t <= 40 mm).
constexpr SteelGradeRecord kEN[STAHLGUETE_ZEILEN] = {
    {0, "S235JR (St37-2)", kE, kG, kNu, kAlpha, 235, 215, 40, 100, 360, 0.95},
    {1, "S235JRG1 (USt37-2)", kE, kG, kNu, kAlpha, 235, 215, 40, 100, 360, 0.95},
    {2, "S235JRG2 (RSt37-2)", kE, kG, kNu, kAlpha, 235, 215, 40, 100, 360, 0.95},
    {3, "S235J0 (St37-3)", kE, kG, kNu, kAlpha, 235, 215, 40, 100, 360, 0.95},
    {4, "S355J0 (St52-3)", kE, kG, kNu, kAlpha, 355, 335, 40, 80, 490, 0.8},
    {5, "S235", kE, kG, kNu, kAlpha, 235, 215, 40, 100, 360, 0.95},
    {6, "S275", kE, kG, kNu, kAlpha, 275, 255, 40, 80, 410, 0.95},
    {7, "S355", kE, kG, kNu, kAlpha, 355, 335, 40, 80, 490, 0.8},
    {8, "S275 N/NL", kE, kG, kNu, kAlpha, 275, 255, 40, 80, 370, 0.95},
    {9, "S275 M/ML", kE, kG, kNu, kAlpha, 275, 255, 40, 80, 370, 0.95},
    {10, "S355 N/NL", kE, kG, kNu, kAlpha, 355, 335, 40, 80, 470, 0.8},
    {11, "S355 M/ML", kE, kG, kNu, kAlpha, 355, 320, 40, 80, 450, 0.8},
    {12, "S460 N/NL", kE, kG, kNu, kAlpha, 460, 430, 40, 80, 540, 0.6},
    {13, "S460 M/ML", kE, kG, kNu, kAlpha, 460, 430, 40, 80, 530, 0.6},
    {14, "S 240 GP", kE, kG, kNu, kAlpha, 240, 215, 40, 80, 340, 0.95},
    {15, "S 270 GP", kE, kG, kNu, kAlpha, 270, 250, 40, 80, 410, 0.95},
    {16, "S 320 GP", kE, kG, kNu, kAlpha, 320, 295, 40, 80, 440, 0.95},
    {17, "S 355 GP", kE, kG, kNu, kAlpha, 355, 330, 40, 80, 480, 0.8},
    {18, "S 390 GP", kE, kG, kNu, kAlpha, 390, 365, 40, 80, 490, 0.8},
    {19, "S 430 GP", kE, kG, kNu, kAlpha, 430, 400, 40, 80, 510, 0.6},
    {20, "St Sp 460", kE, kG, kNu, kAlpha, 460, 430, 40, 80, 550, 0.6},
    {21, "St Sp 500", kE, kG, kNu, kAlpha, 500, 460, 40, 80, 590, 0.6},
    {22, "FK 3.6", kE, kG, kNu, kAlpha, 180, 180, 80, 80, 300, 0.6},
    {23, "FK 4.6", kE, kG, kNu, kAlpha, 240, 240, 80, 80, 400, 0.6},
    {24, "FK 4.8", kE, kG, kNu, kAlpha, 320, 320, 80, 80, 400, 0.6},
    {25, "FK 5.6", kE, kG, kNu, kAlpha, 300, 300, 80, 80, 500, 0.6},
    {26, "FK 5.8", kE, kG, kNu, kAlpha, 400, 400, 80, 80, 500, 0.6},
    {27, "FK 8.8", kE, kG, kNu, kAlpha, 640, 640, 80, 80, 800, 0.6},
    {28, "FK 10.9", kE, kG, kNu, kAlpha, 900, 900, 80, 80, 1000, 0.6},
    {29, "S235 (1052)", kE, kG, kNu, kAlpha, 240, 215, 40, 100, 360, 0.95},
    {30, "S275 (1052)", kE, kG, kNu, kAlpha, 275, 255, 40, 80, 430, 0.95},
    {31, "S355 (1052)", kE, kG, kNu, kAlpha, 360, 335, 40, 80, 510, 0.8},
    {32, "S450", kE, kG, kNu, kAlpha, 440, 410, 40, 80, 550, 0.6},
    {33, "S420 N/NL", kE, kG, kNu, kAlpha, 420, 390, 40, 80, 520, 0.6},
    {34, "S420 M/ML", kE, kG, kNu, kAlpha, 420, 390, 40, 80, 520, 0.6},
    {35, "S220GD", kE, kG, kNu, kAlpha, 220, 220, 40, 100, 300, 0.6},
    {36, "S250GD", kE, kG, kNu, kAlpha, 250, 250, 40, 100, 330, 0.6},
    {37, "S280GD", kE, kG, kNu, kAlpha, 280, 280, 40, 100, 360, 0.6},
    {38, "S320GD", kE, kG, kNu, kAlpha, 320, 320, 40, 100, 390, 0.6},
    {39, "S350GD", kE, kG, kNu, kAlpha, 350, 350, 40, 100, 420, 0.6},
    {40, "S390GD", kE, kG, kNu, kAlpha, 390, 390, 40, 100, 460, 0.6},
    {41, "S420GD", kE, kG, kNu, kAlpha, 420, 420, 40, 100, 480, 0.6},
    {42, "S450GD", kE, kG, kNu, kAlpha, 450, 450, 40, 100, 510, 0.6},
    {43, "S550GD", kE, kG, kNu, kAlpha, 550, 550, 40, 100, 560, 0.6},
};

// DIN 18800: the same rows; f_y,1 240 / 360 for the S235 / S355 grades of
// the older standard and, after its Table 1, f_y,2 325 for the S355 grades
// of rows 4, 7 and 10 (St 52-3, fine-grain StE 355; row 11 keeps the lower
// 320 of EN 10025-4), and the older names of rows 5 to 7.
constexpr std::array<SteelGradeRecord, STAHLGUETE_ZEILEN> din_tabelle()
{
    std::array<SteelGradeRecord, STAHLGUETE_ZEILEN> t = {};
    // Ids, tensile strengths and factors come over unchanged, so an edit of an EN row also alters
    // the DIN row unless it is overridden below.
    for (int k = 0; k < STAHLGUETE_ZEILEN; ++k)
        t[k] = kEN[k];
    // Rows 29 and 31 need no entry in these loops, as they already hold 240 and 360 in the EN
    // table.
    for (int k : {0, 1, 2, 3, 5})
        t[k].fy1 = 240;
    for (int k : {4, 7, 10, 11})
        t[k].fy1 = 360;
    for (int k : {4, 7, 10})
        t[k].fy2 = 325;
    t[5].name = "S235 (St37)";
    t[6].name = "S275 (St44)";
    t[7].name = "S355 (St52)";
    return t;
}
constexpr std::array<SteelGradeRecord, STAHLGUETE_ZEILEN> kDIN = din_tabelle();

// The values are those of S235. The id 44 has no norm bits, so looking it up again gives the DIN
// default, even when it was read from this record.
constexpr SteelGradeRecord kDefaultEN = {STAHLGUETE_ZEILEN, kGueteUnbekannt, kE, kG, kNu, kAlpha, 235, 215, 40,
                                         100, 360, 0.95};
constexpr SteelGradeRecord kDefaultDIN = {STAHLGUETE_ZEILEN, kGueteUnbekannt, kE, kG, kNu, kAlpha, 240, 215, 40,
                                          100, 360, 0.95};

// The list owns the name of each record in it: every path that drops or replaces a record has to
// release that name exactly once.
GueteListe<SteelGradeRecord> g_user{"stguete"};

// The mask removes the sign bits that the shift brings in for a negative id. Kind 2 is not 1 and
// therefore reads the DIN table.
bool en_norm(int32_t id) { return ((id >> 16) & 0xFFFF) == 1; }

// The grade of the id, or null when it resolves to none.
const SteelGradeRecord* find(int32_t id)
{
    // Bit 15 has to be tested before the row is taken, because the row mask includes it. User ids
    // are looked up without their norm bits, so 0x8003 and 0x18003 find the same grade.
    if (id & 0x8000) {
        const int at = g_user.find(User_Guete_Id(id));
        return at < 0 ? nullptr : &g_user.items[at];
    }
    // With bit 15 clear the row lies in 0 to 32767, so the upper bound is the only check needed.
    const int32_t row = id & 0xFFFF;
    if (row >= STAHLGUETE_ZEILEN)
        return nullptr;
    return en_norm(id) ? &kEN[row] : &kDIN[row];
}

// For an unknown user grade the norm bits still count: 0x18003 falls back to the EN default,
// 0x8003 to the DIN one.
const SteelGradeRecord& resolve(int32_t id)
{
    const SteelGradeRecord* g = find(id);
    return g ? *g : en_norm(id) ? kDefaultEN : kDefaultDIN;
}

} // namespace

// For a user grade this points into the list, so it must not be kept across a call that stores or
// deletes grades.
const SteelGradeRecord* Get_Stahlguete(int32_t id) { return &resolve(id); }

double Get_Stahlguete_fy(int32_t id, double t_mm)
{
    const SteelGradeRecord& g = resolve(id);
    // The limit itself belongs to the first range: EN row 7 gives 355 at 40 mm and 335 at 40.1 mm.
    // t_max is not consulted, so 100 mm also gives 335.
    return t_mm > g.t1 ? g.fy2 : g.fy1;
}

double Get_Stahlguete_Moduli(int32_t id, double* g)
{
    const SteelGradeRecord& r = resolve(id);
    if (g)
        *g = r.G;
    return r.E;
}

const char* Get_Stahlguete_Name(int32_t id) { return resolve(id).name; }

int Get_Stahlguete_Bemessungswerte(int32_t id, double t_mm, double gamma, StahlBemessungswerte* out)
{
    if (!out)
        return 0;
    // For example EN row 7 at 30 mm with gamma 1.1 gives 355 / 1.1 = 322.7, and 186.3 for shear.
    const double fd = gamma == 0.0 ? 0.0 : Get_Stahlguete_fy(id, t_mm) / gamma;
    out->druck = out->zug = out->vergleich = fd;
    out->schub = fd * kWurzelDrittel;
    // The strength lookup hides whether a default was used, so the id is searched again for the
    // result.
    return find(id) ? 1 : 0;
}

const SteelGradeRecord* Get_Default_Stahlguete(int32_t norm) { return norm == 1 ? &kDefaultEN : &kDefaultDIN; }

int Get_User_Stahlguete_Count() { return g_user.count; }

const SteelGradeRecord* Get_User_Stahlguete_At(int position)
{
    // An empty list answers the default for every position; its id 44 tells it from a user grade,
    // whose id has bit 15 set.
    return position >= 0 && position < g_user.count ? &g_user.items[position] : &kDefaultEN;
}

int32_t Set_User_Stahlguete(const SteelGradeRecord* grade)
{
    if (!grade)
        return 0;
    // The template may be a record of the list itself, which a growth moves
    // and a replacement overwrites: copy it and its name first.
    SteelGradeRecord r = *grade;
    // A built-in row can serve as template: id 7 is stored as 0x8007 and leaves row 7 untouched.
    r.id = User_Guete_Id(grade->id);
    r.name = g_user.copy(grade->name);
    bool found = false;
    SteelGradeRecord* slot = g_user.slot(r.id, found);
    // The name copy is not yet in the list here, so it must be released or it would leak. A stored
    // id has bit 15 set, so 0 is free to signal failure.
    if (!slot) {
        g_user.release(r.name);
        return 0;
    }
    // Only a replaced record has an old name to release. The new copy already exists, so a grade
    // can be replaced by its own record.
    if (found)
        g_user.release(slot->name);
    *slot = r;
    return r.id;
}

int Delete_User_Stahlguete(int32_t id)
{
    // The id is mapped to a user id first, so 3 and 0x10003 also delete the user grade 0x8003.
    const int at = g_user.find(User_Guete_Id(id));
    if (at < 0)
        return 0;
    // The name goes first, while the index still refers to this grade.
    g_user.release(g_user.items[at].name);
    g_user.remove(at);
    return 1;
}

void Clear_User_Stahlgueten()
{
    for (int k = 0; k < g_user.count; ++k) {
        g_user.release(g_user.items[k].name);
        // The storage is kept, so the pointers are cleared lest a stale one be released again.
        g_user.items[k].name = nullptr;
    }
    g_user.count = 0;
}

int Fill_Stahlguete_Stringlist(int handle, const int32_t* ids, int count, int32_t selected)
{
    if (!ids || count <= 0)
        return 0;
    int position = 0;
    for (int k = 0; k < count; ++k) {
        Fill_Stringlist_of_PS(handle, BLACK_CI, Get_Stahlguete_Name(ids[k]));
        // Whole ids are compared, norm bits included: a selected 7 does not match an entry
        // 0x10007.
        if (ids[k] == selected)
            position = k;
    }
    return position;
}

int32_t Get_Stahlguete_Id_At(int position, const int32_t* ids, int count)
{
    // The fallback 5 has no norm bits; used directly as an id it reads the DIN row.
    return ids && position >= 0 && position < count ? ids[position] : STAHLGUETE_AUSWAHL_DEFAULT;
}

int32_t Make_Stahlguete_Id(int32_t norm, int32_t index)
{
    // Norm bits already in the index are dropped, so an id can be converted again: norm 0 turns
    // 0x10007 into 7. Bit 15 survives, and a user id stays one.
    index &= 0xFFFF;
    return (norm & 0xFFFF) == 1 ? index | 0x10000 : index;
}
