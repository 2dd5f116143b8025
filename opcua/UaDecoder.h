#pragma once
// Reads the OPC UA binary encoding (little-endian) from a byte buffer. Every read checks the
// bytes left: a short buffer, a negative length other than -1 or a length past the end is a
// protocol error (UaError), never a read outside the buffer. Decoding is linear in the bytes:
// an array whose elements take no bytes (Null values) is refused above a small count, and a
// decoder given the call's deadline checks it at every array, so no answer can hold a call
// past its bound.
#include "opcua/UaTypes.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace Quorvant {

class UaDecoder {
public:
    using Clock = std::chrono::steady_clock;
    // The most elements an array of values that take no bytes may claim.
    static constexpr int32_t MaxEmptyElements = 1024;

    UaDecoder(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    explicit UaDecoder(const UaBytes& bytes) : UaDecoder(bytes.data(), bytes.size()) {}
    UaDecoder(const UaBytes& bytes, Clock::time_point deadline) : UaDecoder(bytes.data(), bytes.size())
    {
        m_deadline = deadline;
    }
    // The decoder keeps a pointer into the bytes: they must outlive it.
    explicit UaDecoder(UaBytes&&) = delete;
    UaDecoder(UaBytes&&, Clock::time_point) = delete;

    uint8_t Byte();
    bool Boolean() { return Byte() != 0; }
    uint16_t UInt16();
    uint32_t UInt32();
    int32_t Int32() { return static_cast<int32_t>(UInt32()); }
    int64_t Int64();
    uint64_t UInt64() { return static_cast<uint64_t>(Int64()); }
    double Double();
    float Float();
    // A null string (length -1) gives nullopt.
    std::optional<std::string> NullableString();
    // A null string reads as "".
    std::string String() { return NullableString().value_or(std::string()); }
    UaBytes ByteString();
    UaNodeId NodeId();
    UaExpandedNodeId ExpandedNodeId();
    UaVariant Variant();
    UaDataValue DataValue();
    // The text of a localized text (its locale dropped).
    std::string LocalizedText();
    // The name of a qualified name; its namespace index into ns when given.
    std::string QualifiedName(uint16_t* ns = nullptr);
    // The type id of an extension object; its binary body into body when given.
    UaNodeId ExtensionObject(UaBytes* body = nullptr);
    void SkipDiagnosticInfo();
    void SkipDiagnosticInfos();
    UaResponseHeader ResponseHeader();
    // The element count of an array: -1 (null) reads as 0; a count that cannot fit in the
    // bytes left (each element takes at least one byte) is an error.
    int32_t ArrayLength();

    size_t remaining() const { return m_size - m_pos; }
    size_t position() const { return m_pos; }

private:
    const uint8_t* Take(size_t n);
    // Reads one value of the type and keeps it when it is a scalar this client uses.
    void ScalarInto(UaType type, UaVariant& v);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    int m_depth = 0;
    Clock::time_point m_deadline = Clock::time_point::max();
};

} // namespace Quorvant
