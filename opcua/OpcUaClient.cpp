/*
 * Carries out OPC UA services over a secure channel: each operation encodes its request fields in
 * wire order, sends them through Service and decodes what follows the response header. Connect
 * opens the channel, creates a session and activates it, in that order, and Disconnect undoes
 * this. The authentication token from session creation is shared state that Service puts into each
 * later request. Transport, protocol and service-level failures are thrown as UaError, while the
 * status of a single read, write or method call is returned for the caller to judge.
 */
#include "opcua/OpcUaClient.h"

#include "opcua/UaDecoder.h"
#include "opcua/UaError.h"

#include <algorithm>
#include <charconv>

namespace Quorvant {

namespace {

constexpr double RequestedSessionTimeoutMs = 60000.0;
constexpr uint32_t SecurityModeNone = 1;
constexpr uint32_t TokenTypeAnonymous = 0;
constexpr uint32_t ApplicationTypeClient = 1;
// Reads use only the value and its status, so the server is told to leave both timestamps out.
constexpr uint32_t TimestampsNeither = 3;
constexpr uint32_t BrowseResultAll = 0x3F;
// Limits one page of a browse answer, not the whole result; further pages are fetched through
// continuation points.
constexpr uint32_t MaxReferencesPerNode = 1000;

// The binary encoding has no overall length for this structure, so it can be passed over only by
// decoding each field in order. A missed field would shift everything read after it.
void SkipApplicationDescription(UaDecoder& d)
{
    d.String(); // application uri
    d.String(); // product uri
    d.LocalizedText();
    d.UInt32(); // application type
    d.String(); // gateway server uri
    d.String(); // discovery profile uri
    const int32_t urls = d.ArrayLength();
    for (int32_t i = 0; i < urls; ++i)
        d.String();
}

// Appends the references of one browse result to out, up to `cap` in all; the rest of the
// page is not decoded.
void ReadBrowseResult(UaDecoder& d, UaBytes& continuationPoint, uint32_t& status, std::vector<UaReference>& out, size_t cap)
{
    // Status and continuation point come before the references and are set even when none follow.
    // The caller tests the status afterwards.
    status = d.UInt32();
    continuationPoint = d.ByteString();
    const int32_t n = d.ArrayLength();
    // The cap counts what earlier pages already put into out: with a cap of 5 and 3 present, a
    // page of 10 yields 2 more. The decoder then stops in the middle of the array, so nothing
    // further may be read from it.
    for (int32_t i = 0; i < n && out.size() < cap; ++i) {
        UaReference r;
        d.NodeId(); // reference type
        d.Boolean(); // forward
        r.nodeId = d.ExpandedNodeId().nodeId;
        r.browseName = d.QualifiedName();
        d.LocalizedText();
        r.nodeClass = d.UInt32();
        d.ExpandedNodeId(); // type definition
        out.push_back(std::move(r));
    }
}

} // namespace

// Only after a true result is out complete, since the host may already be written when the port is
// rejected. The scheme is compared case-sensitively.
bool UaEndpointUrl::Parse(const std::string& url, UaEndpointUrl& out)
{
    const std::string scheme = "opc.tcp://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return false;
    std::string rest = url.substr(scheme.size());
    // Drops the path; without a slash, find gives npos and the whole rest is kept.
    rest = rest.substr(0, rest.find('/'));
    std::string port;
    // Brackets hold an IPv6 address, whose own colons must not be taken for the port separator:
    // "[::1]:4841" gives host "::1" and port "4841".
    if (!rest.empty() && rest[0] == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos)
            return false;
        out.host = rest.substr(1, close - 1);
        if (close + 1 < rest.size()) {
            if (rest[close + 1] != ':')
                return false;
            port = rest.substr(close + 2);
        }
    } else {
        const auto colon = rest.find(':');
        out.host = rest.substr(0, colon);
        if (colon != std::string::npos)
            port = rest.substr(colon + 1);
    }
    if (out.host.empty())
        return false;
    // The registered OPC UA port applies when none is given, and also when the colon has nothing
    // after it.
    out.port = 4840;
    if (!port.empty()) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end test rejects trailing characters such as "4840x". Parsing into a wider type lets
        // 65536 be seen and refused instead of wrapping to 0.
        if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
            return false;
        out.port = static_cast<uint16_t>(value);
    }
    return true;
}

