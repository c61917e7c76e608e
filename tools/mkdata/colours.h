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

// Ramps of 16 entries, light (first) to dark (last).
constexpr int basic = 0;       // 0..15: black and fourteen plain colours, 15 white
constexpr int greys = 16;      // 16..31 the panel's and the icons' greys (21, 23, 25 the panel)
constexpr int piecesramp = 48; // 48..63 the icons' own colours
// 128 dark, then 129..143 the sea blues (134 the control map's sea)
constexpr int searamp = 129;
constexpr int extra2 = 144;      // 144..159 golds of the icons; 165..191 free
constexpr int piecebodies = 160; // 160..164 the pieces' bodies, UK to US (data/sprites/legend.txt)
constexpr int greyramp = 224;    // 224..255 a grey scale, black to white

// The lands: seven shades of each, light to dark, for the relief of the soft world; the clean
// world takes the middle one. A nation's middle shade is its colour on the control map, so the
// control map and the world pictures speak the same colours (but for Germany, whose colour
// there is the panel's face, a grey the panel needs as it is).
constexpr int landshades = 7, landmiddle = 3;
constexpr int ukland = controluk - landmiddle;         // 209..215
constexpr int germanyland = 80;                        // 80..86
constexpr int japanland = controljapan - landmiddle;   // 67..73
constexpr int russialand = controlrussia - landmiddle; // 37..43
constexpr int usland = controlus - landmiddle;         // 104..110
constexpr int neutralland = controlnone - landmiddle;  // 197..203, land of no nation
constexpr int unclaimedland = 113; // 113..119, land of no area (Greenland, Iceland): lilac greys

} // namespace colours
