// shell_boardview_test.cpp: what a page for a finger asks of the board and chooses for it, and
// V's list of the changes in words.
#include "platform/emulated/finger.h"
#include "shell/boardview.h"
#include "shell_fixture.h"

namespace {

using namespace shelltest;

class fingerview : public shellboard {};

// The pieces under a point, topmost first, wholly covered ones too; none over the toolbar.
TEST_F(fingerview, ThePiecesUnderAPointTopmostFirst)
{
    put(3, 9, 50, 50);
    put(7, 10, 50, 50);
    put(5, 11, 51, 51);
    put(9, 12, 90, 90);
    giveboardview();
    int slots[8], types[8];
    const int n = boardview().piecesunder(2 * 102, 102, slots, types, 8); // screen (102, 102): point (51, 51)
    ASSERT_EQ(n, 3);
    EXPECT_EQ(slots[0], 7);
    EXPECT_EQ(slots[1], 5);
    EXPECT_EQ(slots[2], 3);
    EXPECT_EQ(types[2], 9);
    EXPECT_EQ(boardview().piecesunder(2 * 102, 185, slots, types, 8), 0);
}

// A long list goes down with the arrow keys; a click on a row of it brings that row's change
// into the middle of the view, and says it.
TEST_F(fingerview, TheListGoesThroughALongListAndAClickGoesThere)
{
    showchanges = 1;
    marksfollowboard = 1;
    for (int i = 1; i <= 30; ++i)
        put(i, 1 + i % 8, 8 * i, 20 + 5 * i); // all new since the empty earlier board
    setmagnification(4);
    const std::vector<changeline> list = markedchanges();
    ASSERT_EQ(list.size(), 30u);
    // Down 20 rows, as far as the list goes, and a click on the third row shown.
    std::string script;
    for (int i = 0; i < 20; ++i)
        script += "key down\n";
    ASSERT_TRUE(scriptload(script + "click " + at(100, 18 + 2 * 10 + 4) + "\n"));
    showchangelist();
    // The rows: each change wrapped to the box; 15 show, the last of them at the list's end.
    std::vector<int> rows;
    for (std::size_t i = 0; i < list.size(); ++i)
        rows.insert(rows.end(), wraplines(list[i].text, linesboxcolumns).size(), int(i));
    const int first = std::min(20, int(rows.size()) - 15);
    ASSERT_GT(first, 0);
    const changeline& c = list[std::size_t(rows[std::size_t(first + 2)])];
    EXPECT_STREQ(notice, c.text.c_str());
    EXPECT_EQ(mapx, std::clamp(c.x - 40, 0, mapxlimit));
    EXPECT_EQ(mapy, std::clamp(c.y - 22, 0, mapylimit));
}

// A script's move to a picture point, or to an area by name, goes where the view shows it as
// the line is taken: the point under the pointer is that point at every zoom and scroll.
TEST_F(fingerview, AMoveToAPictureAreaOrPointSurvivesTheZoom)
{
    giveboardview();
    struct {
        int m, ox, oy, x, y;
    } const cases[] = {{1, 0, 0, 10, 20}, {2, 0, 0, 92, 46}, {3, 50, 20, 118, 43}, {10, 100, 50, 131, 67}};
    auto moved = [](const std::string& line) {
        std::string error;
        EXPECT_TRUE(scriptload(line, &error)) << error;
        for (int i = 0; i <= scriptquietpolls + 1; i++)
            cursorrefresh();
        pointerpoint();
    };
    for (const auto& c : cases) {
        setmagnification(c.m);
        mapx = c.ox, mapy = c.oy;
        moved("move at " + std::to_string(c.x) + " " + std::to_string(c.y));
        EXPECT_EQ(truex, c.x) << "magnification " << c.m;
        EXPECT_EQ(truey, c.y) << "magnification " << c.m;
    }
    // The fixture's areas are the halves on either side of its border line.
    for (int area : {16, 25}) {
        setmagnification(1);
        moved("move area \"" + std::string(areaname[area]) + "\"");
        EXPECT_EQ(areaat(truex, truey), area) << areaname[area];
    }
}

// A point the view does not show, or a name no area has, ends the run (kxplay's 4) when the line
// is taken; a line that names neither rightly is refused as it is read.
TEST_F(fingerview, AMoveToAPointOutOfViewOrToNoAreaEndsTheRun)
{
    giveboardview();
    setmagnification(4);
    mapx = mapy = 0;
    for (const std::string line : {"click at 300 190", "move area \"Atlantis\""}) {
        ASSERT_TRUE(scriptload(line));
        int code = 0;
        try {
            for (int i = 0; i <= scriptquietpolls + 1; i++)
                cursorrefresh();
        } catch (const scriptstop& stop) {
            code = stop.code;
        }
        EXPECT_EQ(code, 4) << line;
    }
    for (const char* line : {"move at 320 0", "move at 5", "click area Germany", "move area \"\""})
        EXPECT_FALSE(scriptload(line)) << line;
}

} // namespace
