#include "platform/aspi/iscsi/iscsi_calls.h"

#include <poll.h>

namespace {

class LibraryCalls : public IscsiCalls {
public:
    iscsi_context* createContext(const char* initiatorName) override { return iscsi_create_context(initiatorName); }
    void destroyContext(iscsi_context* context) override { iscsi_destroy_context(context); }
    int connect(iscsi_context* context, const char* portal, iscsi_command_cb callback, void* self) override
    {
        return iscsi_connect_async(context, portal, callback, self);
    }
    void keepAlive(iscsi_context* context, int idleSeconds, int probes, int intervalSeconds) override
    {
        iscsi_set_tcp_keepalive(context, idleSeconds, probes, intervalSeconds);
    }
    int login(iscsi_context* context, iscsi_command_cb callback, void* self) override
    {
        return iscsi_login_async(context, callback, self);
    }
    int command(iscsi_context* context, int lun, scsi_task* task, iscsi_command_cb callback, iscsi_data* out,
                void* self) override
    {
        return iscsi_scsi_command_async(context, lun, task, callback, out, self);
    }
    int lunReset(iscsi_context* context, uint32_t lun, iscsi_command_cb callback, void* self) override
    {
        return iscsi_task_mgmt_lun_reset_async(context, lun, callback, self);
    }
    int service(iscsi_context* context) override
    {
        pollfd one{iscsi_get_fd(context), static_cast<short>(iscsi_which_events(context)), 0};
        int ready = one.fd >= 0 && one.events != 0 ? ::poll(&one, 1, 0) : 0;
        return iscsi_service(context, ready > 0 ? one.revents : 0);
    }
    DeviceWait waitOn(iscsi_context* context) override
    {
        return DeviceWait{iscsi_get_fd(context), static_cast<short>(iscsi_which_events(context))};
    }
};

} // namespace

IscsiCalls& IscsiLibraryCalls()
{
    static LibraryCalls calls;
    return calls;
}
