/*
 * Parses one transport chunk per call and joins the pieces of a message across calls.
 * Connection-level messages are returned at once with everything after their eight header bytes.
 * Secure-channel messages first have their security and sequence headers read, and what is left is
 * appended to the single pending message. Because there is one pending slot, a chunk of another
 * request or type is refused, not queued.
 */
#include "opcua/UaChunkAssembler.h"

#include "opcua/UaDecoder.h"
#include "opcua/UaError.h"

namespace Quorvant {

namespace {

[[noreturn]] void Refuse(const std::string& what)
{
    throw UaError(UaError::Kind::Protocol, what);
}

// The status and reason of an ERR message or an abort chunk.
[[noreturn]] void ThrowPeerError(UaDecoder& d, const std::string& context)
{
    const uint32_t status = d.UInt32();
    const std::string reason = d.String();
    throw UaError(UaError::Kind::Status, context + " " + UaStatus::Text(status) + (reason.empty() ? "" : ": " + reason), status);
}

} // namespace

std::optional<UaMessage> UaChunkAssembler::Add(const UaBytes& chunk)
{
    if (chunk.size() < 8)
        Refuse("chunk shorter than its header");
    UaDecoder d(chunk);
    UaMessage m;
    m.type.assign(reinterpret_cast<const char*>(chunk.data()), 3);
    // The three type letters were taken straight from the buffer, so the decoder steps over them
    // to reach the chunk type.
    d.Byte();
    d.Byte();
    d.Byte();
    const char chunkType = static_cast<char>(d.Byte());
    if (d.UInt32() != chunk.size())
        Refuse("chunk size does not match its header");

    if (m.type == "HEL" || m.type == "ACK" || m.type == "ERR") {
        if (chunkType != 'F')
            Refuse("a " + m.type + " message in more than one chunk");
        if (m.type == "ERR")
            ThrowPeerError(d, "the server refused the connection:");
        m.body.assign(chunk.begin() + 8, chunk.end());
        return m;
    }
    if (m.type != "OPN" && m.type != "MSG" && m.type != "CLO")
        Refuse("unknown message type \"" + m.type + "\"");
    m.channelId = d.UInt32();
    if (m.type == "OPN") {
        d.String();     // security policy
        d.ByteString(); // sender certificate
        d.ByteString(); // receiver certificate thumbprint
    } else {
        m.tokenId = d.UInt32();
    }
    m.sequenceNumber = d.UInt32();
    m.requestId = d.UInt32();

    if (chunkType == 'A') {
        // Cleared before the throw, so the next message does not meet leftovers of the aborted
        // one.
        m_pending.reset();
        m_chunks = 0;
        ThrowPeerError(d, "the server aborted the answer:");
    }
    if (chunkType != 'C' && chunkType != 'F')
        Refuse(std::string("unknown chunk type '") + chunkType + "'");

    if (m_pending && (m_pending->requestId != m.requestId || m_pending->type != m.type))
        Refuse("chunks of two messages interleaved");
    // The first chunk supplies the ids the finished message carries; later chunks add only body
    // bytes.
    if (!m_pending) {
        m_pending = std::move(m);
        m_chunks = 0;
    }
    const size_t piece = d.remaining();
    // Checked before the append, so the kept body never exceeds the limit. With a chunk limit of
    // 4, the fifth chunk is refused.
    if (++m_chunks > m_maxChunkCount || m_pending->body.size() + piece > m_maxMessageSize) {
        m_pending.reset();
        m_chunks = 0;
        Refuse("answer larger than the negotiated limits");
    }
    m_pending->body.insert(m_pending->body.end(), chunk.end() - static_cast<std::ptrdiff_t>(piece), chunk.end());
    if (chunkType == 'C')
        return std::nullopt;
    std::optional<UaMessage> done = std::move(m_pending);
    // A moved-from optional still counts as holding a value; without the reset the next message
    // would look interleaved.
    m_pending.reset();
    m_chunks = 0;
    return done;
}

} // namespace Quorvant
