// Access of the extract writers to the analysis core: shells in design order,
// nodes, element records, job file names and the error stops.
#include "analysis/xtrcore.h"

#include "analysis/element.h"
#include "analysis/fehle1.h"
#include "analysis/j0050.h"
#include "analysis/qvdst.h"
#include "analysis/progdr.h"
#include "base/projfile.h"
#include "base/streamio.h"
#include "base/wholefield.h"
#include "design/designbridge.h"
#include "design/designdata.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

// Gives the extract writers read access to shells, nodes and element records of the analysis core,
// and builds job file names from the run prefix without its blanks and zero bytes. Shells are
// addressed by position from 1, and a shell position outside the table gives an empty shell.
// Xtr_Design_Order matches the design members with the shells and returns the shell positions in
// design order. Errors go out as a record of figures, then a text, then the call of FEHLE.
std::string Xtr_Job_File(const char *name)
{
    const RunHeader &h = Run_Header();
    std::string p;
    for (char c : h.prefix)
        if (c != ' ' && c != '\0')
            p += c;
    return p + name;
}

int32_t Xtr_Shell_Count() { return GLOB(16) > 0 ? GLOB(16) : 0; }

XtrShell Xtr_Shell(int32_t position)
{
    XtrShell s{};
    s.position = position;
    std::memset(s.name, ' ', sizeof s.name);
    // The range 0 to -1 marks a shell without elements: a loop from first to last does not run.
    s.first = 0;
    s.last = -1;
    // Both limits are needed, since the count comes from the run's data and may exceed the fixed
    // size of the shell table.
    if (position < 1 || position > Xtr_Shell_Count() || position > kMaxShells)
        return s;
    s.number = Shell_Number(position);
    const ShellEntry &t = System_Tables().shell[position];
    std::memcpy(s.name, t.name, sizeof s.name);
    s.first = t.first_element;
    s.last = t.last_element;
    // An element range is kept only if 1 <= first <= last <= FELD(42). Otherwise the shell keeps
    // its number and name but counts as empty, for example with first 5 and last 4.
    if (s.first < 1 || s.last > FELD(42) || s.last < s.first) {
        s.first = 0;
        s.last = -1;
    }
    return s;
}

// Takes at most four figures and drops the rest. The figures and the text are handed over before
// FEHLE, which acts on the error. Callers do not rely on it never returning: they return an empty
// result or exit themselves afterwards.
void Xtr_Stop(int32_t error, std::initializer_list<int> values, const std::string &text)
{
    int v[4] = {0, 0, 0, 0};
    int n = 0;
    for (int x : values)
        if (n < 4)
            v[n++] = x;
    FEHREC_I5_4I10(error, v, n);
    if (!text.empty())
        FEHTXT(text.data(), int(text.size()));
    int e = error;
    FEHLE(e);
}

void Xtr_File_Error(const char *routine, const std::string &file, int32_t lf)
{
    Xtr_Stop(XTR_FILE_ERROR, {lf}, std::string(routine) + " ---> Datei nicht beschreibbar: " + file);
}

void File_Write_Stop(const char *routine, const std::string &file, int err)
{
    // An err of 0 means that no system reason was recorded, so the general input/output error is
    // named instead.
    Xtr_Stop(XTR_FILE_ERROR, {0},
             std::string(routine) + " ---> Datei nicht beschreibbar: " + file + " (" + std::strerror(err ? err : EIO)
                 + ")");
    std::exit(3); // the stop ends the process; reached only without a protocol
}

// Does not test v itself; the caller has already found it unfit. The %g format shows six
// significant digits, so 3.5e38 appears as 3.5e+38 and an infinite value as inf.
void Xtr_Value_Stop(const std::string &where, double v, int figure1, int figure2)
{
    char value[40];
    std::snprintf(value, sizeof value, "%g", v);
    const std::string line = where + ": Wert " + value
                             + " ist nicht endlich oder größer als 3.4e38 (Grenze der Tabellenwerte); Eingabewerte prüfen.";
    const int v4[2] = {figure1, figure2};
    FEHREC_I5_4I10(XTR_VALUE_ERROR, v4, 2);
    FEHTXT(line.data(), int(line.size()));
    int e = XTR_VALUE_ERROR;
    FEHLE(e);
    std::exit(3); // the stop ends the process; reached only without a protocol
}

namespace {

// Line (from 1) of the input file at byte offset pos, or of the first line
// that begins with key (pos < 0); 0 when it cannot be found. Used only for
// the message of a stop.
int input_line(long pos, const char *key = nullptr)
{
    FILE *f = Open_Project_Text_File("XXNX.EIN");
    if (!f)
        return 0;
    int line = 0;
    // The key alone decides which search runs; pos is ignored when a key is given. A key that is
    // not found leaves line at 0, as does a file that cannot be opened.
    if (!key)
        line = Whole_Field_Line(f, pos);
    else if (File_Find_Key_Line(f, key, 1))
        line = Whole_Field_Line(f, std::ftell(f) - 1); // the key line's last byte
    std::fclose(f);
    return line;
}

std::string where(int line)
{
    return line > 0 ? " (Abschnitt BEAMBEM_PROPS, Zeile " + std::to_string(line) + ")" : std::string();
}

const BeamBemProps *member_at(const DesignDataStore *st, int32_t position)
{
    const PtrArr *list = st ? st->members : nullptr;
    // Positions count from 1 and list items from 0. The item itself can also be null, so callers
    // test the result in either case.
    if (!list || position < 1 || position > list->count)
        return nullptr;
    return static_cast<const BeamBemProps *>(list->items[position - 1]);
}

} // namespace

