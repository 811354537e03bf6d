// Bridge factors per action-type letter and check type: the compiled tables
// (DIN Fachbericht check types), the inline rules of the older check types
// and the Eurocode rules on the tables of the active national annex.
#include "editors/comb_bridge.h"

#include <algorithm>
#include <unordered_map>

#include "editors/einw_model.h"
#include "nad/nadrecord.h"
#include "platform/zudizarada.h"

namespace {

// Brace-initialised by position in the code below, so the member order is part of each rule: {1,
// 1, G[0], G[1]} means both psi 1, then the upper and the lower gamma.
struct Factors {
    double d, s, gs, gi;  // psi_dom, psi_sub, gamma_sup, gamma_inf
};

// Zeros stand for "no contribution" and also for "this letter does not exist on this bridge kind";
// a caller cannot tell the two apart from the factors. Where the difference matters, ec_row's
// return value is asked as well.
const Factors kZero = {0, 0, 0, 0};
const Factors kOnes = {1, 1, 1, 1};

// Compiled prestress pairs of index 0: the scatter of the prestressing force
// (pre-tensioned or unbonded 1.05 / 0.95, post-tensioned 1.10 / 0.90).
const double kRsup = 1.05, kRinf = 0.95, kRsupPost = 1.1, kRinfPost = 0.9;

// Built from constants alone, with no look at the job or the annex.
// Bridge_GivesPermanentPsiBelowOne relies on this when it starts each trial from a fresh record.
BridgeFactorRecord make_default()
{
    BridgeFactorRecord r;
    r.BridgeKind = BRIDGE_ROAD;
    // Slots as compiled_uls reads them: 0/1 the gamma pair of e, f, g; 2/3 of h; 4 both values of
    // i, j, ~ and 127; 5 for k and l; 6/7 traffic; 8/9 for n and o; 10/11 for p. Slot 5 is scaled
    // by settlement and slots 8/9 by temperature, so n on a road bridge gets 0.6 * 1.35 = 0.81.
    const double p_road[12] = {1.35, 1, 1.5, 1, 1, 1, 1.5, 0, 1.35, 0, 1.5, 0};
    // Wind on railway bridges is a variable action with gamma_Q = 1.5 like on
    // the other bridge kinds (a factor 0 would drop it from the ultimate
    // limit state).
    const double p_rail[12] = {1.35, 1, 1.5, 1, 1, 1.5, 1.45, 0, 1.5, 0, 1.5, 0};
    // The set for the accidental and earthquake situations, the same on all three bridge kinds.
    // The zeros in slots 2, 3 and 5 take h, k and l out of those situations.
    const double a_all[12] = {1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    std::copy(p_road, p_road + 12, r.P[BRIDGE_ROAD]);
    std::copy(p_road, p_road + 12, r.P[BRIDGE_FOOT]);
    std::copy(p_rail, p_rail + 12, r.P[BRIDGE_RAIL]);
    for (auto& a : r.A)
        std::copy(a_all, a_all + 12, a);
    // Indexed kind, psi row, column. Columns 0 to 2 belong to the traffic letters, 5 to r on a
    // railway bridge, 11 to p and 12 to n and o; traffic_column and the psi helpers depend on this
    // order.
    const double rows[3][4][13] = {
        {{0.75, 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0.8},
         {0.75, 0.4, 0.75, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.6},
         {0.2, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5},
         {0.8, 0.8, 0.8, 0, 0.8, 0, 0, 0, 0, 0, 0, 0.6, 0.8}},
        {{0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.6},
         {0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5},
         {0.8, 0, 1, 0, 0.8, 0, 0, 0, 0, 0, 0, 0.6, 0.8}},
        {{0.8, 0.8, 0, 1, 1, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.6, 0.8},
         {0.8, 0.8, 0.8, 0, 0.8, 0.5, 0.8, 0.5, 0.8, 0.7, 0.6, 0.5, 0.6},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5},
         {1, 1, 1, 0, 1, 0.8, 1, 1, 1, 1, 1, 0.6, 0.8}},
    };
    // Copies all 3 * 4 * 13 = 156 values as one flat run, so r.R must keep exactly this shape; a
    // changed dimension would shift every later row without an error.
    std::copy(&rows[0][0][0], &rows[0][0][0] + 3 * 4 * 13, &r.R[0][0][0]);
    for (int k = 0; k < 3; ++k) {
        // T0 is the subordinate psi of n and o in the persistent situation and T1 the one in the
        // characteristic combination; both are used there in place of column 12 of psi row 0. With
        // T1 = 0 these letters count in the characteristic combination only when dominant.
        r.T0[k] = 0.8;
        r.T1[k] = 0;
    }
    r.settlement = 0.4;
    r.temperature = 0.6;
    // Railway factors for one, two, and three or more load cases; select_tables picks one and
    // writes it into the psi table.
    r.track[0] = 0.8;
    r.track[1] = 0.7;
    r.track[2] = 0.6;
    r.r_sup[0] = kRsup;
    r.r_inf[0] = kRinf;
    r.r_sup_post[0] = kRsupPost;
    r.r_inf_post[0] = kRinfPost;
    // Index 1 is the pair without scatter. Check types that pass prestress index 1 thereby get the
    // plain factor from the same formulas as those passing 0.
    r.r_sup[1] = r.r_inf[1] = r.r_sup_post[1] = r.r_inf_post[1] = 1.0;
    return r;
}

// One shared, writable record, built at the first call. The rule functions read it and the table
// selections write it, so a reference taken earlier sees later changes.
BridgeFactorRecord& record()
{
    static BridgeFactorRecord r = make_default();
    return r;
}

// Read by check types 61 and 91 alone; the other ultimate-limit-state types fix their situation by
// their number. Values other than 1 and 2 count as 0 there.
int g_situation = 0;

// An unknown kind is treated as road, which keeps the index within the three entries of P, A, R,
// T0 and T1.
int kind_of(const BridgeFactorRecord& r)
{
    return r.BridgeKind >= 0 && r.BridgeKind <= 2 ? r.BridgeKind : BRIDGE_ROAD;
}

// The three railway letters follow 'z' in the character set, so they need their own test beside
// the range q to v; '~' comes right after them and is no traffic.
bool is_traffic(int L)
{
    return (L >= 'q' && L <= 'v') || L == '{' || L == '|' || L == '}';
}

// The psi column of a traffic letter on the bridge kind and its gamma scale;
// false when the letter has no row on that kind.
bool traffic_column(int L, int kind, int* col, double* scale)
{
    *scale = 1;
    // The outputs count only when the answer is true; for other letters *col is not set at all.
    // For example, r takes column 1 at half the gamma on a road bridge (0.5 * 1.5 = 0.75), but
    // column 5 at full gamma on a railway bridge (1.45).
    switch (L) {
    case 'q': case 's': case 't': case 'u':
        *col = 1;
        return kind == BRIDGE_ROAD;
    case 'v':
        *col = 0;
        return kind == BRIDGE_ROAD;
    case 'r':
        if (kind == BRIDGE_ROAD) {
            *col = 1;
            *scale = 0.5;
        } else {
            *col = kind == BRIDGE_FOOT ? 0 : 5;
        }
        return true;
    case '{': case '|': case '}':
        *col = L - '{';
        return kind == BRIDGE_RAIL;
    default:
        return false;
    }
}

// ---- inline rules of the older check types -------------------------------

enum InlineRule { I1, I2, R312, R316, R321, R322, R323, R324, R999, INLINE_RULES };

// One table entry: the four factors in the order of Factors, plus the condition under which they
// hold. The mark 9 means that v is ignored and the entry of l decides.
struct Cell {
    signed char only;  // -1 every bridge kind, else only this kind (0 elsewhere); 9: 'k' of I2
    double v[4];
};

const Cell Z = {-1, {0, 0, 0, 0}};
const Cell O = {-1, {1, 1, 1, 1}};
const Cell C1100 = {-1, {1, 1, 0, 0}};
const Cell C1110 = {-1, {1, 1, 1, 0}};

// Letters in one string share their cells. The cells stand in the order of InlineRule, so a new
// rule needs its enumerator before INLINE_RULES and a cell at the same place in each row; a cell
// left out would silently be zero-filled.
struct InlineRow {
    const char* letters;
    Cell cells[INLINE_RULES];
};

const InlineRow kInline[] = {
    {"e", {O, {-1, {1, 1, 1.75, 1}}, C1100, O, O, O, O, O, O}},
    {"fg", {O, {-1, {1, 1, 1.75, 1}}, C1100, O, C1100, O, O, O, O}},
    {"h", {O, {-1, {1, 1, 1.75, 1}}, C1100, O, C1100, C1100, C1100, O, O}},
    {"ij", {{-1, {1, 1, 0.9, 0.9}}, O, O, O, O, O, O, O, O}},
    {"k", {O, {9, {0, 0, 0, 0}}, C1110, C1110, Z, Z, {-1, {1, 0, 1, 0}}, C1110, C1110}},
    {"l", {{-1, {1, 1, 0.4, 0}}, {-1, {1, 1, 0.4, 0}}, C1100, C1100, Z, Z, {-1, {1, 0, 0.4, 0}},
           {-1, {1, 1, 0.4, 0}}, C1100}},
    {"m", {C1100, C1100, C1100, C1100, Z, Z, Z, Z, C1100}},
    {"n", {Z, {-1, {1, 1, 0.6, 0}}, Z, Z, C1100, C1100, Z, C1100, C1110}},
    {"o", {Z, {-1, {1, 1, 0.6, 0}}, Z, Z, C1100, C1100, Z, C1110, C1110}},
    {"p", {C1110, {-1, {1, 1, 1.75, 0}}, C1100, C1100, C1100, C1100, C1100, C1110, C1110}},
    {"qr", {C1110, {-1, {1, 1, 1.75, 0}}, C1100, C1110, C1100, C1100, {-1, {1, 1, 0.5, 0}}, C1110, C1110}},
    {"st", {{0, {1, 1, 1, 0}}, {0, {1, 1, 1.75, 0}}, Z, {0, {1, 1, 1, 0}}, Z, Z, {0, {1, 0, 0.5, 0}},
            {0, {1, 1, 1, 0}}, {0, {1, 1, 1, 0}}}},
    {"uv", {{0, {1, 1, 1, 0}}, {0, {1, 1, 1.75, 0}}, Z, {0, {1, 1, 1, 0}}, C1100, Z, {0, {1, 0, 0.5, 0}},
            {0, {1, 1, 1, 0}}, {0, {1, 1, 1, 0}}}},
    {"w", {C1100, C1110, Z, Z, C1100, {-1, {0, 1, 0, 0}}, Z, Z, Z}},
    {"x", {C1110, {-1, {1, 1, 1.75, 0}}, Z, C1100, C1100, C1100, C1110, C1110, C1100}},
    {"y", {Z, Z, Z, Z, Z, Z, Z, Z, Z}},
    {"z{|}", {{2, {1, 1, 1, 0}}, {2, {1, 1, 1.75, 0}}, Z, {2, {1, 1, 1, 0}}, Z, Z, {2, {1, 0, 0.5, 0}},
              {2, {1, 1, 1, 0}}, {2, {1, 1, 1, 0}}}},
    {"~", {{-1, {1, 1, 0.9, 0.9}}, O, O, O, O, O, O, O, O}},
    {"\x7f", {O, O, O, O, O, O, O, O, O}},
};

Factors inline_rule(InlineRule rule, int L, int kind, int n_l)
{
    if (!Bridge_IsLetter(L)) return kZero;
    // The row "qr" holds for both letters on any kind, so q has to be taken out for foot bridges
    // here while r stays.
    if (kind == BRIDGE_FOOT && (L == 'q' || (L >= 's' && L <= 'v'))) return kZero;
    for (const InlineRow& row : kInline) {
        bool hit = false;
        for (const char* c = row.letters; *c; ++c)
            hit = hit || static_cast<unsigned char>(*c) == L;
        if (!hit) continue;
        const Cell& cell = row.cells[rule];
        // Possible settlements displace k: with n_l = 2 rule I2 gives k zeros, with n_l = 0 it
        // gives k the cell of l, 1, 1, 0.4, 0. This test must precede the one on the kind, since 9
        // would otherwise be taken for a bridge kind that never matches. The call goes one level
        // deep, as l has no such mark.
        if (cell.only == 9) return n_l > 0 ? kZero : inline_rule(rule, 'l', kind, n_l);
        if (cell.only >= 0 && cell.only != kind) return kZero;
        return {cell.v[0], cell.v[1], cell.v[2], cell.v[3]};
    }
    return kZero;
}

// ---- rules on the compiled tables ----------------------------------------

// Ultimate limit state; situation 0 persistent, 1 accidental, 2 earthquake.
Factors compiled_uls(int s, int L, const BridgeFactorRecord& r, int kind, int n_l)
{
    // A code outside the letters still gets gamma 1.5 / 1; its psi is 0 except in the earthquake
    // situation, where it is 1.
    if (!Bridge_IsLetter(L)) return s == 2 ? Factors{1, 1, 1.5, 1} : Factors{0, 0, 1.5, 1};
    const double* G = s == 0 ? r.P[kind] : r.A[kind];
    const double(*R)[13] = r.R[kind];
    // Persistent: 1 and row 0; accidental: rows 1 and 2; earthquake: row 2 for both. For q on a
    // road bridge this gives 1 / 0.4, then 0.4 / 0.2, then 0.2 / 0.2.
    auto psi = [&](int c, double* d, double* sub) {
        *d = s == 0 ? 1 : s == 1 ? R[1][c] : R[2][c];
        *sub = s == 0 ? R[0][c] : R[2][c];
    };
    Factors f = kZero;
    switch (L) {
    case 'e': case 'f': case 'g': return {1, 1, G[0], G[1]};
    case 'h': return {1, 1, G[2], G[3]};
    case 'i': case 'j': case '~': case 127: return {1, 1, G[4], G[4]};
    case 'k':
        // k and l are alternatives: once the job holds possible settlements, k drops out so that
        // settlement is not counted twice.
        if (n_l > 0) return kZero;
        // On default values 0.4 * 1 = 0.4 for road and foot bridges and 0.4 * 1.5 = 0.6 for
        // railway bridges; outside the persistent situation slot 5 is 0 and nothing remains.
        return {1, 1, r.settlement * G[5], 0};
    case 'l': return {1, 1, r.settlement * G[5], 0};
    case 'n': case 'o':
        if (s == 0) {
            f.d = 1;
            f.s = r.T0[kind];
        } else {
            psi(12, &f.d, &f.s);
        }
        f.gs = r.temperature * G[8];
        f.gi = r.temperature * G[9];
        return f;
    case 'p':
        psi(11, &f.d, &f.s);
        f.gs = G[10];
        f.gi = G[11];
        return f;
    case 'w':
        // w acts with psi 1 in the earthquake situation only, and x below in the accidental one
        // only. Elsewhere their gamma is still filled in, but psi 0 cancels it.
        if (s == 0) return {0, 0, G[6], G[7]};
        return s == 1 ? Factors{0, 0, G[10], G[10]} : Factors{1, 1, G[10], G[10]};
    case 'x': return s == 1 ? Factors{1, 1, G[10], G[10]} : Factors{0, 0, G[10], G[10]};
    default: break;
    }
    int col;
    double scale;
    if (!traffic_column(L, kind, &col, &scale)) return kZero;  // m, y, z and traffic of another kind
    psi(col, &f.d, &f.s);
    f.gs = scale * G[6];
    f.gi = scale * G[7];
    return f;
}

// Serviceability: c 4 characteristic, 5 frequent, 6 quasi-permanent,
// 7 non-frequent; prestress index idx; zero: the zeroing of 371 to 373.
Factors compiled_sls(int c, int L, const BridgeFactorRecord& r, int kind, int idx, bool zero)
{
    const double(*R)[13] = r.R[kind];
    auto psi = [&](int col, double* d, double* sub) {
        // Both lists are indexed by c - 4. The first dominant entry is a placeholder, because c =
        // 4 takes 1 without a table. Example: v on a road bridge under c = 7 reads row 3 and row 1
        // of column 0, giving 0.8 and 0.75.
        static const int dom_row[] = {0, 1, 2, 3};  // 4:- 5:R1 6:R2 7:R3
        static const int sub_row[] = {0, 2, 2, 1};  // 4:R0 5:R2 6:R2 7:R1
        *d = c == 4 ? 1 : R[dom_row[c - 4]][col];
        *sub = R[sub_row[c - 4]][col];
    };
    Factors f = kZero;
    if (!Bridge_IsLetter(L)) return kOnes;
    switch (L) {
    case 'e': case 'f': case 'g': case 'h': case 127: f = kOnes; break;
    // idx 0 is whatever pair was loaded last, compiled or annex, and idx 1 the pair of ones; the
    // caller chooses the tables before calling.
    case 'i': case '~': f = {1, 1, r.r_sup[idx], r.r_inf[idx]}; break;
    case 'j': f = {1, 1, r.r_sup_post[idx], r.r_inf_post[idx]}; break;
    case 'k': f = {1, 1, 1, 0}; break;
    case 'm': f = c == 4 ? Factors{1, 1, 0, 0} : kZero; break;
    case 'n': case 'o':
        if (c == 4) {
            f.d = 1;
            f.s = r.T1[kind];
        } else {
            psi(12, &f.d, &f.s);
        }
        f.gs = 1;
        break;
    case 'p':
        psi(11, &f.d, &f.s);
        f.gs = 1;
        break;
    case 'w': f = c == 6 ? kZero : Factors{1, 1, 0, 0}; break;
    default: {
        int col;
        double scale;
        if (traffic_column(L, kind, &col, &scale)) {
            psi(col, &f.d, &f.s);
            f.gs = scale;
        }
        break;  // l, x, y, z: 0
    }
    }
    // Runs after the switch so that it overrides the regular factors; e, h, k, n, o and p keep
    // theirs. The pair for j is fixed here and ignores idx. For traffic the lower gamma is already
    // 0, so clearing three members is enough.
    if (zero && c >= 5) {
        if (L == 'f' || L == 'g') return kZero;
        if (L == 'j') return {1, 1, 1.1, 0.95};
        if (is_traffic(L)) f.d = f.s = f.gs = 0;
    }
    return f;
}

// C8 (342), C9 (360), C10 (364), C11 fatigue (63, 343, 543; F the fatigue factor).
Factors compiled_further(int rule, int L, const BridgeFactorRecord& r, int kind, double F)
{
    // Stands before the test for letters, so on a foot bridge these two rules give zeros for other
    // codes too.
    if ((rule == 8 || rule == 11) && kind == BRIDGE_FOOT) return kZero;
    const double(*R)[13] = r.R[kind];
    if (!Bridge_IsLetter(L)) return rule == 9 || rule == 11 ? kZero : kOnes;
    switch (L) {
    case 'e':
        return rule == 10 ? kZero : kOnes;
    case 'f': case 'g':
        return rule == 9 ? kZero : kOnes;
    case 'h': case 127:
        return kOnes;
    case 'i':
        // For i both gammas are the upper scatter value, so favourable and unfavourable action
        // count alike (1.05 / 1.05 on the compiled pair), while '~' keeps the spread 1.05 / 0.95.
        return rule == 8 || rule == 11 ? Factors{1, 1, r.r_sup[0], r.r_sup[0]} : kOnes;
    case '~':
        return rule == 8 || rule == 11 ? Factors{1, 1, r.r_sup[0], r.r_inf[0]} : kOnes;
    case 'j':
        if (rule == 8 || rule == 11) return {1, 1, r.r_sup_post[0], r.r_sup_post[0]};
        return rule == 10 ? Factors{1, 1, 0, 0} : kOnes;
    case 'k':
        return rule == 8 || rule == 11 ? kOnes : Factors{1, 1, 1, 0};
    case 'l': case 'm': case 'x': case 'z':
        return kZero;
    case 'n': case 'o':
        // Under rule 9 the psi values are filled in but both gammas are 0, so n and o add nothing
        // to the combination; the traffic letters of that rule are handled the same way.
        if (rule == 9) return {R[3][12], R[1][12], 0, 0};
        if (rule == 10) return {R[2][12], R[2][12], 1, 0};
        return {R[1][12], R[1][12], 1, 1};
    case 'p':
        if (rule == 8) return {R[1][11], R[2][11], 1, 0};
        if (rule == 9) return {R[3][11], R[1][11], 1, 0};
        if (rule == 10) return {R[2][11], R[2][11], 1, 0};
        return kZero;
    case 'w':
        return rule == 9 ? Factors{1, 1, 0, 0} : kZero;
    case 'y':
        return rule == 11 ? Factors{1, 1, F, 0} : kZero;
    default:
        break;
    }
    // Traffic letters q r s t u v { | }.
    if (rule == 11) return L == '{' ? Factors{1, 1, 1, 0} : kZero;
    // Handled ahead of traffic_column, which would refuse the road letters on other bridge kinds;
    // this rule reads column 0 or 1 whatever the kind.
    if (rule == 9) {
        if (L == '{' || L == '|' || L == '}') return kZero;
        const int col = L == 'v' ? 0 : 1;  // every bridge kind
        return {R[3][col], R[1][col], 0, 0};
    }
    int col;
    double scale;
    if (!traffic_column(L, kind, &col, &scale)) return kZero;
    if (rule == 8 && L == 'r' && kind != BRIDGE_ROAD) return kZero;  // C8 knows only the road footway
    if (rule == 8) return {R[1][col], R[2][col], scale, 0};
    return {R[2][col], R[2][col], scale, 0};
}

// ---- Eurocode rules on the national annex --------------------------------

const NAD_EC0& annex_ec0()
{
    // The active annex is asked for at each call, so a switch takes effect with the next factor.
    // The fallback lives in static storage and is filled once, which keeps the returned reference
    // valid.
    const NAD_EC0* b = Get_Active_NAD_EC0();
    if (b) return *b;
    static NAD_EC0 defaults;
    static bool init = false;
    if (!init) {
        Init_NAD_EC0(&defaults);
        init = true;
    }
    return defaults;
}

// Annex track factor for the count of 'z' load cases (none counts as three or more).
double annex_track_factor(const NAD_EC0& b, int n_z)
{
    // Maps 1 to entry 0, 2 to entry 1, and 3 or more to entry 2. A count of 0 also gives entry 2,
    // unlike select_tables, which leaves its table alone when there are no such load cases.
    const int i = n_z <= 0 || n_z >= 3 ? 2 : n_z - 1;
    return b.rail_a[i];
}

// Row numbers in bridge_gamma[s], where s is 0 to 2 for the ultimate situations and 3 for
// serviceability. They must follow the annex table; the gaps are rows that no letter maps to here.
enum { G_PERMANENT = 0, G_PRESTRESS = 1, G_SETTLE = 4, G_ROAD = 6, G_FOOT = 7, G_RAIL = 8, G_VARIABLE = 10,
       G_TEMPERATURE = 12, G_ACCIDENTAL = 13, G_EARTHQUAKE = 14 };

// Partial-factor row and psi row (psi_0, psi_1, psi_2) of a letter on the
// bridge kind; false when the letter gives 0, 0, 0, 0 there. has_psi false:
// psi 1, 1. A railway psi_1 that marks the factor a (negative) takes the
// track factor.
struct EcRow {
    // psi holds values only when has_psi is true, and nothing in the row may be used after ec_row
    // answered false: has_psi is not set then.
    int grow;
    bool has_psi;
    double psi[3];
};

// The table pointer p doubles as the flag for has_psi: letters that leave it null (e to l, w, x, ~
// and 127) get psi 1, 1 from the callers. q_everywhere affects q alone and lets it use the road
// row on foot and railway bridges.
bool ec_row(int L, int kind, bool q_everywhere, const NAD_EC0& b, int n_z, EcRow* out)
{
    const double* p = nullptr;
    bool rail = false;
    out->grow = -1;
    switch (L) {
    case 'e': case 'f': case 'g': out->grow = G_PERMANENT; break;
    case 'h': out->grow = G_VARIABLE; break;
    case 'i': case 'j': case '~': case 127: out->grow = G_PRESTRESS; break;
    case 'k': case 'l': out->grow = G_SETTLE; break;
    case 'n': case 'o':
        out->grow = G_TEMPERATURE;
        p = kind == BRIDGE_ROAD ? b.road_psi[11] : kind == BRIDGE_FOOT ? b.foot_psi[4] : b.rail_psi[28];
        rail = kind == BRIDGE_RAIL;
        break;
    case 'p':
        out->grow = G_VARIABLE;
        p = kind == BRIDGE_ROAD ? b.road_psi[8] : kind == BRIDGE_FOOT ? b.foot_psi[3] : b.rail_psi[26];
        rail = kind == BRIDGE_RAIL;
        break;
    case 'q':
        if (kind != BRIDGE_ROAD && !q_everywhere) return false;
        out->grow = G_ROAD;
        p = b.road_psi[1];
        break;
    case 's': case 't': case 'u':
        if (kind != BRIDGE_ROAD) return false;
        out->grow = G_ROAD;
        p = b.road_psi[1];
        break;
    case 'v':
        if (kind != BRIDGE_ROAD) return false;
        out->grow = G_ROAD;
        p = b.road_psi[0];
        break;
    case 'r':
        if (kind == BRIDGE_ROAD) {
            out->grow = G_FOOT;
            p = b.road_psi[2];
        } else if (kind == BRIDGE_FOOT) {
            out->grow = G_FOOT;
            p = b.foot_psi[0];
        } else {
            out->grow = G_VARIABLE;
            p = b.rail_psi[6];
            rail = true;
        }
        break;
    case '{': case '|': case '}':
        if (kind != BRIDGE_RAIL) return false;
        out->grow = G_RAIL;
        p = b.rail_psi[L - '{'];
        rail = true;
        break;
    case 'w': out->grow = G_EARTHQUAKE; break;
    case 'x': out->grow = G_ACCIDENTAL; break;
    default: return false;  // m, y, z
    }
    out->has_psi = p != nullptr;
    if (p) {
        std::copy(p, p + 3, out->psi);
        // The sign is a mark, not a value, so it must be replaced before psi_1 is used. This is
        // done in the copy, leaving the annex table intact: with n_z = 2 psi_1 becomes rail_a[1].
        if (rail && out->psi[1] < 0) out->psi[1] = annex_track_factor(b, n_z);
    }
    return true;
}

// E1 persistent, E2 accidental, E3 earthquake (s = 0, 1, 2).
Factors ec_uls(int s, int L, int kind, int n_l, int n_z)
{
    if (!Bridge_IsLetter(L)) return {0, 0, 1.5, 1};
    const NAD_EC0& b = annex_ec0();
    EcRow row;
    if (!ec_row(L, kind, false, b, n_z, &row)) return kZero;
    Factors f = {1, 1, b.bridge_gamma[s][row.grow][0], b.bridge_gamma[s][row.grow][1]};
    if (row.has_psi) {
        // Same scheme as in compiled_uls: 1 / psi_0 persistent, psi_1 / psi_2 accidental, psi_2 /
        // psi_2 earthquake.
        f.d = s == 0 ? 1 : s == 1 ? row.psi[1] : row.psi[2];
        f.s = s == 0 ? row.psi[0] : row.psi[2];
    }
    switch (L) {
    case 'k':
        if (n_l > 0) return kZero;
        [[fallthrough]];
    case 'l':
        // Fixed reductions for settlement, and 0.6 below for n and o. They are not taken from the
        // factor record, so changing settlement or temperature there affects the compiled rules
        // but not these.
        f.gs *= 0.4;
        f.gi *= 0.4;
        break;
    case 'n': case 'o':
        f.gs *= 0.6;
        f.gi *= 0.6;
        break;
    // The annex row for w and x carries no psi, which would leave 1, 1 in all situations; these
    // two lines confine w to the earthquake and x to the accidental situation.
    case 'w': f.d = f.s = s == 0 ? 0 : 1; break;
    case 'x': f.d = f.s = s == 1 ? 1 : 0; break;
    default: break;
    }
    return f;
}

// Serviceability on the annex: c 4 characteristic (1, psi_0), 5 quasi-
// permanent (psi_2, psi_2), 6 frequent (psi_1, psi_2); prestress index idx.
Factors ec_sls(int c, int L, int kind, int idx, bool q_everywhere, int n_z)
{
    if (!Bridge_IsLetter(L)) return kOnes;
    const NAD_EC0& b = annex_ec0();
    const BridgeFactorRecord& r = record();
    // These letters do have a row in ec_row, needed for the ultimate limit state, so they must be
    // excluded before it is asked.
    if (L == 'l' || L == 'w' || L == 'x') return kZero;
    EcRow row;
    if (!ec_row(L, kind, q_everywhere, b, n_z, &row)) return kZero;
    Factors f = {1, 1, b.bridge_gamma[3][row.grow][0], b.bridge_gamma[3][row.grow][1]};
    if (row.has_psi) {
        // The numbering differs from compiled_sls: here 5 is quasi-permanent and 6 frequent, there
        // it is the other way round. A c value must not be carried over between the two.
        f.d = c == 4 ? 1 : c == 5 ? row.psi[2] : row.psi[1];
        f.s = c == 4 ? row.psi[0] : row.psi[2];
    }
    if (L == 'i' || L == '~') {
        // The scatter multiplies the annex partial factor. Index 0 holds annex values only if
        // Bridge_SelectTablesEC ran after select_tables; index 1 is 1, so the partial factor
        // stands alone. 127 shares the prestress row but gets no scatter.
        f.gs *= r.r_sup[idx];
        f.gi *= r.r_inf[idx];
    } else if (L == 'j') {
        f.gs *= r.r_sup_post[idx];
        f.gi *= r.r_inf_post[idx];
    }
    return f;
}

bool is_road_traffic(int L) { return L >= 'q' && L <= 'v'; }
bool is_rail_traffic(int L) { return L == '{' || L == '|' || L == '}'; }

// E5 quasi-permanent with its variants 0 to 3.
Factors ec_quasi_permanent(int variant, int L, int kind, int idx, int n_z)
{
    Factors f = ec_sls(5, L, kind, idx, true, n_z);
    if (!Bridge_IsLetter(L)) return f;
    EcRow row;
    // Asked a second time because the zeros of ec_sls do not say whether the letter has a row.
    // Without this test a variant would put 0.3 or 0.5 into a letter that is absent on the bridge
    // kind.
    const bool has_row = ec_row(L, kind, true, annex_ec0(), n_z, &row);
    if (variant == 1) {
        if (is_road_traffic(L) || is_rail_traffic(L) || L == 'e' || L == 'f' || L == 'g') return kZero;
    } else if (variant == 2) {
        // The variants replace psi and leave gamma as ec_sls gave it. q has a row on all kinds
        // here, so variant 2 gives it 0.3 / 0.3 even on a foot or railway bridge, whereas s to v
        // get it on road bridges alone.
        if (is_road_traffic(L) && has_row) f.d = f.s = 0.3;
        if ((L == 'n' || L == 'o') && kind != BRIDGE_RAIL) return kZero;
        if (L == 'k' && kind != BRIDGE_RAIL) return kZero;
        if (is_rail_traffic(L) && has_row) f.d = f.s = 0.2;
    } else if (variant == 3) {
        if (is_road_traffic(L) && kind != BRIDGE_RAIL && has_row) f.d = f.s = 0.5;
    }
    return f;
}

// E6 frequent, always prestress index 0; second: its second form.
Factors ec_frequent(bool second, int L, int kind, int n_z)
{
    if (second && Bridge_IsLetter(L)) {
        if (L == 'e' || L == 'f' || L == 'g' || is_road_traffic(L) || is_rail_traffic(L)) return kZero;
        // Fixed scatter in place of the loaded pair, so the annex values for post-tensioning have
        // no effect in this form.
        if (L == 'j') return {1, 1, 1.05, 0.95};
    }
    Factors f = ec_sls(6, L, kind, 0, false, n_z);
    // The dominant psi of railway traffic is the track factor whether or not the annex marks psi_1
    // as such; the subordinate psi_2 stays.
    if (is_rail_traffic(L) && kind == BRIDGE_RAIL) f.d = annex_track_factor(annex_ec0(), n_z);
    return f;
}

// E7 (542).
Factors ec_542(int L, int kind, int n_z)
{
    // The range i to '~' leaves out e, f, g, h and 127, which count in full together with codes
    // that are no letters.
    if (!Bridge_IsLetter(L) || L < 'i' || L > '~') return kOnes;
    const NAD_EC0& b = annex_ec0();
    const NAD_EC2* ec2 = Get_Active_NAD_EC2();
    const bool flag = ec2 && ec2->mode_flag != 0;
    // a scales the road letters and bb scales v. Without the annex flag, or with no active annex,
    // v gets 0.7, q gets 0.3 and r on a road bridge half of that, 0.15; with it they get 1, 1 and
    // 0.5. Railway letters keep 1.
    const double a = flag ? 1.0 : 0.3, bb = flag ? 1.0 : 0.7;
    const BridgeFactorRecord& r = record();
    EcRow row;
    switch (L) {
    case 'i': return {1, 1, r.r_sup[0], r.r_sup[0]};
    case 'j': return {1, 1, r.r_sup_post[0], r.r_sup_post[0]};
    case '~': return {1, 1, r.r_sup[0], r.r_inf[0]};
    case 'k': return kOnes;
    case 'n': case 'o':
        // The answer need not be tested: n, o and p have a row with psi values on each of the
        // three bridge kinds.
        ec_row(L, kind, false, b, n_z, &row);
        return {row.psi[1], row.psi[1], 1, 1};
    case 'p':
        ec_row(L, kind, false, b, n_z, &row);
        return {row.psi[1], row.psi[2], 1, 0};
    case 'q': case 's': case 't': case 'u': case 'v': case 'r': case '{': case '|': case '}': {
        if (!ec_row(L, kind, false, b, n_z, &row)) return kZero;
        double g = 1;
        if (is_road_traffic(L)) g = L == 'v' ? bb : (L == 'r' && kind == BRIDGE_ROAD) ? a / 2 : a;
        return {row.psi[1], row.psi[2], g, 0};
    }
    default: return kZero;  // l m w x y z
    }
}

// E8 (564).
Factors ec_564(int L, int kind, int n_z)
{
    if (!Bridge_IsLetter(L) || L > '~') return kOnes;
    switch (L) {
    case 'e': case 'l': case 'm': case 'w': case 'x': case 'y': case 'z': return kZero;
    case 'j': return {1, 1, 0, 0};
    case 'i': case '~': {
        const NAD_EC0& b = annex_ec0();
        // The annex partial factor without scatter, in line with prestress index 1 used for the
        // remaining letters of this rule.
        return {1, 1, b.bridge_gamma[3][G_PRESTRESS][0], b.bridge_gamma[3][G_PRESTRESS][1]};
    }
    case 'q': case 's': case 't': case 'u': case 'v':
        return kind == BRIDGE_ROAD ? ec_sls(5, L, kind, 1, false, n_z) : kZero;
    default: return ec_sls(5, L, kind, 1, false, n_z);  // f g h k n o p r { | }
    }
}

// E9 fatigue (93).
Factors ec_fatigue(int L, int kind, int n_z)
{
    if (kind == BRIDGE_FOOT || !Bridge_IsLetter(L)) return kZero;
    const BridgeFactorRecord& r = record();
    switch (L) {
    case 'e': case 'f': case 'g': case 'h': case 'k': case 127: return kOnes;
    // Check type 93 loads no annex pair before this, so the scatter is the compiled one that
    // select_tables has just set: 1.05 for i and 1.10 for j, both on either side.
    case 'i': return {1, 1, r.r_sup[0], r.r_sup[0]};
    case 'j': return {1, 1, r.r_sup_post[0], r.r_sup_post[0]};
    case '~': return {1, 1, r.r_sup[0], r.r_inf[0]};
    case 'n': case 'o': {
        EcRow row;
        ec_row(L, kind, false, annex_ec0(), n_z, &row);
        return {row.psi[1], row.psi[1], 1, 1};
    }
    case 'y': case '{': return {1, 1, 1, 0};
    default: return kZero;
    }
}

void select_tables(int n_z);

}  // namespace

