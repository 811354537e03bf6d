// Numbers written and read in the C locale whatever the process set: the
// thread's locale is switched for the lifetime of the scope.
#pragma once

#include <locale.h>

class CLocaleScope {
public:
    CLocaleScope()
    {
        static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        old_ = c ? uselocale(c) : locale_t(0);
    }
    ~CLocaleScope()
    {
        if (old_)
            uselocale(old_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t old_;
};
