// The stream-function table of the dialog library: the C library's own table
// that KBZ_STDIO_FCT designates until the program registers its table.
#include "platform/zudizarada.h"

static StdioFctTable c_library_table = {
    18,     ::fopen, ::fclose, ::fread,  ::fwrite, ::ferror, ::fscanf,
    ::fprintf, ::fseek, ::ftell, ::fsetpos, ::fgetpos, ::fgets, ::fgetc,
    ::fputs, ::fputc, ::ungetc, ::sscanf, ::sprintf,
};

StdioFctTable *KBZ_STDIO_FCT = &c_library_table;

void KBZSetStdioFctPtr(StdioFctTable *table)
{
    KBZ_STDIO_FCT = table ? table : &c_library_table;
}
