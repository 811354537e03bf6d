// The detail text NWDP.TMP of the design run: opened at the start of the
// check run when detail points exist, closed and deleted by the exit writer.
// The bookmarked sections and their copies come with the detail documents;
// until then marking and closing marks write nothing.
#pragma once

#include <cstdint>
#include <cstdio>

// The open file positioned at its end; else opens the project file NWDP.TMP
// with the mode ("w+" for null). Null when it cannot be opened.
FILE* Open_NWDP_File(const char* mode);
FILE* Get_NWDP_File();
void Flush_NWDP_File();
// Selects the section (element, part, point); 1 when the file is open.
int32_t Mark_NWDP_Section(int32_t element, int32_t part, int32_t point);
// Closes the open section; 1 when the file is open.
int32_t Close_NWDP_Section_Mark();
// Closes and deletes NWDP.TMP: the result of the removal (0 removed), 0 when
// it was not open.
int32_t Close_NWDP_File();
