// The EC1 block of a national annex: the wind and snow tables. Their shape
// (titles, layout, size) comes from the package's definitions file
// %DATA%\NAD\WUSL-Tabs.def, their values from a values file in which every
// annex has a block under its name: %DATA%\NAD\WUSL-Tabs.val for the
// built-in annexes, %VDAT%\WUSL-NADs.def for the user annexes.
#pragma once

#include <cstdint>
#include <cstdio>

const int WUSL_TABLES = 10;
const int WUSL_SETTINGS = 10;

struct WUSLTable {
    char* title;         // owned; the line after the "#TAB" line
    char* subtitle;      // owned
    char* values_label;  // owned; null while the table has no values
    char* name;          // owned; the word that ends the size line
    int32_t columns;     // values per row
    int32_t rows;
    int32_t present;     // 1 when values have been read or copied
    // The two layout lines; the fifth and sixth are kept relative to the
    // first and second.
    int32_t layout[8];
    double* values;      // owned; columns x rows, row by row
};

struct WUSLTables {
    int32_t variant;                 // 1 or 2: which of the tables 8 and 9 is in use
    int32_t data[2];                 // the two numbers of the "~DATA" line
    int32_t settings[WUSL_SETTINGS]; // the "~TAB99" line
    WUSLTable* tables[WUSL_TABLES];  // tables 1 ... 10; null = not defined
};

// Reads the definitions file into the block (tables already there are
// released first); the number of tables defined. 0 when the file cannot be
// opened, the block then untouched.
int Load_WUSL_Table_Definitions(WUSLTables* block);
// Reads every annex block of the values file at path (the system's path
// form) whose name line is the name.
void Read_WUSL_Values(const char* path, const char* name, WUSLTables* block);
// Reads the lines of one annex block up to the next "#NAD"; 1 when it ended
// on a "#NAD" line (consumed), 0 at the end of the stream.
int Read_WUSL_Table_Values(FILE* f, WUSLTables* block);
// Both "~DATA" numbers 2, then the values of "EC-Standardparameter" from the
// built-in values file.
void Load_WUSL_Standard_Values(WUSLTables* block);
// The values of the named annex from the user values file (user_flag not 0)
// or the built-in one.
void Load_WUSL_Values_For_NAD(int user_flag, const char* name, WUSLTables* block);
// Mode flag set: variant 2, the values of table 9 dropped; else variant 1,
// those of table 8 dropped.
void Select_WUSL_Variant(WUSLTables* block, int mode_flag);
// The "~DATA", table and "~TAB99" parts of an annex block; 1 when written.
int Write_WUSL_Values(FILE* f, const WUSLTables* block);
// Writes the annex block of the name to %VDAT%\WUSL-NADs.def, appended
// (append not 0) or replacing the file; 1 when written, 0 when VDAT is unset
// or the file cannot be opened or written.
int Save_WUSL_Values_For_User_NAD(int append, const char* name, const WUSLTables* block);
// 1 when the tables differ: values on one side only, a value more than 1e-4
// apart, or another setting or "~DATA" number.
int Compare_WUSL_Tables(const WUSLTables* a, const WUSLTables* b);
// Values of every table defined on both sides, the settings and the "~DATA"
// numbers; not the variant.
void Copy_WUSL_Tables(WUSLTables* destination, const WUSLTables* source);
// Releases every table (the slots become empty).
void Free_WUSL_Tables(WUSLTables* block);
// Loads the built-in tables of the annex "DIN 1055-(4+5)" into the EC1 block
// of the active annex.
void Load_WUSL_DIN1055_Values();
