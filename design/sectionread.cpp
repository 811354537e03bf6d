// Reading helpers of the design sections (see sectionread.h).
#include "design/sectionread.h"

#include <cctype>

#include "base/streamio.h"

int Read_Section_Name(FILE* f, char* buf, int size)
{
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    if (!f) return -1;
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return -1;
    if (c != '\'') {
        std::ungetc(c, f);
        return -1;
    }
    std::ungetc(c, f);
    if (File_Read_Delimited(f, buf, size, '\'', '\'') < 0) return -1;
    return Str_Trim(buf, STR_TRIM_TRAILING);
}

long Section_Bytes_Left(FILE* f)
{
    if (!f) return 0;
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end > here ? end - here : 0;
}

int Section_Count_Bound(FILE* f, int count, int min_bytes)
{
    if (count <= 0) return 0;
    if (min_bytes < 1) min_bytes = 1;
    long most = Section_Bytes_Left(f) / min_bytes + 1;
    return count < most ? count : static_cast<int>(most);
}
