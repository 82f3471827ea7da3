#pragma once

// The system calls of the SCSI generic back end, behind a seam so that
// tests can answer them. Every call answers 0 (or a descriptor) on success
// and the negative errno on failure.

#include <scsi/sg.h>

#include <string>

class SgSystem {
public:
    virtual ~SgSystem() = default;
    virtual int open(const std::string& path, int flags) = 0;
    virtual void close(int fd) = 0;
    virtual int submit(int fd, sg_io_hdr& header) = 0;     // write the request
    virtual bool ready(int fd, int waitMilliseconds) = 0;  // an answer can be read
    virtual int receive(int fd, sg_io_hdr& header) = 0;    // read one answer
    virtual int resetDevice(int fd) = 0;
};

// The real calls: open(2), write(2), poll(2), read(2), ioctl(2).
SgSystem& LinuxSgSystem();
