// Profile section builder: turns a section description (rolled profile by
// name, parametric type, general values or a stored section of the
// cross-section program) into the section values and stress points of the
// thin-walled model, and keeps the last request to reuse its result.
#include "steel/profsect.h"

#include "steel/dwqb.h"
#include "steel/profil.h"
#include "steel/profstore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr const char* kNotKnown = "Profil nicht bekannt.";
// CP850: "Die Abmessungen des Querschnitts müssen größer als 0 sein."
constexpr const char* kBadDims = "Die Abmessungen des Querschnitts m\x81ssen gr\x94\xE1"
                                 "er als 0 sein.";

int g_variant = 0;
int g_builds = 0;

void message(FILE* msgs, const char* text)
{
    if (msgs)
        std::fprintf(msgs, " %s\n", text);
}

// A failed request leaves no result that a later check could take for it.
int fail_request()
{
    Reset_Profile_Results();
    Invalidate_Profile_Request();
    return 1;
}

int map_bar_variant(int variant)
{
    return variant == 1 ? 5 : variant == 2 ? 6 : variant;
}

}  // namespace

void Get_Profile_Text_Name(const char* text, char* name, int size)
{
    if (!name || size <= 0)
        return;
    if (!text) {
        name[0] = '\0';
        return;
    }
    const size_t len = std::strlen(text);
    const char* p = len > 4 ? text + 4 : text + len;
    while (*p == ' ')
        ++p;
    int n = 0;
    while (p[n] && n < size - 1)
        ++n;
    while (n > 0 && p[n - 1] == ' ')
        --n;
    std::memcpy(name, p, size_t(n));
    name[n] = '\0';
}

