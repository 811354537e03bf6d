// Material values of concrete and reinforcing steel at elevated temperature.
// The tables are those of EN 1992-1-2 (Tables 3.1, 3.2a, 3.2b, 6.1N) and a
// second concrete set with its own ε_c1.  A lookup never reads outside its 13
// values, whatever the temperature.
#include "rcchecks/firemat.h"

#include "base/ctools.h"
#include "rcchecks/firecurve.h"

// Common abscissa of the tables below: entry b of a table is its value at entry b here, so the
// tables must keep the same length and order. The first step is 80 K wide, the others 100 K.
const double Fire_Table_Temperatures[FIRE_TABLE_SIZE] = {20,  100, 200, 300, 400,  500, 600,
                                                        700, 800, 900, 1000, 1100, 1200};
const double Fire_Kc_Siliceous_1[FIRE_TABLE_SIZE] = {1, 1, 0.95, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0};
const double Fire_Kc_Calcareous_1[FIRE_TABLE_SIZE] = {1,    1,    0.97, 0.91, 0.85, 0.74, 0.6,
                                                     0.43, 0.27, 0.15, 0.06, 0.02, 0};
const double Fire_Kc_Siliceous_2[FIRE_TABLE_SIZE] = {1,   0.95, 0.9,  0.85, 0.75, 0.6, 0.45,
                                                    0.3, 0.15, 0.08, 0.04, 0.01, 0};
const double Fire_Kc_Calcareous_2[FIRE_TABLE_SIZE] = {1,    0.97, 0.94, 0.91, 0.85, 0.74, 0.6,
                                                     0.43, 0.27, 0.15, 0.06, 0.02, 0};
// The row is the strength class minus one. Flat stretches such as the four 0.75 values of the
// second row matter for the inverse lookup, which answers with their cold end.
const double Fire_Kc_High_Strength[3][FIRE_TABLE_SIZE] = {
    {1, 0.9, 0.9, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0},
    {1, 0.75, 0.75, 0.75, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0},
    {1, 0.75, 0.7, 0.65, 0.45, 0.3, 0.25, 0.2, 0.15, 0.08, 0.04, 0.01, 0}};
const double Fire_Eps_C1_1[FIRE_TABLE_SIZE] = {0.0025, 0.004, 0.0055, 0.007, 0.01,  0.015, 0.025,
                                              0.025,  0.025, 0.025,  0.025, 0.025, 0};
const double Fire_Eps_C1_2[FIRE_TABLE_SIZE] = {0.0025, 0.0035, 0.0045, 0.006, 0.0075, 0.0095, 0.0125,
                                              0.014,  0.0145, 0.015,  0.015, 0.015,  0};
const double Fire_Eps_Cu1[FIRE_TABLE_SIZE] = {0.02,  0.0225, 0.025, 0.0275, 0.03,   0.0325, 0.035,
                                             0.0375, 0.04,  0.0425, 0.045, 0.0475, 0};
const double Fire_Fsy_N[2][FIRE_TABLE_SIZE] = {
    {1, 1, 1, 1, 1, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0},
    {1, 1, 1, 1, 0.94, 0.67, 0.4, 0.12, 0.11, 0.08, 0.05, 0.03, 0}};
const double Fire_Fsp_N[2][FIRE_TABLE_SIZE] = {
    {1, 1, 0.81, 0.61, 0.42, 0.36, 0.18, 0.07, 0.05, 0.04, 0.02, 0.01, 0},
    {1, 0.96, 0.92, 0.81, 0.63, 0.44, 0.26, 0.08, 0.06, 0.05, 0.03, 0.02, 0}};
const double Fire_Es_N[2][FIRE_TABLE_SIZE] = {
    {1, 1, 0.9, 0.8, 0.7, 0.6, 0.31, 0.13, 0.09, 0.07, 0.04, 0.02, 0},
    {1, 1, 0.87, 0.72, 0.56, 0.4, 0.24, 0.08, 0.06, 0.05, 0.03, 0.02, 0}};
