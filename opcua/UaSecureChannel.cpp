/*
 * Runs one OPC UA conversation over a TCP connection. Open connects, trades HEL for ACK and then
 * OPN for the channel and token ids that later chunks carry, so it must succeed before Request
 * will send. Requests are cut into chunks sized to the server's buffer, and answers are read chunk
 * by chunk and joined by the assembler. One deadline covers the whole of a call, however many
 * chunks it sends or reads. A channel id of 0 marks the channel as closed, and failures that leave
 * the stream in doubt reset it together with the socket.
 */
#include "opcua/UaSecureChannel.h"

#include "opcua/UaDecoder.h"
#include "opcua/UaError.h"

#include <algorithm>
#include <chrono>

namespace Quorvant {

namespace {

// 100-nanosecond ticks since 1601-01-01.
int64_t UaNow()
{
    // The seconds from 1601 to 1970, 11644473600, in ticks. One second after the 1970 epoch the
    // clock gives 1000000000 ns, which is 10000000 ticks, so the result is 116444736010000000.
    constexpr int64_t EpochDifference = 116444736000000000LL;
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    return EpochDifference + std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100;
}

// Three type letters, a chunk flag and a 32-bit little-endian size that counts these 8 bytes too.
constexpr size_t MessageHeaderSize = 8;
// Channel id, token id, sequence number, request id.
constexpr size_t SymmetricHeadersSize = 16;

} // namespace

// The same two limits are announced in SendHello, so the server is told what the assembler is set
// to accept.
UaSecureChannel::UaSecureChannel() : m_assembler(MaxMessageSize, MaxChunkCount) {}

// The calls append in wire order, so they cannot be rearranged. Open and Close pass a null token
// because they act on the channel, not on a session.
void UaSecureChannel::EncodeRequestHeader(UaEncoder& e, const UaNodeId& authenticationToken, uint32_t handle, uint32_t timeoutHintMs)
{
    e.NodeId(authenticationToken);
    e.Int64(UaNow());
    e.UInt32(handle);
    e.UInt32(0); // return diagnostics
    e.NullString(); // audit entry
    e.UInt32(timeoutHintMs);
    e.EmptyExtensionObject();
}

// Reads the fixed header first, because only its size field tells how many bytes still belong to
// the chunk.
UaBytes UaSecureChannel::ReceiveChunk(Clock::time_point deadline)
{
    UaBytes chunk(MessageHeaderSize);
    m_transport.ReceiveExact(chunk.data(), MessageHeaderSize, deadline);
    const uint32_t size = static_cast<uint32_t>(chunk[4]) | (static_cast<uint32_t>(chunk[5]) << 8)
        | (static_cast<uint32_t>(chunk[6]) << 16) | (static_cast<uint32_t>(chunk[7]) << 24);
    // The size comes from the peer. Below 8 the subtraction further down would wrap around to a
    // huge count; the upper bound keeps the allocation to 64 KiB.
    if (size < MessageHeaderSize || size > BufferSize)
        throw UaError(UaError::Kind::Protocol, "chunk of " + std::to_string(size) + " bytes is outside the negotiated buffer");
    chunk.resize(size);
    m_transport.ReceiveExact(chunk.data() + MessageHeaderSize, size - MessageHeaderSize, deadline);
    return chunk;
}

// Returns the next complete message and throws when it is of another type. Callers name the one
// type that may come at their point of the exchange.
UaMessage UaSecureChannel::Receive(const char* expectedType, Clock::time_point deadline)
{
    for (;;) {
        const UaBytes chunk = ReceiveChunk(deadline);
        std::optional<UaMessage> m;
        try {
            m = m_assembler.Add(chunk);
        } catch (const UaError&) {
            // After ERR the server closes the connection: so do we.
            if (chunk[0] == 'E' && chunk[1] == 'R' && chunk[2] == 'R') {
                m_transport.Close();
                m_channelId = 0;
            }
            throw;
        }
        // Nothing is complete yet, so the next chunk is read against the same deadline.
        if (!m)
            continue;
        if (m->type != expectedType)
            throw UaError(UaError::Kind::Protocol, "expected " + std::string(expectedType) + ", got " + m->type);
        // The move avoids copying a body that may be megabytes long.
        return std::move(*m);
    }
}

void UaSecureChannel::SendHello(const std::string& endpointUrl, Clock::time_point deadline)
{
    UaEncoder e;
    e.Raw({'H', 'E', 'L', 'F', 0, 0, 0, 0});
    e.UInt32(0); // protocol version
    e.UInt32(BufferSize); // receive buffer
    e.UInt32(BufferSize); // send buffer
    e.UInt32(MaxMessageSize);
    e.UInt32(MaxChunkCount);
    e.String(endpointUrl);
    // The size was written as four zero bytes at offset 4 and is filled in now that the length of
    // the URL is known.
    e.PatchUInt32(4, static_cast<uint32_t>(e.size()));
    m_transport.Send(e.bytes().data(), e.size(), deadline);
}

// Puts the type id before the request and sends both as one message. The type must have at least
// three letters, as they are copied one by one into each header.
void UaSecureChannel::SendChunks(const char* type, uint32_t typeId, const UaBytes& request, Clock::time_point deadline)
{
    UaEncoder bodyEncoder;
    bodyEncoder.NodeId(UaNodeId::Numeric(0, typeId));
    bodyEncoder.Raw(request);
    const UaBytes& body = bodyEncoder.bytes();
    // A limit of 0 from the server means that it sets none.
    if (m_peerMaxMessageSize != 0 && body.size() > m_peerMaxMessageSize)
        throw UaError(UaError::Kind::Protocol, "request larger than the server accepts");
    // OPN names the security policy in its header, while MSG and CLO carry the token id that OPN
    // obtained.
    const bool open = std::string(type) == "OPN";

    UaEncoder security;
    if (open) {
        security.String(std::string(PolicyNone));
        security.NullByteString(); // no certificate
        security.NullByteString(); // no thumbprint
    } else {
        security.UInt32(m_tokenId);
    }
    // For MSG this is 8 + 4 + 4 + 8 = 24 bytes. With a buffer of 65536 a piece holds up to 65512
    // bytes, so a body of 100000 goes out as a C chunk of 65512 and an F chunk of 34488.
    const size_t headers = MessageHeaderSize + 4 + security.size() + 8;
    if (headers >= m_sendBufferSize)
        throw UaError(UaError::Kind::Protocol, "the server's buffer is too small");
    const size_t maxPiece = m_sendBufferSize - headers;
    // The chunks of one message share this id, while the sequence number below rises with each
    // chunk.
    const uint32_t requestId = ++m_requestId;
    size_t offset = 0;
    do {
        const size_t piece = std::min(maxPiece, body.size() - offset);
        const bool last = offset + piece == body.size();
        if (open && !last)
            throw UaError(UaError::Kind::Protocol, "open request larger than one chunk");
        UaEncoder c;
        c.Raw({static_cast<uint8_t>(type[0]), static_cast<uint8_t>(type[1]), static_cast<uint8_t>(type[2]),
            static_cast<uint8_t>(last ? 'F' : 'C'), 0, 0, 0, 0});
        c.UInt32(m_channelId);
        c.Raw(security.bytes());
        c.UInt32(++m_sequenceNumber);
        c.UInt32(requestId);
        c.Raw(UaBytes(body.begin() + static_cast<std::ptrdiff_t>(offset), body.begin() + static_cast<std::ptrdiff_t>(offset + piece)));
        c.PatchUInt32(4, static_cast<uint32_t>(c.size()));
        m_transport.Send(c.bytes().data(), c.size(), deadline);
        offset += piece;
    } while (offset < body.size());
}

void UaSecureChannel::Open(const std::string& host, uint16_t port, const std::string& endpointUrl, Clock::time_point deadline)
{
    // Zero here also goes out in the OPN chunk, which asks for a new channel, and keeps IsOpen
    // false until the server has assigned an id.
    m_channelId = 0;
    m_tokenId = 0;
    // A fresh assembler keeps chunks left from an earlier connection out of this one.
    m_assembler = UaChunkAssembler(MaxMessageSize, MaxChunkCount);
    try {
        m_transport.Connect(host, port, deadline);
        SendHello(endpointUrl, deadline);
        UaMessage ack = Receive("ACK", deadline);
        UaDecoder a(ack.body);
        a.UInt32(); // protocol version
        const uint32_t peerReceive = a.UInt32();
        a.UInt32(); // peer send buffer: never more than ours, which bounds every chunk read
        m_peerMaxMessageSize = a.UInt32();
        a.UInt32(); // peer chunk count
        if (peerReceive < 8192)
            throw UaError(UaError::Kind::Protocol, "the server's receive buffer is below the minimum");
        // Neither side's limit may be exceeded: a server offering 16384 gets chunks of at most
        // 16384, one offering 131072 still gets at most 65536.
        m_sendBufferSize = std::min(peerReceive, BufferSize);

        UaEncoder e;
        EncodeRequestHeader(e, UaNodeId{}, 0, 0);
        e.UInt32(0); // client protocol version
        e.UInt32(0); // request type: issue
        e.UInt32(1); // security mode: none
        e.NullByteString(); // no client nonce
        e.UInt32(RequestedLifetimeMs);
        SendChunks("OPN", UaId::OpenSecureChannelRequest, e.bytes(), deadline);

        UaMessage opn = Receive("OPN", deadline);
        UaDecoder d(opn.body);
        const uint32_t typeId = d.NodeId().numeric;
        const UaResponseHeader header = d.ResponseHeader();
        // Tested before the type id, so that a fault is reported with its status and not as an
        // unexpected answer.
        if (typeId == UaId::ServiceFault || UaStatus::IsBad(header.serviceResult))
            throw UaError(UaError::Kind::Status, "the server refused the secure channel: " + UaStatus::Text(header.serviceResult),
                header.serviceResult);
        if (typeId != UaId::OpenSecureChannelResponse)
            throw UaError(UaError::Kind::Protocol, "unexpected answer to OpenSecureChannel");
        d.UInt32(); // server protocol version
        m_channelId = d.UInt32();
        m_tokenId = d.UInt32();
        if (m_channelId == 0)
            throw UaError(UaError::Kind::Protocol, "the server gave channel id 0");
    } catch (...) {
        // Whatever failed, a half-opened connection must not stay behind.
        m_transport.Close();
        m_channelId = 0;
        throw;
    }
}

// Decodes just the type id unless it is a fault. The response header stays at the front of the
// returned body, so its service result is still for the caller to check.
UaResponse UaSecureChannel::ParseResponse(const UaBytes& body)
{
    UaDecoder d(body);
    UaResponse r;
    r.typeId = d.NodeId().numeric;
    if (r.typeId == UaId::ServiceFault) {
        const UaResponseHeader h = d.ResponseHeader();
        throw UaError(UaError::Kind::Status, "the server answered with the fault " + UaStatus::Text(h.serviceResult), h.serviceResult);
    }
    r.body.assign(body.begin() + static_cast<std::ptrdiff_t>(d.position()), body.end());
    return r;
}

UaResponse UaSecureChannel::Request(uint32_t typeId, const UaBytes& body, Clock::time_point deadline)
{
    if (!IsOpen())
        throw UaError(UaError::Kind::Dropped, "the connection is closed");
    try {
        SendChunks("MSG", typeId, body, deadline);
        // SendChunks has just raised the counter, so this is the id the answer must carry.
        const uint32_t requestId = m_requestId;
        for (;;) {
            UaMessage m = Receive("MSG", deadline);
            if (m.requestId != requestId)
                continue; // an answer to an earlier request
            return ParseResponse(m.body);
        }
    } catch (const UaError& e) {
        // A fault is a complete answer, so the stream is still in step and the channel can serve
        // the next request. After other kinds, part of a message may be unsent or unread. An ERR
        // from the server has already closed the connection in Receive.
        if (e.kind() != UaError::Kind::Status) {
            m_transport.Close();
            m_channelId = 0;
        }
        throw;
    }
}

// CLO is sent without waiting for an answer. The socket is closed even when no channel was opened.
void UaSecureChannel::Close(Clock::time_point deadline) noexcept
{
    if (IsOpen()) {
        try {
            UaEncoder e;
            EncodeRequestHeader(e, UaNodeId{}, 0, 0);
            SendChunks("CLO", UaId::CloseSecureChannelRequest, e.bytes(), deadline);
        } catch (const UaError&) {
            // The connection goes anyway.
        }
    }
    m_transport.Close();
    m_channelId = 0;
}

} // namespace Quorvant
