// Test fixture of the editors: the platform stand-ins at their start, an
// empty load structure with its start settings, snow below 1000 m.
#pragma once

#include "editors/einw_model.h"
#include "editors/nchw_settings.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <string>

class EinwTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Einw_ResetModel();
        Nchw_SetSnowAbove1000(0);
    }
    void TearDown() override
    {
        Einw_ResetModel();
        plat_test_reset();
    }
    static LoadStructure& model() { return Einw_Model(); }
    static ActionEntry* action(int id, int number, int kind = 2, int type = 11)
    {
        ActionEntry* a = Einw_NewAction();
        a->id = id;
        a->number = number;
        a->kind = kind;
        a->type = type;
        // Raises the counter but never lowers it, so ids set in the order 3, 1 still leave it at 3
        // or more.
        model().action_ids = std::max(model().action_ids, id);
        return a;
    }
    static FolderEntry* folder(const char* name, ActionEntry* a, FolderEntry* parent = nullptr, int kind = 0)
    {
        FolderEntry* f = Einw_NewFolder();
        Einw_SetName(f->name, EINW_FOLDER_NAME, name);
        f->action = a;
        // The parent's action is not taken over, so a nested folder needs the same action passed
        // again.
        f->parent = parent;
        f->kind = kind;
        return f;
    }
    static LoadCaseEntry* load_case(int id, int number, ActionEntry* a = nullptr, FolderEntry* f = nullptr,
                                    const char* name = "Lastfall")
    {
        LoadCaseEntry* lc = Einw_NewLoadCase();
        lc->id = id;
        lc->number = number;
        lc->action = a;
        lc->folder = f;
        lc->type = 1;
        lc->alt_group = 1;
        Einw_SetName(lc->name, EINW_LOAD_CASE_NAME, name);
        model().load_case_ids = std::max(model().load_case_ids, id);
        return lc;
    }
    // The numbers of the load-case list in list order.
    static std::vector<int> load_case_numbers()
    {
        std::vector<int> v;
        for (LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next)
            v.push_back(lc->number);
        return v;
    }
};
