/*
 * Plays a misbehaving OPC UA controller over TCP, so that client tests meet slow answers, browse
 * pages without end and arrays that claim far more than they carry. One thread accepts a
 * connection, serves it to its end and only then takes the next. Serve reads a chunk, waits the
 * scenario's delay, decodes the request header and builds a fixed answer, which Chunks cuts to the
 * buffer size. The stop flag is checked while waiting for a connection, for bytes and for the
 * delay, so that the destructor can join the thread.
 */
#include "HostileCncServer.h"

#include "SilentListener.h"

#include "opcua/UaDecoder.h"
#include "opcua/UaEncoder.h"
#include "opcua/UaError.h"
#include "opcua/UaSecureChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace Quorvant::Testing {

namespace {

// The longest a poll sleeps before the stop flag is looked at again.
constexpr int PollStepMs = 20;
constexpr uint32_t ChannelId = 7;
constexpr uint32_t TokenId = 1;
// Bounds the chunks in both directions; the ACK announces the same value to the client.
constexpr size_t ChunkLimit = UaSecureChannel::BufferSize;

// Reads exactly n bytes; false when the peer went away or the server is stopping.
bool ReadExact(int fd, uint8_t* data, size_t n, const std::atomic<bool>& stop)
{
    // TCP may deliver a chunk in pieces, so bytes are gathered until n are there. With n 0, as for
    // a chunk of 8 bytes, the result is true at once.
    size_t got = 0;
    while (got < n) {
        if (stop.load())
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, PollStepMs);
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        const ssize_t r = ::recv(fd, data + got, n - got, 0);
        // 0 means that the peer closed; bytes already received are then given up.
        if (r <= 0)
            return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

bool WriteAll(int fd, const UaBytes& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, a client that has closed its end could end the whole test program
        // with SIGPIPE. A short send goes on from the first unsent byte.
        const ssize_t r = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (r <= 0)
            return false;
        sent += static_cast<size_t>(r);
    }
    return true;
}

void ResponseHeader(UaEncoder& e)
{
    // The order is the wire layout. The handle is 0 in every answer, so a client has to match
    // answers by the request id that Chunks writes.
    e.Int64(0);
    e.UInt32(0); // request handle
    e.UInt32(0); // good
    e.Byte(0); // no diagnostics
    e.ArrayLength(0);
    e.EmptyExtensionObject();
}

void ApplicationDescription(UaEncoder& e)
{
    e.String(std::string("urn:hostile"));
    e.String(std::string("urn:hostile"));
    e.LocalizedText("hostile");
    e.UInt32(0);
    e.NullString();
    e.NullString();
    e.ArrayLength(0);
}

// A reply of type `type` ("MSG" or "OPN") in as many chunks as the client's buffer needs.
UaBytes Chunks(const char* type, uint32_t requestId, uint32_t& sequence, const UaBytes& body)
{
    const bool open = std::string(type) == "OPN";
    UaEncoder security;
    if (open) {
        security.String(std::string(UaSecureChannel::PolicyNone));
        security.NullByteString();
        security.NullByteString();
    } else {
        security.UInt32(TokenId);
    }
    // Type, flag and size take 8 bytes, the channel id 4, sequence number and request id 8. For
    // MSG the token id adds 4, so 24 in all: were the limit 8192, a body of 10000 bytes would go
    // out as 8168 in a 'C' chunk and 1832 in an 'F' chunk.
    const size_t headers = 8 + 4 + security.size() + 8;
    const size_t piece = ChunkLimit - headers;
    UaBytes out;
    size_t offset = 0;
    // The body runs at least once, so even an empty message yields its final chunk.
    do {
        const size_t n = std::min(piece, body.size() - offset);
        const bool last = offset + n == body.size();
        UaEncoder c;
        c.Raw({static_cast<uint8_t>(type[0]), static_cast<uint8_t>(type[1]), static_cast<uint8_t>(type[2]),
            static_cast<uint8_t>(last ? 'F' : 'C'), 0, 0, 0, 0});
        c.UInt32(ChannelId);
        c.Raw(security.bytes());
        // Counts chunks, not messages, and goes on across the calls of one connection; the first
        // chunk gets 1.
        c.UInt32(++sequence);
        c.UInt32(requestId);
        c.Raw(UaBytes(body.begin() + static_cast<std::ptrdiff_t>(offset), body.begin() + static_cast<std::ptrdiff_t>(offset + n)));
        // The size at offset 4 covers the whole chunk with its header, so it is filled in last.
        c.PatchUInt32(4, static_cast<uint32_t>(c.size()));
        out.insert(out.end(), c.bytes().begin(), c.bytes().end());
        offset += n;
    } while (offset < body.size());
    return out;
}

} // namespace

