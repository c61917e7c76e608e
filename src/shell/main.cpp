// main.cpp: the program's entry point, shared by kxboard (window) and kxplay (script).
#include "screen/pc.h"
#include "shell/shell.h"

int main(int argc, char** argv)
{
    pcopen(argc, argv);
    staticinit();
    boardmain();
    pcclose();
    return 0;
}
