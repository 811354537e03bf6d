// The EC0 block of a national annex (basis of design: partial factors and
// combination coefficients). Its fields, defaults and section rows are not
// built yet: the block is empty, its section is neither written nor read, and
// Init_NAD_EC0 is the place where its defaults will be set.
#pragma once

struct NAD_EC0 {
};

void Init_NAD_EC0(NAD_EC0* block);
