// Concrete and steel class tables, their initialisers and formulas, the
// national-annex partial factors and the records in the versioned data file.
#include "forms/matclass.h"

#include "base/numtools.h"
#include "forms/message.h"
#include "nad/nadec2.h"
#include "nad/nadrecord.h"
#include "otools/datafile.h"
#include "otools/olwa.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// Fills concrete and steel class records from constant tables, derives moduli, strains and tensile
// strengths by formula, and moves the records to and from a versioned data file. The two concrete
// initialisers share one routine and differ in the modulus formula they pass to it; the EC2 steel
// initialiser runs the DIN one and then replaces the name. A class index is the row number in its
// table, and the strain interpolation also needs the rows in ascending fck. Writers and readers
// must visit the fields in the same order. The annex factors sit in one shared copy that is
// refreshed from the active annex.
struct ConcreteRow {
    const char* name;
    // Empty from row 11 on, which is why LIGHTWEIGHT_CLASS_COUNT is 11.
    const char* lightweight_name;
    // The two c1 strains apply to normal-weight concrete; for lightweight the initialiser computes
    // them from strength and modulus.
    double fck, eps_c1, eps_c1u, eps_c2, eps_c2u, n;
};

// Strain and exponent columns of DIN 1045-1, Table 9.
const ConcreteRow CONCRETE_ROWS[CONCRETE_CLASS_COUNT] = {
    {"C12/15", "LC12/13", 12000, -0.0018, -0.0035, -0.002, -0.0035, 2.0},
    {"C16/20", "LC16/18", 16000, -0.0019, -0.0035, -0.002, -0.0035, 2.0},
    {"C20/25", "LC20/22", 20000, -0.0021, -0.0035, -0.002, -0.0035, 2.0},
    {"C25/30", "LC25/28", 25000, -0.0022, -0.0035, -0.002, -0.0035, 2.0},
    {"C30/37", "LC30/33", 30000, -0.0023, -0.0035, -0.002, -0.0035, 2.0},
    {"C35/45", "LC35/38", 35000, -0.0024, -0.0035, -0.002, -0.0035, 2.0},
    {"C40/50", "LC40/44", 40000, -0.0025, -0.0035, -0.002, -0.0035, 2.0},
    {"C45/55", "LC45/50", 45000, -0.00255, -0.0035, -0.002, -0.0035, 2.0},
    {"C50/60", "LC50/55", 50000, -0.0026, -0.0035, -0.002, -0.0035, 2.0},
    {"C55/67", "LC55/60", 55000, -0.00265, -0.0034, -0.00203, -0.0031, 2.0},
    {"C60/75", "LC60/66", 60000, -0.0027, -0.0033, -0.00206, -0.0027, 1.9},
    {"C70/85", "", 70000, -0.0028, -0.0032, -0.0021, -0.0025, 1.8},
    {"C80/95", "", 80000, -0.0029, -0.0031, -0.00214, -0.0024, 1.7},
    {"C90/105", "", 90000, -0.00295, -0.003, -0.00217, -0.0023, 1.6},
    {"C100/115", "", 100000, -0.003, -0.003, -0.0022, -0.0022, 1.55},
};

// Both name tables keep the same order, so one index picks the same ductility class under either
// standard.
const char* const STEEL_NAMES_DIN[STEEL_CLASS_COUNT] = {"BSt 500 (A)", "BSt 500 (B)"};
const char* const STEEL_NAMES_EC2[STEEL_CLASS_COUNT] = {"B500A", "B500B"};

// Row 1 (B25) also stands in when a free definition is asked for, so inserting a row before it
// changes that fallback.
const LegacyConcreteClassRecord LEGACY_CONCRETES[LEGACY_CONCRETE_COUNT] = {
    {"B15", 15000, 10500, 250, 350, 1200, 1400, 700, 26000000},
    {"B25", 25000, 17500, 350, 500, 1800, 1800, 900, 30000000},
    {"B35", 35000, 23000, 400, 600, 2400, 2200, 1100, 34000000},
    {"B45", 45000, 27000, 500, 700, 2700, 2600, 1300, 37000000},
    {"B55", 55000, 30000, 550, 800, 3000, 3000, 1500, 39000000},
};