HostileCncServer::HostileCncServer(const HostileScenario& scenario) : m_scenario(scenario)
{
    // The socket listens before the thread exists: a client may connect as soon as the constructor
    // returns, and the kernel queues it until Run accepts.
    m_listener = ListenOnLoopback(m_port);
    if (m_listener >= 0)
        m_thread = std::thread([this] { Run(); });
}

HostileCncServer::~HostileCncServer()
{
    // The flag must be set before the join, or Run would not end; the listener is closed after it
    // because Run still polls it.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string HostileCncServer::Endpoint() const
{
    return "opc.tcp://127.0.0.1:" + std::to_string(m_port) + "/WhCnc/OpcUaServer";
}

void HostileCncServer::Run()
{
    while (!m_stop.load()) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, PollStepMs) <= 0)
            continue;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Serve can return from anywhere, since the descriptor is closed here.
        Serve(fd);
        ::close(fd);
    }
}

void HostileCncServer::Serve(int fd)
{
    // Both counters start anew with each connection, unlike m_browseNexts and m_releaseSeen, which
    // cover the server's life.
    uint32_t sequence = 0;
    int pageCounter = 0;
    // Sleeps in steps of 5 ms, so that a long delay does not hold up the destructor; false means
    // stopping.
    auto wait = [this] {
        const auto until = std::chrono::steady_clock::now() + m_scenario.answerDelay;
        while (!m_stop.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(PollStepMs, 5)));
        return !m_stop.load();
    };
    auto browsePage = [&](UaEncoder& e, bool release) {
        ResponseHeader(e);
        e.ArrayLength(1);
        e.UInt32(0);
        // A release request gets neither a new point nor references, even when pages are endless.
        const bool more = m_scenario.endlessPages && !release;
        if (more)
            e.ByteString(UaBytes{'c', 'p', static_cast<uint8_t>(++pageCounter)});
        else
            e.NullByteString();
        const int n = release ? 0 : m_scenario.referencesPerPage;
        e.ArrayLength(n);
        for (int i = 0; i < n; ++i) {
            e.NodeId(UaNodeId::Numeric(0, UaId::HasComponent));
            e.Boolean(true);
            const std::string name = "N" + std::to_string(pageCounter) + "_" + std::to_string(i);
            e.ExpandedNodeId(UaExpandedNodeId{UaNodeId::String(1, name), {}, 0});
            std::string browseName = name;
            // Taking the larger size pads but never cuts: with 8 bytes "N1_0" becomes "N1_0xxxx",
            // with 2 it stays whole.
            browseName.resize(std::max(browseName.size(), m_scenario.browseNameBytes), 'x');
            e.QualifiedName(1, browseName);
            e.LocalizedText(name);
            e.UInt32(2); // a variable: not entered
            e.ExpandedNodeId(UaExpandedNodeId{UaNodeId::Numeric(0, 63), {}, 0});
        }
        e.ArrayLength(0);
    };

    for (;;) {
        UaBytes header(8);
        if (!ReadExact(fd, header.data(), 8, m_stop))
            return;
        // Little-endian: 0x20, 0x01, 0, 0 gives 288. The top byte is widened first because
        // shifting it as an int could reach the sign bit.
        const uint32_t size = header[4] | (header[5] << 8) | (header[6] << 16) | (static_cast<uint32_t>(header[7]) << 24);
        // Below 8 the subtraction that follows would wrap round; the upper bound limits the
        // allocation.
        if (size < 8 || size > ChunkLimit)
            return;
        UaBytes rest(size - 8);
        if (!ReadExact(fd, rest.data(), rest.size(), m_stop))
            return;
        // The chunk flag in the fourth byte is not looked at, so a request has to fit in one
        // chunk.
        const std::string type(header.begin(), header.begin() + 3);
        if (!wait())
            return;
        try {
            if (type == "HEL") {
                UaEncoder a;
                a.Raw({'A', 'C', 'K', 'F', 0, 0, 0, 0});
                a.UInt32(0);
                a.UInt32(static_cast<uint32_t>(ChunkLimit));
                a.UInt32(static_cast<uint32_t>(ChunkLimit));
                a.UInt32(UaSecureChannel::MaxMessageSize);
                a.UInt32(0);
                a.PatchUInt32(4, static_cast<uint32_t>(a.size()));
                if (!WriteAll(fd, a.bytes()))
                    return;
                continue;
            }
            if (type == "CLO")
                return;
            UaDecoder d(rest);
            d.UInt32(); // channel id
            if (type == "OPN") {
                d.String();
                d.ByteString();
                d.ByteString();
            } else {
                d.UInt32(); // token id
            }
            d.UInt32(); // sequence number
            const uint32_t requestId = d.UInt32();
            const uint32_t typeId = d.NodeId().numeric;
            // The request header.
            d.NodeId();
            // Read only to move the decoder on, so that BrowseNext finds its release flag next.
            d.Int64();
            d.UInt32();
            d.UInt32();
            d.String();
            d.UInt32();
            d.ExtensionObject();

            UaEncoder e;
            if (type == "OPN") {
                e.NodeId(UaNodeId::Numeric(0, UaId::OpenSecureChannelResponse));
                ResponseHeader(e);
                e.UInt32(0);
                e.UInt32(ChannelId);
                e.UInt32(TokenId);
                e.Int64(0);
                // A renewal gets the same channel and token ids again.
                e.UInt32(UaSecureChannel::RequestedLifetimeMs);
                e.NullByteString();
                if (!WriteAll(fd, Chunks("OPN", requestId, sequence, e.bytes())))
                    return;
                continue;
            }
            switch (typeId) {
            case UaId::CreateSessionRequest:
                e.NodeId(UaNodeId::Numeric(0, UaId::CreateSessionResponse));
                ResponseHeader(e);
                e.NodeId(UaNodeId::Numeric(1, 41));
                e.NodeId(UaNodeId::Numeric(1, 42));
                e.Double(60000.0);
                e.NullByteString();
                e.NullByteString();
                // One endpoint without security that takes anonymous users; its description ends
                // with the security level byte, after which the session's own fields go on.
                e.ArrayLength(1);
                e.String(Endpoint());
                ApplicationDescription(e);
                e.NullByteString();
                e.UInt32(1);
                e.String(std::string(UaSecureChannel::PolicyNone));
                e.ArrayLength(1);
                e.String(std::string("anonymous"));
                e.UInt32(0);
                e.NullString();
                e.NullString();
                e.NullString();
                e.String(std::string("http://opcfoundation.org/UA-Profile/Transport/uatcp-uasc-uabinary"));
                e.Byte(0);
                e.ArrayLength(0);
                e.NullString();
                e.NullByteString();
                e.UInt32(0);
                break;
            case UaId::ActivateSessionRequest:
                e.NodeId(UaNodeId::Numeric(0, UaId::ActivateSessionResponse));
                ResponseHeader(e);
                e.NullByteString();
                e.ArrayLength(0);
                e.ArrayLength(0);
                break;
            case UaId::BrowseRequest:
                e.NodeId(UaNodeId::Numeric(0, UaId::BrowseResponse));
                browsePage(e, false);
                break;
            case UaId::BrowseNextRequest: {
                // The continuation points after the flag are not read, so any point is accepted.
                const bool release = d.Boolean();
                ++m_browseNexts;
                if (release)
                    m_releaseSeen = true;
                e.NodeId(UaNodeId::Numeric(0, UaId::BrowseNextResponse));
                browsePage(e, release);
                break;
            }
            case UaId::ReadRequest:
                e.NodeId(UaNodeId::Numeric(0, UaId::ReadResponse));
                ResponseHeader(e);
                e.ArrayLength(1);
                e.Byte(0x01); // a value
                if (m_scenario.nestedNullArrays > 0) {
                    e.Byte(0x80 | static_cast<uint8_t>(UaType::Variant));
                    e.ArrayLength(m_scenario.nestedNullArrays);
                    // Each inner variant takes 5 bytes, an encoding byte and a length, and null
                    // elements add none. So 1000 of them claiming 1000000 each announce a billion
                    // elements in 5000 bytes.
                    for (int i = 0; i < m_scenario.nestedNullArrays; ++i) {
                        e.Byte(0x80 | static_cast<uint8_t>(UaType::Null));
                        e.Int32(m_scenario.nullArrayClaim);
                    }
                } else {
                    UaVariant v;
                    v.type = UaType::Int32;
                    v.integer = 1;
                    e.Variant(v);
                }
                e.ArrayLength(0);
                break;
            case UaId::WriteRequest:
                e.NodeId(UaNodeId::Numeric(0, UaId::WriteResponse));
                ResponseHeader(e);
                e.ArrayLength(1);
                e.UInt32(0);
                e.ArrayLength(0);
                break;
            case UaId::CallRequest:
                e.NodeId(UaNodeId::Numeric(0, UaId::CallResponse));
                ResponseHeader(e);
                e.ArrayLength(1);
                e.UInt32(0);
                // The first three arrays belong to the call's result, the last to the response.
                e.ArrayLength(0);
                e.ArrayLength(0);
                e.ArrayLength(0);
                e.ArrayLength(0);
                break;
            default: // CloseSession and anything else: an empty answer
                e.NodeId(UaNodeId::Numeric(0, UaId::CloseSessionResponse));
                ResponseHeader(e);
                break;
            }
            if (!WriteAll(fd, Chunks("MSG", requestId, sequence, e.bytes())))
                return;
        } catch (const UaError&) {
            // Gives up this connection only; an exception that left the thread's function would
            // terminate the test program.
            return;
        }
    }
}

} // namespace Quorvant::Testing
