// The EC1 block of a national annex: the wind and snow tables, whose shape
// comes from the package's definitions file and whose values from the table
// values files by annex name. Not built yet: the block is empty and the
// operations that the annex record calls are the places where the tables
// will be loaded, selected and released.
#pragma once

struct WUSLTables {
};

// Number of tables defined (0: none).
int Load_WUSL_Table_Definitions(WUSLTables* block);
void Load_WUSL_Standard_Values(WUSLTables* block);
void Load_WUSL_Values_For_NAD(int user_flag, const char* name, WUSLTables* block);
void Select_WUSL_Variant(WUSLTables* block, int mode_flag);
void Free_WUSL_Tables(WUSLTables* block);
