// Sections of the package's cross-section program: the program is started on
// the exchange file (job prefix + "XPRT.TMP") and the section it writes back
// is kept whole, its kind, name and the complete text of the file, as one
// record of the process-wide list of imported sections. The list is saved to
// and loaded from the project's import store (job prefix + optional number +
// ".TMQ"). A thin-walled section of the host can be written into the exchange
// file in the same format. Also the readers of the exchange text's head and
// blocks (values, nodes, lines, polygons, sketch).
//
// Files live in the folder of the project prefix and are named from its
// 4-character job prefix. Texts are CP850; every number is written and read
// in the C locale.
#pragma once

#include <cstdint>
#include <vector>

constexpr int IMPORTED_NAME_LENGTH = 24;

struct ImportedSection {
    int32_t kind;          // first number of the OBJECT line; 1 thin-walled
    int32_t text_length;   // characters of the text + 1, 0 without text
    int32_t uses;          // uses registered by the host
    uint32_t output_mark;  // 1: write it into the next result document
    char name[28];         // 24 characters, blank padded (empty in a new record)
    char* text;            // the whole exchange text, zero terminated, or null
    ImportedSection* prev;
    ImportedSection* next;
};

// ---- Settings and availability ----------------------------------------------------------
// Each copies at most 100 characters and answers the stored text; null
// changes nothing and answers null. A file name or extension holding a path
// separator, a drive colon or ".." is refused the same way.
const char* Set_Exchange_File_Name(const char* name);         // "XPRT.TMP"
const char* Set_Import_Store_Extension(const char* extension); // ".TMQ"
const char* Set_Import_Caller_Id(const char* id);              // "7W-TZAL"
// Switches the modeller link on and sets the extended-section switch of the
// thin-walled model; nothing switches it off.
void Enable_Section_Modeller_Link();
// EXEC set, EXEC\7W-BVOK\Q.EXE and EXEC\7W-BVOK\Sektmodel.exe executable: 1.
int Is_Section_Modeller_Installed();
// 0 while the link is off, else Is_Section_Modeller_Installed (asked once).
int Section_Modeller_Available();

// ---- The list -----------------------------------------------------------------------------
ImportedSection* New_Imported_Section();
// A new record with kind, text length, name and text of a detached record.
ImportedSection* Add_Imported_Section_Copy(const ImportedSection* source);
void Delete_Imported_Section(ImportedSection* section);
void Drop_Unreferenced_Imported_Sections();
ImportedSection* Add_Imported_Section_Uses(ImportedSection* section, int n);
// 0 when kind, text length, name and text agree, else 1.
int Compare_Imported_Section(const ImportedSection* a, const ImportedSection* b);
// The earlier equal record with the uses added (the record deleted), else the record.
ImportedSection* Merge_Imported_Section_Duplicate(ImportedSection* section);
int32_t Get_Imported_Section_Type(const ImportedSection* section);
const char* Get_Imported_Section_Name(const ImportedSection* section);
int Get_Imported_Section_Index(const ImportedSection* section);   // 1-based, 0 when not listed
ImportedSection* Get_Imported_Section(int position);              // 1-based
int Count_Imported_Sections();
void Clear_Imported_Section_Marks();
void Mark_Imported_Section(ImportedSection* section);
// The name field and the name in the text's head; 1, 0 when the text has no
// name field (the name field is changed all the same) or for null.
int Rename_Imported_Section(ImportedSection* section, const char* name);

// ---- Exchange file --------------------------------------------------------------------------
struct SectionExportNode {
    int32_t number;
    double y, z;
};
struct SectionExportLine {
    int32_t number, start, end, kind;   // kind 0: plate line
    // t start, t end, arc height, end-face angles at start and end (degrees),
    // radii start-left, start-right, end-left, end-right.
    double values[9];
};
struct SectionExportExtras {
    int32_t count;
    double values[10];
};
struct SectionExportData {
    const char* name;
    int32_t identifier;
    int32_t n_nodes, n_lines;
    const SectionExportNode* nodes;
    const SectionExportLine* lines;
    const SectionExportExtras* extras;
};
struct SectionExportCallbacks {
    const char* name;
    int32_t identifier;
    int32_t n_nodes, n_lines;
    int (*node)(int index, SectionExportNode* out, void* user);
    int (*line)(int index, SectionExportLine* out, void* user);
    int (*extras)(SectionExportExtras* out, void* user);   // optional
    void* user;
};
struct SectionExportSimpleCallbacks {
    const char* name;
    int32_t identifier;
    int32_t n_nodes, n_lines;
    int (*node)(int index, int32_t* number, double* y, double* z, void* user);
    int (*line)(int index, int32_t* number, int32_t* start, int32_t* end, double* t, void* user);
    void* user;
};

// The paths of the component's files (module buffer, valid until the next call).
const char* Get_Exchange_File_Path();
const char* Get_Import_Store_Path(int number);   // number < 0: the plain store

