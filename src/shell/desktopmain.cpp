// desktopmain.cpp: kxboard's entry point: the command line, the players' folder, then the
// board in a window. (kxplay's is main.cpp: its one argument is the script.)
#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

#include "screen/pc.h"
#include "shell/commandline.h"
#include "shell/shell.h"

#ifdef _WIN32
// kxboard.exe is a program of the window, with no console of its own: started from one (a
// Command Prompt, kxboard.exe --help), it writes its lines there, unless they are sent elsewhere.
static void parentconsole()
{
    const bool out = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr,
               err = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!out && !std::freopen("CONOUT$", "w", stdout)) {
        // no console to write into after all: the lines go nowhere, as before
    }
    if (!err && !std::freopen("CONOUT$", "w", stderr)) {
        // likewise
    }
}
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    parentconsole();
#endif
    int status = readcommandline(argc, argv);
    if (status >= 0)
        return status;
    enterplayersfolder();
    pcopen(1, argv);
    staticinit();
    boardmain();
    pcclose();
    return 0;
}
