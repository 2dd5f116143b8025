/*
 * Appends values to a growing byte buffer, low byte first. The composite writers are built from
 * the integer and string ones, so field order is simply the order of the calls. Values that cannot
 * be represented throw a protocol error. Two places go back to bytes already written: the flags of
 * an expanded node id and PatchUInt32.
 */
#include "opcua/UaEncoder.h"

#include "opcua/UaError.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Quorvant {

void UaEncoder::UInt16(uint16_t v)
{
    Byte(static_cast<uint8_t>(v));
    Byte(static_cast<uint8_t>(v >> 8));
}

void UaEncoder::UInt32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        Byte(static_cast<uint8_t>(v >> (8 * i)));
}

void UaEncoder::Int64(int64_t v)
{
    // Shifts are done on the unsigned form, so the sign bit is treated as an ordinary bit.
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        Byte(static_cast<uint8_t>(u >> (8 * i)));
}

void UaEncoder::Double(double v)
{
    Int64(static_cast<int64_t>(std::bit_cast<uint64_t>(v)));
}

void UaEncoder::Float(float v)
{
    UInt32(std::bit_cast<uint32_t>(v));
}

void UaEncoder::String(const std::optional<std::string>& v)
{
    // Null and empty differ on the wire: null is length -1, while an empty string is length 0 with
    // no bytes after it.
    if (!v) {
        NullString();
        return;
    }
    if (v->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw UaError(UaError::Kind::Protocol, "string too long to encode");
    Int32(static_cast<int32_t>(v->size()));
    m_bytes.insert(m_bytes.end(), v->begin(), v->end());
}

void UaEncoder::ByteString(const UaBytes& v)
{
    Int32(static_cast<int32_t>(v.size()));
    Raw(v);
}

void UaEncoder::NodeId(const UaNodeId& id)
{
    switch (id.form) {
    case UaNodeId::Form::Numeric:
        // Picks the smallest form that fits. In namespace 0, id 255 takes two bytes in all, while
        // id 300 takes four: 01 00 2C 01. An id above 65535 or a namespace above 255 needs the
        // seven-byte form.
        if (id.ns == 0 && id.numeric <= 0xFF) {
            Byte(0x00);
            Byte(static_cast<uint8_t>(id.numeric));
        } else if (id.ns <= 0xFF && id.numeric <= 0xFFFF) {
            Byte(0x01);
            Byte(static_cast<uint8_t>(id.ns));
            UInt16(static_cast<uint16_t>(id.numeric));
        } else {
            Byte(0x02);
            UInt16(id.ns);
            UInt32(id.numeric);
        }
        return;
    case UaNodeId::Form::String:
        Byte(0x03);
        UInt16(id.ns);
        String(id.text);
        return;
    case UaNodeId::Form::Guid:
        // No length is written for a GUID, so any other size would shift everything that follows
        // it.
        if (id.text.size() != 16)
            throw UaError(UaError::Kind::Protocol, "a GUID node id needs 16 bytes");
        Byte(0x04);
        UInt16(id.ns);
        m_bytes.insert(m_bytes.end(), id.text.begin(), id.text.end());
        return;
    case UaNodeId::Form::Opaque:
        Byte(0x05);
        UInt16(id.ns);
        String(id.text);
        return;
    }
}

void UaEncoder::ExpandedNodeId(const UaExpandedNodeId& id)
{
    // Remembers where the form byte will land, because NodeId chooses the form and the flags are
    // merged into that byte afterwards. The URI must precede the server index, matching the order
    // in which the decoder reads them.
    const size_t at = m_bytes.size();
    NodeId(id.nodeId);
    if (!id.namespaceUri.empty())
        m_bytes[at] |= 0x80;
    if (id.serverIndex != 0)
        m_bytes[at] |= 0x40;
    if (!id.namespaceUri.empty())
        String(id.namespaceUri);
    if (id.serverIndex != 0)
        UInt32(id.serverIndex);
}

void UaEncoder::Variant(const UaVariant& v)
{
    if (v.isArray)
        throw UaError(UaError::Kind::Protocol, "array variants are not written");
    // The type byte goes out without the array or dimension bits, which is why arrays are turned
    // away first.
    Byte(static_cast<uint8_t>(v.type));
    switch (v.type) {
    case UaType::Null:
        return;
    case UaType::Boolean:
        Boolean(v.boolean);
        return;
    case UaType::SByte:
    case UaType::Byte:
        // Keeps the low eight bits, so -1 is written as 0xFF and the type byte tells the reader
        // whether to restore the sign.
        Byte(static_cast<uint8_t>(v.integer));
        return;
    case UaType::Int16:
    case UaType::UInt16:
        UInt16(static_cast<uint16_t>(v.integer));
        return;
    case UaType::Int32:
        Int32(static_cast<int32_t>(v.integer));
        return;
    case UaType::UInt32:
    case UaType::StatusCode:
        // Taken from the unsigned field, not from integer as for the smaller types, so a caller
        // must fill that one.
        UInt32(static_cast<uint32_t>(v.unsignedInteger));
        return;
    case UaType::Int64:
    case UaType::DateTime:
        Int64(v.integer);
        return;
    case UaType::UInt64:
        Int64(static_cast<int64_t>(v.unsignedInteger));
        return;
    case UaType::Float:
        Float(static_cast<float>(v.real));
        return;
    case UaType::Double:
        Double(v.real);
        return;
    case UaType::String:
    case UaType::ByteString:
    case UaType::XmlElement:
        String(v.text);
        return;
    default:
        throw UaError(UaError::Kind::Protocol, "variant type not written by this client");
    }
}

void UaEncoder::DataValue(const UaDataValue& v)
{
    // The mask precedes the fields it announces, so it is worked out first. A Good status is left
    // out: a good value has mask 0x01, a bad status without a value 0x02.
    uint8_t mask = 0;
    if (v.hasValue)
        mask |= 0x01;
    if (v.status != UaStatus::Good)
        mask |= 0x02;
    Byte(mask);
    if (v.hasValue)
        Variant(v.value);
    if (v.status != UaStatus::Good)
        UInt32(v.status);
}

void UaEncoder::LocalizedText(const std::string& text)
{
    // The mask announces text only, with no locale.
    Byte(0x02);
    String(text);
}

void UaEncoder::QualifiedName(uint16_t ns, const std::string& name)
{
    UInt16(ns);
    String(name);
}

void UaEncoder::ExtensionObject(uint32_t typeId, const UaBytes& body)
{
    // The type id is always written in namespace 0.
    NodeId(UaNodeId::Numeric(0, typeId));
    Byte(0x01);
    ByteString(body);
}

void UaEncoder::EmptyExtensionObject()
{
    NodeId(UaNodeId{});
    Byte(0x00);
}

void UaEncoder::PatchUInt32(size_t at, uint32_t v)
{
    // Meant for a field whose value is known only after later bytes are written. The range-checked
    // access throws std::out_of_range instead of writing past the end.
    for (int i = 0; i < 4; ++i)
        m_bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace Quorvant