// Fills the record from the exchange file (emptied when it is missing or unreadable).
void Read_Exchange_File(ImportedSection* section);
// Write the exchange file and append a record read from it; null on failure.
ImportedSection* Write_Exchange_File(const SectionExportCallbacks* callbacks);
ImportedSection* Write_Exchange_File_Simple(const SectionExportSimpleCallbacks* callbacks);
ImportedSection* Export_Section_To_Exchange_File(const SectionExportData* data);
// Starts the cross-section program and waits for it; the record holding the
// section it wrote, the given record when it wrote none, null when the
// program is not installed.
ImportedSection* Run_Section_Import(int mask, ImportedSection* section);

// ---- Import store -------------------------------------------------------------------------
// Writes the list through a work file beside the store, which replaces the
// store only when complete; an empty list deletes the store. 1 written (or
// deleted), 0 failed (message box, the old store untouched).
int Save_Imported_Sections(int number);
// Replaces the list by the store's records; their number. A damaged head of
// a record ends the load there with a read error naming the store, the
// record's key (@SYNCn@), the line and the text found.
int Load_Imported_Sections(int number);
// Deletes every job prefix + digits + extension store in the project folder.
int Delete_Numbered_Import_Stores();
// The same for a folder and job prefix given (names compared literally).
int Delete_Numbered_Import_Stores_In(const char* folder, const char* job);
// The numbered store replaces the plain one: the rename's result, or the
// access result when the numbered store is absent.
int Commit_Numbered_Import_Store(int number);

// ---- Readers of an exchange text ----------------------------------------------------------
// Every number is a field of its own and a number as a whole (an integer a
// decimal 32-bit whole number, a real a finite number), and a block line holds
// exactly its fields: a damaged field, a missing or a further one refuses the
// block with the message "Lesefehler: Querschnitt «name», Block NODES, Zeile
// 7: "nan" ist keine endliche Zahl." (line counted in the text), which is
// also kept until the next failure or Clear_Exchange_Read_Error. A counted
// block (NODES, LINES, POLYS up to 99, PICTURE) ends after its count: a
// further line that begins with a number refuses it (""3 1 0" steht hinter
// dem Ende des Blocks (2 Zeilen)."), and a node number of NODES or a line number of
// LINES or NEWLINES given twice refuses its block ("Knoten "2" steht schon in
// Zeile 6.").
const char* Last_Exchange_Read_Error();
void Clear_Exchange_Read_Error();
// The head: kind and the 24-character name (name of 25 bytes); 1, else 0.
int Read_Exchange_Head(const char* text, int32_t* kind, char* name);
// A line (after a line feed) beginning with the keyword: the start of the
// next line (the end of the text when none follows), null when absent;
// *number gets the "%d" behind the keyword (unchanged when unreadable).
const char* Find_Exchange_Block(const char* text, const char* keyword, int* number);
// The keys of the VALUES block the system reads.
constexpr int EXCHANGE_VALUE_KEYS = 22;
extern const char* const kExchangeValueKeys[EXCHANGE_VALUE_KEYS];
// The first line after "VALUES" that begins with the key: its number; 1, else 0.
int Get_Exchange_Value(const char* text, const char* key, double* value);

struct ExchangeNode {
    int32_t number;
    double y, z;
};
struct ExchangeLine {
    int32_t number, start, end;
    double t;
};
struct ExchangeNewLine {
    int32_t number, start, end, c4, c5;
    double t_start, t_end, arc;
    int32_t kind;
    double r_sl, r_sr, r_el, r_er;
    int32_t c14;
    double angle_start, angle_end;   // degrees
};
struct ExchangePoint {
    int32_t number;
    double y, z, arc;
};
struct ExchangePolygon {
    int32_t orientation;   // NEWPOLYS: +1 (flag >= 1) or -1; POLYS: 0
    std::vector<ExchangePoint> points;
};
struct ExchangeSketchLine {
    double y1, z1, y2, z2, t;
};
// 1 and the entries, 0 (entries cleared) when the block is missing or a
// counted entry cannot be read.
int Read_Exchange_Nodes(const char* text, std::vector<ExchangeNode>& out);
int Read_Exchange_Lines(const char* text, std::vector<ExchangeLine>& out);   // node numbers checked
int Read_Exchange_Newlines(const char* text, std::vector<ExchangeNewLine>& out);
// POLYS p: p + 1 polygons, at most 100, none for p < 0.
int Read_Exchange_Polys(const char* text, std::vector<ExchangePolygon>& out);
int Read_Exchange_Newpolys(const char* text, std::vector<ExchangePolygon>& out);
// PICTURE n: kind 1 n sketch lines; kind 2 n + 1 polygons of (y, z) points
// (arc 0), the first the area, the others holes; other kinds nothing (0).
int Read_Exchange_Picture(const char* text, int32_t kind, std::vector<ExchangeSketchLine>& lines,
                          std::vector<ExchangePolygon>& polygons);
