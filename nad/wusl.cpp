// EC1 wind and snow tables: wait for their tables (see wusl.h).
#include "nad/wusl.h"

int Load_WUSL_Table_Definitions(WUSLTables*) { return 0; }
void Load_WUSL_Standard_Values(WUSLTables*) {}
void Load_WUSL_Values_For_NAD(int, const char*, WUSLTables*) {}
void Select_WUSL_Variant(WUSLTables*, int) {}
void Free_WUSL_Tables(WUSLTables*) {}
