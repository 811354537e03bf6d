// Records of the fire design: one cell of the temperature grid, the field as
// a whole, the input and result of the transient heat calculation and the
// fire design record of one section.  Lengths in cm, temperatures in °C,
// time in minutes, thermal strains in per mille.  Each cell array and each
// result buffer has exactly one owner; a field that moves from one record to
// another leaves a zero count and a null array behind.  The temperature
// profile cache compares fire records field by field, so the field order is
// part of the record's meaning.
#pragma once

#include <cstdint>

// Boundary classes of a cell (TemperatureCell::flags).
enum : uint32_t {
    CELL_NO_SMALLER_Y = 0x01,   // no usable neighbour at smaller y
    CELL_NO_LARGER_Y = 0x02,    // none at larger y
    CELL_NO_LARGER_Z = 0x04,    // none at larger z
    CELL_NO_SMALLER_Z = 0x08,   // none at smaller z
    CELL_OUTER_CORNER = 0x10,
    CELL_INNER_CORNER = 0x20,   // re-entrant corner
    CELL_RING_VOID = 0x40,      // face towards the void of a ring section
    CELL_NOT_EXPOSED = 0x80     // boundary face that is not fire-exposed
};

// Kinds of a cell (TemperatureCell::kind).
enum : int32_t { CELL_OUTSIDE = 0, CELL_INSIDE = 1, CELL_DAMAGED = 2 };

// One cell of the rectangular grid; every cell of the grid exists, also those
// outside the section.  Cells are stored row by row from z = 0, within a row
// by increasing y.  A neighbour index other than -1 may still name a cell
// outside the section: consumers test its kind.
struct TemperatureCell {
    int32_t number;        // index + 1
    uint32_t flags;        // CELL_* boundary classes
    int32_t kind;          // CELL_OUTSIDE, CELL_INSIDE, CELL_DAMAGED
    double y;              // column index * cell width
    double z;              // row index * cell height
    double temperature;
    int32_t left;          // neighbour at smaller y, -1 none
    int32_t right;         // neighbour at larger y, -1 none
    int32_t up;            // neighbour at larger z (index + cells per row)
    int32_t down;          // neighbour at smaller z (index - cells per row)
};

// A computed field, embedded in the records that hold it.
struct TemperatureProfile {
    int32_t key;           // -1 before a fire design (matches any), 3 once computed
    int32_t count;         // number of cells
    TemperatureCell* cells;  // owned, null when empty
    double cellWidth;      // along y
    double cellHeight;     // along z
    double lastStep;       // time step in force at the end, minutes
    int32_t angle;         // 0, 90, 180, 270: orientation within the real section
};

// Input and result of the transient heat calculation.
struct HeatRecord {
    int32_t sectionType;   // 0 rectangle, 1 circle or ring, 2 T, 3 I
    double width1;         // rectangle width; ring outer diameter; T/I web width
    double height1;        // rectangle height; ring inner diameter; T/I web height
    double width2;         // T/I flange at larger z
    double height2;
    double width3;         // I flange at smaller z
    double height3;
    int32_t columns;       // divisions along y
    int32_t rows;          // divisions along z
    int32_t exposedSides;  // 1 smallest y, 2 largest y, 4 largest z, 8 smallest z
    int32_t conductivityLimit;  // mode 1: nonzero upper, zero lower limit
    int32_t aggregate;     // 0 siliceous, 1 calcareous, 2 lightweight
    int32_t variant;       // > 0: alternative thermal laws, constant density
    double moisture;       // per cent by weight
    double duration;       // minutes
    double initialTemperature;  // also the ambient temperature
    double density;        // kg/m³ at 20 °C
    double convection;     // W/m²K; below 0.1 the fire curve's default
    double emissivity;
    int32_t fireCurve;     // 0 standard, 1 external, 2 hydrocarbon, 3 tunnel
    int32_t reserved;      // carried along
    int32_t conductivityMode;   // 1: limit by conductivityLimit; else by factor
    double conductivityFactor;  // 0 lower, 1 upper limit
    TemperatureProfile profile;
};

// One fire design of a section: inputs 1 to 24, then the field and the
// results of the reduced section.
struct FireRecord {
    int32_t sectionType;
    int32_t exposedSides;
    int32_t duration;      // whole minutes
    int32_t depthPoints;
    int32_t memberKind;    // 0 linear rule of the damaged zone, else 4/3 power
    int32_t aggregate;
    int32_t reserved1;     // steel kind of the design input, not read
    int32_t conductivityLimit;
    int32_t lawSet;
    int32_t gridRefinement;
    int32_t resultMode;
    int32_t temperatureMode;
    int32_t fireCurve;
    double dimension[6];   // section outline, cm
    double density;
    double convection;
    double emissivity;
    double moisture;
    double criticalTemperature;
    int32_t reserved2;
    int32_t conductivityMode;
    int32_t strengthClass; // 0 normal concrete, 1 to 3 high-strength classes
    double conductivityFactor;
    double highStrengthFactor;
    TemperatureProfile profile;  // owned field
    double damagedDepth;   // a_z, cm
    double meanFactor;     // k_c,m
    double meanTemperature;
    double* pointTemperatures;  // owned, depthPoints values
    double* pointFactors;       // owned, depthPoints values
    double pointM_y;
    double pointM_z;
    double temperatureM;
    double factorM;
    double representativeTemperature;
    double representativeFactor;
};

// Frees the cell array when present and zeroes every field of the profile.
void Clear_Temperature_Profile(TemperatureProfile* profile);
// Defaults of the heat calculation; aggregate, variant, conductivity limit
// and the flange at smaller z are left as they are.  Frees the field.
void Init_Heat_Record(HeatRecord* record);
// Frees the field and the two result buffers and zeroes the results; the
// inputs stay.
void Free_Brand_Data(FireRecord* record);
// Zeroes the inputs, then as Free_Brand_Data.
void Init_Brand_Data(FireRecord* record);
// Hands the field of `from` to `to`: `to`'s previous cells are freed, `from`
// keeps its cell sizes but no cells (count 0, null array).
void Move_Temperature_Profile(TemperatureProfile* to, TemperatureProfile* from);