const double Fire_Fsy_X[FIRE_TABLE_SIZE] = {1, 1, 1, 1, 0.9, 0.7, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0};
const double Fire_Fsp_X[FIRE_TABLE_SIZE] = {1, 1, 0.87, 0.74, 0.7, 0.51, 0.18, 0.07, 0.05, 0.04, 0.02, 0.01, 0};
const double Fire_Es_X[FIRE_TABLE_SIZE] = {1, 1, 0.95, 0.9, 0.75, 0.6, 0.31, 0.13, 0.09, 0.07, 0.04, 0.02, 0};

namespace {

// Serves both as kelvin in the lookup by temperature and as a plain ratio in the inverse lookup.
const double kTol = 0.001;
const int kLast = FIRE_TABLE_SIZE - 1;
const double* const T = Fire_Table_Temperatures;

// Tensile strength factor, the same for every law set.
double tensile_factor(double theta)
{
    if (theta <= 100.0) return 1.0;
    if (theta <= 600.0) return 1.0 - 0.002 * (theta - 100.0);
    return 0.0;
}

// Compression curves of reinforcing steel (class N and class X).
double steel_compression_factor(int32_t lawSet, double theta)
{
    if (theta <= 100.0) return 1.0;
    // The pieces of each curve meet at their limits, so a changed coefficient needs its neighbour
    // adjusted too. Here both sides give 0.7 at 400 °C, 0.57 at 500 °C and 0.1 at 700 °C.
    if (lawSet <= 0) {
        if (theta <= 400.0) return 0.7 + 0.001 * (400.0 - theta);
        if (theta <= 500.0) return 0.57 + 0.0013 * (500.0 - theta);
        if (theta <= 700.0) return 0.1 + 0.00235 * (700.0 - theta);
        if (theta <= 1200.0) return 0.0002 * (1200.0 - theta);
        return 0.0;
    }
    if (theta <= 400.0) return 0.001 * (1100.0 - theta);
    if (theta <= 650.0) return 0.0002 * (8300.0 - 12.0 * theta);
    // The slope is 0.1 / 550: the line falls from 0.1 at 650 °C, where the piece before ends, to 0
    // at 1200 °C.
    if (theta <= 1200.0) return (1200.0 - theta) * 0.0001818181818181818;
    return 0.0;
}

// Result in per mille, unlike the concrete strain below, which is absolute. The polynomial is zero
// at 20 °C, and the plateau of 11 per mille joins the last line at 860 °C, where 0.0172 - 0.0062 =
// 0.011.
double steel_thermal_strain(double theta)
{
    if (theta <= 20.0) return 0.0;
    if (theta <= 750.0) return 1000.0 * (-2.416e-4 + 1.2e-5 * theta + 4e-9 * theta * theta);
    if (theta <= 860.0) return 11.0;
    return 1000.0 * (2e-5 * theta - 0.0062);
}

}  // namespace

double Get_Table_Value(const double* table, double theta)
{
    if (theta < T[0] + kTol) return table[0];
    for (int b = 1; b <= kLast; ++b) {
        // The first upper limit not yet passed picks the interval, so a table point belongs to the
        // interval that ends there. For 450 °C in Fire_Kc_Siliceous_2 this is b = 5, and halfway
        // between 0.75 and 0.6 gives 0.675.
        if (theta < T[b] + kTol) {
            double y = 0.0;
            Interpolate_Linear(T[b - 1], table[b - 1], T[b], table[b], theta, y);
            return y;
        }
    }
    // From 1200.001 °C on, and a temperature that is not a number.
    return table[kLast];
}

// The table must never rise, which rules out the strain tables. A k that is not a number fails
// each comparison and ends at 1200 °C.
double Get_Table_Temperature(const double* table, double k)
{
    if (k > table[0] - kTol) return T[0];
    for (int b = 1; b <= kLast; ++b) {
        // The first entry that k reaches wins, so on a flat stretch the lowest temperature is
        // returned: 0.75 in the second high-strength row gives 100 °C, although the value holds up
        // to 400 °C. This also keeps the interpolation off two equal entries in a falling table.
        if (k > table[b] - kTol) {
            double theta = 0.0;
            if (!Interpolate_Linear(table[b - 1], T[b - 1], table[b], T[b], k, theta)) return 0.0;
            return theta;
        }
    }
    return T[kLast];
}

