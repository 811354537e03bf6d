// Numbered record files of the analysis core: numbered records of any byte
// length in a pair of files, the data file (name + ".DAT") with the bytes of
// all records back to back and the directory file (name + ".DIR") with a
// header and the start offset and 4-byte tag of every record. Records are
// numbered from 0 in the order they were appended; a record can be read,
// overwritten (only the last record can grow), cut off with all records
// behind it, and tagged. At most ten pairs are open at a time (slots 1..10).
// All file access goes through the file-handle table (filehnd.h).
//
// Byte layout (little-endian signed 32-bit integers):
//   .DAT  0: "BSQF"; 4..: the records; valid up to the data end
//   .DIR  0: "BSQF"; 4: record count n; 8: data end (4 when empty);
//         12: directory offset d (16); d + 8i: start of record i;
//         d + 8i + 4: tag of record i; d + 8n: end entry = data end
// A new pair: .DAT = "BSQF" (4 bytes), .DIR = "BSQF", 0, 4, 16, 4 (20 bytes).
// A pair is never shortened; a cut only lowers the count and the data end.
// The data end never exceeds 2,000,000,000.
//
// Names are blank-padded fields: trailing blanks are removed and 1 to 60
// characters must remain. Every routine takes its arguments by reference and
// answers -1 (DNEXST: 0) on failure, without any message.
#pragma once

#include <cstdint>

constexpr int DN_SLOTS = 10;
constexpr int DN_MAX_NAME = 60;
constexpr int64_t DN_MAX_DATA_END = 2000000000;

// Creates a new empty pair; -1 when the name is invalid or its .DAT exists
// (the existing files are then left untouched).
int16_t DNCREA(const char *name, const int16_t &ignored, int namelen);
// Deletes both files: 0 when both were deleted, else -1.
int16_t DNDEL(const char *name, int namelen);
// 1 when both files exist, else 0.
int16_t DNEXST(const char *name, int namelen);
// Opens an existing pair, mode 0 read or 2 update: slot 1..10, or -1 (on
// failure nothing is left open and no file is created).
int16_t DNOPEN(const char *name, const int16_t &mode, int namelen);
// Opens an existing pair in update mode with its records held in memory: the
// directory always, the data file while it holds at most `limit` bytes. A
// data file that grows beyond the limit is written out once and from then on
// moves whole records with single reads and writes at their offsets. The
// files on the disk receive the images at DNFLSH, at DNCLOS and at process
// exit; in between they keep what they held before. Every routine behaves as
// for a pair opened with DNOPEN (mode 2). Slot 1..10, or -1.
int16_t DNOPEN_Memory(const char *name, int namelen, int64_t limit);
// The bytes of record i (0 <= i < count) in place, when the pair holds its
// data in memory, the record is `length` bytes long and starts on an 8-byte
// boundary; otherwise null. The caller may read and change the bytes (not the
// length) until the next operation that adds or grows a record of the pair.
// The current record stays.
void *DNPTR(const int16_t &slot, const int32_t &record, const int32_t &length);
// Writes the held images of a pair to its files: 0, or -1.
int16_t DNFLSH(const int16_t &slot);
// Bytes of the data file held in memory (0 when it lives on the disk), -1
// for a slot that is not open.
int DN_Held_Bytes(const int16_t &slot);
// Closes the pair (the held images are written first): 0, or -1 when a close failed (the slot is free all the same).
int16_t DNCLOS(const int16_t &slot);
// Closes the pair without writing the held images: for a pair that is deleted
// right after (the work file at the end of a run). 0, or -1 as DNCLOS.
int16_t DNCLOS_Discard(const int16_t &slot);
// Positions: origin 0 from the start, 1 from the current record, 2 from the
// end. The new current record (0..count, count = at the end), or -1 (a
// target outside 0..count leaves the current record at the nearest end).
int32_t DNSEEK(const int16_t &slot, const int32_t &n, const int16_t &origin);
// Reads the current record (at most max bytes; negative: the whole record)
// and moves on by one. Bytes read, or -1 (also at the end).
int32_t DNREAD(const int16_t &slot, void *buffer, const int32_t &max);
// Writes the current record and moves on by one. The last record (or a new
// one at the end) takes all bytes and grows; any other record takes at most
// its length. Bytes written, or -1.
int32_t DNWRIT(const int16_t &slot, const void *data, const int32_t &n);
// Partial access to the current record at a byte offset; the current record
// stays. A write may grow the last record (or append one at the end).
int32_t DNRDPT(const int16_t &slot, const int32_t &offset, void *buffer, const int32_t &max);
int32_t DNWRPT(const int16_t &slot, const int32_t &offset, const void *data, const int32_t &n);
// Appends the data as a new record / appends the bytes to the last record.
int32_t DNAPPN(const int16_t &slot, const void *data, const int32_t &n);
int32_t DNXTND(const int16_t &slot, const void *data, const int32_t &n);
// Cuts the file at the current record: number of records removed (0 at the end).
int32_t DNTRUN(const int16_t &slot);
// Tag of record i (0 <= i < count): set / get. The current record stays.
int16_t DNSTAG(const int16_t &slot, const int32_t &record, const int32_t &tag);
int16_t DNGTAG(const int16_t &slot, const int32_t &record, int32_t &tag);
// From the current record, moving by step records, the first record with the
// tag (it becomes current), or -1.
int32_t DNFIND(const int16_t &slot, const int32_t &step, const int32_t &tag);
int32_t DNSIZE(const int16_t &slot);   // data end
int32_t DNRCNT(const int16_t &slot);   // record count
int32_t DNCREC(const int16_t &slot);   // current record
int32_t DNRLEN(const int16_t &slot, const int32_t &record);   // length of record i

// Closes every open pair and forgets the slot table (tests).
void DN_Reset();
