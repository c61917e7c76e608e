// datasetfiles.h: the names of the ten files of the data set, written here and nowhere else:
// mkdata makes the files under these names, the board's readers open them, and the build
// reads its list of the data set from this header.
#pragma once

constexpr const char palettefile[] = "blur1.pal";
constexpr const char borderpicturefile[] = "kxbord2.pcx"; // the area-index picture
constexpr const char softworldfile[] = "kxblur1.pcx";     // the world picture at the start
constexpr const char cleanworldfile[] = "kxclear1.pcx";   // the other world picture (M)
constexpr const char spritefile[] = "spvurn.spt";
constexpr const char titlepagefile[] = "title1.pcx";
constexpr const char helppagefile[] = "kxhelp2.pcx";
constexpr const char helppage2file[] = "kxhelp3.pcx";
constexpr const char creditspagefile[] = "kxcreda.pcx";
constexpr const char openingfile[] = "atstart.gmf"; // the opening position

// Every name above, for what must know them all (a name a link may not carry).
constexpr const char* datasetfiles[] = {palettefile,     borderpicturefile, softworldfile, cleanworldfile,
                                        spritefile,      titlepagefile,     helppagefile,  helppage2file,
                                        creditspagefile, openingfile};