BridgeFactorRecord Bridge_DefaultFactorRecord() { return make_default(); }
const BridgeFactorRecord& Bridge_FactorRecord() { return record(); }
// Replaces the whole record, but its scatter pairs last only until the next factor is evaluated,
// since select_tables rewrites them; the gamma and psi tables remain in force, apart from the
// railway track entries.
void Set_BridgeFactorRecord(const BridgeFactorRecord& r) { record() = r; }

void Bridge_SetDesignSituation(int situation) { g_situation = situation; }
int Bridge_DesignSituation() { return g_situation; }

void Comb_SetHostSituation(int situation)
{
    // The host's situation is taken over in these two applications only; in others the call leaves
    // the current value unchanged.
    const int app = CurOb_Application_Number();
    if (app == 114 || app == 115) g_situation = situation;
}

void Bridge_SelectTables() { select_tables(Einw_CountLoadCasesOfKind(LETTER_RAIL_TYPES)); }

namespace {

// The compiled prestress pairs; on a railway bridge with n_z load cases of
// letter 'z' the track factor of their count.
void select_tables(int n_z)
{
    BridgeFactorRecord& r = record();
    if (kind_of(r) == BRIDGE_RAIL && n_z > 0) {
        // Counts above three use the third entry: 1, 2 and 5 load cases give 0.8, 0.7 and 0.6 on
        // the defaults. With none, the two table entries stay as they are.
        const double t = r.track[std::min(n_z, 3) - 1];
        r.R[BRIDGE_RAIL][1][0] = t;
        r.R[BRIDGE_RAIL][1][6] = t;
    }
    // Needed at each selection, not just at the start: an earlier Eurocode check may have left
    // annex values in index 0, which would otherwise leak into the compiled rules.
    r.r_sup[0] = kRsup;
    r.r_inf[0] = kRinf;
    r.r_sup_post[0] = kRsupPost;
    r.r_inf_post[0] = kRinfPost;
    r.r_sup[1] = r.r_inf[1] = r.r_sup_post[1] = r.r_inf_post[1] = 1.0;
}

}  // namespace

