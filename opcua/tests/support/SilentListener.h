#pragma once
// Tests: a TCP listener on 127.0.0.1 whose connections the kernel completes and that never
// answers: a controller that hangs.
namespace Quorvant::Testing {

// A listening TCP socket on 127.0.0.1 at a free port: its descriptor and the port, or -1.
int ListenOnLoopback(int& port);

class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    // 0 when no listener could be made.
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace Quorvant::Testing
