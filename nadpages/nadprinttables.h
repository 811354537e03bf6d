// The design-family check counts that choose the print tables of the national
// annex, and the installation of the print tables into the annex store's
// print hooks (nad/nadprint.h), through which Print_Active_NAD_Parameters
// dispatches.
#pragma once

// Active checks of the checks editor per design family (the sum over the
// family's check-type ids).
int Count_EC2_Checks();
int Count_EC3_Checks();
int Count_EC5_Checks();
int Count_EC6_Checks();  // no masonry check type: always 0
int Count_EC9_Checks();
int Count_Special_Checks();

// Puts the print tables and counts that are built into the store's hooks.
void Install_NAD_Print_Tables();