// LEGACY_STEEL_FTK runs parallel to these rows and is read with the same index; a row added here
// needs its entry there.
const LegacySteelClassRecord LEGACY_STEELS[LEGACY_STEEL_COUNT] = {
    {"BSt 220/340", 220000, 0.005, 1.01, 210000000},
    {"BSt 420 S", 420000, 0.005, 1.3, 210000000},
    {"BSt 500 S", 500000, 0.005, 1.4, 210000000},
};
// Tensile strength of the legacy steels taken over by the conversion.
const double LEGACY_STEEL_FTK[LEGACY_STEEL_COUNT] = {340000, 420000, 500000};

const char LEGACY_STANDARD[] = "DIN 1045 (7.88)";
const char OBSOLETE_FORMAT[] = "%s (nicht mehr genormt!)";
const double NORMAL_DENSITY = 2200.0;
const double MIN_LIGHTWEIGHT_DENSITY = 500.0;  // the bound of the density field
// The concrete reader names 1.1 and 1.2 as the versions at which the modulus and its automatic
// flag joined the record; a new field needs a higher number and a default for older records.
const double CONCRETE_VERSION = 1.2;
const double STEEL_VERSION = 1.0;

// All zero until the first load; a load without an active annex leaves the last values in place.
NADSafetyFactors g_nad = {};

// With 5 rows, -3 gives 0 and 9 gives 4. The count must be at least 1, or the result is no valid
// row.
int32_t Clamp(int32_t index, int32_t count)
{
    return index < 0 ? 0 : (index >= count ? count - 1 : index);
}

// (density / 2200)² as the stored records use it.
double Density_Factor(double density) { return density * density * 2.0661157024793388e-7; }

using ModulusFormula = double (*)(double);

void Init_Concrete_Class(ConcreteClassRecord* record, int32_t index, int32_t lightweight,
                         double density, ModulusFormula modulus)
{
    if (!record) return;
    // Flag and density are stored before the index is checked, so they take effect even when the
    // index names no class.
    record->lightweight = lightweight;
    record->density = lightweight ? density : NORMAL_DENSITY;
    if (index < 0 || index >= CONCRETE_CLASS_COUNT) return;
    const ConcreteRow& row = CONCRETE_ROWS[index];
    Copy_String_N(record->name, lightweight ? row.lightweight_name : row.name, sizeof record->name);
    record->fck = row.fck;
    record->alpha = lightweight ? 0.8 : 0.85;
    // The lightweight strains wait until the end of the function, as they come from a formula and
    // not from the row.
    if (!lightweight) {
        record->eps_c1 = row.eps_c1;
        record->eps_c1u = row.eps_c1u;
    }
    record->eps_c2 = row.eps_c2;
    record->eps_c2u = row.eps_c2u;
    record->n = row.n;
    record->ecm_automatic = 1;
    record->ecm = modulus(row.fck);
    // The peak strain uses the modulus before the density scaling, and Eci_DIN under both
    // standards. For fck 20000 it is -1.2 * 28000 / 28.85 million, about -0.00116, and the
    // ultimate strain gets the same value.
    if (lightweight) {
        // Mean strength fcm = fck + 8 N/mm² over the normal-weight modulus.
        double eps = Peak_Strain_LC(1.2, row.fck + 8000.0, Eci_DIN(row.fck));
        record->eps_c1 = eps;
        record->eps_c1u = eps;
        // At 1600 kg/m³ the factor is about 0.529. Normal-weight concrete needs no scaling, since
        // 2200 would give 1.
        record->ecm *= Density_Factor(record->density);
    }
}

// Error of a record reader: block, field, line of the file and the text there.
int Record_Read_Error(const char* block, const char* field)
{
    char text[81];
    int32_t line = Data_File_Error_Line(text, sizeof text);
    Print_Fehler("%s: Feld \"%s\" in Zeile %d nicht lesbar (\"%s\")", block, field,
                 static_cast<int>(line), text);
    // The fixed 1 lets a reader report and fail in a single return statement.
    return 1;
}

// A field read whole that the record cannot take: block, field, line of the
// file and the text there, then why.
int Record_Value_Error(const char* block, const char* field, const char* why)
{
    // The value itself was read without trouble, so the field is first marked as faulty; only then
    // are its line and text asked for.
    Data_File_Field_Error();
    char text[81];
    int32_t line = Data_File_Error_Line(text, sizeof text);
    Print_Fehler("%s: Feld \"%s\" in Zeile %d %s (\"%s\")", block, field, static_cast<int>(line), why, text);
    return 1;
}

