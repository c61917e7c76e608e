// spritesdraw.cpp: the board's sprite and toolbar drawing, repeated for the pages and previews.
#include "spritesdraw.h"

#include "colours.h"

// Draws sprites and the toolbar into pictures of one byte a pixel. drawtoolbarinto lays the panel
// first and then sends its icons through drawspriteinto, which takes the block to copy from
// boardspritesize. fill counts 320 bytes to a row, so the toolbar's picture must be 320x200.
void boardspritesize(const spritesheet& sheet, int s, int& w, int& h)
{
    if ((s >= 62 && s <= 67) || s == 83 || s == 84) {
        w = h = 16;
        return;
    }
    spritedrawnsize(sheet, s, w, h);
}

void drawspriteinto(const spritesheet& sheet, int s, int x, int y, uint8_t* picture, int pw, int ph,
                    bool whole)
{
    if (s < 0 || s >= spritesinsheet)
        return;
    int w = 16, h = 16;
    if (!whole)
        boardspritesize(sheet, s, w, h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            int v = sheet.cells[s][r][c];
            int px = x + c, py = y + r;
            // The test for -1 must come before the cast, which would turn it into 255.
            if (v != -1 && px >= 0 && px < pw && py >= 0 && py < ph)
                picture[py * pw + px] = uint8_t(v == 0 ? colours::dark : v);
        }
}

namespace {

// x1 and y1 are exclusive.
void fill(uint8_t* picture, int x0, int y0, int x1, int y1, int colour)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            picture[y * 320 + x] = uint8_t(colour);
}

} // namespace

void drawtoolbarinto(const spritesheet& sheet, int countryup, uint8_t* picture)
{
    // The raised panel of the board's printbox(0, 180, 320, 200).
    fill(picture, 0, 180, 320, 200, colours::paneldark);
    // Each fill leaves an edge of the one before: dark stays in column 319 and row 199, light in
    // column 0 and row 180.
    fill(picture, 0, 180, 319, 199, colours::panellight);
    fill(picture, 1, 181, 319, 199, colours::panelface);
    // countryup counts from 0. With 2, cu * 8 + 1 is sprite 17, the first of the third nation's
    // eight; cu + 41, cu + 48 and cu + 53 each pick from a run of five.
    const int cu = countryup;
    const struct {
        int x, y, s;
    } icons[] = {
        {2, 182, 64},           {20, 182, 65},          {40, 182, 68},          {50, 182, 80},
        {40, 190, 81},          {50, 190, 82},          {60, 182, 83},          {80, 182, 61},
        {80, 190, 60},          {90, 181, cu * 8 + 1},  {100, 181, cu * 8 + 2}, {110, 181, cu * 8 + 3},
        {130, 181, cu * 8 + 4}, {150, 181, cu + 41},    {90, 190, cu * 8 + 5},  {110, 190, cu * 8 + 6},
        {130, 190, cu * 8 + 7}, {150, 190, cu * 8 + 8}, {170, 181, 46},         {170, 190, 47},
        {190, 181, cu + 48},    {190, 190, cu + 53},    {220, 182, 84},         {240, 182, 67},
        {260, 182, 63},         {280, 182, 62},         {300, 182, 66},         {205, 182, 61},
        {205, 190, 60},
    };
    for (auto& icon : icons)
        drawspriteinto(sheet, icon.s, icon.x, icon.y, picture, 320, 200);
}