// Entry k of the result (from 0) is the shell position of design step k + 1. As the loop takes n
// steps and accepts each position from 1 to n once, a complete result holds every shell exactly
// once. If a stop returns, the result is empty.
std::vector<int32_t> Xtr_Design_Order(int32_t error)
{
    const int32_t n = Xtr_Shell_Count();
    std::vector<int32_t> order;
    int32_t counts[4] = {0, 0, 0, 0};
    if (Get_Design_Data_Counts(counts) == 0) {
        Xtr_Stop(error, {}, "Die Bemessungsdaten (BEAMBEM_PROPS) sind nicht geladen.");
        return order;
    }
    // Equal counts come first, because the checks below pair each shell with the member at the
    // same position.
    if (counts[0] != n) {
        Xtr_Stop(error, {counts[0], n},
                 "BEAMBEM_PROPS nennt " + std::to_string(counts[0]) + (counts[0] == 1 ? " Stab" : " Stäbe") +
                     ", SYST hat " + std::to_string(n) + (n == 1 ? " Schale" : " Schalen") +
                     ": jede Schale braucht eine Stabzeile mit ihrer Nummer, in der Reihenfolge von SYST" +
                     where(input_line(-1, "BEAMBEM_PROPS")) + ".");
        return order;
    }
    const DesignDataStore *st = Get_Design_Data_Store();
    // Position of the first member of each number in the member list (what
    // Find_BeamBem_Props finds), made once instead of a search per member.
    std::unordered_map<int32_t, int32_t> first_at;
    const PtrArr *list = st ? st->members : nullptr;
    for (int32_t i = 0; list && i < list->count; ++i)
        if (const auto *m = static_cast<const BeamBemProps *>(list->items[i]))
            first_at.try_emplace(m->number, i);
    // One element more than n, so that positions 1 to n index it directly.
    std::vector<char> seen(size_t(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) {
        int32_t o = i;
        const int32_t pos = Get_Member_By_Order(o);
        // The range test must stand before the lookup in seen. With n = 3 and the order 2, 3, 2,
        // the third step stops because position 2 is already taken.
        if (pos < 1 || pos > n || seen[size_t(pos)]) {
            Xtr_Stop(error, {i, pos},
                     "Die Bemessungsreihenfolge der Stäbe (GROUPS) nennt an " + std::to_string(i) +
                         ". Stelle keinen Stab von BEAMBEM_PROPS oder einen schon genannten (Stelle " +
                         std::to_string(pos) + ").");
            return {};
        }
        seen[size_t(pos)] = 1;
        // The member at list position pos must carry the number of shell pos.
        const int32_t number = Shell_Number(pos);
        const auto found = first_at.find(number);
        // The map holds indexes from 0 and pos counts from 1, so index 4 matches position 5.
        if (found == first_at.end() || found->second + 1 != pos) {
            const BeamBemProps *there = member_at(st, pos);
            std::string text;
            // Two cases get their own text: the number is missing from the member list, or it
            // stands there at another position.
            if (found == first_at.end()) {
                text = "Schale " + std::to_string(number) + " (" + std::to_string(pos) +
                       ". Schale von SYST) hat keine Stabzeile in BEAMBEM_PROPS";
                if (there)
                    text += "; an " + std::to_string(pos) + ". Stelle steht Stab " + std::to_string(there->number) +
                            ", den SYST nicht hat" + where(input_line(there->file_pos));
            } else {
                const BeamBemProps *own = member_at(st, found->second + 1);
                text = "Stab " + std::to_string(number) + " steht an " + std::to_string(found->second + 1) +
                       ". Stelle von BEAMBEM_PROPS" + (own ? where(input_line(own->file_pos)) : std::string()) +
                       ", Schale " + std::to_string(number) + " an " + std::to_string(pos) +
                       ". Stelle von SYST: die Stabzeilen folgen der Reihenfolge von SYST";
            }
            Xtr_Stop(error, {i, pos, number}, text + ".");
            return {};
        }
        order.push_back(pos);
    }
    return order;
}

int32_t Xtr_Node_Count() { return FELD(41) > 0 ? FELD(41) : 0; }
int32_t Xtr_Node_Number(int32_t p) { return Node_Number(p); }
int32_t Xtr_Node_New(int32_t p) { return Node_New(p); }
double Xtr_Node_Z(int32_t p) { return Node_Z(p); }
double Xtr_Node_R(int32_t p) { return Node_X(p); }

namespace {
// Valid new numbers run from 0 to the node count less one; for others the three readers below
// return 0.0.
bool new_ok(int32_t k) { return k >= 0 && k < Xtr_Node_Count(); }
} // namespace

double Xtr_Node_Support(int32_t p, int j)
{
    const int32_t k = Xtr_Node_New(p);
    // These values are stored in the new node order, three to a node, so p is translated first.
    // For k = 4 and j = 1 the offset is 3 * 4 + 1 = 13. j is not checked: beyond 0 to 2 it would
    // reach into a neighbouring node.
    return new_ok(k) ? WA_R(FELD(25) + 3 * k + j) : 0.0;
}

double Xtr_Node_Displacement(int32_t p, int j)
{
    const int32_t k = Xtr_Node_New(p);
    return new_ok(k) ? WA_R(FELD(28) + 3 * k + j) : 0.0;
}

double Xtr_Node_Residual(int32_t p, int j)
{
    const int32_t k = Xtr_Node_New(p);
    return new_ok(k) ? WA_R(FELD(24) + 3 * k + j) : 0.0;
}

const double *Xtr_Read_Element(int32_t e)
{
    return ELGET(e);
}