int Read_Double_Field(double* value, const char* block, const char* field)
{
    // Giving the current structure version as the field's own version treats the field as present
    // in old and new records alike, so the 0.0 is no real default.
    if (Read_Versioned_Field(value, 'd', Current_Structure_Version(), 0.0) == 0) return 0;
    return Record_Read_Error(block, field);
}

}  // namespace

// ---- DIN 1045 (7.88) ------------------------------------------------------------

void Init_Legacy_Concrete_Class(LegacyConcreteClassRecord* record, int32_t index)
{
    if (record) *record = LEGACY_CONCRETES[Clamp(index, LEGACY_CONCRETE_COUNT)];
}

void Init_Legacy_Steel_Class(LegacySteelClassRecord* record, int32_t index)
{
    if (record) *record = LEGACY_STEELS[Clamp(index, LEGACY_STEEL_COUNT)];
}

// A null record still gets the notice and the result 1. The row named in the notice and the index
// passed to the initialiser must stay the same.
int Free_Legacy_Concrete_Class(LegacyConcreteClassRecord* record)
{
    printf("Freie Betondef. f\x81r %s nicht m\x94glich!\nIntialiesierung mit %s.", LEGACY_STANDARD,
           LEGACY_CONCRETES[1].name);
    Init_Legacy_Concrete_Class(record, 1);
    return 1;
}

// Works like the concrete variant, with row 2 as the fallback in both the notice and the record.
int Free_Legacy_Steel_Class(LegacySteelClassRecord* record)
{
    printf("Freie Stahldef. f\x81r %s nicht m\x94glich!\nIntialiesierung mit %s.", LEGACY_STANDARD,
           LEGACY_STEELS[2].name);
    Init_Legacy_Steel_Class(record, 2);
    return 1;
}

int Legacy_Concrete_Unavailable() { return 1; }
int Legacy_Steel_Unavailable() { return 1; }

// Not clamped, unlike the initialiser: index 5 gives "" here but B55 there, so a caller can list
// names until the first empty one. The text belongs to the table and must not be freed.
const char* Legacy_Concrete_Name(int32_t index)
{
    return index >= 0 && index < LEGACY_CONCRETE_COUNT ? LEGACY_CONCRETES[index].name : "";
}

const char* Legacy_Steel_Name(int32_t index)
{
    return index >= 0 && index < LEGACY_STEEL_COUNT ? LEGACY_STEELS[index].name : "";
}

const char* Concrete_Class_Name(int32_t index, int32_t lightweight)
{
    // The limit depends on the kind: index 11 is C70/85 as normal-weight concrete but has no
    // lightweight counterpart and gives "".
    if (index < 0 || index >= (lightweight ? LIGHTWEIGHT_CLASS_COUNT : CONCRETE_CLASS_COUNT)) return "";
    return lightweight ? CONCRETE_ROWS[index].lightweight_name : CONCRETE_ROWS[index].name;
}

const char* Steel_Class_Name(int32_t index, int32_t ec2)
{
    if (index < 0 || index >= STEEL_CLASS_COUNT) return "";
    return ec2 ? STEEL_NAMES_EC2[index] : STEEL_NAMES_DIN[index];
}

// ---- Current records -----------------------------------------------------------

void Init_Concrete_Class_DIN(ConcreteClassRecord* record, int32_t index, int32_t lightweight,
                             double density)
{
    Init_Concrete_Class(record, index, lightweight, density, Ecm_DIN);
}

// Differs from the DIN variant in ecm alone: for normal-weight C30/37 about 32.8 million instead
// of 28.3 million kN/m².
void Init_Concrete_Class_EC2(ConcreteClassRecord* record, int32_t index, int32_t lightweight,
                             double density)
{
    Init_Concrete_Class(record, index, lightweight, density, Ecm_EC2);
}

void Init_Steel_Class_DIN(SteelClassRecord* record, int32_t index)
{
    if (!record || index < 0 || index >= STEEL_CLASS_COUNT) return;
    Copy_String_N(record->name, STEEL_NAMES_DIN[index], sizeof record->name);
    record->fyk = 500000.0;
    // 1.05 * 500000 gives 525000 kN/m². Both classes get the same numbers and differ only by name.
    record->ftk = 1.05 * record->fyk;
    record->eps_uk = 0.025;
    record->es = 200000000.0;
}

