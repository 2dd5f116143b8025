#pragma once
// Turns the chunks of the UA-TCP transport into whole messages. A chunk is a message header
// (type "HEL", "ACK", "ERR", "OPN", "MSG" or "CLO"; chunk type 'C', 'F' or 'A'; size), the
// security and sequence headers of a secure-channel message, and a piece of the body. 'C'
// pieces are kept until the 'F' of the same request; an 'A' chunk aborts the message with the
// status it carries; ERR gives the server's status and reason. A message past our limits on
// size or chunk count is refused. Every failure is a UaError.
#include "opcua/UaTypes.h"

#include <optional>
#include <string>

namespace Quorvant {

struct UaMessage {
    std::string type;
    uint32_t channelId = 0;
    uint32_t tokenId = 0;
    uint32_t sequenceNumber = 0;
    uint32_t requestId = 0;
    UaBytes body;
};

class UaChunkAssembler {
public:
    UaChunkAssembler(uint32_t maxMessageSize, uint32_t maxChunkCount)
        : m_maxMessageSize(maxMessageSize), m_maxChunkCount(maxChunkCount)
    {
    }

    // The message that this chunk completes, or nothing while more chunks are due.
    std::optional<UaMessage> Add(const UaBytes& chunk);

private:
    uint32_t m_maxMessageSize;
    uint32_t m_maxChunkCount;
    std::optional<UaMessage> m_pending;
    uint32_t m_chunks = 0;
};

} // namespace Quorvant
