#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quorvant {

// The failure of an OPC UA call: what went wrong, the status code when the peer gave one.
class UaError : public std::runtime_error {
public:
    enum class Kind {
        Timeout,  // the peer did not answer within the bound
        Dropped,  // the connection was closed or reset
        Network,  // no connection could be made
        Status,   // the peer answered with a bad status code
        Protocol  // the bytes broke the protocol or our limits
    };

    UaError(Kind kind, const std::string& what, uint32_t status = 0)
        : std::runtime_error(what), m_kind(kind), m_status(status)
    {
    }

    Kind kind() const { return m_kind; }
    uint32_t status() const { return m_status; }

private:
    Kind m_kind;
    uint32_t m_status;
};

} // namespace Quorvant