namespace {

// The dimensions that a parametric shape model needs are all positive.
bool parametric_dims_valid(int type, const float* P)
{
    auto pos = [&](std::initializer_list<int> idx) {
        for (int i : idx)
            if (!(P[i] > 0.0f))
                return false;
        return true;
    };
    switch (type) {
    case 1: case 2: case 3: case 4: case 6: case 14: return pos({0, 1, 2, 3});
    case 5: return pos({0, 1, 2}) && P[3] >= 0.0f;
    case 7: return pos({0, 2});
    case 8: case 10: return pos({1, 4, 5, 6, 7});
    case 9: return pos({0, 1, 4, 5, 6, 7});
    case 13: return pos({0, 1, 2, 3, 4, 5});
    default: return true;
    }
}

void move_point(const double* placement, double* y, double* z)
{
    const double c = std::cos(placement[2]), s = std::sin(placement[2]);
    const double a = *y + placement[0], b = *z + placement[1];
    *y = c * a - s * b;
    *z = s * a + c * b;
}

// Moves the saved nodes of the section record as the model was moved.
void move_saved_nodes(const double* move)
{
    DwqbSectionRecord& r = Get_DWQB_Model().section;
    for (int i = 0; i < r.n_saved_nodes; ++i) {
        double y = r.saved_node_y[i], z = r.saved_node_z[i];
        move_point(move, &y, &z);
        r.saved_node_y[i] = float(y);
        r.saved_node_z[i] = float(z);
    }
}

// Closed-form values and their stress points; no model.
void closed_form(const ProfileSectionRequest& q, int variant, const double* placement)
{
    const float* C = q.values;
    DwqbSectionValues& v = Get_DWQB_Model().section.values;
    v.A = C[0];
    v.I_y = v.I_1 = C[1];
    v.I_z = v.I_2 = C[5];
    const bool full = variant == 1 || variant == 2 || variant == 5 || variant == 6 || variant == 7;
    if (full)
        v.I_T = C[10];
    v.y_s = C[11];
    v.z_s = C[12];
    v.y_M = v.y_s;
    v.z_M = v.z_s;
    v.y_min = C[13];
    v.y_max = C[14];
    v.z_min = C[15];
    v.z_max = C[16];
    v.t_max = std::min(double(C[16]) - C[15], double(C[14]) - C[13]);
    v.W1_plus = C[2];
    v.W1_minus = C[3];
    v.W2_plus = C[6];
    v.W2_minus = C[7];

    auto inv = [](double d) { return d != 0.0 ? 1.0 / d : 0.0; };
    DwqbStressPoints& P = Get_DWQB_Stress_Points();
    const double t = v.t_max;
    if (full) {
        // Corners: 1 (y_max, z_max), 2 (y_min, z_max), 3 (y_max, z_min),
        // 4 (y_min, z_min). Bending stresses follow the corner's fibres with
        // the sign rule of the thin-walled model: sigma = M_y z / I_y - M_z y / I_z.
        const double ys[4] = {C[14], C[13], C[14], C[13]}, zs[4] = {C[16], C[16], C[15], C[15]};
        const double s1[4] = {inv(C[2]), inv(C[2]), inv(C[3]), inv(C[3])};
        const double s2[4] = {-inv(C[6]), -inv(C[7]), -inv(C[6]), -inv(C[7])};
        const bool bar = variant >= 5;
        for (int k = 0; k < 4; ++k) {
            P.y[k] = ys[k];
            P.z[k] = zs[k];
            P.t[k] = t;
            P.s_N[k] = inv(C[0]);
            P.s_1[k] = s1[k];
            P.s_2[k] = s2[k];
            P.tau_T[k] = inv(C[9]);
            P.tau_V1[k] = bar ? 1.5 * inv(C[0]) : inv(C[8]);
            P.tau_V2[k] = bar ? 1.5 * inv(C[0]) : inv(C[4]);
        }
        P.n_points = 4;
    } else {
        for (int k = 0; k < 2; ++k) {
            P.y[k] = 0.0;
            P.z[k] = k == 0 ? C[16] : C[15];
            P.t[k] = t;
            P.s_N[k] = inv(C[0]);
            P.s_1[k] = inv(k == 0 ? C[2] : C[3]);
            P.tau_V2[k] = inv(C[4]);
        }
        P.n_points = 2;
    }
    if (placement && q.placed) {
        move_point(placement, &v.y_s, &v.z_s);
        move_point(placement, &v.y_M, &v.z_M);
    }
    P.y_s = v.y_s;
    P.z_s = v.z_s;
    P.y_M = v.y_M;
    P.z_M = v.z_M;
}

// Table values of a named profile replace the calculated ones.
void take_table_values(const ProfileSectionRequest& q, double y_c, double z_c)
{
    DwqbSectionRecord& r = Get_DWQB_Model().section;
    DwqbSectionValues& v = r.values;
    const float* T = q.values;
    v.A = T[4];
    v.y_s = -T[7] - y_c;
    v.z_s = -T[6] - z_c;
    v.alpha = std::atan(double(T[8]));
    v.I_1 = T[13];
    v.I_2 = T[18];
    v.W1_plus = std::fabs(T[15]);
    v.W1_minus = -std::fabs(T[14]);
    v.W2_plus = std::fabs(T[20]);
    v.W2_minus = -std::fabs(T[19]);
    r.flags |= Flag_Centroid_Given;
    if (T[17] > 0.0f && T[22] > 0.0f) {
        v.W_pl_y = T[17];
        v.W_pl_z = T[22];
        r.flags |= Flag_Plastic_Moduli_Given;
    }
    if (T[23] > 0.0f) {
        v.I_T = T[23];
        r.flags |= Flag_IT_Given;
    }
    if (T[24] > 0.0f) {
        v.I_w = T[24];
        r.flags |= Flag_Iw_Given;
    }
    if (q.axis == '-') {
        const double ys = v.y_s;
        v.y_s = -v.z_s;
        v.z_s = ys;
        std::swap(v.I_1, v.I_2);
        const double W1 = v.W1_plus, W2 = v.W1_minus, W3 = v.W2_plus, W4 = v.W2_minus;
        v.W1_plus = -W4;
        v.W1_minus = -W3;
        v.W2_plus = W2;
        v.W2_minus = W1;
        if (!(q.placed && q.placement[2] != 0.0))
            std::swap(v.W_pl_y, v.W_pl_z);
    }
    if (q.placed) {
        move_point(q.placement, &v.y_s, &v.z_s);
        v.alpha += q.placement[2];
    }
}

}  // namespace

void Reset_Profile_Results()
{
    g_variant = 0;
    DwqbStressPoints& P = Get_DWQB_Stress_Points();
    std::memset(&P, 0, sizeof P);
    P.cos_a = 1.0;
    DwqbChainRows& R = Get_DWQB_Chain_Rows();
    std::memset(&R, 0, sizeof R);
}

