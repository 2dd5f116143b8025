/*
 * Turns the text-based controller calls into node reads, writes and method calls on an
 * OpcUaClient, and turns its thrown UaErrors and unwelcome status codes into a false result with a
 * stored text and reason. init has to come first because it creates the client, then connect, then
 * browse, which fills the name map that Resolve consults for reads, writes and the file load.
 * Without browse those calls still go out, but on the fallback node id built from the name. Ready
 * clears and Fail fills the two last-failure members, so the reason has to be fetched before the
 * next call is made.
 */
#include "opcua/NcOpcUaClient.h"

#include "opcua/UaError.h"

#include <charconv>
#include <cstring>
#include <deque>
#include <set>

namespace Quorvant {

namespace {

constexpr uint16_t ControllerNamespace = 1;

// Network and Protocol errors leave the switch and give the bare message. They are listed as cases
// instead of a default, which lets a compiler warn when a new kind is missing here.
std::string ErrorText(const UaError& e)
{
    switch (e.kind()) {
    case UaError::Kind::Timeout:
        return std::string("time-out: ") + e.what();
    case UaError::Kind::Dropped:
        return std::string("dropped connection: ") + e.what();
    case UaError::Kind::Status:
        return "status " + UaStatus::Text(e.status()) + ": " + e.what();
    case UaError::Kind::Network:
    case UaError::Kind::Protocol:
        break;
    }
    return e.what();
}

// Only a Status error fills the second field; a kind that matches no case is reported as Protocol.
CncFailure FailureOf(const UaError& e)
{
    switch (e.kind()) {
    case UaError::Kind::Timeout: return {CncFailure::Reason::Timeout, {}};
    case UaError::Kind::Dropped: return {CncFailure::Reason::Dropped, {}};
    case UaError::Kind::Network: return {CncFailure::Reason::Network, {}};
    case UaError::Kind::Status: return {CncFailure::Reason::Status, UaStatus::Text(e.status())};
    case UaError::Kind::Protocol: break;
    }
    return {CncFailure::Reason::Protocol, {}};
}

CncFailure StatusFailure(uint32_t status)
{
    return {CncFailure::Reason::Status, UaStatus::Text(status)};
}

} // namespace

// Returns false in every case, so a caller can record the failure and leave in one return
// statement.
bool NcOpcUaClient::Fail(const std::string& call, const std::string& what, CncFailure failure)
{
    m_lastError = call + ": " + what;
    m_lastFailure = std::move(failure);
    return false;
}

bool NcOpcUaClient::Fail(const std::string& call, const UaError& error)
{
    return Fail(call, ErrorText(error), FailureOf(error));
}

// Wipes the previous failure before testing the connection, so a call that then succeeds leaves no
// old error behind. After a true result m_client is not null, and callers use it without testing
// again.
bool NcOpcUaClient::Ready(const std::string& call)
{
    m_lastError.clear();
    m_lastFailure = {};
    if (!m_client || !m_client->IsConnected())
        return Fail(call, "not connected", {CncFailure::Reason::NotConnected, {}});
    return true;
}

bool NcOpcUaClient::init()
{
    // A second init drops the running connection and the learned names before the new client
    // replaces the old one.
    cleanup();
    m_client = std::make_unique<OpcUaClient>(m_timeout);
    m_lastError.clear();
    m_lastFailure = {};
    return true;
}

bool NcOpcUaClient::connect(const std::string& url)
{
    m_lastError.clear();
    m_lastFailure = {};
    // Ready cannot be used here, since it would refuse the call for lack of the very connection
    // being made.
    if (!m_client)
        return Fail("connect", "the client is not initialised", {CncFailure::Reason::NotConnected, {}});
    try {
        m_client->Connect(url);
        return true;
    } catch (const UaError& e) {
        return Fail("connect " + url, e);
    }
}

void NcOpcUaClient::browse()
{
    // Emptied before the connection test, so a browse that fails at once leaves no names from an
    // earlier walk.
    m_names.clear();
    if (!Ready("browse"))
        return;
    const UaNodeId objects = UaNodeId::Numeric(0, UaId::ObjectsFolder);
    const UaNodeId hierarchical = UaNodeId::Numeric(0, UaId::HierarchicalReferences);
    constexpr uint32_t mask = OpcUaClient::ClassObject | OpcUaClient::ClassVariable | OpcUaClient::ClassMethod;
    // The queue makes the walk breadth-first, with each node's depth beside it. The node ids in
    // seen stop loops and repeated visits, and Objects itself counts as the first of them.
    std::deque<std::pair<UaNodeId, int>> queue{{objects, 0}};
    std::set<std::string> seen{objects.ToString()};
    // The whole walk is bounded by one deadline that every request and page checks.
    const auto deadline = m_client->CallDeadline();
    try {
        while (!queue.empty() && seen.size() < MaxBrowseNodes) {
            if (std::chrono::steady_clock::now() >= deadline) {
                // The names gathered so far stay in the map and remain usable, although the
                // failure is recorded.
                Fail("browse", "time-out: the walk was cut short after " + std::to_string(seen.size()) + " nodes",
                    {CncFailure::Reason::Timeout, {}});
                return;
            }
            // Depth is counted from Objects at 0. With a limit of 8, a node at depth 7 is still
            // browsed and its children are recorded, but they are not queued.
            const auto [node, depth] = queue.front();
            queue.pop_front();
            // The last argument is the room left under the node limit: with 4000 nodes seen, at
            // most 96 references are asked for. The loop condition keeps it at 1 or more.
            const auto refs = m_client->Browse(node, OpcUaClient::BrowseDirection::Forward, hierarchical, mask, deadline,
                MaxBrowseNodes - seen.size());
            for (const UaReference& r : refs) {
                if (!seen.insert(r.nodeId.ToString()).second)
                    continue;
                // When two nodes share a browse name the first one stays, which in this order is
                // the one nearer to Objects.
                m_names.try_emplace(r.browseName, Entry{r.nodeId, node, true});
                // The server's own standard objects (namespace 0) are not entered.
                if (r.nodeClass == OpcUaClient::ClassObject && r.nodeId.ns != 0 && depth + 1 < MaxBrowseDepth)
                    queue.emplace_back(r.nodeId, depth + 1);
                if (seen.size() >= MaxBrowseNodes)
                    break;
            }
        }
    } catch (const UaError& e) {
        Fail("browse", e);
    }
}

NcOpcUaClient::Entry NcOpcUaClient::Resolve(const std::string& name)
{
    if (const auto it = m_names.find(name); it != m_names.end())
        return it->second;
    // The result is a guess that the server has not confirmed; a wrong name shows only when the
    // node is used. hasParent stays false, which makes loadNcFileByPath look up the owner.
    return Entry{UaNodeId::String(ControllerNamespace, name), {}, false};
}

bool NcOpcUaClient::FormatValue(const UaVariant& v, std::string& text)
{
    // Arrays and unlisted types return false with text left as it was.
    if (v.isArray)
        return false;
    char buffer[64];
    switch (v.type) {
    case UaType::String:
        text = v.text;
        return true;
    case UaType::Boolean:
        text = v.boolean ? "true" : "false";
        return true;
    case UaType::SByte:
    case UaType::Byte:
    case UaType::Int16:
    case UaType::UInt16:
    case UaType::Int32:
    case UaType::Int64:
        text = std::to_string(v.integer);
        return true;
    case UaType::UInt32:
    case UaType::UInt64:
        text = std::to_string(v.unsignedInteger);
        return true;
    case UaType::Float: {
        // The cast selects the float overload. Formatted as a double, a Float of 0.1 would come
        // out as 0.10000000149011612. The shortest form of either type fits well within 64
        // characters, so the error code is not tested.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v.real));
        text.assign(buffer, r.ptr);
        return true;
    }
    case UaType::Double: {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.real);
        text.assign(buffer, r.ptr);
        return true;
    }
    default:
        return false;
    }
}

