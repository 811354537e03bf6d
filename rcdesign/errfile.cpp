// Numbered error file of the section design.
#include "rcdesign/errfile.h"

#include "base/projfile.h"
#include "rcdesign/rcstate.h"

FILE* Open_Error_File(FILE* current, int number)
{
    RcdesignState& s = Rcdesign_State();
    // A repeated number hands back the given stream even when it is null, without another attempt
    // to open.
    if (number == s.errorFileNumber) return current;
    s.errorFileNumber = number;
    if (current) std::fclose(current);
    char name[32];
    // At least three digits: 7 gives "_007.ERR", 1234 gives "_1234.ERR".
    std::snprintf(name, sizeof name, "_%3.3d.ERR", number);
    return Open_Project_File(name, "w+");
}
