// iSCSI URLs of every shape around a password: the credential scrub, the
// bus file's URL check and (with the iSCSI back end) libiscsi's parse. The
// password never shows: no byte found only in it is in the scrubbed URL,
// and every refusal says the same when the password's letters are changed.
//
// Input: a byte choosing the shape and a byte choosing the scheme, then the
// user, the password and the rest, separated by 00h bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/aspi/busfile/bus_file.h"
#include "platform/aspi/url_credentials.h"

#ifdef ZEPH_HAVE_ISCSI
#include "platform/aspi/iscsi/iscsi_device.h"
#endif

namespace {

enum Shape : uint8_t {
    shapeCredentials,   // SCHEME USER % or : PASSWORD @ REST
    shapeNoHost,        // SCHEME USER % PASSWORD REST, no "@": REST from its "/" or "?"
    shapeQuery,         // SCHEME REST ? USER = PASSWORD
    shapeCount,
};

constexpr std::array<std::string_view, 4> kSchemes = {"iscsi://", "iSCSI://", "", "x-y.z+1://"};

struct Url {
    std::string text;
    std::string others;   // every byte of the URL outside the password
};

bool has(std::string_view text, std::string_view what) { return text.find_first_of(what) != std::string_view::npos; }

// The URL of a shape, or false for a combination the shape cannot hold.
bool build(Shape shape, std::string_view scheme, std::string_view user, char separator, std::string_view password,
           std::string_view rest, Url& url)
{
    std::string before(scheme);
    std::string after;
    switch (shape) {
    case shapeCredentials:
        before.append(user).push_back(separator);
        after = "@" + std::string(rest);
        // USER:PASSWORD as "SCHEME://...": the scheme it reads as.
        if (scheme.empty() && (before + std::string(password)).find("://") != std::string::npos) {
            return false;
        }
        break;
    case shapeNoHost:
        if (scheme.empty() || has(user, "/?@") || has(password, "/?@") || has(rest, "@")) {
            return false;
        }
        before.append(user).push_back('%');
        after = rest.empty() || rest[0] == '/' || rest[0] == '?' ? std::string(rest) : "/" + std::string(rest);
        break;
    case shapeQuery:
        before.append(rest).append("?").append(user).append("=");
        break;
    case shapeCount:
        return false;
    }
    url.text = before + std::string(password) + after;
    url.others = before + after;
    return true;
}

// The password with every letter g-z found nowhere else changed to another such letter.
std::string changedLetters(const Url& url, std::string_view password)
{
    std::string spare;
    for (char c = 'g'; c <= 'z'; ++c) {
        if (url.others.find(c) == std::string::npos && password.find(c) == std::string_view::npos) {
            spare += c;
        }
    }
    std::string changed(password);
    for (char& c : changed) {
        if (c >= 'g' && c <= 'z' && url.others.find(c) == std::string::npos && !spare.empty()) {
            c = spare[static_cast<unsigned char>(c) % spare.size()];
        }
    }
    return changed;
}

// Two refusals say the same; a letter may turn a refusal into a URL that parses (its LUN, "0x").
bool alike(const std::string& message, const std::string& other)
{
    return message == other || message.empty() || other.empty();
}

std::string busMessage(const std::string& url)
{
    BusDescription bus;
    std::string message;
    ParseBusDescription("fuzz.bus", "adapter 0\ntarget 1 iscsi " + url + "\n", {}, bus, message);
    return message;
}

std::string openMessage([[maybe_unused]] const std::string& url)
{
    std::string message;
#ifdef ZEPH_HAVE_ISCSI
    OpenIscsiDevice(url, message);
#endif
    return message;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    auto shape = static_cast<Shape>(data[0] % shapeCount);
    char separator = data[0] & 0x80 ? ':' : '%';
    std::string_view scheme = kSchemes[data[1] % kSchemes.size()];
    std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
    std::array<std::string_view, 3> parts{};   // user, password, rest
    for (std::string_view& part : parts) {
        size_t end = std::min(input.find('\0'), input.size());
        part = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    Url url;
    if (!build(shape, scheme, parts[0], separator, parts[1], parts[2], url)) {
        return 0;
    }

    std::string shown = UrlWithoutCredentials(url.text);
    for (char c : parts[1]) {
        if (url.others.find(c) == std::string::npos && shown.find(c) != std::string::npos) {
            __builtin_trap();
        }
    }

    std::string changed = changedLetters(url, parts[1]);
    if (changed == parts[1]) {
        return 0;
    }
    Url other;
    build(shape, scheme, parts[0], separator, changed, parts[2], other);
    // A bus file holds a URL as one word of one line.
    bool oneWord = !has(url.text, " \t\r\n#");
    if (UrlWithoutCredentials(other.text) != shown || (oneWord && !alike(busMessage(other.text), busMessage(url.text))) ||
        !alike(openMessage(other.text), openMessage(url.text))) {
        __builtin_trap();
    }
    return 0;
}
