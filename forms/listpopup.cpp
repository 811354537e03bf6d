// Selection list popups: not built yet, a list keeps its entry.
#include "forms/listpopup.h"

int Pick_From_String_List(int, int, ScrollAreaItem&) { return 0; }
int Pick_From_Picture_List(int, int, int, int, ScrollAreaItem&) { return 0; }
