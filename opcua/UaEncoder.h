#pragma once
// Writes the OPC UA binary encoding (little-endian) into a byte buffer.
#include "opcua/UaTypes.h"

#include <optional>
#include <string>

namespace Quorvant {

class UaEncoder {
public:
    void Byte(uint8_t v) { m_bytes.push_back(v); }
    void Boolean(bool v) { Byte(v ? 1 : 0); }
    void UInt16(uint16_t v);
    void UInt32(uint32_t v);
    void Int32(int32_t v) { UInt32(static_cast<uint32_t>(v)); }
    void Int64(int64_t v);
    void Double(double v);
    void Float(float v);
    // A null string is written with length -1.
    void String(const std::optional<std::string>& v);
    void NullString() { Int32(-1); }
    void ByteString(const UaBytes& v);
    void NullByteString() { Int32(-1); }
    void Raw(const UaBytes& v) { m_bytes.insert(m_bytes.end(), v.begin(), v.end()); }
    // The shortest form that holds the id: two-byte, four-byte, numeric, string, GUID, bytes.
    void NodeId(const UaNodeId& id);
    void ExpandedNodeId(const UaExpandedNodeId& id);
    // A scalar of a built-in type that this client writes (Boolean, integers, reals, String).
    void Variant(const UaVariant& v);
    void DataValue(const UaDataValue& v);
    void LocalizedText(const std::string& text);
    void QualifiedName(uint16_t ns, const std::string& name);
    // An extension object with a binary body (encoding byte 1), or with none.
    void ExtensionObject(uint32_t typeId, const UaBytes& body);
    void EmptyExtensionObject();
    // An empty or null array: its length.
    void ArrayLength(int32_t n) { Int32(n); }

    const UaBytes& bytes() const { return m_bytes; }
    UaBytes take() { return std::move(m_bytes); }
    size_t size() const { return m_bytes.size(); }
    // Overwrites four bytes at a position already written.
    void PatchUInt32(size_t at, uint32_t v);

private:
    UaBytes m_bytes;
};

} // namespace Quorvant
