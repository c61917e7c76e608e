// mail_windows.cpp: a turn handed to the player's mail program on Windows. Simple MAPI (the
// system's MAPISendMail, from the mail program installed as the system's) takes the message
// with the files attached and shows its composer. Without one that will, the message goes as a
// mailto: address, which carries no files: the folder is opened with the game file chosen, and
// the board tells the player to attach the files from there.
#include <windows.h>
// mapi.h after windows.h, whose types it uses
#include <mapi.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/desktop/mailprogram.h"
#include "platform/desktop/windowsmail.h"
#include "screen/pc.h"

namespace {

std::wstring wide(const std::string& s)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// The program's text is UTF-8 and so is its code page (the programs' manifest says so), which
// is what the ANSI form of Simple MAPI reads.
bool mapisend(const std::string& subject, const std::string& body, const std::vector<std::string>& files)
{
    HMODULE mapi = LoadLibraryW(L"MAPI32.DLL");
    if (!mapi)
        return false;
    auto send =
        reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi, "MAPISendMail")));
    if (!send) {
        FreeLibrary(mapi);
        return false;
    }
    std::vector<std::string> paths = files, names;
    std::vector<MapiFileDesc> attached(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t cut = files[i].find_last_of("\\/");
        names.push_back(cut == std::string::npos ? files[i] : files[i].substr(cut + 1));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        attached[i] = {};
        attached[i].nPosition = ULONG(-1);
        attached[i].lpszPathName = paths[i].data();
        attached[i].lpszFileName = names[i].data();
    }
    std::string s = subject, b = body;
    MapiMessage message = {};
    message.lpszSubject = s.data();
    message.lpszNoteText = b.data();
    message.nFileCount = ULONG(attached.size());
    message.lpFiles = attached.empty() ? nullptr : attached.data();
    const ULONG result = send(0, 0, &message, MAPI_DIALOG | MAPI_LOGON_UI, 0);
    FreeLibrary(mapi);
    return result == SUCCESS_SUCCESS;
}

bool shellopen(const std::string& address)
{
    const auto done = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return done > 32;
}

bool explorerselect(const std::string& file)
{
    const std::wstring select = L"/select,\"" + wide(file) + L"\"";
    const auto done = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", L"explorer.exe", select.c_str(), nullptr, SW_SHOWNORMAL));
    return done > 32;
}

} // namespace

const windowsmail systemmailcalls = {mapisend, shellopen, explorerselect};
windowsmail mailcalls = systemmailcalls;

std::string mailtoaddress(const std::string& subject, const std::string& body)
{
    auto escaped = [](const std::string& text) {
        static const char hex[] = "0123456789ABCDEF";
        std::string out;
        for (const unsigned char c : text) {
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                               c == '-' || c == '.' || c == '_' || c == '~';
            if (plain) {
                out += char(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    };
    return "mailto:?subject=" + escaped(subject) + "&body=" + escaped(body);
}

pcsending pcsendturn(const pcturn& t)
{
    std::vector<std::string> files;
    for (const std::string* path : {&t.game, &t.log, &t.report})
        if (!path->empty())
            files.push_back(*path);
    const std::string program = desktopmailprogram().name;
    if (mailcalls.sendwithfiles(t.subject, t.body, files))
        return {pcsent::composer, program};
    if (!mailcalls.openaddress(mailtoaddress(t.subject, t.body)))
        return {pcsent::none, ""};
    if (!files.empty())
        mailcalls.showfile(files.front());
    return {pcsent::unattached, program};
}