void NcOpcUaClient::CopyToBuffer(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // For the bytes 61 C3 A9 and size 3, n starts at 2, where A9 is a continuation byte; it steps
    // back to 1, where C3 begins the character, and only the first byte is copied. The index
    // text[n] is read only when n is below the text's size.
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    // Do not cut a multi-byte character: step back to the start of the one that was cut.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool NcOpcUaClient::get_cnc_param(const std::string& name, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return Fail("get_cnc_param " + name, "no buffer", {CncFailure::Reason::Protocol, {}});
    if (!Ready("get_cnc_param " + name))
        return false;
    try {
        const UaDataValue dv = m_client->ReadValue(Resolve(name).node);
        // Only a bad status is refused here, so an uncertain value is still delivered; writes and
        // method calls demand a good one.
        if (UaStatus::IsBad(dv.status))
            return Fail("get_cnc_param " + name, "status " + UaStatus::Text(dv.status), StatusFailure(dv.status));
        std::string text;
        if (!dv.hasValue || !FormatValue(dv.value, text))
            return Fail("get_cnc_param " + name, "the value is not a text or a number",
                {CncFailure::Reason::NotTextOrNumber, {}});
        CopyToBuffer(text, buffer, size);
        return true;
    } catch (const UaError& e) {
        return Fail("get_cnc_param " + name, e);
    }
}

