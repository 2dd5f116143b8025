#pragma once
// The UA-TCP connection and its secure channel with security policy None: HEL/ACK, then OPN
// (Issue, mode None, no nonce), then one request and its answer at a time as MSG chunks with
// the channel id, the token id and a sequence header; CLO at the end. A time-out or a broken
// message leaves the channel closed, so that a late answer can never be taken for the next.
#include "opcua/UaChunkAssembler.h"
#include "opcua/UaEncoder.h"
#include "opcua/UaTcpTransport.h"

#include <string>

namespace Quorvant {

struct UaResponse {
    uint32_t typeId = 0;
    // The encoded response after its type id.
    UaBytes body;
};

class UaSecureChannel {
public:
    using Clock = UaTcpTransport::Clock;

    // Our own limits, sent in HEL.
    static constexpr uint32_t BufferSize = 65536;
    static constexpr uint32_t MaxMessageSize = 16 * 1024 * 1024;
    static constexpr uint32_t MaxChunkCount = 512;
    static constexpr uint32_t RequestedLifetimeMs = 600000;
    static constexpr const char* PolicyNone = "http://opcfoundation.org/UA/SecurityPolicy#None";

    UaSecureChannel();

    // Connects to host:port and opens the channel for the endpoint URL.
    void Open(const std::string& host, uint16_t port, const std::string& endpointUrl, Clock::time_point deadline);
    // Sends the request (its type id and encoded body, request header first) and waits for the
    // answer. A ServiceFault becomes a UaError with its status.
    UaResponse Request(uint32_t typeId, const UaBytes& body, Clock::time_point deadline);
    // Sends CLO when the channel is open and closes the connection; never throws.
    void Close(Clock::time_point deadline) noexcept;
    bool IsOpen() const { return m_transport.IsOpen() && m_channelId != 0; }

    // The request header: authentication token, time stamp, handle, no diagnostics, time-out
    // hint, no additional header.
    // The type id and body of an answer; a ServiceFault becomes a UaError with its status.
    static UaResponse ParseResponse(const UaBytes& body);

    static void EncodeRequestHeader(UaEncoder& e, const UaNodeId& authenticationToken, uint32_t handle, uint32_t timeoutHintMs);

private:
    void SendHello(const std::string& endpointUrl, Clock::time_point deadline);
    void SendChunks(const char* type, uint32_t typeId, const UaBytes& body, Clock::time_point deadline);
    UaMessage Receive(const char* expectedType, Clock::time_point deadline);
    UaBytes ReceiveChunk(Clock::time_point deadline);

    UaTcpTransport m_transport;
    UaChunkAssembler m_assembler;
    uint32_t m_sendBufferSize = BufferSize;
    uint32_t m_peerMaxMessageSize = 0;
    uint32_t m_channelId = 0;
    uint32_t m_tokenId = 0;
    uint32_t m_sequenceNumber = 0;
    uint32_t m_requestId = 0;
};

} // namespace Quorvant
