#include <gtest/gtest.h>

#include <string>

#include "platform/aspi/url_credentials.h"

namespace {

struct UrlCase {
    std::string url;
    std::string shown;
};

TEST(UrlWithoutCredentials, NoPasswordWhateverTheShape)
{
    const std::string longPassword(300, 'q');
    const UrlCase cases[] = {
        {"iscsi://user%secret@192.0.2.1:3260/iqn.2026-12.org.example:a/1", "iscsi://192.0.2.1:3260/iqn.2026-12.org.example:a/1"},
        {"iscsi://user:secret@host/iqn/1", "iscsi://host/iqn/1"},
        {"iscsi://user%secret@host", "iscsi://host"},
        {"iscsi://user%secret@host/iqn", "iscsi://host/iqn"},
        {"iscsi://user%secret@host:99999x/iqn/1", "iscsi://host:99999x/iqn/1"},
        {"iscsi://%secret@host/iqn/1", "iscsi://host/iqn/1"},
        {"iscsi://user%@host/iqn/1", "iscsi://host/iqn/1"},
        {"iscsi://user%se@cret@host/iqn/1", "iscsi://host/iqn/1"},
        {"iscsi://user%se/cret@host/iqn/1", "iscsi://host/iqn/1"},
        {"iscsi://user%secret@/iqn/1", "iscsi:///iqn/1"},
        {"iscsi://user%secret@", "iscsi://"},
        {"iscsi://@host/iqn/1", "iscsi://host/iqn/1"},
        {"iscsi://user%se%40cret@host/iqn%3Aa/1", "iscsi://host/iqn%3Aa/1"},
        {"iscsi://user%secret%40host/iqn/1", "iscsi:///iqn/1"},
        {"iscsi://user%secret", "iscsi://"},
        {"iSCSI://user%secret@host/iqn/1", "iSCSI://host/iqn/1"},
        {"iscsi:/user%secret@host/iqn/1", "host/iqn/1"},
        {"user%secret@host/iqn/1", "host/iqn/1"},
        {"user%secret/iqn/1", "/iqn/1"},
        {"user%sec://ret@host/iqn/1", "host/iqn/1"},
        {"iscsi://user%se?cret@host/iqn/1", "iscsi://"},
        {"iscsi://host/iqn/1?header_digest=crc32c&target_password=secret", "iscsi://host/iqn/1"},
        {"iscsi://host/iqn/1?target_user=bob@corp&target_password=se@cret", "iscsi://"},
        {"iscsi://user%secret/iqn/1?header_digest=crc32c", "iscsi:///iqn/1"},
        {"iscsi://user%" + longPassword + "secret@host/iqn/1", "iscsi://host/iqn/1"},
        {"iscsi://user%" + longPassword + "secret", "iscsi://"},
    };
    for (const UrlCase& c : cases) {
        std::string shown = UrlWithoutCredentials(c.url);
        EXPECT_EQ(shown, c.shown) << c.url;
        EXPECT_EQ(shown.find("secret"), std::string::npos) << c.url;
    }
}

TEST(UrlWithoutCredentials, TextWithoutCredentialsIsUnchanged)
{
    for (const char* text : {"iscsi://192.0.2.1:3260/iqn.2026-12.org.example:a/1", "iscsi://host/iqn%3Aa/1",
                             "iscsi://[2001:db8::1]:3260/iqn/0", "/dev/sg2", "http://host/iqn/1", "Kestrel", "",
                             "iscsi://"}) {
        EXPECT_EQ(UrlWithoutCredentials(text), text);
    }
}

} // namespace
