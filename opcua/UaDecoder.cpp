/*
 * Walks a byte buffer front to back with a single position that Take alone advances. The
 * fixed-width readers are built on Take, and strings, node ids, variants and headers are built on
 * those in turn. Fields the client has no use for are still decoded, because the next field starts
 * where the last one ended. Nested values share a depth counter, and array lengths pass through
 * one method that also watches the deadline. A failed read throws, so callers see no partial
 * result.
 */
#include "opcua/UaDecoder.h"

#include "opcua/UaError.h"

#include <bit>

namespace Quorvant {

namespace {

constexpr int MaxNesting = 16;

[[noreturn]] void Broken(const std::string& what)
{
    throw UaError(UaError::Kind::Protocol, "malformed message: " + what);
}

// Counts one level of nesting for as long as it is in scope. Sixteen levels pass and the
// seventeenth throws, which keeps crafted input from exhausting the stack through recursion.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : m_depth(depth)
    {
        if (++m_depth > MaxNesting)
            Broken("values nested too deeply");
    }
    ~NestingGuard() { --m_depth; }

private:
    int& m_depth;
};

} // namespace

const uint8_t* UaDecoder::Take(size_t n)
{
    // Compares against the bytes left instead of adding to the position, so a huge n cannot wrap
    // round. The position moves only after the check passes.
    if (n > remaining())
        Broken("ends early");
    const uint8_t* p = m_data + m_pos;
    m_pos += n;
    return p;
}

uint8_t UaDecoder::Byte()
{
    return *Take(1);
}