void Init_Steel_Class_EC2(SteelClassRecord* record, int32_t index)
{
    if (!record || index < 0 || index >= STEEL_CLASS_COUNT) return;
    // This call writes the DIN name as well, so the EC2 name has to be copied after it.
    Init_Steel_Class_DIN(record, index);
    Copy_String_N(record->name, STEEL_NAMES_EC2[index], sizeof record->name);
}

void Copy_Concrete_Class(ConcreteClassRecord* destination, const ConcreteClassRecord* source)
{
    // Copying a record onto itself returns early, which also keeps its name from being shortened.
    if (!destination || !source || destination == source) return;
    char name[sizeof destination->name];
    // The shortened name is set aside first, because the struct assignment brings in the source's
    // full name and it has to be replaced afterwards.
    Copy_String_N(name, source->name, 50);
    *destination = *source;
    Copy_String_N(destination->name, name, sizeof destination->name);
}

void Convert_Legacy_Concrete(ConcreteClassRecord* record, int32_t legacy_index)
{
    if (!record) return;
    const LegacyConcreteClassRecord& old = LEGACY_CONCRETES[Clamp(legacy_index, LEGACY_CONCRETE_COUNT)];
    snprintf(record->name, sizeof record->name, OBSOLETE_FORMAT, old.name);
    // B25 becomes 25000 * 0.78125 = 19531.25 kN/m², which lies between two table classes, so its
    // peak strains are interpolated.
    record->fck = old.beta_wn * 0.78125;
    record->alpha = 0.85;
    Interpolate_Peak_Strains(&record->eps_c1, &record->eps_c1u, record->fck);
    // These three constants equal the table columns up to C50/60. The highest converted strength,
    // B55 with 42968.75, stays below that class.
    record->eps_c2 = -0.002;
    record->eps_c2u = -0.0035;
    record->n = 2.0;
    record->lightweight = 0;
    record->density = NORMAL_DENSITY;
    record->ecm_automatic = 1;
    // The old tabulated modulus is taken over, 30000000 for B25, not a value computed from the
    // converted fck.
    record->ecm = old.e;
}

void Convert_Legacy_Steel(SteelClassRecord* record, int32_t legacy_index)
{
    if (!record) return;
    // One clamped index serves both the class table and the separate tensile strengths, which
    // keeps name and values together.
    int32_t k = Clamp(legacy_index, LEGACY_STEEL_COUNT);
    snprintf(record->name, sizeof record->name, OBSOLETE_FORMAT, LEGACY_STEELS[k].name);
    record->fyk = LEGACY_STEELS[k].beta_s;
    record->ftk = LEGACY_STEEL_FTK[k];
    record->eps_uk = LEGACY_STEELS[k].eps_limit;
    record->es = 210000000.0;
}

// The order here is the file format and must match Read_Concrete_Class. The two c1 strains are not
// written, so a read leaves those fields as the caller had them.
int Write_Concrete_Class(const ConcreteClassRecord* record)
{
    if (!record) return 1;
    const double reserved = 0.0;
    if (Write_Structure_Version(CONCRETE_VERSION) != 0) return 1;
    if (Write_Versioned_Field(record->name, 't') != 0) return 1;
    for (const double* v : {&record->fck, &record->alpha, &record->eps_c2, &record->eps_c2u, &record->n})
        if (Write_Versioned_Field(v, 'd') != 0) return 1;
    if (Write_Versioned_Field(&record->lightweight, 'i') != 0) return 1;
    if (Write_Versioned_Field(&record->density, 'd') != 0) return 1;
    // A zero placeholder that keeps a column in the file; the reader skips it.
    if (Write_Versioned_Field(&reserved, 'd') != 0) return 1;
    if (Write_Versioned_Field(&record->ecm_automatic, 'i') != 0) return 1;
    if (Write_Versioned_Field(&record->ecm, 'd') != 0) return 1;
    End_Structure_Write();
    return End_Record_Line();
}

