#pragma once
// A TCP connection whose every step has a deadline: the connect is non-blocking and each send
// and receive waits with poll until the deadline. The end of the stream or a reset fails the
// pending call at once (UaError Dropped); the deadline gives UaError Timeout.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quorvant {

class UaTcpTransport {
public:
    using Clock = std::chrono::steady_clock;

    UaTcpTransport() = default;
    ~UaTcpTransport() { Close(); }
    UaTcpTransport(const UaTcpTransport&) = delete;
    UaTcpTransport& operator=(const UaTcpTransport&) = delete;

    // Tries each address of the host in turn ("localhost" may give ::1 before 127.0.0.1).
    void Connect(const std::string& host, uint16_t port, Clock::time_point deadline);
    void Send(const uint8_t* data, size_t size, Clock::time_point deadline);
    void ReceiveExact(uint8_t* data, size_t size, Clock::time_point deadline);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    // Waits until the socket is ready for the events; false at the deadline.
    bool WaitFor(short events, Clock::time_point deadline) const;

    int m_fd = -1;
};

} // namespace Quorvant
