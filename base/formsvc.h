// The scroll areas of the property-sheet form toolkit as the base layer calls
// them. The toolkit sits above this layer, so it fills this table of its
// services at start-up (Install_Scroll_Area_Services); until then the table is
// empty and the remarks editor leaves a text unchanged.
#pragma once

#include <cstdint>

struct ScrollAreaServices {
    // First free of the 20 slots over the sheet rectangle (sliders asked for
    // with the flags); the slot, or -1 with its message.
    int (*define)(int x1, int y1, int x2, int y2, int hslider, int vslider);
    void (*inquire_size)(int slot, int* width, int* height);
    void (*clear)(int slot);
    // Items; each answers the next y.
    // A picture file stretched into the rectangle, the colour transparent.
    int (*add_picture)(int slot, const char* file, int x1, int y1, int x2, int y2, int colour);
    int (*add_text)(int slot, int x, int y, const char* text, int font, int colour, int right);
    // A picture button: four images (disabled, normal, hovered, pressed) side
    // by side in the row of the picture starting at the line.
    int (*add_button)(int slot, int x, int y, int width, int height, const char* file, int line, int transparent,
                      int cursor, const char* hint, int value, int* result, int* enable);
    // A multi-line edit box over the caller's buffer of size bytes.
    int (*add_multiline)(int slot, int x1, int y1, int x2, int y2, char* buffer, int size, int colour,
                         int background, int frame, int* enable);
    void (*show)(int slot);
    // One pass of the area's input (the caller loops): 1 when it changed a
    // bound variable or fired a key binding, else 0.
    int (*edit)(int slot);
    void (*undefine)(int slot);
    // Background colour and frame of the window.
    void (*set_colour)(int slot, int colour);
    void (*set_frameflag)(int slot, int flag);
    int (*add_line)(int slot, int x1, int y1, int x2, int y2, int colour);
    // An item that the callback draws into its screen rectangle.
    int (*add_custom)(int slot, int x1, int y1, int x2, int y2, void* user,
                      void (*draw)(int x1, int y1, int x2, int y2, void* user));
    // A radio option bound to *target (value stored on a click while enabled).
    int (*add_radio)(int slot, int x, int y, const char* text, int font, int colour, int value, int* target,
                     int* enable);
    // An invisible rectangle: a click stores the value in *target.
    int (*add_choice_region)(int slot, int x1, int y1, int x2, int y2, intptr_t value, intptr_t* target);
    // A rectangle filled with the colour, drawn and never hit.
    int (*add_filled_rect)(int slot, int x1, int y1, int x2, int y2, int colour);
    // Scrolls until the content rectangle is visible.
    void (*scroll_to_rect)(int slot, int x1, int y1, int x2, int y2);
};

// Null empties the table.
void Set_Scroll_Area_Services(const ScrollAreaServices* services);
// Null while no toolkit has filled the table.
const ScrollAreaServices* Get_Scroll_Area_Services();
