#pragma once

// The libiscsi calls through which an iSCSI device reaches its target:
// context, connection, login, commands, task management and the socket.
// The program goes through libiscsi itself (IscsiLibraryCalls); a fuzz
// target or a test can play the target behind the same calls. URL parsing,
// session settings and tasks are libiscsi's own in every case.

#include <iscsi/iscsi.h>

#include <cstdint>

#include "platform/aspi/device.h"

class IscsiCalls {
public:
    virtual ~IscsiCalls() = default;
    virtual iscsi_context* createContext(const char* initiatorName) = 0;
    // Tasks still in flight complete through their callbacks as cancelled.
    virtual void destroyContext(iscsi_context* context) = 0;
    virtual int connect(iscsi_context* context, const char* portal, iscsi_command_cb callback, void* self) = 0;
    virtual void keepAlive(iscsi_context* context, int idleSeconds, int probes, int intervalSeconds) = 0;
    virtual int login(iscsi_context* context, iscsi_command_cb callback, void* self) = 0;
    virtual int command(iscsi_context* context, int lun, scsi_task* task, iscsi_command_cb callback, iscsi_data* out,
                        void* self) = 0;
    virtual int lunReset(iscsi_context* context, uint32_t lun, iscsi_command_cb callback, void* self) = 0;
    // Moves the context on as far as its socket allows, without waiting
    // (callbacks run here). Negative: the session failed.
    virtual int service(iscsi_context* context) = 0;
    // What the bus manager may wait on for the context (its socket and the
    // events it needs); descriptor -1 when there is nothing to wait on.
    virtual DeviceWait waitOn(iscsi_context*) { return {}; }
};

IscsiCalls& IscsiLibraryCalls();