void Bridge_SelectTablesEC()
{
    BridgeFactorRecord& r = record();
    // Without an annex the defaults, built once on a cleared block:
    // Init_NAD_EC2 leaves r_inf_post as it was, 0 in a new block.
    static const NAD_EC2 defaults = [] {
        NAD_EC2 b{};
        Init_NAD_EC2(&b);
        return b;
    }();
    const NAD_EC2* ec2 = Get_Active_NAD_EC2();
    if (!ec2) ec2 = &defaults;
    // Overwrites index 0 only; the ones in index 1 stay. Since select_tables resets index 0, this
    // call has to come after it, as in rule_factors.
    r.r_sup[0] = ec2->r_sup_immediate;
    r.r_sup_post[0] = ec2->r_sup_post;
    r.r_inf[0] = ec2->r_inf_immediate;
    r.r_inf_post[0] = ec2->r_inf_post;
}

namespace {

// The factors of the rule of check type id for a load case of letter L, with
// n_l load cases of possible settlements and n_z of railway types in the
// job; false (f untouched) where the rule gives none for the options.
bool rule_factors(int id, int L, const int* options, int n_l, int n_z, Factors& out)
{
    // Resets the pairs to the compiled values first; the cases that work with annex scatter then
    // call Bridge_SelectTablesEC before evaluating. Reversing the order would discard the annex
    // values.
    select_tables(n_z);
    // A reference on purpose: the cases below may reload the scatter pairs, and the rule called
    // afterwards must see the new values.
    const BridgeFactorRecord& r = record();
    const int kind = kind_of(r);
    // options may be null, which counts as all 0; otherwise it must have at least four entries,
    // because the fourth is read whatever the check type.
    const int opt1 = options ? options[0] : 0;
    const int opt4 = options ? options[3] : 0;
    Factors f = {1, 1, 1, 0};
    bool set = true;
    switch (id) {
    case 1: case 2: case 3: case 311: f = inline_rule(I1, L, kind, n_l); break;
    case 301: case 317: f = inline_rule(I2, L, kind, n_l); break;
    case 312: f = inline_rule(R312, L, kind, n_l); break;
    case 316: f = inline_rule(R316, L, kind, n_l); break;
    case 321: f = inline_rule(R321, L, kind, n_l); break;
    case 322: f = inline_rule(R322, L, kind, n_l); break;
    case 323: f = inline_rule(R323, L, kind, n_l); break;
    case 324: f = inline_rule(R324, L, kind, n_l); break;
    case 999: f = inline_rule(R999, L, kind, n_l); break;
    case 331: case 336: f = compiled_uls(0, L, r, kind, n_l); break;
    case 332: case 337: f = compiled_uls(1, L, r, kind, n_l); break;
    case 333: case 338: f = compiled_uls(2, L, r, kind, n_l); break;
    case 61: f = compiled_uls(g_situation == 1 || g_situation == 2 ? g_situation : 0, L, r, kind, n_l); break;
    case 350: case 351: f = compiled_sls(4, L, r, kind, 0, false); break;
    case 62: case 353: f = compiled_sls(5, L, r, kind, 0, false); break;
    case 380: f = compiled_sls(5, L, r, kind, 1, false); break;
    case 372: f = compiled_sls(5, L, r, kind, 0, opt1 == 2); break;
    case 355: f = compiled_sls(6, L, r, kind, 0, false); break;
    case 362: f = compiled_sls(6, L, r, kind, 1, false); break;
    case 373: f = compiled_sls(6, L, r, kind, 0, opt1 == 2); break;
    case 64: case 341: case 361: case 363: case 541: f = compiled_sls(7, L, r, kind, 1, false); break;
    case 352: case 371:
        // A mixed case: the psi values come from the compiled table, the prestress scatter from
        // the annex.
        Bridge_SelectTablesEC();
        f = compiled_sls(7, L, r, kind, 0, id == 371 && opt1 == 2);
        break;
    case 342: f = compiled_further(8, L, r, kind, 1); break;
    case 360: f = compiled_further(9, L, r, kind, 1); break;
    case 364: f = compiled_further(10, L, r, kind, 1); break;
    case 63: f = compiled_further(11, L, r, kind, 1); break;
    case 343: case 543:
        // The fatigue factor reaches letter y alone: the fourth option gives 1.4 for 1, 1.75 for
        // 2, and otherwise 1.
        f = compiled_further(11, L, r, kind, opt4 == 1 ? 1.4 : opt4 == 2 ? 1.75 : 1);
        break;
    case 531: case 536: f = ec_uls(0, L, kind, n_l, n_z); break;
    case 532: case 537: f = ec_uls(1, L, kind, n_l, n_z); break;
    case 533: case 538: f = ec_uls(2, L, kind, n_l, n_z); break;
    case 91: f = ec_uls(g_situation == 1 || g_situation == 2 ? g_situation : 0, L, kind, n_l, n_z); break;
    case 550: case 94: case 561:
        Bridge_SelectTablesEC();
        f = ec_sls(4, L, kind, id == 561 ? 1 : 0, false, n_z);
        break;
    case 562:
        Bridge_SelectTablesEC();
        f = ec_quasi_permanent(0, L, kind, 1, n_z);
        break;
    case 92: case 551:
        Bridge_SelectTablesEC();
        f = ec_frequent(false, L, kind, n_z);
        break;
    case 542:
        Bridge_SelectTablesEC();
        f = ec_542(L, kind, n_z);
        break;
    case 564:
        Bridge_SelectTablesEC();
        f = ec_564(L, kind, n_z);
        break;
    case 93: f = ec_fatigue(L, kind, n_z); break;
    case 571:
        Bridge_SelectTablesEC();
        // Option 4 depends on the kind: on a railway bridge it is the second quasi-permanent
        // variant, on the others it falls through to the characteristic rule shared with option 3.
        // Options outside 1 to 4 give no factors.
        if (opt1 == 1 || (opt1 == 4 && kind == BRIDGE_RAIL)) f = ec_quasi_permanent(2, L, kind, 0, n_z);
        else if (opt1 == 2) f = ec_quasi_permanent(1, L, kind, 0, n_z);
        else if (opt1 == 3 || opt1 == 4) f = ec_sls(4, L, kind, 0, false, n_z);
        else set = false;
        break;
    case 572:
        Bridge_SelectTablesEC();
        // The same option number selects different rules on the two sides: 1 is quasi-permanent on
        // road and foot bridges but frequent on railway bridges, and 5 is variant 3 here but
        // variant 2 there.
        if (kind != BRIDGE_RAIL) {
            if (opt1 == 1) f = ec_quasi_permanent(0, L, kind, 0, n_z);
            else if (opt1 == 2 || opt1 == 5) f = ec_quasi_permanent(3, L, kind, 0, n_z);
            else if (opt1 == 3) f = ec_quasi_permanent(1, L, kind, 0, n_z);
            else if (opt1 == 4) f = ec_sls(4, L, kind, 0, false, n_z);
            else set = false;
        } else {
            if (opt1 == 1 || opt1 == 2) f = ec_frequent(false, L, kind, n_z);
            else if (opt1 == 3) f = ec_frequent(true, L, kind, n_z);
            else if (opt1 == 4) f = ec_sls(4, L, kind, 0, false, n_z);
            else if (opt1 == 5) f = ec_quasi_permanent(2, L, kind, 0, n_z);
            else set = false;
        }
        break;
    default: break;  // 1, 1, 1, 0
    }
    if (set) out = f;
    return set;
}

}  // namespace

