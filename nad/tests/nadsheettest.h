// Fixture of the annex sheets: the annex store's fixture with the form
// toolkit's scroll areas installed and EXEC pointing at a folder "exec", and
// the screen points of what the sheets drew, read back from the drawing log
// so that scripted clicks hit them.
#pragma once

#include <cstdio>
#include <string>

#include "forms/scrollarea.h"
#include "nadtest.h"
#include "platform/plat_test.h"

class NadSheetTest : public NadTest {
protected:
    void SetUp() override
    {
        NadTest::SetUp();
        Reset_Scroll_Areas();
        Install_Scroll_Area_Services();
        std::filesystem::create_directories(dir / "exec");
        plat_setenv_kbz("EXEC", (dir / "exec").c_str());
    }
    void TearDown() override
    {
        Reset_Scroll_Areas();
        NadTest::TearDown();
    }
};

// Baseline point of the last drawing of the text (exactly that text); false
// when it was not drawn.
inline bool text_at(const std::string& text, int* x, int* y)
{
    bool found = false;
    for (const std::string& line : plat_draw_log()) {
        if (line.rfind("pxText ", 0) != 0 || line.find(" \"" + text + "\" ") == std::string::npos) continue;
        found = std::sscanf(line.c_str(), "pxText %d %d", x, y) == 2;
    }
    return found;
}

// Clicks the radio option whose text is drawn (on its glyph).
inline bool click_radio(const std::string& text)
{
    int x, y;
    if (!text_at(text, &x, &y)) return false;
    plat_click_push(x - 15, y - 4);
    return true;
}

// Clicks on the drawn text itself.
inline bool click_text(const std::string& text)
{
    int x, y;
    if (!text_at(text, &x, &y)) return false;
    plat_click_push(x + 2, y - 4);
    return true;
}

// Destination rectangle of the last picture drawn from the file out of the
// picture row starting at row (a button's images lie side by side in
// it); false when there is none.
inline bool picture_at(const char* file, int row, int r[4])
{
    bool found = false;
    for (const std::string& line : plat_draw_log()) {
        if (line.rfind("pxDrawPartialTransparentDIB ", 0) != 0 || line.find(file) == std::string::npos) continue;
        size_t q = line.find('"', line.find('"') + 1);
        int sx1, sy1, sx2, sy2, d[4];
        if (std::sscanf(line.c_str() + q + 1, "%d %d %d %d %d %d %d %d", &sx1, &sy1, &sx2, &sy2, &d[0], &d[1],
                        &d[2], &d[3]) == 8 &&
            sy1 == row) {
            for (int i = 0; i < 4; ++i) r[i] = d[i];
            found = true;
        }
    }
    return found;
}

// Clicks the middle of the last picture drawn from the file at the row.
inline bool click_picture(const char* file, int row)
{
    int r[4];
    if (!picture_at(file, row, r)) return false;
    plat_click_push((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    return true;
}

// The four corners of the journal line "SHEET-DEFINE "title" x1 y1 x2 y2".
inline bool sheet_rect(const std::string& title, int r[4])
{
    for (const std::string& line : plat_journal()) {
        size_t at = line.find("\"" + title + "\" ");
        if (line.rfind("SHEET-DEFINE", 0) == 0 && at != std::string::npos)
            return std::sscanf(line.c_str() + at + title.size() + 3, "%d %d %d %d", &r[0], &r[1], &r[2], &r[3]) == 4;
    }
    return false;
}
