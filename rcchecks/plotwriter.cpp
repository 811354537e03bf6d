// Fills the call table of the temperature-field graphic with the routines of
// the document library's graphics writer. The variadic entries take the
// library's variadic routines directly: their types are the table's.
#include "rcchecks/plotwriter.h"

#include "otools/ooliplot.h"
#include "otools/ooliplot_dimension.h"
#include "otools/outtools.h"
#include "rcchecks/fieldgraphic.h"

void Install_Plot_Writer_Calls()
{
    PlotWriterCalls calls{};
    calls.Dad_Printf = Dad_Printf;
    calls.Open_Plot_Graphic = Open_Plot_Graphic;
    calls.Set_Plot_Colour_Mode = Set_Plot_Colour_Mode;
    calls.Set_Plot_Dimension_Flags = Set_Plot_Dimension_Flags;
    calls.Set_Plot_Text_Angle = Set_Plot_Text_Angle;
    calls.Begin_Plot_Group = Begin_Plot_Group;
    calls.End_Plot_Group = End_Plot_Group;
    calls.Begin_Plot_Line_Attributes = Begin_Plot_Line_Attributes;
    calls.Begin_Plot_Fill_Attributes = Begin_Plot_Fill_Attributes;
    calls.End_Plot_Attributes = End_Plot_Attributes;
    calls.Set_Plot_Colour = Set_Plot_Colour;
    calls.Set_Plot_Colour_RGB = Set_Plot_Colour_RGB;
    calls.Set_Plot_Fill = Set_Plot_Fill;
    calls.Plot_Line = Plot_Line;
    calls.Plot_Rectangle = Plot_Rectangle;
    calls.Plot_Filled_Rectangle = Plot_Filled_Rectangle;
    calls.Plot_Filled_Circle = Plot_Filled_Circle;
    calls.Plot_Text_Rotated = Plot_Text_Rotated;
    calls.Plot_Printf_Rotated = Plot_Printf_Rotated;
    calls.Plot_Printf = Plot_Printf;
    calls.Plot_Dimension_Line = Plot_Dimension_Line;
    Set_Plot_Writer_Calls(&calls);
}
