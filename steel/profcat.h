// Profile catalogue of the profile manager and the link to that program: the
// catalogue file of 200-byte records under DATA (lookup by primary name with a
// binary search, by alternative name with a scan, and a process-wide cache of
// the records found), the availability of the profile manager and of the
// section modeller, the small profile record handed to host programs, and the
// start of the profile manager with its wait box and its answer file.
#pragma once

#include <cstdint>
#include <cstdio>

// One catalogue record in memory. The texts are owned (C heap); a record in
// the cache is never freed.
struct ProfilDataRecord {
    char* name = nullptr;       // primary name (none when its length is 0)
    char* alt_name = nullptr;   // alternative name (none when its length is 0)
    int32_t reserved = 0;       // not set by the reader
    int type_letter = 0;        // 'D' 'U' 'T' 'L' 'R' 'K' 'Z' 'E' 'F' 'O', 0 for codes 10-15
    int type_number = 0;        // profile type number 1..60 (shear areas, outline variants)
    int flag7 = 0;              // bit 7 of the flag byte
    int flag6 = 0;              // bit 6
    int flag_mid = 0;           // bits 3-5 as a number 0..7
    int flag_low = 0;           // bits 0-2 as a number 0..7
    float values[39] = {};      // values 12, 13 scaled by 0.1f; "Z": v1 = 2 v1 - v2
    ProfilDataRecord* next = nullptr;
};

// Bytes of one catalogue record and offsets of its parts.
constexpr int PROFCAT_RECORD_SIZE = 200;
constexpr int PROFCAT_NAME_OFFSET = 5;
constexpr int PROFCAT_NAME_FIELD = 39;
constexpr int PROFCAT_VALUES_OFFSET = 44;

// The name scrambling of the catalogue. Its scheme is the catalogue
// producer's and is not known here: this pair is the one seam where it
// belongs, and it is the identity for now (the low nibble of the first record
// byte, its key, is handed over unused). Catalogue files written for tests go
// through ProfCat_Scramble.
void ProfCat_Scramble(char* text, int n, int key);
void ProfCat_Unscramble(char* text, int n, int key);

// Reads one whole record (200 bytes) from the open file into rec (its old
// names are freed first): 1, or 0 when fewer than 200 bytes could be read
// (rec then holds no names).
int Read_ProfilData_Record(FILE* f, ProfilDataRecord* rec);
// Frees a record's names (not the record).
void Free_ProfilData_Names(ProfilDataRecord* rec);
// Frees a record that is not in the cache, with its names.
void Free_ProfilData_Record(ProfilDataRecord* rec);
// File lookup without the cache: a new record or null.
ProfilDataRecord* Find_ProfilData_Record(const char* name);
// Cached lookup: primary, then alternative names of the cache, then the file
// (a record found there is appended to the cache).
ProfilDataRecord* ProfCat_Find(const char* name);

// Link settings.
void Enable_Profile_Manager_Link();
int Shapmgr_IsAvailable();
int Is_Section_Modeller_Present();

// Profile values for a host program.
struct ProfileManagerRecord {
    char type_letter = 0;
    char name[19] = {};
    float values[27] = {};
};
int Fill_Profile_Manager_Record(const char* name, ProfileManagerRecord* out);
ProfileManagerRecord* Get_Profile_Manager_Record(const char* name);

void Set_Profile_Manager_Default(const char* name);
void Set_Profile_Manager_Filter(const char* text);
// Starts the profile manager; the chosen name (process-wide, overwritten by
// the next call) or null.
const char* Run_Profile_Manager(int transfer);

// Compares two names ignoring case (bytes upper-cased as unsigned char); a
// null name counts as empty.
int ProfCat_Compare_Names(const char* a, const char* b);

// Back to the start state: link off, availability not asked, no default and
// filter, catalogue cache emptied.
void Reset_Profile_Catalogue();

// Little-endian single-precision value of a file record.
float Get_Float_LE(const unsigned char* p);

// Opens the file of that name in the folder named by DATA (KBZGetEnv) for
// reading raw bytes through the library's stream table; null when DATA is
// unset or there is no such file. Close with KBZ_STDIO_FCT->fclose.
FILE* Open_Profile_Data_File(const char* file_name);
