// Safety backups of an editing program's data set: beside the regular save
// file a temporary backup (".bak"), a calculation backup (".clcbak") and a
// scratch file for comparisons (".cmp"). The host registers one writer that
// writes its whole data set to an open stream and one reader that reads it
// back; every comparison is a byte comparison of files that writer made.
// Answers are 0 for success (or equal files) and 1 for failure (or
// different files) unless stated otherwise. Module state of one thread.
#pragma once

#include <cstdio>
#include <string>

// Callbacks of the host: 0 when the data were read / written. They get the
// open stream and never close it.
using BackupReader = int (*)(FILE* stream);
using BackupWriter = int (*)(FILE* stream);
// Reader of Read_File_With: gets the open stream and the path, and closes
// the stream.
using BackupFileReader = int (*)(FILE* stream, const char* path);

struct BackupState {
    BackupReader reader = nullptr;
    BackupWriter writer = nullptr;
    std::string backup_path;       // directory + name + ".bak"
    std::string calc_backup_path;  // directory + name + ".clcbak"
    std::string compare_path;      // directory + name + ".cmp"
    std::string regular_path;      // the regular save file
    std::string calc_path;         // a further file of the host; empty: none
    int enabled = 1;
};

// Stores the callbacks and the companion paths (directory, which ends with
// its separator, + name + suffix); the regular and the calculation path are
// taken when not null and otherwise keep their previous values.
void Init_Backup_Names(BackupReader reader, BackupWriter writer, const char* directory, const char* name,
                       const char* regular_path, const char* calc_path);
// The same with the regular and the calculation path formed as directory +
// file name.
void Init_Backup_Names_In_Dir(BackupReader reader, BackupWriter writer, const char* directory,
                              const char* name, const char* regular_file, const char* calc_file);
// Writing, comparing and removing become no-ops for the rest of the run.
void Backups_Off();
const BackupState& Backup_State();

// The writer's result for the file; 1 when backups are off, no writer is
// registered, the file cannot be opened or its close fails.
int Write_Data_To(const char* path);
int Write_Backup();
int Write_Calc_Backup();

int Backup_Exists();  // 1 when the backup file exists
// The backup opened for reading; null when backups are off or it cannot be
// opened. The caller closes it.
FILE* Open_Backup();
// The reader gets the open file and its path and closes the stream; 1 when
// the file cannot be opened. Not switched off with the backups.
int Read_File_With(BackupFileReader reader, const char* path);
// The reader gets the open backup / calculation backup; the stream is closed
// afterwards. 1 when the file cannot be opened.
int Read_Backup_With(BackupReader reader);
int Read_Calc_Backup_With(BackupReader reader);

// 0 when both files open and hold the same bytes, else 1; 1 when backups
// are off.
int Compare_Files(const char* a, const char* b);
// The data written through the writer into the comparison file and compared
// with the file; 1 when backups are off, the comparison file cannot be
// written or the writer fails.
int Data_Differs_From(const char* path);
int Data_Differs_From_Backup();
int Data_Differs_From_Saved();
// 1 when a calculation path is set and its file is missing (nothing
// written), else as Data_Differs_From for the calculation backup.
int Data_Differs_From_Calc();

// Remove the companion files; nothing while backups are off; always 0.
int Remove_Backup();
int Remove_Calc_Backup();
int Remove_All_Backups();

// At start, after the regular file has been loaded: offers a temporary
// backup that differs from the data in memory. 0, or 1 when the user chose
// the backup and it could not be read.
int Check_Temporary_Backup();

int File_Exists(const char* path);  // 1 when it exists
// Byte copy of the source into the destination; 1 when either cannot be
// opened or a write fails.
int Copy_Text_File(const char* destination, const char* source);
// The same with both names relative to the job's project prefix.
int Copy_Project_Text_File(const char* destination, const char* source);

// Callbacks and paths forgotten, backups on.
void Reset_Backup_State();