bool NcOpcUaClient::set_cnc_param(const std::string& name, const std::string& value)
{
    if (!Ready("set_cnc_param " + name))
        return false;
    try {
        const uint32_t status = m_client->WriteValue(Resolve(name).node, UaVariant::FromString(value));
        if (!UaStatus::IsGood(status))
            return Fail("set_cnc_param " + name, "status " + UaStatus::Text(status), StatusFailure(status));
        return true;
    } catch (const UaError& e) {
        return Fail("set_cnc_param " + name, e);
    }
}

bool NcOpcUaClient::loadNcFileByPath(const std::string& path)
{
    // This text is both the label in error messages and the browse name under which the method is
    // looked up.
    const std::string call = "loadNcFileByPath";
    if (!Ready(call))
        return false;
    try {
        // The owner's look-up and the call share one deadline.
        const auto deadline = m_client->CallDeadline();
        Entry method = Resolve(call);
        if (!method.hasParent) {
            // The method was not found by browsing: its object is the one that holds it.
            const auto owners = m_client->Browse(method.node, OpcUaClient::BrowseDirection::Inverse,
                UaNodeId::Numeric(0, UaId::HasComponent), OpcUaClient::ClassObject, deadline, 1);
            // An OPC UA method is called on an object, so one is needed even when the server names
            // no owner; the Objects folder then stands in.
            method.parent = owners.empty() ? UaNodeId::Numeric(0, UaId::ObjectsFolder) : owners.front().nodeId;
        }
        const UaCallResult r = m_client->Call(method.parent, method.node, {UaVariant::FromString(path)}, deadline);
        if (!UaStatus::IsGood(r.status))
            return Fail(call, "status " + UaStatus::Text(r.status), StatusFailure(r.status));
        // Only a single Boolean false as the first output counts as a refusal. No outputs, an
        // array or another type count as acceptance once the status is good.
        if (!r.outputs.empty() && r.outputs.front().type == UaType::Boolean && !r.outputs.front().isArray
            && !r.outputs.front().boolean)
            return Fail(call, "the controller refused the file", {CncFailure::Reason::Refused, {}});
        return true;
    } catch (const UaError& e) {
        return Fail(call, e);
    }
}

bool NcOpcUaClient::disConnect()
{
    // The client object is kept, so connect can follow without another init; after cleanup it
    // cannot.
    if (m_client)
        m_client->Disconnect();
    m_names.clear();
    return true;
}

void NcOpcUaClient::cleanup()
{
    if (m_client)
        m_client->Disconnect();
    m_client.reset();
    m_names.clear();
}

} // namespace Quorvant