// Fields go straight into the caller's record, so after a result of 1 it may hold a mix of new and
// old values.
int Read_Concrete_Class(ConcreteClassRecord* record)
{
    static const char block[] = "Betonklasse";
    if (!record) return 1;
    const int32_t name_size = sizeof record->name;
    // The first item may have to be read twice, once as a probe and once as the version, so its
    // position is kept.
    long start = Data_File_Tell();
    if (Read_Versioned_Field(record->name, 't', Current_Structure_Version(), 0.0, name_size) != 0)
        return Record_Read_Error(block, "Name");
    // The first character decides the format: a digit, as in 1.2, means a structure version, while
    // a class name such as C25/30 starts with a letter and means an old record.
    if (!isdigit(static_cast<unsigned char>(record->name[0]))) {
        // Stored before records carried a structure version.
        if (Push_Structure_Version(0.0) != 0) return 1;
    } else {
        // The probe consumed the version as if it were the name, so the file goes back and reads
        // version and name in their proper order.
        if (Data_File_Seek(start) != 0) return 1;
        int r = Read_Structure_Version(CONCRETE_VERSION);
        if (r == 1) return Record_Read_Error(block, "Strukturversion");
        if (r != 0) return 1;
        if (Read_Versioned_Field(record->name, 't', Current_Structure_Version(), 0.0, name_size) != 0)
            return Record_Read_Error(block, "Name");
    }
    struct Field { double* value; const char* name; };
    // Same order as the list in Write_Concrete_Class; the names serve only the error message.
    for (const Field& f : {Field{&record->fck, "fck"}, Field{&record->alpha, "alpha"},
                           Field{&record->eps_c2, "eps_c2"}, Field{&record->eps_c2u, "eps_c2u"},
                           Field{&record->n, "n"}})
        if (Read_Double_Field(f.value, block, f.name) != 0) return 1;
    if (Read_Versioned_Field(&record->lightweight, 'i', Current_Structure_Version(), 0.0) != 0)
        return Record_Read_Error(block, "Leichtbeton");
    if (Read_Double_Field(&record->density, block, "Rohdichte") != 0) return 1;
    // The density of lightweight concrete scales its modulus; the dialog
    // bounds it as stored here (a value beyond would make the modulus of an
    // older record, computed from it, anything up to infinite).
    if (record->lightweight && !(record->density >= MIN_LIGHTWEIGHT_DENSITY && record->density <= NORMAL_DENSITY))
        return Record_Value_Error(block, "Rohdichte", "liegt nicht zwischen 500 und 2200 kg/m³");
    if (Skip_Field('d') != 0) return Record_Read_Error(block, "Reserve");
    // Records older than 1.2 lack this flag and count as automatic, hence the default 1.
    if (Read_Versioned_Field(&record->ecm_automatic, 'i', 1.2, 1.0) != 0)
        return Record_Read_Error(block, "E-Modul automatisch");
    // Whatever the file holds for normal-weight concrete is replaced by 2200, as the initialisers
    // do.
    if (!record->lightweight) record->density = NORMAL_DENSITY;
    // Stands in for the modulus in records older than 1.1. It needs fck, the flag and the checked
    // density, so it can only be computed here.
    double default_ecm = Ecm_DIN(record->fck);
    if (record->lightweight) default_ecm *= Density_Factor(record->density);
    if (Read_Versioned_Field(&record->ecm, 'd', 1.1, default_ecm) != 0)
        return Record_Read_Error(block, "E-Modul");
    // Closes the structure version opened by either branch above, the pushed 0.0 or the one read
    // from the file.
    End_Structure_Version();
    return 0;
}

int Write_Steel_Class(const SteelClassRecord* record)
{
    if (!record) return 1;
    const double reserved = 0.0;
    if (Write_Structure_Version(STEEL_VERSION) != 0) return 1;
    if (Write_Versioned_Field(record->name, 't') != 0) return 1;
    // The trailing zero is the reserved column that Read_Steel_Class skips before it checks for
    // the end of the line.
    for (const double* v : {&record->fyk, &record->ftk, &record->eps_uk, &record->es, &reserved})
        if (Write_Versioned_Field(v, 'd') != 0) return 1;
    End_Structure_Write();
    return End_Record_Line();
}

