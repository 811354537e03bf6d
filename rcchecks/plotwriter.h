// The plot writer of the document library behind the temperature-field
// graphic: fills the call table of fieldgraphic.h with the library's
// routines, so that a run draws the graphic into its "#SHOWGRAFIC" block.
#pragma once

// Every entry of the table gets the library routine of its name.
void Install_Plot_Writer_Calls();
