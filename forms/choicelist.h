// A one-line choice list of the material selectors: texts side by side
// (item_width bytes each, zero-filled), a colour, a kind and a class id per
// entry. Separator entries (kind bit CHOICE_SEPARATOR, id -1) divide the
// families and are never shown chosen.
#pragma once

const int CHOICE_SEPARATOR = 0x1000;

struct ChoiceList {
    int extended;
    int show_alpha;
    int count;
    int item_width;
    char* texts;
    int* colours;
    int* kinds;
    int* ids;
};
