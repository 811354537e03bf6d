// Versioned data file: records that outlive a program version are stored as
// text with a data version at the head of the file and an optional structure
// version in front of each record. Fields newer than the structure version
// found in the file are absent and take their defaults; data of a newer
// program is refused with a message.
//
// The caller opens and closes the streams; the layer only remembers the
// stream handed over by Read_Data_Version / Write_Data_Version. Module state
// of one thread.
//
// Field types: 'c' one character, 'd' double (" %e "), 'i' 32-bit integer,
// 's' word without blanks, 't' text of at most 254 characters whose blanks are
// stored as the byte 0x8C (an empty text as a ten-byte marker). Any other
// letter is refused with 1. Functions answering int give 0 for success and 1
// for failure unless stated otherwise.
#pragma once

#include <cstdint>
#include <cstdio>

// Room of the words read into the layer's scratch (315 characters + 0) and
// of a 't' field (254 characters + 0).
constexpr int32_t DATA_FILE_WORD_SIZE = 316;
constexpr int32_t DATA_FILE_TEXT_SIZE = 255;
// Largest blob in bytes.
constexpr int32_t DATA_FILE_BLOB_MAX = 1048576;
// Entries of the version stack: the data version and 19 open structures.
constexpr int32_t DATA_FILE_VERSION_DEPTH = 20;

// ---- Writing -------------------------------------------------------------------
// Makes the stream the writing stream and writes " %lf  # Datenversionsnummer".
int Write_Data_Version(FILE* stream, double version);
// "# text" and a line feed.
int Write_Comment(const char* text);
// " %lf # Strukturversionsnummer" and a line feed.
int Write_Structure_Version(double version);
// One field; value points to a char, double, int32_t or text by type.
int Write_Versioned_Field(const void* value, char type);
// A field with the placeholder of its type: '*', -1.0, 0, "***".
int Write_Placeholder_Field(char type);
// The line feed that ends a record.
int End_Record_Line();
// Length as 'i' field, the bytes unchanged, a line feed. A null pointer is a
// blob of length 0. A blob above DATA_FILE_BLOB_MAX bytes is refused (1,
// nothing written), as it could not be read back.
int Write_Blob(char* const* text);
// Ends a structure on the writing side; writes nothing.
void End_Structure_Write();
FILE* Get_Write_Stream();

// ---- Reading -------------------------------------------------------------------
// Makes the stream the reading stream, resets the version stack and reads the
// data version. 1: no number; -1: the number is -1.0; 2: newer than
// program_version (message "Alte Programmversion -> kann Daten nicht lesen!");
// 0 otherwise.
int Read_Data_Version(FILE* stream, double program_version);
// Pushes the structure version read. 1: no number (the entry stays pushed)
// or the stack already full (nothing pushed); 2 with the message when newer
// than program_version; 0 otherwise.
int Read_Structure_Version(double program_version);
// Pushes a version given by the caller (a record stored without version
// line); 1 when the stack is full.
int Push_Structure_Version(double version);
// Pops the top entry; nothing at depth 0.
void End_Structure_Version();
double Current_Structure_Version();
void Set_Structure_Version(double version);

// Reads one field into dest. When field_version is greater than the current
// structure version the field is absent: 'c', 's', 't' store an empty value,
// 'd' the default, 'i' the default rounded half away from zero. For 's' and
// 't' dest has size bytes (at most size - 1 characters are stored, the rest of
// a longer word is skipped). A non-finite 'd' value is refused.
int Read_Versioned_Field(void* dest, char type, double field_version, double default_value,
                         int32_t size = DATA_FILE_WORD_SIZE);
// Reads a field and drops it.
int Skip_Versioned_Field(char type, double field_version);
int Skip_Field(char type);
// Reads a 't' field into dest (size bytes) when the current structure version
// minus field_version, at two decimals, is not negative; else copies the
// default text (empty without one).
int Read_Versioned_Text(char* dest, double field_version, const char* default_text,
                        int32_t size = DATA_FILE_TEXT_SIZE);
// Reads a blob into a new tracked text stored at *text (the old one freed);
// length 0 stores null. Absent: a copy of the default text or null. On every
// failure *text is null and the result 1.
int Read_Versioned_Blob(char** text, double field_version, const char* default_text);
// An integer of the current version; 1 when the read fails.
int32_t Read_Int_Field();
// The default rounded half away from zero when the field is absent, else the
// integer read (1 when the read fails).
int32_t Read_Versioned_Int(double field_version, double default_value);
// The end of a record line: behind the record's last field only blanks (and
// a comment) may stand up to the line feed. 0 then, the stream behind the
// line feed; 1 for a field more, which Data_File_Error_Line then names (a
// value too many would otherwise leave the record read shifted).
int Read_Record_End();
// Marks the number field read last ('d' or 'i') as the place of an error,
// for a value the record cannot take: Data_File_Error_Line then names its
// line, beginning with the field. Answers 1.
int Data_File_Field_Error();
// Position of the reading stream; -1 without one.
long Data_File_Tell();
// Sets the reading stream to the position from its start.
int Data_File_Seek(long position);
FILE* Get_Read_Stream();
// Line (from 1) of the reading stream where the last failed read stopped and,
// in text (size bytes), the rest of that line ("Dateiende" at the end of the
// stream); 0 and an empty text when no
// read failed since Read_Data_Version or the stream cannot be positioned.
// The stream position is kept.
int32_t Data_File_Error_Line(char* text, int32_t size);

// ---- Texts -----------------------------------------------------------------------
// An empty text becomes one blank first (room for 2 bytes needed); every blank
// becomes 0x8C in place. Answers the length.
int32_t Encode_Blanks(char* text);
// Every 0x8C becomes a blank in place; a text that is then a single blank
// becomes empty. Answers the length before that last step.
int32_t Decode_Blanks(char* text);

// Forgets the streams and the version stack (tests).
void Reset_Data_File_State();
