// turnreport.cpp: the turn-report dialog and the saving of the report under the typed name.
#include <cstdio>
#include <string>

#include "mapview/mapview.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/commandline.h"
#include "shell/scancodes.h"
#include "shell/sendturn.h"
#include "shell/shell.h"

void saveturn()
{
    const std::string path = writepath(typedname());
    const bool saved = writeturnfile(path.c_str());
    if (saved)
        lastreport = path; // the report T sends with the game
    messagebox(saved ? "Turn has been saved." : "Turn could not be saved.");
}

void outputturn()
{
    printbox(20, 20, 220, 120);
    const struct {
        int y;
        const char* line;
    } lines[] = {{30, "Output which player's"},
                 {40, "turn to a text file."},
                 {60, "  1. UK"},
                 {70, "  2. Germany"},
                 {80, "  3. Japan"},
                 {90, "  4. Russia"},
                 {100, "  5. USA"}};
    for (const auto& l : lines) {
        std::snprintf(text, sizeof text, "%s", l.line);
        shadowprint(30, l.y, 15);
    }
    transfer();

    input = 0;
    while (input == 0) {
        scankey();
        forgetwheel();
    }

    if (input >= scan1 && input <= scan5) { // the keys 1 to 5 of the top row, not the keypad
        nationup = input - scan1 + 1;
        evaluateownership();
        calculatemoney();
        createturn();
        const std::string prompt = std::string("Enter ") + playername[nationup];
        if (filenameprompt(60, 70, 210, 40, prompt.c_str(), "save turn filename."))
            saveturn();
    }

    createmap();
    draw();
    input = 0;
}
