#pragma once
// The values of the OPC UA binary encoding that this client sends and reads.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

using UaBytes = std::vector<uint8_t>;

namespace UaStatus {
inline constexpr uint32_t Good = 0;
inline bool IsBad(uint32_t status) { return (status & 0x80000000u) != 0; }
inline bool IsGood(uint32_t status) { return (status & 0xC0000000u) == 0; }
// "0x80340000" style text of a status code.
std::string Text(uint32_t status);
} // namespace UaStatus

// The binary encoding ids of the structures exchanged.
namespace UaId {
inline constexpr uint32_t ObjectsFolder = 85;
inline constexpr uint32_t HierarchicalReferences = 33;
inline constexpr uint32_t HasComponent = 47;
inline constexpr uint32_t AnonymousIdentityToken = 321;
inline constexpr uint32_t ServiceFault = 397;
inline constexpr uint32_t OpenSecureChannelRequest = 446;
inline constexpr uint32_t OpenSecureChannelResponse = 449;
inline constexpr uint32_t CloseSecureChannelRequest = 452;
inline constexpr uint32_t CreateSessionRequest = 461;
inline constexpr uint32_t CreateSessionResponse = 464;
inline constexpr uint32_t ActivateSessionRequest = 467;
inline constexpr uint32_t ActivateSessionResponse = 470;
inline constexpr uint32_t CloseSessionRequest = 473;
inline constexpr uint32_t CloseSessionResponse = 476;
inline constexpr uint32_t BrowseRequest = 527;
inline constexpr uint32_t BrowseResponse = 530;
inline constexpr uint32_t BrowseNextRequest = 533;
inline constexpr uint32_t BrowseNextResponse = 536;
inline constexpr uint32_t ReadRequest = 631;
inline constexpr uint32_t ReadResponse = 634;
inline constexpr uint32_t WriteRequest = 673;
inline constexpr uint32_t WriteResponse = 676;
inline constexpr uint32_t CallRequest = 712;
inline constexpr uint32_t CallResponse = 715;
inline constexpr uint32_t AttributeValue = 13;
} // namespace UaId

// The built-in types of a Variant, by their encoding number.
enum class UaType : uint8_t {
    Null = 0, Boolean = 1, SByte = 2, Byte = 3, Int16 = 4, UInt16 = 5, Int32 = 6, UInt32 = 7,
    Int64 = 8, UInt64 = 9, Float = 10, Double = 11, String = 12, DateTime = 13, Guid = 14,
    ByteString = 15, XmlElement = 16, NodeId = 17, ExpandedNodeId = 18, StatusCode = 19,
    QualifiedName = 20, LocalizedText = 21, ExtensionObject = 22, DataValue = 23, Variant = 24,
    DiagnosticInfo = 25
};

struct UaNodeId {
    enum class Form : uint8_t { Numeric, String, Guid, Opaque };
    uint16_t ns = 0;
    Form form = Form::Numeric;
    uint32_t numeric = 0;
    // The string identifier, or the 16 GUID bytes as encoded, or the opaque bytes.
    std::string text;

    static UaNodeId Numeric(uint16_t ns, uint32_t id) { return {ns, Form::Numeric, id, {}}; }
    static UaNodeId String(uint16_t ns, std::string id) { return {ns, Form::String, 0, std::move(id)}; }
    bool IsNull() const { return ns == 0 && form == Form::Numeric && numeric == 0; }
    bool operator==(const UaNodeId&) const = default;
    // "ns=1;s=Name", "i=85"
    std::string ToString() const;
};

struct UaExpandedNodeId {
    UaNodeId nodeId;
    std::string namespaceUri;
    uint32_t serverIndex = 0;
};

// A scalar value (arrays are read and skipped: this client needs none of them as values).
struct UaVariant {
    UaType type = UaType::Null;
    bool isArray = false;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0.0;
    std::string text;

    static UaVariant FromString(std::string s)
    {
        UaVariant v;
        v.type = UaType::String;
        v.text = std::move(s);
        return v;
    }
    static UaVariant FromBoolean(bool b)
    {
        UaVariant v;
        v.type = UaType::Boolean;
        v.boolean = b;
        return v;
    }
    static UaVariant FromInt32(int32_t i)
    {
        UaVariant v;
        v.type = UaType::Int32;
        v.integer = i;
        return v;
    }
    static UaVariant FromDouble(double d)
    {
        UaVariant v;
        v.type = UaType::Double;
        v.real = d;
        return v;
    }
};

struct UaDataValue {
    bool hasValue = false;
    UaVariant value;
    uint32_t status = UaStatus::Good;
};

struct UaResponseHeader {
    uint32_t requestHandle = 0;
    uint32_t serviceResult = UaStatus::Good;
};

} // namespace Quorvant
