// The scroll areas of the property-sheet form toolkit as the base layer calls
// them. The toolkit sits above this layer, so it fills this table of its
// services at start-up (Install_Scroll_Area_Services); until then the table is
// empty and the remarks editor leaves a text unchanged.
#pragma once

struct ScrollAreaServices {
    // First free of the 20 slots over the sheet rectangle (sliders asked for
    // with the flags); the slot, or -1 with its message.
    int (*define)(int x1, int y1, int x2, int y2, int hslider, int vslider);
    void (*inquire_size)(int slot, int* width, int* height);
    void (*clear)(int slot);
    // Items; each answers the next y.
    int (*add_bitmap_rect)(int slot, const char* file, int x1, int y1, int x2, int y2, int colour);
    int (*add_text)(int slot, int x, int y, const char* text, int font, int colour, int right);
    int (*add_button)(int slot, int x, int y, int width, int height, const char* file, int offset, int background,
                      int zero, const char* hint, int value, int* result, int* enable);
    int (*add_multiline)(int slot, int x1, int y1, int x2, int y2, char* buffer, int size, int colour,
                         int background, int flag, int* enable);
    void (*show)(int slot);
    // Input loop of the area: 1 when an item or a key ended it, else 0.
    int (*edit)(int slot);
    void (*undefine)(int slot);
};

// Null empties the table.
void Set_Scroll_Area_Services(const ScrollAreaServices* services);
// Null while no toolkit has filled the table.
const ScrollAreaServices* Get_Scroll_Area_Services();
