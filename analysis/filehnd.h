// Table of file handles of the analysis core: 20 slots of operating-system
// files with byte-level open, create, delete, exists, read, write, seek, flush
// and close. The numbered record files and the writers of the binary extracts
// go through it. The plain operations (*_File_Handle, File_Access) carry the
// logic; the core calls the FH* wrappers with arguments by reference and names
// as blank-padded fields whose length follows as a trailing argument.
//
// Names: leading white space is skipped, the name ends at the first white
// space (or NUL) or at the end of the field; 260 characters or more are
// refused. Names are used as they are: no case change, no path handling.
//
// Sharing: a file opened for reading may be read by others at the same time;
// a file opened for writing or update is held exclusively (an advisory lock
// that other handles of this table, in this or another process, respect).
// Every failure answers -1 (File_Access: 0) and shows nothing.
#pragma once

#include <cstdint>
#include <string>

constexpr int FH_SLOTS = 20;
constexpr int FH_MAX_NAME = 259;

// The name inside a text field by the rules above; false when it is empty or
// too long.
bool FH_Field_Name(const char *field, int len, std::string &name);

// ---- Plain operations (names as NUL-terminated text, same rules) ----------------
// Modes: 0 read (must exist, shared), 1 write (an existing file is deleted,
// then created empty; exclusive), 2 update (read and write, created empty
// when missing; exclusive). Slot 0..19 (the lowest free), or -1.
int Open_File_Handle(const char *name, int mode);
// Deletes an existing file, creates it empty for writing (exclusive).
int Create_File_Handle(const char *name);
// The slot is freed before the handle is closed; -1 when it was invalid or
// free, or when the system refused the close.
int Close_File_Handle(int slot);
// Bytes read (0 at the end of the file) or written, or -1.
int64_t Read_File_Handle(int slot, void *buffer, int64_t n);
int64_t Write_File_Handle(int slot, const void *buffer, int64_t n);
// Reads / writes n bytes at byte offset pos without moving the position of the
// handle (one system call for a whole record): bytes transferred, or -1.
int64_t Read_File_At(int slot, int64_t pos, void *buffer, int64_t n);
int64_t Write_File_At(int slot, int64_t pos, const void *buffer, int64_t n);
// Origin 0 start, 1 current, 2 end; the new position from the start, or -1.
int64_t Seek_File_Handle(int slot, int64_t distance, int origin);
// Writes the system's buffers of the file to the disk: 0 or -1.
int Flush_File_Handle(int slot);
// 1 when a file or directory of that name exists, else 0.
int File_Access(const char *name);
// Deletes the file: 0, or -1.
int Delete_File(const char *name);

// Closes every open slot and marks the table uninitialised (tests).
void FileHandle_Reset();
// Number of slots in use (tests).
int FileHandle_Open_Count();

// ---- Core-callable wrappers --------------------------------------------------------
int16_t FHOPEN(const char *name, const int16_t &mode, int namelen);
int16_t FHCREA(const char *name, const int16_t &ignored, int namelen);
int16_t FHDEL(const char *name, int namelen);
int16_t FHEXST(const char *name, int namelen);
int16_t FHCLOS(const int16_t &slot);
int16_t FHFLSH(const int16_t &slot);
int16_t FHREAD(const int16_t &slot, void *buffer, const int16_t &n);
int16_t FHWRIT(const int16_t &slot, const void *buffer, const int16_t &n);
int32_t FHRDL(const int16_t &slot, void *buffer, const int32_t &n);
int32_t FHWRL(const int16_t &slot, const void *buffer, const int32_t &n);
// Reads as many bytes as the field is long / writes the whole field.
int32_t FHRDC(const int16_t &slot, char *field, int fieldlen);
int32_t FHWRC(const int16_t &slot, const char *field, int fieldlen);
// New position (-1 also when it does not fit 32 bits).
int32_t FHSEEK(const int16_t &slot, const int32_t &distance, const int16_t &origin);
