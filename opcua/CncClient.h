#pragma once
// The eight calls through which the sheet talks to the CNC controller's OPC UA server, with
// the results its callers rely on. Texts are UTF-8, which is what an OPC UA String carries.
#include <string>

namespace Quorvant {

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
};

} // namespace Quorvant
