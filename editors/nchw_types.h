// Check types of the checks editor as the definition file nachweis.def
// gives them: names, materials, limit states, combination rules, analysis
// modes, list colour, option entries, object kinds and one factor; the
// nodes of the type tree.
#pragma once

const int NCHW_TYPE_NAME = 50;
const int NCHW_TYPE_TEXT = 70;
const int NCHW_TYPE_HELP = 29;
const int NCHW_OPTION_LABEL = 63;
const int NCHW_KIND_NAME = 39;
const int NCHW_MAX_OPTIONS = 19;   // option entries stored per type
const int NCHW_OPTION_VALUES = 20; // option values per check
const int NCHW_MAX_OBJECT_KINDS = 3;
const int NCHW_PALETTE = 33;

struct ObjectKind {
    int catalogue = 0;     // 0..8: the object catalogue of the kind
    int default_mode = 0;  // object_mode of a new check: 0 all, 1 none, 2 selected
    char kind_name[NCHW_KIND_NAME + 1] = "";
};

struct CheckTypeOption {
    int slot = 0;
    int option_kind = 0;  // 1 logical (L), 2 alternative (A), 3 text line (T)
    int group = 0;
    int value_or_style = 0;
    int default_value = 0;
    int depends_on = 0;
    int depends_extra = 0;
    int indent = 0;
    int gap = 0;
    char label[NCHW_OPTION_LABEL + 1] = "";
};

struct CheckTypeDef {
    char name[NCHW_TYPE_NAME + 1] = "";
    char text[NCHW_TYPE_TEXT + 1] = "";
    char help_topic[NCHW_TYPE_HELP + 1] = "";
    int id = 0;
    int material = 0;
    int extremizations_allowed = 0;
    int collectives_allowed = 0;
    int option_count = 0;
    int check_kind_mask = 0;
    int check_kind_default = 0;
    int combination_mask = 0;
    int combination_default = 0;
    int rule_mask = 0;
    int rule_default = 0;
    int analysis_mode = 0;  // 1 linear, 2 nonlinear, 3 both
    int list_colour[3] = {0, 0, 0};
    int object_kind_count = 0;
    ObjectKind object_kinds[NCHW_MAX_OBJECT_KINDS];
    int options_height = 0;
    int options_width = 0;
    double characteristic_factor = 0.0;
    CheckTypeOption options[NCHW_OPTION_VALUES];
    CheckTypeDef* prev = nullptr;
    CheckTypeDef* next = nullptr;
};

struct CheckTypeNode {
    int type_id = 0;  // 0: a group
    int expanded = 0;
    int text_style = 0x1000;  // 0x11000 bold
    int text_colour = 0;
    int marker_colour = 0;
    int background_colour = 0;
    int selected_background_colour = 0;
    char node_name[NCHW_TYPE_NAME + 1] = "";
    CheckTypeNode* next_sibling = nullptr;
    CheckTypeNode* first_child = nullptr;
    CheckTypeNode* parent = nullptr;
};