int Read_Steel_Class(SteelClassRecord* record)
{
    static const char block[] = "Stahlklasse";
    if (!record) return 1;
    // Read into a copy: a refused record leaves the caller's as it was.
    SteelClassRecord read = *record;
    // There is no probe for an unversioned record here: a steel record has to begin with its
    // version.
    int r = Read_Structure_Version(STEEL_VERSION);
    if (r == 1) return Record_Read_Error(block, "Strukturversion");
    if (r != 0) return 1;
    if (Read_Versioned_Field(read.name, 't', Current_Structure_Version(), 0.0, sizeof read.name) != 0)
        return Record_Read_Error(block, "Name");
    // Strengths, strain and modulus of a reinforcing steel are positive, the
    // tensile strength not below the yield strength; each is checked as it
    // is read, so that the message shows its field.
    struct Field {
        double* value;
        const char* name;
    };
    // fyk has to come before ftk, because the check of ftk compares it with the fyk just read.
    for (const Field& f : {Field{&read.fyk, "fyk"}, Field{&read.ftk, "ftk"}, Field{&read.eps_uk, "eps_uk"},
                           Field{&read.es, "Es"}}) {
        if (Read_Double_Field(f.value, block, f.name) != 0) return 1;
        const bool tensile = f.value == &read.ftk;
        // Equal strengths pass, as with the converted BSt 420 S, where both are 420000. The
        // negated comparisons also refuse a value that is not a number.
        if (tensile ? !(read.ftk >= read.fyk) : !(*f.value > 0.0))
            return Record_Value_Error(block, f.name, tensile ? "liegt unter fyk" : "ist nicht positiv");
    }
    if (Skip_Field('d') != 0) return Record_Read_Error(block, "Reserve");
    // The record is one line: a value more would have shifted every field
    // behind it (the modulus read from the wrong place).
    if (Read_Record_End() != 0) {
        char text[81];
        const int32_t line = Data_File_Error_Line(text, sizeof text);
        Print_Fehler("%s: Zeile %d hat Werte hinter dem letzten Feld (\"%s\")", block, static_cast<int>(line), text);
        return 1;
    }
    End_Structure_Version();
    *record = read;
    return 0;
}

// ---- Formulas ----------------------------------------------------------------------

double Eci_DIN(double fck) { return 9500000.0 * std::cbrt(0.001 * fck + 8.0); }

double Ecm_DIN(double fck)
{
    // The two branches meet without a jump: at 80000 the first would give 0.8 + 88 / 440 = 1. For
    // fck 30000 the factor is about 0.886, which turns 31.9 million into 28.3 million kN/m².
    double alpha_i = fck < 79999.99999999997 ? 0.8 + (0.001 * fck + 8.0) / 440.0 : 1.0;
    return alpha_i * Eci_DIN(fck);
}

// The mean strength fck + 8 N/mm² enters in units of 10 N/mm²: fck 30000 gives 22 million *
// 3.8^0.3, about 32.8 million kN/m².
double Ecm_EC2(double fck) { return 22000000.0 * std::pow(0.1 * (0.001 * fck + 8.0), 0.3); }

// 0.4 + 0.6 * density / 2200
double Eta1_Lightweight(double density) { return 0.4 + density * 0.00027272727272727274; }

namespace {
// fctm in N/mm², rounded to one decimal, times eta1 and the given factor.
double Lightweight_Tension(double fck, double density, double factor)
{
    // Rounding fck first keeps a value a hair below 55000, left by floating-point arithmetic, from
    // falling into the wrong formula.
    double fctm = Round_Decimals(fck, 0) < 55000.0 ? 0.3 * std::pow(0.001 * fck, 2.0 / 3.0)
                                                   : 2.12 * std::log(1.0 + (0.001 * fck + 8.0) / 10.0);
    // For fck 20000 and density 1600, 2.21 is rounded to 2.2, and 2.2 * 0.836 * 1000 gives about
    // 1840 kN/m². Rounding comes before the density factor, so a different order would change the
    // result.
    return Round_Decimals(fctm, 1) * Eta1_Lightweight(density) * factor;
}
}  // namespace

double Fctm_Lightweight(double fck, double density) { return Lightweight_Tension(fck, density, 1000.0); }

// 700 combines the 0.7 from mean to characteristic strength with the 1000 from N/mm² to kN/m².
double Fctk_Lightweight(double fck, double density) { return Lightweight_Tension(fck, density, 700.0); }

double Beta_CC(double age_days, int32_t cement_type)
{
    if (age_days <= 1.0) return 1.0;
    double s = cement_type == 1 ? 0.38 : cement_type == 2 ? 0.25 : cement_type == 3 ? 0.2 : 0.21;
    // Reaches 1 at 28 days and goes on rising after that. Cement type 2 at 7 days gives exp(0.25 *
    // (1 - 2)), about 0.78; a larger s means slower early strength.
    return std::exp(s * (1.0 - std::sqrt(28.0 / age_days)));
}