// Shared path of every request made here. It returns a copy of the body from the end of the
// response header on, so callers start decoding at the service's own fields.
UaBytes OpcUaClient::Service(uint32_t requestType, uint32_t responseType, const UaBytes& afterHeader, Deadline deadline)
{
    // The cast truncates, so a remainder of less than a millisecond counts as no time left. The
    // header therefore never carries a time-out of 0.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - UaSecureChannel::Clock::now());
    if (left.count() <= 0)
        throw UaError(UaError::Kind::Timeout, "no time left for the request");
    UaEncoder e;
    UaSecureChannel::EncodeRequestHeader(e, m_authenticationToken, ++m_requestHandle, static_cast<uint32_t>(left.count()));
    e.Raw(afterHeader);
    UaResponse r = m_channel.Request(requestType, e.bytes(), deadline);
    if (r.typeId != responseType)
        throw UaError(UaError::Kind::Protocol, "unexpected answer type " + std::to_string(r.typeId));
    UaDecoder d(r.body, deadline);
    const UaResponseHeader h = d.ResponseHeader();
    // This is the result for the service as a whole; statuses for single nodes or methods lie in
    // the returned bytes.
    if (UaStatus::IsBad(h.serviceResult))
        throw UaError(UaError::Kind::Status, "the service failed with " + UaStatus::Text(h.serviceResult), h.serviceResult);
    return UaBytes(r.body.begin() + static_cast<std::ptrdiff_t>(d.position()), r.body.end());
}

void OpcUaClient::Connect(const std::string& endpointUrl, Deadline deadline)
{
    // An existing connection is dropped even if the new address then proves malformed.
    Disconnect();
    UaEndpointUrl where;
    if (!UaEndpointUrl::Parse(endpointUrl, where))
        throw UaError(UaError::Kind::Network, "not an opc.tcp address: " + endpointUrl);
    try {
        m_channel.Open(where.host, where.port, endpointUrl, deadline);
        CreateSession(endpointUrl, deadline);
        ActivateSession(deadline);
    } catch (...) {
        // A failure at any of the three steps closes what was opened before it, so the client is
        // never left half connected. The original exception goes on to the caller.
        Disconnect();
        throw;
    }
}

void OpcUaClient::CreateSession(const std::string& endpointUrl, Deadline deadline)
{
    UaEncoder e;
    e.String(std::string("urn:quorvant:client")); // application uri
    e.String(std::string("urn:quorvant")); // product uri
    e.LocalizedText("Quorvant");
    e.UInt32(ApplicationTypeClient);
    e.NullString(); // gateway server uri
    e.NullString(); // discovery profile uri
    e.ArrayLength(0); // discovery urls
    e.NullString(); // server uri
    e.String(endpointUrl);
    e.String(std::string("Quorvant session"));
    e.NullByteString(); // client nonce
    e.NullByteString(); // client certificate
    e.Double(RequestedSessionTimeoutMs);
    e.UInt32(UaSecureChannel::MaxMessageSize);
    const UaBytes body = Service(UaId::CreateSessionRequest, UaId::CreateSessionResponse, e.bytes(), deadline);

    UaDecoder d(body, deadline);
    d.NodeId(); // session id
    // Requests up to this point carry the null token that Disconnect left; those after it are tied
    // to the session by this one.
    m_authenticationToken = d.NodeId();
    d.Double(); // revised timeout
    d.ByteString(); // server nonce
    d.ByteString(); // server certificate
    // Remembers the first anonymous policy id of an endpoint that does not match the unsecured
    // channel, for use only if no matching one turns up.
    std::string anyAnonymous;
    bool found = false;
    const int32_t endpoints = d.ArrayLength();
    for (int32_t i = 0; i < endpoints; ++i) {
        d.String(); // endpoint url: the address given is kept
        SkipApplicationDescription(d);
        d.ByteString(); // server certificate
        const uint32_t mode = d.UInt32();
        const std::string policy = d.String();
        const int32_t tokens = d.ArrayLength();
        for (int32_t t = 0; t < tokens; ++t) {
            const std::string policyId = d.String();
            const uint32_t tokenType = d.UInt32();
            d.String(); // issued token type
            d.String(); // issuer endpoint url
            d.String(); // security policy
            if (tokenType != TokenTypeAnonymous)
                continue;
            // With a signed endpoint offering "a1" and then an unsecured one offering "a0", "a0"
            // is chosen whatever their order. Later matches do not replace the first.
            if (mode == SecurityModeNone && policy == UaSecureChannel::PolicyNone && !found) {
                m_anonymousPolicyId = policyId;
                found = true;
            } else if (anyAnonymous.empty()) {
                anyAnonymous = policyId;
            }
        }
        d.String(); // transport profile
        d.Byte(); // security level
    }
    if (!found) {
        if (anyAnonymous.empty())
            throw UaError(UaError::Kind::Protocol, "the server offers no anonymous login");
        m_anonymousPolicyId = anyAnonymous;
    }
}