void Bridge_Factors(int id, int L, const int* options, double* psi_dom, double* psi_sub, double* gamma_sup,
                    double* gamma_inf)
{
    // If the rule gives nothing for the options, the caller's variables keep their old contents,
    // so they should be set beforehand. Any of the four pointers may be null when that factor is
    // not wanted.
    Factors f{};
    if (!rule_factors(id, L, options, Einw_CountLoadCasesOfKind(LETTER_SETTLE_POSSIBLE),
                      Einw_CountLoadCasesOfKind(LETTER_RAIL_TYPES), f))
        return;
    if (psi_dom) *psi_dom = f.d;
    if (psi_sub) *psi_sub = f.s;
    if (gamma_sup) *gamma_sup = f.gs;
    if (gamma_inf) *gamma_inf = f.gi;
}

int Bridge_GivesPermanentPsiBelowOne(int id)
{
    // The search below runs up to 3 * 3 * 6 * 3 * 4 = 648 settings for each letter, so the answer
    // is kept per check type.
    static std::unordered_map<int, int> known;
    const auto at = known.find(id);
    if (at != known.end()) return at->second;
    // Every bridge kind of the compiled defaults, design situation, option
    // value (first and fourth), count of settlement and railway load cases
    // and letter; the record and situation in use are restored.
    const BridgeFactorRecord saved = record();
    const int situation = g_situation;
    int gives = 0;
    for (int kind = BRIDGE_ROAD; kind <= BRIDGE_RAIL && !gives; ++kind)
        for (int s = 0; s <= 2 && !gives; ++s)
            for (int o = 0; o <= 5 && !gives; ++o)
                for (int n_l = 0; n_l <= 2 && !gives; ++n_l)
                    for (int n_z = 0; n_z <= 3 && !gives; ++n_z)
                        for (int L = BRIDGE_LETTER_FIRST; L <= BRIDGE_LETTER_LAST && !gives; ++L) {
                            // A fresh record for each trial: select_tables writes the track factor
                            // into the psi table, and a value from one count of railway load cases
                            // would otherwise carry over to the next.
                            record() = make_default();
                            record().BridgeKind = kind;
                            g_situation = s;
                            const int options[4] = {o, 0, 0, o};
                            Factors f{};
                            // A subordinate psi below 1 counts only if at least one gamma is not
                            // 0, as a letter with zero gammas adds nothing anyway. The first hit
                            // ends all six loops through their !gives conditions.
                            gives = rule_factors(id, L, options, n_l, n_z, f) && f.s < 1.0 &&
                                    (f.gs != 0.0 || f.gi != 0.0);
                        }
    // Both must be put back before returning, since later factor calls read the same record and
    // situation.
    record() = saved;
    g_situation = situation;
    known.emplace(id, gives);
    return gives;
}
