#pragma once
// The process that runs a machine's driver for NC generation: the program QvDriverHost beside
// the program's libraries, started with posix_spawn from an argument vector (never a fork of
// the threaded program, whose locks a copy could inherit held), one thread of its own until
// its interpreter starts. It unpacks the driver package it is sent (bounded by the size limit),
// starts its interpreter, imports the driver, makes the instance of its class and then serves
// generations, one at a time, each in a copy of itself forked while it runs no other thread (so
// that every generation finds the driver as a fresh load leaves it, its module's state
// included): the copy makes "InitDriver", the header's call, the calls the program recorded
// (DriverFacade::SetRecorder) and the tail's, and answers with the rows, the drawn nodes' row ids
// and the driver's errors. A host that served a generation whole is kept warm for the next generation
// of the same package; one that was stopped (limit, Cancel), failed or crashed is ended.
//
// The host leads a process group of its own: what the driver starts ends with the generation
// (the host ends the other members of its group before it answers, and the program ends the
// whole group with a host it ends). It ends with the program however that ends: the host sets
// a parent-death signal (and gives up when its parent is already gone), and on that signal
// ends its whole group. The parent-death signal follows the thread that started the host, so
// every host is started by one thread of the program that lives as long as the program.
//
// Between the two ends: a socket pair (the host's end as descriptor 3) for the messages, each
// a length and its bytes, a shared page (descriptor 4) holding the DriverCallCell, whose
// step the program times while a generation runs, and a shared area (descriptor 5) in which
// a generation's job and its answer lie when they fit, so that neither is copied through the
// socket: the socket then carries the length alone, marked InArea.
#include "machinelib/DriverData.h"
#include "postprocessor/DriverCallCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Quorvant {

class DriverHost {
public:
    // The file name of the host program, beside the post-processor's library.
    static constexpr const char* ProgramName = "QvDriverHost";
    // The host's descriptors: its end of the socket pair and the shared page.
    static constexpr int SocketFd = 3;
    static constexpr int CellFd = 4;
    static constexpr int AreaFd = 5;
    // A message's length with this bit set: its bytes lie in the shared area (the job in its
    // first half, the answer in its second), not in the socket.
    static constexpr uint64_t InArea = uint64_t(1) << 63;
    // Hosts kept warm at most; the one waiting longest goes first.
    static constexpr size_t MaxIdle = 2;

    // A warm host of this very package (name and bytes) that is still alive, or a new one
    // that has been sent the package to load. Null with the reason when none can be started.
    static std::unique_ptr<DriverHost> Take(const DriverData& driver, unsigned long long sizeLimit, std::string& error);
    // Keeps a host that served a generation whole for the next one.
    static void GiveBack(std::unique_ptr<DriverHost> host);
    // Ends every warm host (a test's or a benchmark's fresh start).
    static void EndIdle();
    // The process ids of the warm hosts.
    static std::vector<pid_t> IdlePids();

    // Ends the host's process group and reaps the host.
    ~DriverHost();
    DriverHost(const DriverHost&) = delete;
    DriverHost& operator=(const DriverHost&) = delete;

    pid_t Pid() const { return m_pid; }
    DriverCallCell* Cell() const { return m_cell; }
    // The program's end of the socket pair (non-blocking).
    int Socket() const { return m_socket; }
    // Whether this host served a generation before.
    bool IsWarm() const { return m_generations > 0; }
    void CountGeneration() { ++m_generations; }
    // True once the host has been seen to end (reaped): it cannot serve.
    bool HasEnded();
    // Waits for the host to end (its socket has closed or it has ended) and gives its status
    // as waitpid does; the host is ended when it has not within a second.
    int WaitEnd();
    // What is still to be sent to the host, from the front (the package, then the calls).
    std::string& Outgoing() { return m_outgoing; }
    // What the host has answered so far. Both blocks keep their memory from one generation to
    // the next while the host is kept (up to KeptBytes each), so that a generation writes into
    // pages the program already has.
    std::string& Incoming() { return m_incoming; }
    static constexpr size_t KeptBytes = size_t(32) << 20;
    // Empties both blocks, keeping their memory up to KeptBytes.
    void EmptyBlocks();
    // Frames a message: its length before its bytes.
    static std::string Framed(const std::string& bytes);
    // The halves of the area shared with the host, each AreaBytes() long (none when the area
    // could not be made: every message then goes through the socket).
    char* JobArea() const { return m_area; }
    char* AnswerArea() const { return m_area == nullptr ? nullptr : m_area + m_areaBytes; }
    size_t AreaBytes() const { return m_area == nullptr ? 0 : m_areaBytes; }
    // The size of each half of the area of the hosts started from now on (KeptBytes unless
    // set; a test sets a small one to send larger messages through the socket).
    static void SetAreaBytes(size_t bytes);

    // The host program's main (host/DriverHostMain.cpp, in the host program alone):
    // descriptors 3, 4 and 5 as above, "--parent <pid>", "--product <folder>" and "--area
    // <bytes of each half>" (0: no area, no descriptor 5) as arguments.
    static int Main(int argc, char** argv);

private:
    DriverHost() = default;

    pid_t m_pid = -1;
    int m_socket = -1;
    DriverCallCell* m_cell = nullptr;
    char* m_area = nullptr;
    size_t m_areaBytes = 0;
    std::string m_package;
    DriverData::Bytes m_bytes;
    std::string m_outgoing;
    std::string m_incoming;
    int m_generations = 0;
    bool m_reaped = false;
    int m_status = 0;
};

} // namespace Quorvant
