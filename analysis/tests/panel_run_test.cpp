// End to end: the built program draws its progress panel while it computes
// the sample tank (the final frame written as an image), and a Ctrl-C key
// pressed during the run ends it at the next drawing call as an interrupt.
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

class PanelRun : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        frametest::ScratchDir::SetUp();
        fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tank/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    }
};

TEST_F(PanelRun, TheTankDrawsItsPanel)
{
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}, {{"KBZ_SCREEN_DUMP", (dir / "panel.ppm").string()}}), 0);
    EXPECT_EQ(read_file(dir / "TANK.RTI").substr(0, 7), "STAT 1\n");
    const std::string img = read_file(dir / "panel.ppm");
    const std::string head = "P6\n1024 768\n255\n";
    ASSERT_EQ(img.size(), head.size() + 1024u * 768u * 3u);
    ASSERT_EQ(img.substr(0, head.size()), head);
    std::map<uint32_t, long> colours;
    for (size_t i = head.size(); i + 2 < img.size(); i += 3)
        ++colours[(uint32_t)(unsigned char)img[i] << 16 | (uint32_t)(unsigned char)img[i + 1] << 8 |
                  (unsigned char)img[i + 2]];
    EXPECT_GT(colours[0xFFFBF0], 100000);  // the drawing window (palette entry 9)
    EXPECT_GT(colours[0x3C3C3C], 1000);    // the shells' section (entry 4)
    EXPECT_GT(colours[0x00FF00], 100);     // the shell bands (entry 7)
    EXPECT_GT(colours[0xE6E600], 20);      // arrows of the ended steps (entry 15)
    EXPECT_GT(colours[0xD4D0C8], 10000);   // raised windows in the desktop face
}

TEST_F(PanelRun, CtrlCDuringTheRunEndsItAsAnInterrupt)
{
    // The key shows up at the sixth keyboard poll: after the system input,
    // while the load-case steps are drawn.
    write_file(dir / "keys.txt", "key 3 after 5\n");
    EXPECT_EQ(run_in(dir, NOXA_EXE, {"TANK"}, {{"KBZ_UI_SCRIPT", (dir / "keys.txt").string()}}), 3);
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
    EXPECT_EQ(read_file(dir / "TANK.ERF"), "#NO    -3\n");
    EXPECT_NE(read_file(dir / "out.txt").find("Signal_Handler 0x2 0\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "L001.rvw"));  // no load case finished
}

}  // namespace
