// desktopmain.cpp: kxboard's entry point: the command line, the players' folder, then the
// board in a window. (kxplay's is main.cpp: its one argument is the script.)
#include "screen/pc.h"
#include "shell/commandline.h"
#include "shell/shell.h"

int main(int argc, char** argv)
{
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
