// Text written by the checks editor into a stream (the check section, the
// generator's hand-over file, the result document): printf in the C locale,
// whatever the process set, remembering whether a write failed.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "steel/clocale_scope.h"

class NchwTextOut {
public:
    explicit NchwTextOut(FILE* f) : f_(f), ok_(f != nullptr) {}
    void operator()(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        if (!f_) return;
        va_list ap;
        va_start(ap, fmt);
        if (std::vfprintf(f_, fmt, ap) < 0) ok_ = false;
        va_end(ap);
    }
    // 1 when every write went through and the stream shows no error.
    int result() const { return ok_ && f_ && !std::ferror(f_) ? 1 : 0; }

private:
    CLocaleScope c_locale_;
    FILE* f_;
    bool ok_;
};
