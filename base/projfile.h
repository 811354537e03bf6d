// Project-prefix files and temporary files.  Every file of a job is named by
// the job prefix (possibly with a leading directory) followed by a fixed file
// name; this module keeps the prefix and builds, opens, tests, copies, renames
// and deletes the project files from it.  A project path has at most
// PROJECT_PATH_MAX characters; a longer one is refused, never cut.  Temporary
// files are created exclusively in the directory of temporary files.
#pragma once

#include <cstdio>

const int PROJECT_PATH_MAX = 260;

// Stores the prefix (cut to 260 characters; null stores an empty prefix) and
// derives its directory; answers the stored prefix.  A prefix holding the
// wildcard characters '*' or '?' is refused: null, the old prefix stays.
const char* Set_Project_Prefix(const char* prefix);
const char* Get_Project_Prefix();
// Text before the last '\' or '/' of the prefix; else up to and including a
// drive colon; else the current working directory (empty when unreadable).
const char* Get_Project_Directory();
// prefix + name into buf; null when the path needs size bytes or more (buf
// then holds the path cut to size - 1) or buf is null.
char* Make_Project_Path(char* buf, const char* name, int size);
// prefix + name in a module buffer valid until the next call; null when the
// path has more than 260 characters.
const char* Get_Project_Path(const char* name);
// Opens prefix + name; the stream writes and reads through a 64 KB buffer
// (see Use_Large_Stream_Buffer).
FILE* Open_Project_File(const char* name, const char* mode);
// Opens prefix + name for reading as a text file (plat_fopen_text: a UTF-8
// file with its byte-order mark read as code page 850, the text ending at a
// Ctrl-Z), with the 64 KB buffer. The one way the run opens the job file and
// the text files beside it.
FILE* Open_Project_Text_File(const char* name);
// Gives a stream just opened (before any read or write) a 64 KB buffer
// instead of stdio's 4 KB: the design documents are tens of MB, and each
// buffer's worth is one system call.
void Use_Large_Stream_Buffer(FILE* f);
int Exists_Project_File(const char* name);                 // 1 or 0
int Remove_Project_File(const char* name);                 // 0 ok, 1 failed
int Copy_Project_File(const char* src, const char* dst, int flag);  // 1 ok
int Rename_Project_File(const char* oldName, const char* newName);  // 1 ok
// Removes the files prefix + pattern (wildcards in the pattern only; the
// prefix matches byte for byte); answers the number removed, -1 when the path
// is over the limit.
int Delete_Project_Files(const char* pattern);

// Creates a new empty file in TEMP under a unique name and writes that name
// into buf (>= 261 bytes); the caller owns and removes the file.  Null for a
// null buffer or when no file could be made.
char* Make_Temp_File_Name(char* buf);
// Opens a new temporary file in one of five slots; null when all are in use.
FILE* Open_Temp_File(const char* mode);
// Closes a stream of Open_Temp_File, frees its slot and removes the file;
// 1 when the close succeeded, 0 otherwise (other streams are left alone).
int Close_Temp_File(FILE* f);
