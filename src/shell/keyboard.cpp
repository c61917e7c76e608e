// keyboard.cpp: the keyboard poll, the wait for a key or button, the text entry, and the
// two dialog forms built from them: the message box and the file-name prompt.
#include <cstring>
#include <string>
#include <vector>

#include "model/state.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/shell.h"

// One poll, which never waits. The key word carries the scan code in its high byte and the
// character in its low byte: 0x1C0D gives input 28 and inputasci 13. With no key waiting only
// input is cleared; inputasci keeps its old value.
void scankey()
{
    if (pckeywaiting()) {
        uint16_t key = pcreadkey();
        input = key >> 8;
        inputasci = key & 0xFF;
    } else {
        input = 0;
    }
    shift = pcshiftflags() & 3;
    move = shift != 0 ? 50 : 10;
}

// Called inside the waits, so that a wheel turn or pan made while a box is up does not move the
// map afterwards.
void forgetwheel()
{
    pcmousewheel();
    int panx = 0, pany = 0;
    pcmousepan(&panx, &pany);
}

// Ends on any key or on the left button found down. The key is used up; the press is not
// waited out, so the next poll can take the same press.
void click()
{
    // Cleared first, or a press or key left from before would end the wait at once.
    mbutton1 = 0;
    input = 0;
    while (input == 0 && mbutton1 == 0) {
        scankey();
        int buttons = 0;
        pcmousestate(&mousex, &mousey, &buttons);
        mbutton1 = buttons & 1;
        forgetwheel();
    }
    input = 0;
}

void gettext()
{
    outvalue = 0;
    std::memset(text, 0, sizeof text);
    int n = 0;
    while (outvalue == 0) {
        // scankey leaves the last character standing, so without this one key would be entered
        // again and again. Keys with character 0 are passed over by the loop.
        inputasci = 0;
        while (inputasci == 0) {
            scankey();
            forgetwheel();
        }
        if (inputasci == 13)
            outvalue = 1;
        else if (inputasci == 27)
            outvalue = 2;
        else if (pctextcharacter(inputasci)) {
            // A character beyond the limit is dropped, but Enter, Esc and backspace still work.
            if (n < pctextlength)
                text[n++] = char(inputasci);
        } else if (inputasci == 8) {
            if (n > 0)
                --n;
            text[n] = 0;
        }
        // The whole entry strip is repainted before the text, or a character taken back would stay
        // on the screen.
        for (int y = 94; y < 104; ++y)
            std::memset(screensafe + y * 320 + 64, 128, 180);
        printstring(64, 94, 15);
        transfer();
    }
}

void messagebox(const char* message)
{
    drawbox(64, 84, 200, 30);
    std::memset(text, 0, sizeof text);
    std::strncpy(text, message, sizeof text - 1);
    printstring(70, 90, 15);
    transfer();
    click();
}

std::vector<std::string> wraplines(const std::string& words, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t end = words.find(' ', at);
        std::string word = words.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? words.size() : end + 1;
        // A word too long for a line (a path) is cut after a '/' where one falls in the line.
        while (word.size() > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            // With width 10, "/home/user/x" is cut after the slash at 5, into "/home/" and
            // "user/x". A slash at 0 does not count, as it would leave a line of its own.
            std::size_t cut = word.rfind('/', width - 1);
            cut = cut == std::string::npos || cut == 0 ? width : cut + 1;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // Leading or doubled spaces give empty words, which add nothing.
        if (word.empty())
            continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

namespace {

void printline(int x, int y, const char* line)
{
    std::memset(text, 0, sizeof text);
    std::strncpy(text, line, sizeof text - 1);
    printstring(x, y, 15);
}

} // namespace

void linesbox(const std::vector<std::string>& lines)
{
    // Three lines give height 42 and top 69; from 17 lines on the top stays at 0.
    const int height = 10 * int(lines.size()) + 12;
    const int top = (180 - height) / 2 > 0 ? (180 - height) / 2 : 0;
    drawbox(linesboxleft, top, linesboxwidth, height);
    for (std::size_t i = 0; i < lines.size(); ++i)
        printline(linesboxleft + 8, top + 6 + 10 * int(i), lines[i].c_str());
}

void messagelines(const std::vector<std::string>& lines)
{
    linesbox(lines);
    transfer();
    click();
}

void notebox(int top, int height, const char* note)
{
    drawbox(noteboxleft, top, noteboxwidth, height);
    printline(noteboxleft + 4, top + 4, note);
}

// True only for Enter, though filename is overwritten after Esc too. With a note, left and width
// go unused: the note's box starts 10 rows higher and ends on the same row.
bool filenameprompt(int left, int top, int width, int height, const char* line1, const char* line2,
                    const char* note, pctextline names)
{
    if (note)
        notebox(top - 10, height + 10, note);
    else
        drawbox(left, top, width, height);
    printline(64, top + 4, line1);
    if (line2)
        printline(64, top + 14, line2);
    // Shown here because gettext draws nothing until the first character key.
    transfer();
    pctextentry(names);
    pcwantkeys("enter");
    gettext();
    pcwantkeys("");
    pctextentry(pctextline::none);
    std::memset(filename, 0, sizeof filename);
    std::memcpy(filename, text, sizeof filename - 1);
    return outvalue == 1;
}
