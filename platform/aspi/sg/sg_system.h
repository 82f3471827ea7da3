#pragma once

// The system calls of the SCSI generic back end, behind a seam so that
// tests can answer them. Every call answers 0 (or a descriptor, or a byte
// count) on success and the negative errno on failure.

#include <scsi/sg.h>
#include <sys/stat.h>

#include <string>

class SgSystem {
public:
    virtual ~SgSystem() = default;
    virtual int statPath(const std::string& path, struct stat& info) = 0;   // following links
    virtual int statOpen(int fd, struct stat& info) = 0;
    virtual int open(const std::string& path, int flags) = 0;
    virtual void close(int fd) = 0;
    virtual int version(int fd, int& version) = 0;          // the sg driver's version number
    virtual int submit(int fd, sg_io_hdr& header) = 0;     // write the request: bytes written
    virtual bool ready(int fd) = 0;                        // an answer can be read now
    // The descriptor the bus manager may wait on for fd's answers; -1 when
    // it cannot (the device is then polled alone).
    virtual int waitDescriptor(int) { return -1; }
    virtual int receive(int fd, sg_io_hdr& header) = 0;    // read one answer: bytes read
    virtual int resetDevice(int fd) = 0;
};

// The real calls: stat(2), fstat(2), open(2), write(2), poll(2), read(2), ioctl(2).
SgSystem& LinuxSgSystem();
