#include "platform/aspi/url_credentials.h"

namespace {

constexpr std::string_view kSchemeEnd = "://";

// NAME=VALUE&... with every VALUE shown as "*".
std::string queryWithoutValues(std::string_view query)
{
    std::string shown;
    for (;;) {
        size_t end = query.find('&');
        std::string_view parameter = query.substr(0, end);
        size_t equals = parameter.find('=');
        shown.append(parameter.substr(0, equals));
        if (equals != std::string_view::npos) {
            shown += "=*";
        }
        if (end == std::string_view::npos) {
            return shown;
        }
        shown += '&';
        query.remove_prefix(end + 1);
    }
}

} // namespace

std::string UrlWithoutCredentials(std::string_view url)
{
    size_t scheme = url.find(kSchemeEnd);
    size_t bodyStart = scheme == std::string_view::npos ? 0 : scheme + kSchemeEnd.size();
    std::string shown(url.substr(0, bodyStart));
    std::string_view body = url.substr(bodyStart);

    size_t at = body.rfind('@');
    size_t question = body.find('?');
    std::string_view rest = body;
    bool allQuery = false;
    if (at != std::string_view::npos) {
        rest = body.substr(at + 1);
        allQuery = question != std::string_view::npos && question < at;
    } else if (scheme != std::string_view::npos) {
        size_t hostEnd = body.find_first_of("/?");
        if (body.substr(0, hostEnd).find('%') != std::string_view::npos) {
            rest = hostEnd == std::string_view::npos ? std::string_view{} : body.substr(hostEnd);
        }
    }
    if (allQuery) {
        return shown + queryWithoutValues(rest);
    }
    size_t query = rest.find('?');
    shown.append(rest.substr(0, query));
    if (query != std::string_view::npos) {
        shown += '?';
        shown += queryWithoutValues(rest.substr(query + 1));
    }
    return shown;
}
