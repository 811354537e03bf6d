// Reading helpers of the annex sections (see nadio.h).
#include "nad/nadio.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "base/streamio.h"
#include "platform/zudizarada.h"

bool NadValueReader::real(double& v)
{
    if (!ok_) return false;
    double t;
    if (std::fscanf(f_, " %lf", &t) != 1 || !std::isfinite(t)) {
        ok_ = false;
        return false;
    }
    v = t;
    return true;
}

bool NadValueReader::integer(int32_t& v)
{
    if (!ok_) return false;
    long long t;
    if (std::fscanf(f_, " %lld", &t) != 1) {
        ok_ = false;
        return false;
    }
    if (t > INT32_MAX) t = INT32_MAX;
    if (t < INT32_MIN) t = INT32_MIN;
    v = static_cast<int32_t>(t);
    return true;
}

bool NadValueReader::reals(double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!real(v[i])) return false;
    return true;
}

bool NadValueReader::skip_real()
{
    double t = 0.0;
    return real(t);
}

bool NadValueReader::word(char* buf, int size)
{
    if (!ok_ || !buf || size < 2) return ok_ = false;
    int c = File_Skip_Blanks(f_);
    if (c == EOF) return ok_ = false;
    int n = 0;
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        if (n < size - 1) buf[n++] = static_cast<char>(c);
        c = std::fgetc(f_);
    }
    if (c != EOF) std::ungetc(c, f_);
    buf[n] = '\0';
    return true;
}

bool Nad_Read_Line(FILE* f, char* buf, int size)
{
    if (!f || !buf || size < 1) return false;
    int c = std::fgetc(f);
    if (c == EOF) {
        buf[0] = '\0';
        return false;
    }
    std::ungetc(c, f);
    File_Read_Line(f, buf, size);
    return true;
}

void Nad_Copy_Text(char* dst, int size, const char* text)
{
    if (!dst || size < 1) return;
    std::snprintf(dst, static_cast<size_t>(size), "%s", text ? text : "");
}

bool Nad_Stream_Ok(FILE* f)
{
    return f && std::fflush(f) == 0 && !std::ferror(f);
}

const char* Nad_Data_Folder()
{
    if (const char* data = KBZGetEnv("DATA")) return data;
#ifdef NOXA_PACKAGE_DATA
    return NOXA_PACKAGE_DATA;
#else
    return nullptr;
#endif
}
