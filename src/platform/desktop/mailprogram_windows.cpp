// mailprogram_windows.cpp: the mail program Windows hands a message to, as its settings name
// it (the user's choice under Software\Clients\Mail, else the machine's).
#include <windows.h>

#include "platform/desktop/mailprogram.h"
#include "platform/desktop/windowsmail.h"

namespace {

std::string defaultclient(HKEY root)
{
    wchar_t name[256] = {};
    DWORD size = sizeof name - sizeof name[0];
    if (RegGetValueW(root, L"Software\\Clients\\Mail", nullptr, RRF_RT_REG_SZ, nullptr, name, &size) !=
        ERROR_SUCCESS)
        return "";
    const int n = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n > 1 ? n - 1 : 0), '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, name, -1, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace

mailprogram desktopmailprogram()
{
    std::string name = defaultclient(HKEY_CURRENT_USER);
    if (name.empty())
        name = defaultclient(HKEY_LOCAL_MACHINE);
    return {name.empty() ? mailkind::unset : mailkind::mail, name};
}

std::size_t mailtolength(const std::string& subject, const std::string& body, const std::vector<std::string>&)
{
    return mailtoaddress(subject, body).size(); // a mailto: carries no files on Windows
}
