#pragma once
// An OPC UA client session over the secure channel: CreateSession and ActivateSession with an
// anonymous identity, the Browse, BrowseNext, Read, Write and Call services, CloseSession.
// Every call is bounded by the time-out; failures are UaError.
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

    explicit OpcUaClient(std::chrono::milliseconds timeout) : m_timeout(timeout) {}
    ~OpcUaClient() { Disconnect(); }
    OpcUaClient(const OpcUaClient&) = delete;
    OpcUaClient& operator=(const OpcUaClient&) = delete;

    // Opens the channel and an activated anonymous session at the endpoint URL. The server's
    // own endpoint URLs are only read for their user-token policies: the connection stays on
    // the address it was given.
    void Connect(const std::string& endpointUrl);
    // Every reference of the node of the classes in the mask, following continuation points.
    std::vector<UaReference> Browse(const UaNodeId& node, BrowseDirection direction, const UaNodeId& referenceType,
        uint32_t nodeClassMask);
    UaDataValue ReadValue(const UaNodeId& node);
    // The status of writing the value attribute.
    uint32_t WriteValue(const UaNodeId& node, const UaVariant& value);
    UaCallResult Call(const UaNodeId& object, const UaNodeId& method, const std::vector<UaVariant>& inputs);
    // Closes the session and the channel when they are open; never throws.
    void Disconnect() noexcept;
    bool IsConnected() const { return m_channel.IsOpen() && m_activated; }

    std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    UaSecureChannel::Clock::time_point Deadline() const { return UaSecureChannel::Clock::now() + m_timeout; }
    // Sends a service request whose body follows the request header and checks the answer's
    // type and service result; the decoder stands after the response header.
    UaBytes Service(uint32_t requestType, uint32_t responseType, const UaBytes& afterHeader);
    void CreateSession(const std::string& endpointUrl);
    void ActivateSession();

    std::chrono::milliseconds m_timeout;
    UaSecureChannel m_channel;
    UaNodeId m_authenticationToken;
    std::string m_anonymousPolicyId;
    uint32_t m_requestHandle = 0;
    bool m_activated = false;
};

} // namespace Quorvant