uint16_t UaDecoder::UInt16()
{
    const uint8_t* p = Take(2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t UaDecoder::UInt32()
{
    // Built up by shifts, so the result does not depend on the host's byte order: bytes 01 02 00
    // 00 give 513.
    const uint8_t* p = Take(4);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}

int64_t UaDecoder::Int64()
{
    // The halves are read in separate statements because the low one must come first, and the
    // order of two reads inside one expression is not fixed.
    const uint64_t lo = UInt32();
    const uint64_t hi = UInt32();
    return static_cast<int64_t>(lo | (hi << 32));
}

double UaDecoder::Double()
{
    return std::bit_cast<double>(static_cast<uint64_t>(Int64()));
}

float UaDecoder::Float()
{
    return std::bit_cast<float>(UInt32());
}

std::optional<std::string> UaDecoder::NullableString()
{
    const int32_t n = Int32();
    // Only -1 means null; length 0 goes on and gives an empty string, so the two stay distinct
    // here.
    if (n == -1)
        return std::nullopt;
    if (n < 0)
        Broken("negative length");
    const uint8_t* p = Take(static_cast<size_t>(n));
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

UaBytes UaDecoder::ByteString()
{
    // Goes through String, so a null byte string and an empty one both come out as no bytes.
    const std::string s = String();
    return UaBytes(s.begin(), s.end());
}

UaNodeId UaDecoder::NodeId()
{
    // The two high bits are flags that belong to an expanded node id, so they are masked off: 0x81
    // is read as form 0x01.
    const uint8_t form = Byte() & 0x3F;
    UaNodeId id;
    switch (form) {
    case 0x00:
        id.numeric = Byte();
        return id;
    case 0x01:
        id.ns = Byte();
        id.numeric = UInt16();
        return id;
    case 0x02:
        id.ns = UInt16();
        id.numeric = UInt32();
        return id;
    case 0x03:
        id.ns = UInt16();
        id.form = UaNodeId::Form::String;
        id.text = String();
        return id;
    case 0x04: {
        id.ns = UInt16();
        id.form = UaNodeId::Form::Guid;
        // A GUID has a fixed size and no length prefix; its 16 bytes are kept raw in the order
        // received.
        const uint8_t* p = Take(16);
        id.text.assign(reinterpret_cast<const char*>(p), 16);
        return id;
    }
    case 0x05:
        id.ns = UInt16();
        id.form = UaNodeId::Form::Opaque;
        id.text = String();
        return id;
    default:
        Broken("unknown node id form");
    }
}

UaExpandedNodeId UaDecoder::ExpandedNodeId()
{
    // Looks at the form byte without consuming it, since NodeId reads the same byte and drops its
    // flags. At the end of the buffer the flags are 0 and NodeId then throws.
    const uint8_t flags = m_pos < m_size ? m_data[m_pos] : 0;
    UaExpandedNodeId id;
    id.nodeId = NodeId();
    if (flags & 0x80)
        id.namespaceUri = String();
    if (flags & 0x40)
        id.serverIndex = UInt32();
    return id;
}

// Consumes exactly one value of the type, even when nothing of it is stored. Stopping short would
// make every later field start at the wrong byte.
void UaDecoder::ScalarInto(UaType type, UaVariant& v)
{
    switch (type) {
    case UaType::Null:
        return;
    case UaType::Boolean:
        v.boolean = Boolean();
        return;
    case UaType::SByte:
        // The signed cast extends the sign: byte 0xFF is stored as -1, whereas the unsigned case
        // below stores 255.
        v.integer = static_cast<int8_t>(Byte());
        return;
    case UaType::Byte:
        v.integer = Byte();
        return;
    case UaType::Int16:
        v.integer = static_cast<int16_t>(UInt16());
        return;
    case UaType::UInt16:
        v.integer = UInt16();
        return;
    case UaType::Int32:
        v.integer = Int32();
        return;
    case UaType::UInt32:
    case UaType::StatusCode:
        // Fills both integer fields, so these two types can be read from either one.
        v.unsignedInteger = UInt32();
        v.integer = static_cast<int64_t>(v.unsignedInteger);
        return;
    case UaType::Int64:
    case UaType::DateTime:
        v.integer = Int64();
        return;
    case UaType::UInt64:
        v.unsignedInteger = UInt64();
        return;
    case UaType::Float:
        v.real = Float();
        return;
    case UaType::Double:
        v.real = Double();
        return;
    case UaType::String:
    case UaType::ByteString:
    case UaType::XmlElement:
        v.text = String();
        return;
    case UaType::Guid:
        Take(16);
        return;
    case UaType::NodeId:
        v.text = NodeId().ToString();
        return;
    case UaType::ExpandedNodeId:
        v.text = ExpandedNodeId().nodeId.ToString();
        return;
    case UaType::QualifiedName:
        v.text = QualifiedName();
        return;
    case UaType::LocalizedText:
        v.text = LocalizedText();
        return;
    case UaType::ExtensionObject:
        ExtensionObject();
        return;
    case UaType::DataValue: {
        // DataValue and Variant can contain each other, so each descent is counted against the
        // nesting limit.
        NestingGuard guard(m_depth);
        DataValue();
        return;
    }
    case UaType::Variant: {
        NestingGuard guard(m_depth);
        Variant();
        return;
    }
    case UaType::DiagnosticInfo:
        SkipDiagnosticInfo();
        return;
    }
    Broken("unknown variant type");
}

UaVariant UaDecoder::Variant()
{
    const uint8_t mask = Byte();
    UaVariant v;
    // The low six bits are the type, 0x80 marks an array and 0x40 adds dimensions. A mask of 0x86
    // is therefore an array of type 6.
    const uint8_t type = mask & 0x3F;
    if (type > static_cast<uint8_t>(UaType::DiagnosticInfo))
        Broken("unknown variant type");
    v.type = static_cast<UaType>(type);
    if (!(mask & 0x80)) {
        ScalarInto(v.type, v);
        return v;
    }
    v.isArray = true;
    const int32_t n = ArrayLength();
    // Null elements take no bytes, so the length alone could claim any count.
    if (v.type == UaType::Null) {
        if (n > MaxEmptyElements)
            Broken("an array of " + std::to_string(n) + " null values");
    } else {
        // Elements are decoded only to move past them; the result records the element type and
        // that it was an array.
        for (int32_t i = 0; i < n; ++i) {
            UaVariant element;
            ScalarInto(v.type, element);
        }
    }
    if (mask & 0x40) {
        const int32_t dims = ArrayLength();
        for (int32_t i = 0; i < dims; ++i)
            Int32();
    }
    return v;
}

UaDataValue UaDecoder::DataValue()
{
    const uint8_t mask = Byte();
    UaDataValue dv;
    if (mask & 0x01) {
        dv.hasValue = true;
        dv.value = Variant();
    }
    if (mask & 0x02)
        dv.status = UInt32();
    if (mask & 0x04)
        Int64();
    // Bit 0x10 is tested ahead of 0x08 because its two-byte field comes earlier in the encoding.
    // Sorting these tests by bit value would misread the fields.
    if (mask & 0x10)
        UInt16();
    if (mask & 0x08)
        Int64();
    if (mask & 0x20)
        UInt16();
    return dv;
}

std::string UaDecoder::LocalizedText()
{
    const uint8_t mask = Byte();
    // The locale precedes the text, so it has to be read to reach it.
    if (mask & 0x01)
        String();
    return (mask & 0x02) ? String() : std::string();
}

std::string UaDecoder::QualifiedName(uint16_t* ns)
{
    const uint16_t index = UInt16();
    if (ns)
        *ns = index;
    return String();
}

UaNodeId UaDecoder::ExtensionObject(UaBytes* body)
{
    UaNodeId type = NodeId();
    const uint8_t encoding = Byte();
    if (encoding == 0x00)
        return type;
    if (encoding != 0x01 && encoding != 0x02)
        Broken("unknown extension object encoding");
    // The body carries its own length, so a type the caller does not know can be passed over
    // whole.
    UaBytes bytes = ByteString();
    if (body)
        *body = std::move(bytes);
    return type;
}

void UaDecoder::SkipDiagnosticInfo()
{
    // Bit 0x40 below makes this method call itself, and a chain of such bytes is cut off by the
    // guard.
    NestingGuard guard(m_depth);
    const uint8_t mask = Byte();
    // Symbolic id, namespace, localized text and locale: indexes into the string table.
    for (uint8_t bit : {0x01, 0x02, 0x04, 0x08})
        if (mask & bit)
            Int32();
    if (mask & 0x10)
        String();
    if (mask & 0x20)
        UInt32();
    if (mask & 0x40)
        SkipDiagnosticInfo();
}

void UaDecoder::SkipDiagnosticInfos()
{
    const int32_t n = ArrayLength();
    for (int32_t i = 0; i < n; ++i)
        SkipDiagnosticInfo();
}

UaResponseHeader UaDecoder::ResponseHeader()
{
    UaResponseHeader h;
    Int64(); // time stamp
    h.requestHandle = UInt32();
    h.serviceResult = UInt32();
    // The diagnostics, string table and additional header are discarded, yet must be read so that
    // the decoder stands at the service's own fields.
    SkipDiagnosticInfo();
    const int32_t strings = ArrayLength();
    for (int32_t i = 0; i < strings; ++i)
        String();
    ExtensionObject();
    return h;
}

int32_t UaDecoder::ArrayLength()
{
    // Tested before the length is read, so each array met inside a large answer is a chance to
    // stop. The default deadline is the maximum time point, which skips the clock call.
    if (m_deadline != Clock::time_point::max() && Clock::now() >= m_deadline)
        throw UaError(UaError::Kind::Timeout, "the answer could not be read before the deadline");
    const int32_t n = Int32();
    if (n == -1)
        return 0;
    // Bounds the caller's loop by the bytes left: with 10 bytes remaining, a length of 11 is
    // refused before any element is read.
    if (n < 0 || static_cast<size_t>(n) > remaining())
        Broken("array length past the end");
    return n;
}

} // namespace Quorvant