void OpcUaClient::ActivateSession(Deadline deadline)
{
    UaEncoder e;
    e.NullString(); // client signature: algorithm
    e.NullByteString(); // and signature
    e.ArrayLength(0); // software certificates
    e.ArrayLength(0); // locale ids
    UaEncoder token;
    // The server recognises the login method by this id, so CreateSession must have picked it from
    // the server's own list beforehand.
    token.String(m_anonymousPolicyId);
    e.ExtensionObject(UaId::AnonymousIdentityToken, token.bytes());
    e.NullString(); // user token signature: algorithm
    e.NullByteString(); // and signature
    Service(UaId::ActivateSessionRequest, UaId::ActivateSessionResponse, e.bytes(), deadline);
    // Set only after the server has accepted, because Disconnect sends a close request for the
    // session only when this is true.
    m_activated = true;
}

std::vector<UaReference> OpcUaClient::Browse(const UaNodeId& node, BrowseDirection direction, const UaNodeId& referenceType,
    uint32_t nodeClassMask, Deadline deadline, size_t maxReferences)
{
    UaEncoder e;
    // A null view with zero time and version browses the whole address space.
    e.NodeId(UaNodeId{}); // view
    e.Int64(0);
    e.UInt32(0);
    // Asks for no more than will be kept, so the owner look-up with a limit of 1 gets a page of
    // one reference. Callers should pass at least 1, as OPC UA takes 0 to mean no limit.
    e.UInt32(static_cast<uint32_t>(std::min<size_t>(MaxReferencesPerNode, maxReferences)));
    e.ArrayLength(1);
    e.NodeId(node);
    e.UInt32(static_cast<uint32_t>(direction));
    e.NodeId(referenceType);
    e.Boolean(true); // with subtypes
    e.UInt32(nodeClassMask);
    e.UInt32(BrowseResultAll);
    UaBytes body = Service(UaId::BrowseRequest, UaId::BrowseResponse, e.bytes(), deadline);

    std::vector<UaReference> all;
    for (int page = 0;; ++page) {
        UaBytes continuation;
        {
            // The inner block ends the decoder's life before the bytes it was built on are
            // cleared.
            UaDecoder d(body, deadline);
            if (d.ArrayLength() != 1)
                throw UaError(UaError::Kind::Protocol, "browse answered for another number of nodes");
            uint32_t status = 0;
            ReadBrowseResult(d, continuation, status, all, maxReferences);
            if (UaStatus::IsBad(status))
                throw UaError(UaError::Kind::Status, "browsing " + node.ToString() + " failed with " + UaStatus::Text(status), status);
        }
        // Frees the decoded page before the next one arrives, so two pages are not held at once.
        body.clear();
        body.shrink_to_fit();
        // An empty continuation point means the server has sent everything and holds nothing open
        // for this browse.
        if (continuation.empty())
            return all;
        // Past the last page we follow, or with every reference we keep, the server is told
        // to release the continuation point instead of sending the next page.
        const bool release = page + 1 >= MaxBrowsePages || all.size() >= maxReferences;
        UaEncoder next;
        next.Boolean(release);
        next.ArrayLength(1);
        next.ByteString(continuation);
        body = Service(UaId::BrowseNextRequest, UaId::BrowseNextResponse, next.bytes(), deadline);
        // The answer to a release holds no references, so it is not decoded. The result may then
        // be shorter than what the server has, without an error.
        if (release)
            return all;
    }
}

