// EC5, EC6 and EC9 blocks: the mode flag only (see nadec569.h).
#include "nad/nadec569.h"

void Init_NAD_EC5(NAD_EC5* b)
{
    if (b) b->mode_flag = 0;
}

void Init_NAD_EC6(NAD_EC6* b)
{
    if (b) b->mode_flag = 0;
}

void Init_NAD_EC9(NAD_EC9* b)
{
    if (b) b->mode_flag = 0;
}
