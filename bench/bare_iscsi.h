#pragma once

// A bare libiscsi session to one LUN, for the benchmarks that set the whole
// stack against libiscsi's own synchronous calls.

#include <iscsi/iscsi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/aspi/iscsi/iscsi_device.h"
#include "platform/aspi/url_credentials.h"

struct IscsiContextCloser {
    void operator()(iscsi_context* context) const { iscsi_destroy_context(context); }
};

struct BareIscsiSession {
    std::unique_ptr<iscsi_context, IscsiContextCloser> context;
    int lun = 0;
};

// A session logged in to the LUN of the URL; no context when it cannot be had (said on stderr).
inline BareIscsiSession BareIscsiConnect(const std::string& url)
{
    BareIscsiSession session;
    session.context.reset(iscsi_create_context(kIscsiInitiatorName));
    iscsi_url* parsed = session.context ? iscsi_parse_full_url(session.context.get(), url.c_str()) : nullptr;
    if (parsed == nullptr) {
        std::fprintf(stderr, "bare libiscsi: cannot use %s\n", UrlWithoutCredentials(url).c_str());
        session.context.reset();
        return session;
    }
    iscsi_set_targetname(session.context.get(), parsed->target);
    iscsi_set_session_type(session.context.get(), ISCSI_SESSION_NORMAL);
    iscsi_set_header_digest(session.context.get(), ISCSI_HEADER_DIGEST_NONE_CRC32C);
    session.lun = parsed->lun;
    const int connected = iscsi_full_connect_sync(session.context.get(), parsed->portal, session.lun);
    iscsi_destroy_url(parsed);
    if (connected != 0) {
        std::fprintf(stderr, "bare libiscsi: %s\n", iscsi_get_error(session.context.get()));
        session.context.reset();
    }
    return session;
}
