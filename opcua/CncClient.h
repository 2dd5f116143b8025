#pragma once
// The eight calls through which the sheet talks to the CNC controller's OPC UA server, with
// the results its callers rely on. Texts are UTF-8, which is what an OPC UA String carries.
#include <string>

namespace Quorvant {

// Why the last call failed, for the caller to say in the user's language; the status code's
// name when the controller answered with one ("BadNodeIdUnknown").
struct CncFailure {
    enum class Reason {
        None,            // the last call succeeded, or the client gives no reason
        NotConnected,    // no connection, or the client was not initialised
        Timeout,         // the controller did not answer within the time-out
        Dropped,         // the connection was closed or reset
        Network,         // no connection could be made (address, refused, unreachable)
        Status,          // the controller answered with a bad status code
        Protocol,        // the answer broke the protocol
        NotTextOrNumber, // the value read is neither a text nor a number
        Refused          // the controller refused the NC file
    };
    Reason reason = Reason::None;
    std::string status;
};

class CncClient {
public:
    virtual ~CncClient() = default;

    // True when the client is ready.
    virtual bool init() = 0;
    // True when connected to the server at the opc.tcp URL.
    virtual bool connect(const std::string& url) = 0;
    // Learns the controller's parameters; called once after connecting, before any is read.
    virtual void browse() = 0;
    // True when the value was read; it is written into the buffer as a NUL-terminated text of
    // at most size - 1 bytes.
    virtual bool get_cnc_param(const std::string& name, char* buffer, int size) = 0;
    // True when the value was set.
    virtual bool set_cnc_param(const std::string& name, const std::string& value) = 0;
    // True when the controller accepted the file at the full path.
    virtual bool loadNcFileByPath(const std::string& path) = 0;
    // Ends the connection; safe to call at any time.
    virtual bool disConnect() = 0;
    // Releases what init set up; safe to call at any time.
    virtual void cleanup() = 0;

    // What the last failed call met (status code, time-out, dropped connection); empty when
    // the last call succeeded.
    virtual std::string LastError() const = 0;
    // The reason of the last failure; Reason::None when the last call succeeded.
    virtual CncFailure LastFailure() const = 0;
};

} // namespace Quorvant
