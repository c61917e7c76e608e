// link.cpp: the web PC's packing by the browser's compression streams, the link the page was
// opened from, and a turn handed to the page to share.
#include <string>

#include "platform/web/web.h"
#include "screen/pc.h"

namespace {

// What webpack or webopenedlink answered: a length of bytes to take, or why there are none.
int takeinto(int answer, std::string& out)
{
    if (answer < 0)
        return answer;
    out.resize(std::size_t(answer));
    if (answer > 0)
        webtake(out.data());
    return answer;
}

} // namespace

bool pcpack(const std::string& in, std::string& out)
{
    return takeinto(webpack(in.data(), int(in.size()), 0, 0), out) >= 0;
}

int pcunpack(const std::string& in, std::size_t most, std::string& out)
{
    const int answer = takeinto(webpack(in.data(), int(in.size()), 1, double(most)), out);
    return answer >= 0 ? 1 : answer == -2 ? -1 : 0;
}

std::string pcopenedlink()
{
    std::string link;
    takeinto(webopenedlink(), link);
    return link;
}

std::string pcclipboardtext()
{
    std::string text;
    takeinto(webclipboard(), text);
    return text;
}

pcsending pcsendturn(const pcturn& t)
{
    websendturn(t.game.c_str(), t.log.c_str(), t.report.c_str(), t.subject.c_str(), t.pagetext.c_str(),
                t.link.c_str(), t.link.size() <= pclinkfits ? 1 : 0);
    return {pcsent::page, ""};
}
