// Steel profile values by name: the package's profile file PROFIL (160-byte
// records sorted by name) or the profile manager's catalogue when that is
// installed, the shape family of a profile from its name, and a process-wide
// cache of profiles addressed by small ids (position | 0x20000). Twins with
// every argument by reference and blank-padded texts serve the analysis core.
#pragma once

#include <cstdio>

constexpr int PROFIL_RECORD_SIZE = 160;
constexpr int PROFIL_VALUES = 35;
// Result of Read_Profile for values from the catalogue.
constexpr int PROFILE_FROM_CATALOGUE = 0x10000;

// Searches the open PROFIL stream of count records (quarter-step search, at
// most 11 passes): the record number (from 1) with its values and its tag
// (4 bytes and a zero), or 0 with 35 zeros and the tag "ERR".
int Find_Profile_Record(const char* name, FILE* file, int count, float values[35], char tag[5]);
int Is_Profile_Missing(const char* name, FILE* file, int count, float values[35], char tag[5]);
// 0x10000 (catalogue), the record number of PROFIL, or 0 (not found; values
// untouched when DATA or the file is missing).
int Read_Profile(const char* name, float values[35], char tag[5]);
int Get_Profile_Shape_Type(const char* name);

int Add_Profile_To_Cache(const char* name);
int Find_Cached_Profile(const char* name, float* values, int n, int* shape);
int Get_Cached_Profile(int id, char* name, int name_size, float* values, int n, int* shape);

// Twins for the analysis core: texts blank-padded with their lengths last.
void Read_Profile_F(int* result, float* values, const char* name, int name_len);
void Add_Profile_To_Cache_F(int* id, const char* name, int name_len);
void Find_Cached_Profile_F(int* id, float* values, const int* n, int* shape, const char* name, int name_len);
void Get_Cached_Profile_F(int* id_out, const int* id_in, float* values, const int* n, int* shape, char* name,
                          int name_len);

// Back to the start state: empty profile cache and last-result cache.
void Reset_Profile_Caches();