double Gamma_C_DIN(double fck, int32_t situation)
{
    double base = situation == 1 ? 1.3 : situation == 4 ? 1.0 : 1.5;
    // The surcharge starts above fck 50000, where the bracket drops below 1. At 100000 it is 1 /
    // 0.9, so the base 1.5 becomes about 1.67.
    return base * std::fmax(1.0, 1.0 / (1.1 - 0.000002 * fck));
}

double Gamma_S_DIN(int32_t situation) { return situation == 1 ? 1.0 : 1.15; }

double Peak_Strain_LC(double k, double fcm, double modulus)
{
    // Strength and modulus must be in the same unit; the minus sign makes the result a compressive
    // strain.
    return std::fabs(modulus) >= 0.00001 ? -k * fcm / modulus : 0.0;
}

void Interpolate_Peak_Strains(double* eps_c1, double* eps_c1u, double fck)
{
    // The values of the first row, kept for strengths up to 12000, so a weak concrete such as the
    // converted B15 with 11718.75 is not extrapolated.
    double e1 = -0.0018, e1u = -0.0035;
    if (fck > CONCRETE_ROWS[CONCRETE_CLASS_COUNT - 1].fck) {
        e1 = -0.003;
        e1u = -0.003;
    } else if (fck > CONCRETE_ROWS[0].fck) {
        // The search for the upper neighbour needs no bound check, because strengths above the
        // last row were handled before. Starting at 1 ensures that a row k - 1 exists.
        int32_t k = 1;
        while (CONCRETE_ROWS[k].fck < fck) ++k;
        const ConcreteRow& a = CONCRETE_ROWS[k - 1];
        const ConcreteRow& b = CONCRETE_ROWS[k];
        // For 19531.25 between 16000 and 20000, t is about 0.883 and the peak strain becomes about
        // -0.00208.
        double t = (fck - a.fck) / (b.fck - a.fck);
        e1 = a.eps_c1 + t * (b.eps_c1 - a.eps_c1);
        e1u = a.eps_c1u + t * (b.eps_c1u - a.eps_c1u);
    }
    // Either target may be null when only one of the strains is wanted.
    if (eps_c1) *eps_c1 = e1;
    if (eps_c1u) *eps_c1u = e1u;
}

// ---- National-annex factors ------------------------------------------------------

void Load_NAD_Partial_Factors()
{
    const NAD_EC2* ec2 = Get_Active_NAD_EC2();
    if (!ec2) return;
    g_nad.leading = ec2->mode_flag;
    for (int k = 0; k < 4; ++k) {
        g_nad.gamma_c[k] = ec2->gamma_c[k];
        g_nad.factors[k] = ec2->gamma_s[k];
    }
    // The annex block has four situations; repeating the last one lets situation 4 be used
    // directly as an index.
    g_nad.gamma_c[4] = ec2->gamma_c[3];
    g_nad.factors[4] = ec2->gamma_s[3];
    g_nad.factors[5] = ec2->gamma_c_sls;
    g_nad.factors[6] = ec2->gamma_s_sls;
    g_nad.factors[7] = ec2->alpha_cc;
    g_nad.factors[8] = ec2->alpha_lct;
}

// Hands out the shared copy, not a snapshot: a later load changes the values behind the pointer,
// and the caller must not free it.
const NADSafetyFactors* NAD_Partial_Factors()
{
    Load_NAD_Partial_Factors();
    return &g_nad;
}

int32_t NAD_EC2_Leading_Int()
{
    Load_NAD_Partial_Factors();
    return g_nad.leading;
}

double Design_Strength(double value, int32_t situation)
{
    // Reloading on each call lets a change of the active annex take effect at once. With alpha_cc
    // 0.85 and gamma_c 1.5, a value of 30000 gives 17000.
    Load_NAD_Partial_Factors();
    // The check on gamma_c also covers the all-zero state before any annex was loaded and prevents
    // a division by zero.
    if (situation < 0 || situation > 4 || !(g_nad.gamma_c[situation] > 0.0)) return 0.0;
    return value * g_nad.factors[7] / g_nad.gamma_c[situation];
}

// Does not reload, unlike Design_Strength, so Load_NAD_Partial_Factors has to run first after a
// change of annex.
double NAD_Gamma_C(int32_t index) { return index >= 0 && index < 5 ? g_nad.gamma_c[index] : 0.0; }

double NAD_Factor(int32_t index) { return index >= 0 && index < 9 ? g_nad.factors[index] : 0.0; }
