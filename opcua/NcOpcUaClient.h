#pragma once
// The controller's calls over our OPC UA client. browse() walks from the Objects folder over
// hierarchical references (objects, variables and methods), bounded in depth and node count,
// and keeps each browse name with its node and the object it hangs under. Each call (connect,
// the whole walk, a read, a write, the load with its owner's look-up) has one deadline, the
// time-out from its start, that every request, page and decoding step of it checks. A name that browse did not find is looked for as the node
// "ns=1;s=<name>".
#include "opcua/CncClient.h"
#include "opcua/OpcUaClient.h"

#include <chrono>
#include <map>
#include <memory>

namespace Quorvant {

class UaError;

class NcOpcUaClient : public CncClient {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};
    static constexpr int MaxBrowseDepth = 8;
    static constexpr size_t MaxBrowseNodes = 4096;

    // Every call, and the connect, is bounded by the time-out.
    explicit NcOpcUaClient(std::chrono::milliseconds timeout = DefaultTimeout) : m_timeout(timeout) {}

    bool init() override;
    bool connect(const std::string& url) override;
    void browse() override;
    bool get_cnc_param(const std::string& name, char* buffer, int size) override;
    bool set_cnc_param(const std::string& name, const std::string& value) override;
    bool loadNcFileByPath(const std::string& path) override;
    bool disConnect() override;
    void cleanup() override;
    std::string LastError() const override { return m_lastError; }
    CncFailure LastFailure() const override { return m_lastFailure; }

    // The value as text: a String as it is, integers in decimal, reals in the shortest form
    // that reads back ("C" locale), a Boolean as "true" or "false"; false for other types.
    static bool FormatValue(const UaVariant& value, std::string& text);
    // Copies the text into the buffer, NUL-terminated, cut at a UTF-8 boundary to fit.
    static void CopyToBuffer(const std::string& text, char* buffer, int size);

private:
    struct Entry {
        UaNodeId node;
        UaNodeId parent;
        bool hasParent = false;
    };

    // The node of a parameter or method name.
    Entry Resolve(const std::string& name);
    bool Fail(const std::string& call, const std::string& what, CncFailure failure);
    bool Fail(const std::string& call, const UaError& error);
    bool Ready(const std::string& call);

    std::chrono::milliseconds m_timeout;
    std::unique_ptr<OpcUaClient> m_client;
    std::map<std::string, Entry> m_names;
    std::string m_lastError;
    CncFailure m_lastFailure;
};

} // namespace Quorvant
