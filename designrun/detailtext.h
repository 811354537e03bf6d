// Point-level texts of the design run: the contents entry that opens every
// detail point in NWDP.TMP, the bold headings that introduce the detail text
// of each load collective, extremization and free heading in the node-result
// text NWND.TMP of the running check, the export-point objects filed into
// NWEP.TMP for the exchange file, and the small lookups from a batch point to
// its detail number, export number, values and running index.
//
// Batch points are addressed by their index i in the current window of the
// point tables; every lookup answers -1 (or null) outside the window. Texts
// are CP850 with the inline markup of the result documents.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

struct Extremierung;
struct Lastfall;
struct Lastkollektiv;

// The stream into which the check texts of the current design point go: the
// node-result text of the running check after a heading of a point that shows
// detail text, null otherwise. The export twin for export points.
extern FILE* CurrentDetailStream;
extern FILE* CurrentExportStream;

// Mask answered for a point when the mask hook is empty.
constexpr int32_t DETAIL_MASK_ALL = 0xffff;

// ---- Lookups --------------------------------------------------------------------
int32_t Get_Stab_Detailnummer(int32_t i);
int32_t Get_Knoten_Detailnummer(int32_t i);
int32_t Get_Stab_Exportnummer(int32_t i);
int32_t Get_Knoten_Exportnummer(int32_t i);
// The reals of the batch point (station: s; node: x, z, three support values).
const float* Get_Stab_Werte(int32_t i);
const float* Get_Knoten_Werte(int32_t i);
// Running index stored with the point's detail or export number in the
// sorted point lists of the run; -1 when the point has no such number or the
// number is not listed.
int32_t Get_Stab_Detail_Ordinal(int32_t i);
int32_t Get_Knoten_Detail_Ordinal(int32_t i);
int32_t Get_Stab_Export_Ordinal(int32_t i);
int32_t Get_Knoten_Export_Ordinal(int32_t i);
// Number of member stations of the whole run.
int32_t Get_Stationszahl();
// The data blob of a batch point; null when it has none.
const std::vector<unsigned char>* Get_Stab_Blob(int32_t i);
const std::vector<unsigned char>* Get_Knoten_Blob(int32_t i);
// Load case of the run's actions by its number, or null.
Lastfall* Find_Lastfall(int32_t number);
// "%3d" with the number of the load case's action, in a module buffer;
// " --" when the load case or its action is missing.
const char* Get_Einwirkung_Text(int32_t load_case);

// ---- Contents entries of the detail points (NWDP.TMP) ---------------------------
// For a batch station / node with a detail number while NWDP.TMP is open: the
// contents entry in the point's section (detail number, 0, 100 / 101), then
// the remark of the point's detail record. Write errors are not reported;
// the run goes on.
void Write_Detailpunkt_Eintrag(int32_t i);
void Write_Detailknoten_Eintrag(int32_t i);

// ---- Headings of the detail text (NWND.TMP) --------------------------------------
// Detail mask of a batch station with a detail number while NWND.TMP is open:
// the answer of the mask hook, DETAIL_MASK_ALL without one; 0 otherwise.
int32_t Get_Detailausgabe_Flags(int32_t i);
// Headings into the point's section (detail number, 0, 100) of NWND.TMP, only
// when the mask holds 2 (switch 12); each sets CurrentDetailStream to NWND.TMP
// when the heading's point shows detail text, else to null. A null collective
// or extremization writes nothing; an extremization heading needs the value's
// row name from the name hook.
void Write_Lastkollektiv_Heading(int32_t i, const Lastkollektiv* collective);
void Write_Extremierung_Heading(int32_t i, int32_t value, int32_t is_max, const Extremierung* e);
void Write_Detail_Heading(int32_t i, const char* text);
// Writes nothing: selects the section and the stream when the mask shares a
// bit with the given bits (else the stream becomes null); answers those bits.
int32_t Select_Detail_Stream(int32_t i, int32_t bits);

// ---- The same for export points (EXND.TMP, NWEP.TMP's marks) --------------------
int32_t Get_Export_Flags(int32_t i);
void Write_Export_Lastkollektiv_Heading(int32_t i, const Lastkollektiv* collective);
void Write_Export_Extremierung_Heading(int32_t i, int32_t value, int32_t is_max, const Extremierung* e);
void Write_Export_Heading(int32_t i, const char* text);
int32_t Select_Export_Stream(int32_t i, int32_t bits);

// ---- Export-point objects (NWEP.TMP) ---------------------------------------------
// For a batch station / node with an export number while NWEP.TMP is open:
// the point's exchange-file object (type 3 / 4) in the section (-3, 0, 100 /
// 101). One object per kind is kept and reused; when it cannot be made, the
// point is skipped and the next call tries again.
void Write_Export_Stabpunkt(int32_t i);
void Write_Export_Knoten(int32_t i);

// Frees the kept export objects and clears both current streams (tests, and
// the end of the exchange file).
void Reset_Detail_Texts();
