// Fixture of the annex page tests: the annex store's sheet fixture (EXEC and
// DATA in a scratch folder, scroll areas installed), fresh page states, a
// property sheet with one scroll area with a vertical slider, the items of
// that area and scripted clicks on them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "nad/tests/nadsheettest.h"
#include "nadpages/nadpage.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

class PageTest : public NadSheetTest {
protected:
    int n = -1;
    void SetUp() override
    {
        NadSheetTest::SetUp();
        Reset_NAD_Pages();
        Define_Prop_Sheet(0, 0, 500, 600, 1, 0, "NAD", 10, 1);
        n = Define_Scroll_Area(10, 30, 440, 530, 0, 1);
    }
    void TearDown() override
    {
        Reset_NAD_Pages();
        NadSheetTest::TearDown();
    }
    // A registry entry for the application: page bits only, or with flag
    // strings (ten words, EC0 .. EC9).
    void application(int number, const std::string& flag_words = "")
    {
        char name[40];
        std::snprintf(name, sizeof name, "exec/Prog/APP%04d.DEF", number);
        write(name, flag_words.empty() ? "#NADS 1023\n" : "#NADS -1\n" + flag_words + "\n");
        plat_curob_set_application_number(number);
    }
    const std::vector<std::unique_ptr<ScrollAreaItem>>& items() { return Scroll_Area_Of(n)->items; }
    // The first item of the type bound to the address (number, int value).
    const ScrollAreaItem* bound(const void* address, int type = 0, int option = -1)
    {
        for (const auto& it : items()) {
            if (type && it->type != type) continue;
            if (option >= 0 && it->aux_a != option) continue;
            if (it->number == address || it->value == address) return it.get();
        }
        return nullptr;
    }
    std::vector<const ScrollAreaItem*> all_bound(const void* address)
    {
        std::vector<const ScrollAreaItem*> r;
        for (const auto& it : items())
            if (it->number == address || it->value == address) r.push_back(it.get());
        return r;
    }
    const ScrollAreaItem* text_item(const std::string& text, int type = SCROLL_TEXT)
    {
        for (const auto& it : items())
            if (it->type == type && it->has_text && it->text == text) return it.get();
        return nullptr;
    }
    // Scrolls the item into view and clicks it (fields on their text, options
    // and check boxes on their glyph) with the answer of a field editor that
    // opens; one pass of the area's input.
    int click(const ScrollAreaItem* it, double edit = 0.0)
    {
        int ox = 0, oy = 0, dx = 0, dy = 0;
        Inquire_Scroll_Position(n, &ox, &oy);
        dy = it->y1 - 200 - oy;
        Shift_Scroll_Origin(n, &dx, &dy);
        Show_Scroll_Area(n);
        Inquire_Scroll_Position(n, &ox, &oy);
        int X1 = 0, Y1 = 0;
        Inquire_Scroll_Area_Origin(n, &X1, &Y1);
        int x = X1 + it->x1 - ox, y = Y1 + it->y1 - oy;
        if (it->type == SCROLL_NUMBER)
            plat_click_push(x + 2, y - 4);
        else
            plat_click_push(x - 12, y - 4);
        plat_edit_push(edit);
        int changed = Edit_Scroll_Area(n);
        // What the pass did not take (the editor's answer when none opened,
        // the click when nothing was hit) goes; the button is up again.
        while (plat_events_pending()) plat_event_pop();
        M_LEFT = 0;
        return changed;
    }
    // What the area holds, item by item (type, place, text), without the
    // bound addresses.
    std::string layout()
    {
        std::string r;
        for (const auto& it : items()) {
            char line[200];
            std::snprintf(line, sizeof line, "%d %d %d %d %d %s|", it->type, it->x1, it->y1, it->x2, it->y2,
                          it->str() ? it->str() : "");
            r += line;
        }
        return r;
    }
};

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What a print routine writes into a fresh document.
inline std::string print_with(void (*fn)(FILE*))
{
    TextStream doc;
    fn(doc.f);
    return doc.all();
}

// Bytes of a block for before/after comparisons.
template <class T>
std::string bytes_of(const T& block)
{
    return std::string(reinterpret_cast<const char*>(&block), sizeof block);
}
