// The board started in an empty folder: no palette, pictures, pages, sprites or start file.
// It says "File not found." once (for the start file), then gives an empty board that can
// be used and quit from. Run under the sanitizers, this also shows that nothing reads
// outside a buffer when every data file is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/gamefile.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "reliability_fixture.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/shell.h"

using namespace reliabilitytest;

namespace {

// Runs the board from start-up on the script; true when it quit, false when the script ran
// out while the board waited (which leaves the board wherever that wait is).
bool runboard(const std::string& script)
{
    scriptreset();
    resetboard();
    std::string error;
    EXPECT_TRUE(scriptload(script, &error)) << error;
    staticinit();
    try {
        boardmain();
        return true;
    } catch (const scriptstop&) {
        return false;
    }
}

bool messageboxshown()
{
    // The box of the message: a frame of colour 15 around colour 128, on the screen.
    return pcvideo13[84 * 320 + 64] == 15 && pcvideo13[113 * 320 + 263] == 15 &&
           pcvideo13[86 * 320 + 66] == 128 && pcvideo13[111 * 320 + 250] == 128;
}

} // namespace

TEST(MissingDataSet, SaysFileNotFoundOnceThenGivesAnEmptyBoardToUseAndQuit)
{
    scratchfolder here;

    // Past the title page (which shows nothing), start-up stops at the message.
    EXPECT_FALSE(runboard("key space\n"));
    EXPECT_STREQ(text, "File not found.");
    EXPECT_TRUE(messageboxshown());
    EXPECT_EQ(pcgetmode(), 0x13);

    // Dismissed, it does not come again: the board idles on an empty map.
    EXPECT_FALSE(runboard("key space\nkey space\n"));
    EXPECT_FALSE(messageboxshown());
    for (int i = 0; i < maxnoofsprites; ++i) {
        ASSERT_EQ(object[i], 0) << "slot " << i;
    }

    // It can be used: a piece placed, the board saved, then quit. Any second message would
    // have taken one of these keys and left the rest of the script out of step.
    EXPECT_TRUE(runboard("key space\nkey space\n"
                         "key d\nwait 8\nclick 200 100\nwait 20\n"
                         "key s\ntype board.gmf\nkey enter\nkey space\n"
                         "key q\nkey y\n"));
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(pcgetmode(), oldmode);
    EXPECT_EQ(readfile("board.gmf"), gamefiletext());
    EXPECT_EQ(object[1], selectedpiece());
    EXPECT_EQ(spritex[1], (200 / 2) / magnification + mapx);
    EXPECT_EQ(spritey[1], 100 / magnification + mapy);
    EXPECT_EQ(spriteon[1], 1);
    for (int i = 0; i < maxnoofsprites; ++i) {
        if (i != 1) {
            ASSERT_EQ(object[i], 0) << "slot " << i;
        }
    }
}
