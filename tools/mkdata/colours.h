// colours.h: the colour plan of the data set, the palette indices that the pictures, the
// sprites and the board's own fixed colours agree on. blur1.pal gives each its colour.
#pragma once

namespace colours {

// Fixed by the board itself.
constexpr int white = 15;        // text
constexpr int dark = 128;        // border lines, text shadows, box interiors
constexpr int panellight = 21;   // printbox light edge
constexpr int panelface = 23;    // printbox face (also Germany on the control map)
constexpr int paneldark = 25;    // printbox dark edge
constexpr int controlnone = 200; // control map: land of no nation
constexpr int controluk = 212;
constexpr int controlgermany = 23;
constexpr int controljapan = 70;
constexpr int controlrussia = 40;
constexpr int controlus = 107;
constexpr int controlsea = 134;

// Ramps of 16 entries, light (first) to dark (last). The control-map colour of each nation
// lies inside its ramp, so the control map and the world picture speak the same colours.
constexpr int basic = 0;           // 0..15: black and fourteen plain colours, 15 white
constexpr int germanyramp = 16;    // 16..31 greys (21, 23, 25 are the panel)
constexpr int russiaramp = 32;     // 32..47 reds / rust
constexpr int piecesramp = 48;     // 48..63 the icons' own colours
constexpr int japanramp = 64;      // 64..79 oranges / yellows
constexpr int terrainramp = 80;    // 80..95 land shading, greens and browns
constexpr int usramp = 96;         // 96..111 greens
constexpr int unclaimedramp = 112; // 112..127 land of no area (Greenland, Iceland): lilac greys
// 128 dark, then 129..143 the sea blues (134 the control map's sea)
constexpr int searamp = 129;
constexpr int extra2 = 144;      // 144..159 golds of the icons; 165..191 free
constexpr int piecebodies = 160; // 160..164 the pieces' bodies, UK to US (data/sprites/legend.txt)
constexpr int neutralramp = 192; // 192..207 beige / tan (200 the control map's neutral)
constexpr int ukramp = 208;      // 208..223 khaki / sand (212 the control map's UK)
constexpr int greyramp = 224;    // 224..255 a grey scale, black to white

} // namespace colours
