// endsession.cpp: the session's end as the Windows tests play it on the board's window, under
// wine (tests/windows/sessionend.sh): every shown window whose title names kxboard is asked whether
// the session may end (WM_QUERYENDSESSION), then told it ends (WM_ENDSESSION), as Windows does
// at a logoff. (A console's events cannot be played so: wine gives its programs no console to
// send them through.)
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

int told = 0;

BOOL CALLBACK endwindow(HWND window, LPARAM)
{
    wchar_t title[256] = {};
    if (!IsWindowVisible(window) || GetWindowTextW(window, title, 256) == 0 ||
        !std::wcsstr(title, L"kxboard"))
        return TRUE;
    DWORD_PTR may = 0, done = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &may);
    std::printf("the session may end: %s\n", may ? "yes" : "no");
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &done);
    ++told;
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wcscmp(argv[1], L"window") == 0) {
        EnumWindows(endwindow, 0);
        return told > 0 ? 0 : 1;
    }
    std::fputs("usage: endsession window\n", stderr);
    return 2;
}
