// The EC5, EC6 and EC9 blocks of a national annex (timber, masonry,
// aluminium). Only their first field, the copy of the annex's mode flag, is
// built; their parameters, defaults and sections wait to be added, so their
// sections are neither written nor read.
#pragma once

#include <cstdint>

struct NAD_EC5 {
    int32_t mode_flag;
};

struct NAD_EC6 {
    int32_t mode_flag;
};

struct NAD_EC9 {
    int32_t mode_flag;
};

// Defaults (mode flag 0); nothing for a null block.
void Init_NAD_EC5(NAD_EC5* block);
void Init_NAD_EC6(NAD_EC6* block);
void Init_NAD_EC9(NAD_EC9* block);