double Calc_Beton_Thermal_Strain(double theta, int32_t aggregate)
{
    // The siliceous and calcareous polynomials start at practically zero at 20 °C and run into
    // their plateaus to within about 0.00001. The lightweight line has no plateau.
    if (theta < 20.0) return 0.0;
    switch (aggregate) {
    case AGGREGATE_SILICEOUS:
        return theta < 700.0 ? -1.8e-4 + 9e-6 * theta + 2.3e-11 * theta * theta * theta : 0.014;
    case AGGREGATE_CALCAREOUS:
        return theta < 805.0 ? -1.2e-4 + 6e-6 * theta + 1.4e-11 * theta * theta * theta : 0.012;
    case AGGREGATE_LIGHTWEIGHT:
        return 8e-6 * (theta - 20.0);
    default:
        return 0.0;
    }
}

double Get_Beton_Festigkeitsfaktor(int32_t aggregate, int32_t strengthClass, int32_t lawSet, double theta)
{
    // Must come before the test for a positive law set, which 2 would pass as well. This law
    // ignores aggregate and strength class; its pieces meet at 0.8 at 400 °C.
    if (lawSet == 2) {
        if (theta <= 100.0) return 1.0;
        if (theta <= 400.0) return (1600.0 - theta) / 1500.0;
        if (theta <= 900.0) return (900.0 - theta) / 625.0;
        return 0.0;
    }
    if (lawSet > 0)
        return Get_Table_Value(aggregate == AGGREGATE_CALCAREOUS ? Fire_Kc_Calcareous_2 : Fire_Kc_Siliceous_2, theta);
    // The high-strength rows depend on the class alone, not on the aggregate, and are reached only
    // with law sets up to 0. A class above 3 falls through to a factor of 0, that is, no strength.
    if (strengthClass >= 1 && strengthClass <= 3) return Get_Table_Value(Fire_Kc_High_Strength[strengthClass - 1], theta);
    if (strengthClass <= 0)
        return Get_Table_Value(aggregate == AGGREGATE_CALCAREOUS ? Fire_Kc_Calcareous_1 : Fire_Kc_Siliceous_1, theta);
    return 0.0;
}

void Get_Beton_Brandfaktoren(double theta, int32_t aggregate, int32_t strengthClass, int32_t lawSet, double* kc,
                             double* kct, double* epsC1, double* epsCu1, double* epsTh)
{
    if (kc) *kc = Get_Beton_Festigkeitsfaktor(aggregate, strengthClass, lawSet, theta);
    if (kct) *kct = tensile_factor(theta);
    // The tables and the strain function are absolute, so 1000 turns them into per mille: 0.0025
    // becomes 2.5. Law set 2 replaces only the strength law and takes its strain from the second
    // table.
    if (epsC1) *epsC1 = 1000.0 * Get_Table_Value(lawSet > 0 ? Fire_Eps_C1_2 : Fire_Eps_C1_1, theta);
    if (epsCu1) *epsCu1 = 1000.0 * Get_Table_Value(Fire_Eps_Cu1, theta);
    if (epsTh) *epsTh = 1000.0 * Calc_Beton_Thermal_Strain(theta, aggregate);
}

void Get_Stahl_Brandfaktoren(double theta, int32_t steelKind, int32_t lawSet, int32_t compression, int32_t classX,
                             double* fsy, double* fsp, double* es, double* epsTh)
{
    int n = steelKind == 0 ? 0 : 1;
    // One curve serves both strengths here, so the proportional limit equals the yield strength.
    // If either pointer is null, the flag has no effect and the tables apply; the modulus comes
    // from its table in both cases.
    if (compression && fsy && fsp) {
        *fsy = *fsp = steel_compression_factor(lawSet, theta);
    } else {
        if (fsy) *fsy = Get_Table_Value(classX && lawSet <= 0 ? Fire_Fsy_X : Fire_Fsy_N[n], theta);
        if (fsp) *fsp = Get_Table_Value(classX ? Fire_Fsp_X : Fire_Fsp_N[n], theta);
    }
    if (es) *es = Get_Table_Value(classX ? Fire_Es_X : Fire_Es_N[n], theta);
    if (epsTh) *epsTh = steel_thermal_strain(theta);
}
