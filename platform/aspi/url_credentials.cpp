#include "platform/aspi/url_credentials.h"

namespace {

constexpr std::string_view kSchemeEnd = "://";

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isSchemeCharacter(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// The length of "SCHEME://" at the start of the text; 0 when there is none.
size_t schemeLength(std::string_view url)
{
    size_t end = url.find(kSchemeEnd);
    if (end == std::string_view::npos || end == 0 || !isLetter(url[0])) {
        return 0;
    }
    for (char c : url.substr(0, end)) {
        if (!isSchemeCharacter(c)) {
            return 0;
        }
    }
    return end + kSchemeEnd.size();
}

} // namespace

std::string UrlWithoutCredentials(std::string_view url)
{
    size_t bodyStart = schemeLength(url);
    std::string shown(url.substr(0, bodyStart));
    std::string_view body = url.substr(bodyStart);
    size_t at = body.rfind('@');
    size_t question = body.find('?');
    if (at != std::string_view::npos && question != std::string_view::npos && question < at) {
        return shown;
    }
    std::string_view rest = at == std::string_view::npos ? body : body.substr(at + 1);
    if (at == std::string_view::npos) {
        size_t hostEnd = body.find_first_of("/?");
        if (body.substr(0, hostEnd).find('%') != std::string_view::npos) {
            rest = hostEnd == std::string_view::npos ? std::string_view{} : body.substr(hostEnd);
        }
    }
    return shown.append(rest.substr(0, rest.find('?')));
}
