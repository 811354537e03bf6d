// Publishing the actions editor's load structure into the rule lists.
#pragma once

// Fills the four rule lists from the load structure (folders get their
// 1-based position as serial, load cases their picture counts from the
// host's hook); load cases without action, and with only_with_pictures
// those without pictures, are left out. Answers Comb_FinishLists.
int Einw_PublishLists(int only_with_pictures);
