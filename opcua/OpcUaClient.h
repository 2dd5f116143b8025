#pragma once
// An OPC UA client session over the secure channel: CreateSession and ActivateSession with an
// anonymous identity, the Browse, BrowseNext, Read, Write and Call services, CloseSession.
// Every call is bounded by one deadline: the caller's, or the time-out from the call's start.
// Each request, page and decoding step of the call checks that same deadline, so a server
// that answers every request just inside the time-out cannot stretch a call past it.
// Failures are UaError.
#include "opcua/UaSecureChannel.h"

#include <chrono>
#include <string>
#include <vector>

namespace Quorvant {

struct UaReference {
    UaNodeId nodeId;
    std::string browseName;
    uint32_t nodeClass = 0;
};

struct UaCallResult {
    uint32_t status = UaStatus::Good;
    std::vector<UaVariant> outputs;
};

struct UaEndpointUrl {
    std::string host;
    uint16_t port = 4840;
    // "opc.tcp://host:port/path"; false when it has another scheme or no host.
    static bool Parse(const std::string& url, UaEndpointUrl& out);
};

class OpcUaClient {
public:
    enum class BrowseDirection : uint32_t { Forward = 0, Inverse = 1 };
    // Node classes for the browse mask.
    static constexpr uint32_t ClassObject = 1;
    static constexpr uint32_t ClassVariable = 2;
    static constexpr uint32_t ClassMethod = 4;
    // Pages of BrowseNext followed for one node.
    static constexpr int MaxBrowsePages = 64;
    // References kept from one browse, over all its pages.
    static constexpr size_t MaxBrowseReferences = 4096;

    using Deadline = UaSecureChannel::Clock::time_point;

    explicit OpcUaClient(std::chrono::milliseconds timeout) : m_timeout(timeout) {}
    ~OpcUaClient() { Disconnect(); }
    OpcUaClient(const OpcUaClient&) = delete;
    OpcUaClient& operator=(const OpcUaClient&) = delete;

    // Opens the channel and an activated anonymous session at the endpoint URL. The server's
    // own endpoint URLs are only read for their user-token policies: the connection stays on
    // the address it was given.
    void Connect(const std::string& endpointUrl) { Connect(endpointUrl, CallDeadline()); }
    void Connect(const std::string& endpointUrl, Deadline deadline);
    // Every reference of the node of the classes in the mask, following continuation points,
    // at most maxReferences of them: collecting stops there and the server's continuation
    // point is released, so a server that pages without end costs neither memory nor time.
    std::vector<UaReference> Browse(const UaNodeId& node, BrowseDirection direction, const UaNodeId& referenceType,
        uint32_t nodeClassMask, Deadline deadline, size_t maxReferences = MaxBrowseReferences);
    std::vector<UaReference> Browse(const UaNodeId& node, BrowseDirection direction, const UaNodeId& referenceType,
        uint32_t nodeClassMask)
    {
        return Browse(node, direction, referenceType, nodeClassMask, CallDeadline());
    }
    UaDataValue ReadValue(const UaNodeId& node) { return ReadValue(node, CallDeadline()); }
    UaDataValue ReadValue(const UaNodeId& node, Deadline deadline);
    // The status of writing the value attribute.
    uint32_t WriteValue(const UaNodeId& node, const UaVariant& value) { return WriteValue(node, value, CallDeadline()); }
    uint32_t WriteValue(const UaNodeId& node, const UaVariant& value, Deadline deadline);
    UaCallResult Call(const UaNodeId& object, const UaNodeId& method, const std::vector<UaVariant>& inputs)
    {
        return Call(object, method, inputs, CallDeadline());
    }
    UaCallResult Call(const UaNodeId& object, const UaNodeId& method, const std::vector<UaVariant>& inputs, Deadline deadline);
    // Closes the session and the channel when they are open; never throws.
    void Disconnect() noexcept;
    bool IsConnected() const { return m_channel.IsOpen() && m_activated; }

    std::chrono::milliseconds timeout() const { return m_timeout; }
    // The deadline of a call that starts now.
    Deadline CallDeadline() const { return UaSecureChannel::Clock::now() + m_timeout; }

private:
    // Sends a service request whose body follows the request header and checks the answer's
    // type and service result; the decoder stands after the response header. The time-out
    // hint sent is what is left of the deadline.
    UaBytes Service(uint32_t requestType, uint32_t responseType, const UaBytes& afterHeader, Deadline deadline);
    void CreateSession(const std::string& endpointUrl, Deadline deadline);
    void ActivateSession(Deadline deadline);

    std::chrono::milliseconds m_timeout;
    UaSecureChannel m_channel;
    UaNodeId m_authenticationToken;
    std::string m_anonymousPolicyId;
    uint32_t m_requestHandle = 0;
    bool m_activated = false;
};

} // namespace Quorvant