int Get_Profile_Variant() { return g_variant; }
int Get_Profile_Build_Count() { return g_builds; }

int Calc_Profile_Values(const ProfileDescription* desc, const char* text, const float* dims, int variant,
                        FILE* store, FILE* messages)
{
    return Calc_Profile_Section(nullptr, desc, text, dims, variant, store, messages);
}

int Calc_Profile_Section(const double* placement, const ProfileDescription* desc, const char* text,
                         const float* dims, int variant, FILE* store, FILE* messages)
{
    if (!desc || !text)
        return fail_request();
    static const float kNoDims[8] = {};
    const float* d = dims ? dims : kNoDims;

    // 1-2. The request.
    ProfileSectionRequest q;
    std::memset(&q, 0, sizeof q);
    q.kind = desc->type;
    q.named = desc->named;
    Get_Profile_Text_Name(text, q.name, sizeof q.name);
    q.axis = text[0] == '-' ? '-' : ' ';
    if (placement && (placement[0] != 0.0 || placement[1] != 0.0 || placement[2] != 0.0)) {
        std::copy(placement, placement + 3, q.placement);
        q.placed = 1;
    }

    // 3. Values.
    StoredSection stored;
    const ProfileSectionRequest& last = Get_Last_Profile_Request();
    auto closed_bar = [&](int shape, float a, float b) {
        const float dim[2] = {a, b};
        double s[17];
        Calc_Simple_Section_Values(shape, dim, s, 17);
        Map_Simple_Section_Values(s, q.values);
        q.kind = -1;
        q.named = 0;
        variant = map_bar_variant(variant);
    };
    if (q.kind < 0) {
        q.values[0] = float(d[0] * 1e4);
        q.values[1] = float(d[1] * 1e8);
        q.values[2] = float(std::fabs(d[3]) * 1e6);
        q.values[3] = float(-std::fabs(d[2]) * 1e6);
    } else if (q.kind == 99) {
        // The values come from the store; the request holds what the store
        // holds under the name. A call without a store (a report of the
        // section just checked) can only name it: it takes the last stored
        // section of that name.
        if (store) {
            Find_Stored_Section(store, q.name, &stored);
            q.data = const_cast<unsigned char*>(stored.data);
            q.data_length = stored.data_length;
        } else if (last.kind == 99 && last.data_length > 0) {
            q.data = last.data;
            q.data_length = last.data_length;
        }
    } else if (q.named >= 1) {
        const int code = Get_Profile_Shape_Type(q.name);
        float T[PROFIL_VALUES] = {};
        char tag[5] = "";
        if (code == 11 || code == 12) {
            // A bar that is not in the file has no values: a check on zero
            // closed-form values would pass with zero stresses.
            if (Read_Profile(q.name, T, tag) < 1 || tag[0] == 'E') {
                message(messages, kNotKnown);
                return fail_request();
            }
            if (code == 11)
                closed_bar(1, q.axis == '-' ? T[0] : T[1], q.axis == '-' ? T[1] : T[0]);
            else
                closed_bar(4, T[0], 0.0f);
        } else {
            q.kind = 0;
            if (last.kind == 0 && last.named == q.named && std::strcmp(last.name, q.name) == 0) {
                std::copy(last.values, last.values + 36, q.values);
            } else {
                if (Read_Profile(q.name, T, tag) < 1 || tag[0] == 'E')
                    message(messages, kNotKnown);
                std::copy(T, T + PROFIL_VALUES, q.values);
            }
        }
    } else if (q.kind == 11) {
        closed_bar(1, d[1], d[0]);
    } else if (q.kind == 12) {
        closed_bar(4, d[0], d[1]);
    } else {
        // The request's name, replaced by the shape's own name (at most 15
        // characters) for the parametric shapes that have one.
        char name[sizeof q.name] = "";
        std::strcpy(name, q.name);
        Get_Parametric_Profile_Values(q.kind, q.values, d, name);
        std::memset(q.name, 0, sizeof q.name);
        std::strcpy(q.name, name);
        if (q.kind == 14)
            q.axis = '-';
        if (!parametric_dims_valid(q.kind, q.values)) {
            message(messages, kBadDims);
            return fail_request();
        }
    }

    // 4. Reuse or start anew. A stored section that failed is taken from
    // its store again: every refusal names the store, the section and the
    // line (a store refused after another store refused the same name is
    // the same request).
    const bool stored_again = q.kind == 99 && store && g_variant == 0;
    if (!stored_again && Compare_Profile_Request(&q, &last) == 0) {
        if (g_variant == 0)
            return 1;
        // Closed-form stress points depend on the variant (two points
        // without the z-moment and torsion terms for variants 3 and 4): a
        // closed form asked with another variant gets its points anew.
        if (!(q.kind < 0 && variant != g_variant)) {
            g_variant = variant;
            return 0;
        }
    } else {
        if (q.data && q.data == last.data) {
            q.data = nullptr;   // another name without a store: nothing to hold
            q.data_length = 0;
        }
        if (!Copy_Profile_Request(&Get_Last_Profile_Request(), &q))
            return fail_request();
    }
    Init_DWQB_Section_Record();
    Reset_Profile_Results();
    ++g_builds;
    DwqbSectionRecord& rec = Get_DWQB_Model().section;

    if (q.kind < 0) {
        closed_form(q, variant, q.placed ? q.placement : nullptr);
        g_variant = variant;
        return 0;
    }

    if (q.kind == 99) {
        int32_t kinds[DWQB_SAVED] = {};
        static double geoms[DWQB_SAVED * 9];
        int32_t flags = 0;
        if (!store || Read_Stored_Section(stored, messages, &rec, kinds, geoms, &flags) != 0)
            return 99;
        for (int i = 0; i < rec.n_saved_nodes; ++i)
            Add_DWQB_Node(rec.saved_node_number[i], rec.saved_node_y[i], rec.saved_node_z[i]);
        for (int i = 0; i < rec.n_saved_lines; ++i)
            Add_DWQB_Line(rec.saved_line_number[i], kinds[i], rec.saved_node_number[rec.saved_line_start[i]],
                          rec.saved_node_number[rec.saved_line_end[i]], geoms + 9 * i);
    } else if (q.kind == 0) {
        Build_Named_Profile_Model(q.name, q.values);
    } else {
        Build_Profile_Shape_Model(q.name, 0, q.values);
    }
    // The section record's label holds the first 27 characters of the name;
    // the request above keeps the whole name, so two names alike in their
    // first 27 characters stay two sections.
    std::memset(rec.name, 0, sizeof rec.name);
    std::snprintf(rec.name, sizeof rec.name, "%.27s", q.name);

    if (q.kind != 99) {
        double y0 = 0.0, z0 = 0.0, y1 = 0.0, z1 = 0.0;
        Calc_DWQB_Outline_Box(&y0, &z0, &y1, &z1);
        const double y_c = (y0 + y1) / 2.0, z_c = (z0 + z1) / 2.0;
        const double centre[3] = {-y_c, -z_c, q.axis == '-' ? kQuarterTurn : 0.0};
        Move_DWQB_Model(centre);
        if (q.axis == '-') {
            for (int i = 0; i < rec.n_saved_nodes; ++i) {
                const double y = rec.saved_node_y[i], z = rec.saved_node_z[i];
                rec.saved_node_y[i] = float(z_c - z);
                rec.saved_node_z[i] = float(y - y_c);
            }
        } else {
            const double shift[3] = {-y_c, -z_c, 0.0};
            move_saved_nodes(shift);
        }
        if (q.placed) {
            Move_DWQB_Model(q.placement);
            move_saved_nodes(q.placement);
        }
        if (q.kind == 0)
            take_table_values(q, y_c, z_c);
    } else if (q.placed) {
        Move_DWQB_Model(q.placement);
        move_saved_nodes(q.placement);
    }

    // A stored section the calculation refuses: the store's line of the
    // cause is named as a read error's is.
    auto refused = [&](int code) {
        if (q.kind == 99 && store)
            Say_Stored_Section_Unusable(stored, messages, rec, code);
        return code;
    };
    int rc = Calc_DWQB_Result();
    if (rc > 0)
        return refused(rc);
    rc = Calc_DWQB_Stress_Points();
    if (rc > 0)
        return refused(rc);
    if (Get_DWQB_Model().first_line) {
        rc = Calc_DWQB_Chain_Rows();
        if (rc != 0)
            return refused(rc);
    }
    g_variant = variant;
    return 0;
}
