// Contents entry and load display of a load case (QV17).
#include "analysis/qv17.h"

#include "analysis/ablauf.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "analysis/loaddraw.h"
#include "design/designbridge.h"

void QV17()
{
    int32_t lf = GLOB(14);
    // An index without a load case gets no entry.
    if (!Has_LoadCase(lf))
        return;
    const int number = Get_LoadCase_Number(lf);
    char name[20];
    int32_t len = 0;
    Get_LoadCase_Name(lf, name, len, 20);
    if (len < 0) len = 0;
    if (len > 20) len = 20;
    // The panel's status line shows this load case, so it gets the name
    // before step 3 starts.
    Panel_Set_Load_Case(lf, name, len);
    int32_t step = 18;
    ABLAUF(step);
    step = 3;
    ABLAUF(step);
    const int unit = Core().unit_doc > 0 ? Core().unit_doc : 21;
    fio::write(unit, "(//'#CONTENTS'/' Lf',i3,': ',a)", {number, fio::text(name, len)});
    for (int kind = 0; kind < 3; ++kind) {
        int32_t count = GLOB(20 + kind), first = GLOB(23 + kind);
        if (count <= 0) continue;
        if (kind == 0)
            QVDST(first, count);
        else
            KLDST(first, count);
    }
}