UaDataValue OpcUaClient::ReadValue(const UaNodeId& node, Deadline deadline)
{
    UaEncoder e;
    // An age of 0 asks the server for a fresh value from its source instead of a cached one.
    e.Double(0.0); // max age
    e.UInt32(TimestampsNeither);
    e.ArrayLength(1);
    e.NodeId(node);
    e.UInt32(UaId::AttributeValue);
    e.NullString(); // index range
    e.QualifiedName(0, std::string());
    const UaBytes body = Service(UaId::ReadRequest, UaId::ReadResponse, e.bytes(), deadline);
    UaDecoder d(body, deadline);
    if (d.ArrayLength() != 1)
        throw UaError(UaError::Kind::Protocol, "read answered for another number of nodes");
    // A bad status for the node is not thrown but comes back inside the data value, so the caller
    // has to test it before using the value.
    return d.DataValue();
}

uint32_t OpcUaClient::WriteValue(const UaNodeId& node, const UaVariant& value, Deadline deadline)
{
    UaEncoder e;
    e.ArrayLength(1);
    e.NodeId(node);
    e.UInt32(UaId::AttributeValue);
    e.NullString(); // index range
    UaDataValue dv;
    dv.hasValue = true;
    dv.value = value;
    e.DataValue(dv);
    const UaBytes body = Service(UaId::WriteRequest, UaId::WriteResponse, e.bytes(), deadline);
    UaDecoder d(body, deadline);
    if (d.ArrayLength() != 1)
        throw UaError(UaError::Kind::Protocol, "write answered for another number of nodes");
    // The node's own write result; returning normally does not by itself mean that the value was
    // set.
    return d.UInt32();
}

UaCallResult OpcUaClient::Call(const UaNodeId& object, const UaNodeId& method, const std::vector<UaVariant>& inputs, Deadline deadline)
{
    UaEncoder e;
    e.ArrayLength(1);
    e.NodeId(object);
    e.NodeId(method);
    e.ArrayLength(static_cast<int32_t>(inputs.size()));
    for (const UaVariant& v : inputs)
        e.Variant(v);
    const UaBytes body = Service(UaId::CallRequest, UaId::CallResponse, e.bytes(), deadline);
    UaDecoder d(body, deadline);
    if (d.ArrayLength() != 1)
        throw UaError(UaError::Kind::Protocol, "call answered for another number of methods");
    UaCallResult r;
    r.status = d.UInt32();
    // The outputs come last in the answer, so the result for each input and the diagnostics must
    // be consumed first, although neither is kept.
    const int32_t inputResults = d.ArrayLength();
    for (int32_t i = 0; i < inputResults; ++i)
        d.UInt32();
    d.SkipDiagnosticInfos();
    const int32_t outputs = d.ArrayLength();
    for (int32_t i = 0; i < outputs; ++i)
        r.outputs.push_back(d.Variant());
    return r;
}

// Can be called in any state, as Connect does before opening and after a failure: without an
// activated session on an open channel, no close request is sent.
void OpcUaClient::Disconnect() noexcept
{
    // Closing has a bound of its own: a session is closed even after a call ran out of time.
    const Deadline deadline = CallDeadline();
    if (m_activated && m_channel.IsOpen()) {
        try {
            UaEncoder e;
            e.Boolean(true); // delete subscriptions
            // Has to run before the token is reset and the channel closed, since the request needs
            // both. If it uses up the time, the channel's closing gets only what is left of the
            // same deadline.
            Service(UaId::CloseSessionRequest, UaId::CloseSessionResponse, e.bytes(), deadline);
        } catch (const UaError&) {
            // The channel goes anyway.
        }
    }
    m_activated = false;
    // Back to null, so that the next CreateSession does not send the token of a finished session.
    m_authenticationToken = UaNodeId{};
    m_channel.Close(deadline);
}

} // namespace Quorvant
