// Print tables and check counts of the annex editor pages, which lie above
// this store: the pages install them here, and the print dispatch of the
// active annex calls them. An empty slot prints nothing and counts 0 checks.
// There is no count of masonry checks: no check type belongs to that family,
// so its count is always 0 and its parameter table is never printed.
#pragma once

#include <cstdio>

struct NADPrintHooks {
    // EN 1990 load-factor tables; 0 when no EC0 block is available.
    int (*print_ec0_load_factors)(FILE* document);
    void (*print_ec2_parameters)(FILE* document);
    void (*print_ec3_parameters)(FILE* document);
    void (*print_ec5_parameters)(FILE* document);
    void (*print_ec6_parameters)(FILE* document);
    void (*print_ec9_parameters)(FILE* document);
    // Active checks of the job whose type belongs to the family.
    int (*count_ec2_checks)();
    int (*count_ec3_checks)();
    int (*count_ec5_checks)();
    int (*count_ec9_checks)();
};

// Installs the hooks (null clears them all); the table is copied.
void Set_NAD_Print_Hooks(const NADPrintHooks* hooks);
