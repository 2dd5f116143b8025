// The binary encoding and the chunk layer on fixed bytes.
#include "opcua/NcOpcUaClient.h"
#include "opcua/UaChunkAssembler.h"
#include "opcua/UaDecoder.h"
#include "opcua/UaEncoder.h"
#include "opcua/UaError.h"
#include "opcua/UaSecureChannel.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

// Checks the encoder, the decoder, the chunk assembler and the client's text conversion on bytes
// held in memory, with no network. Small helpers build the expected bytes, and MsgChunk wraps a
// body piece in a chunk header. Values go through UaEncoder and UaDecoder, where a remaining count
// of 0 shows that the decoder consumed exactly the bytes of the value. Chunks go through
// UaChunkAssembler, which gives nothing until the final piece arrives. Malformed input has to end
// in a UaError. The tests share no state, so their order does not matter.
UaBytes Encoded(const UaNodeId& id)
{
    UaEncoder e;
    e.NodeId(id);
    return e.take();
}

// Gives the bare characters without a length prefix; callers write the four length bytes
// themselves, and those must match the text.
UaBytes Text(const std::string& s)
{
    return UaBytes(s.begin(), s.end());
}

UaBytes Concat(std::initializer_list<UaBytes> parts)
{
    UaBytes out;
    for (const UaBytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A MSG chunk of channel 7, token 3, request 9 with the body piece.
UaBytes MsgChunk(char chunkType, const UaBytes& piece, uint32_t requestId = 9)
{
    UaEncoder e;
    e.Raw({'M', 'S', 'G', static_cast<uint8_t>(chunkType), 0, 0, 0, 0});
    e.UInt32(7);
    e.UInt32(3);
    e.UInt32(1);
    e.UInt32(requestId);
    e.Raw(piece);
    // The size at offset 4 counts the whole chunk, header included, so it can be filled in only at
    // the end: 24 header bytes and a piece of 2 give 26.
    e.PatchUInt32(4, static_cast<uint32_t>(e.size()));
    return e.take();
}

// The first byte names the form and the value picks it: 85 in namespace 0 fits two bytes, 1000
// (0x03E8, low byte first) needs the four-byte form, and 70000 is past 16 bits and takes the
// seven-byte form.
TEST(UaCodecTest, NodeIdsTakeTheirShortestForm)
{
    // 0x03 marks a string id, followed by namespace 1 in two bytes and the length 0x15, which is
    // the 21 characters of the name.
    const UaBytes stringId = Concat({{0x03, 0x01, 0x00, 0x15, 0x00, 0x00, 0x00}, Text("WHstatus_MachineState")});
    const struct {
        UaNodeId id;
        UaBytes bytes;
    } cases[] = {
        {UaNodeId::Numeric(0, 85), {0x00, 0x55}},
        {UaNodeId::Numeric(1, 1000), {0x01, 0x01, 0xE8, 0x03}},
        {UaNodeId::Numeric(2, 70000), {0x02, 0x02, 0x00, 0x70, 0x11, 0x01, 0x00}},
        {UaNodeId::String(1, "WHstatus_MachineState"), stringId},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoded(c.id), c.bytes) << c.id.ToString();
        UaDecoder d(c.bytes);
        EXPECT_EQ(d.NodeId(), c.id) << c.id.ToString();
        EXPECT_EQ(d.remaining(), 0u);
    }
    EXPECT_EQ(UaNodeId::String(1, "WHstatus_MachineState").ToString(), "ns=1;s=WHstatus_MachineState");
}

TEST(UaCodecTest, GuidOpaqueAndExpandedNodeIdsDecode)
{
    UaBytes guid = {0x04, 0x03, 0x00};
    for (uint8_t i = 0; i < 16; ++i)
        guid.push_back(i);
    UaDecoder g(guid);
    const UaNodeId gid = g.NodeId();
    EXPECT_EQ(gid.form, UaNodeId::Form::Guid);
    EXPECT_EQ(gid.ns, 3);
    // The GUID is kept as its 16 raw bytes in text, not as a printed form.
    EXPECT_EQ(gid.text.size(), 16u);

    // A byte-string id with a namespace URI and a server index.
    const UaBytes expanded = Concat({{0xC5, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0xAB, 0xCD, 0x03, 0x00, 0x00, 0x00},
        Text("urn"), {0x05, 0x00, 0x00, 0x00}});
    // 0xC5 is the byte-string form 0x05 with flag 0x80 for the namespace URI and 0x40 for the
    // server index; both follow the id in that order.
    UaDecoder x(expanded);
    const UaExpandedNodeId e = x.ExpandedNodeId();
    EXPECT_EQ(e.nodeId.form, UaNodeId::Form::Opaque);
    EXPECT_EQ(e.nodeId.text, "\xAB\xCD");
    EXPECT_EQ(e.namespaceUri, "urn");
    EXPECT_EQ(e.serverIndex, 5u);
    EXPECT_EQ(x.remaining(), 0u);
}

TEST(UaCodecTest, VariantsRoundTrip)
{
    const UaVariant values[] = {UaVariant::FromString("零件 1.nc"), UaVariant::FromInt32(-42), UaVariant::FromDouble(2.5),
        UaVariant::FromBoolean(true)};
    // Every field is compared, not just the one the type uses, so a decoder that fills a field of
    // another type is caught as well.
    for (const UaVariant& v : values) {
        UaEncoder e;
        e.Variant(v);
        UaDecoder d(e.bytes());
        const UaVariant back = d.Variant();
        EXPECT_EQ(back.type, v.type);
        EXPECT_EQ(back.text, v.text);
        EXPECT_EQ(back.integer, v.integer);
        EXPECT_EQ(back.real, v.real);
        EXPECT_EQ(back.boolean, v.boolean);
        EXPECT_EQ(d.remaining(), 0u);
    }
    UaEncoder e;
    e.Variant(UaVariant::FromInt32(42));
    // A round trip would also pass if encoder and decoder shared a mistake; these fixed bytes pin
    // the layout: type 6 for Int32, then 42 with the low byte first.
    EXPECT_EQ(e.bytes(), (UaBytes{0x06, 0x2A, 0x00, 0x00, 0x00}));
}

TEST(UaCodecTest, NullStringsArraysAndBadDataValues)
{
    // A length of -1 means a null string, which is distinct from an empty one of length 0.
    const UaBytes nullBytes{0xFF, 0xFF, 0xFF, 0xFF};
    UaDecoder nullString(nullBytes);
    EXPECT_FALSE(nullString.NullableString().has_value());

    // An Int32 array [1, 2] with dimensions [2], then a Boolean: the array is read past.
    const UaBytes arrayBytes{0xC6, 0x02, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x01, 0, 0, 0, 2, 0, 0, 0, 0x01, 0x01};
    UaDecoder array(arrayBytes);
    EXPECT_TRUE(array.Variant().isArray);
    // This second value decodes correctly only if the first call consumed both the elements and
    // the dimensions; otherwise it would start inside the array.
    EXPECT_TRUE(array.Variant().boolean);

    // A data value with only a status: BadNodeIdUnknown.
    const UaBytes badBytes{0x02, 0x00, 0x00, 0x34, 0x80};
    UaDecoder bad(badBytes);
    const UaDataValue dv = bad.DataValue();
    EXPECT_FALSE(dv.hasValue);
    EXPECT_EQ(dv.status, 0x80340000u);
    EXPECT_TRUE(UaStatus::IsBad(dv.status));

    // With a value, a source time stamp and server picoseconds.
    const UaBytes fullBytes{0x25, 0x01, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x10, 0x00};
    // The mask 0x25 is value 0x01, source time 0x04 and server picoseconds 0x20. After the Boolean
    // 01 00 come eight bytes of time and two of picoseconds, which have to be consumed though
    // nothing reads them here.
    UaDecoder full(fullBytes);
    const UaDataValue f = full.DataValue();
    EXPECT_TRUE(f.hasValue);
    EXPECT_FALSE(f.value.boolean);
    EXPECT_EQ(full.remaining(), 0u);
}

TEST(UaCodecTest, BrokenBytesAreErrorsNotReadsPastTheEnd)
{
    // The lengths are wrong in different ways: 16 characters claimed with one present, a count of
    // 0x7FFFFFFF with no elements, and -2, because -1 would be a valid null string.
    const UaBytes cases[] = {
        {0x03, 0x01, 0x00, 0x10, 0x00, 0x00, 0x00, 'a'}, // string id longer than the bytes
        {0x07, 0x00}, // unknown node id form
        {0x1F}, // unknown variant type
        {0x86, 0xFF, 0xFF, 0xFF, 0x7F}, // array count past the end
        {0x0C, 0xFE, 0xFF, 0xFF, 0xFF}, // negative string length
    };
    for (const UaBytes& bytes : cases) {
        UaDecoder d(bytes);
        // The first byte chooses the decoder call: 0x03 and 0x07 are read as node ids, the rest as
        // variants. A new node id case with another first byte needs adding to this condition.
        EXPECT_THROW(
            {
                if (bytes[0] == 0x03 || bytes[0] == 0x07)
                    d.NodeId();
                else
                    d.Variant();
            },
            UaError);
    }
}

TEST(UaCodecTest, ServiceFaultGivesItsStatus)
{
    // Builds a response header by hand after the type id; the status is its third field, and
    // ParseResponse has to throw it instead of returning the body.
    UaEncoder e;
    e.NodeId(UaNodeId::Numeric(0, UaId::ServiceFault));
    e.Int64(0); // time stamp
    e.UInt32(5); // handle
    e.UInt32(0x80280000); // BadSessionIdInvalid... any bad status
    e.Byte(0); // no diagnostics
    e.ArrayLength(-1);
    e.EmptyExtensionObject();
    try {
        UaSecureChannel::ParseResponse(e.bytes());
        FAIL() << "a fault must throw";
    } catch (const UaError& error) {
        EXPECT_EQ(error.kind(), UaError::Kind::Status);
        EXPECT_EQ(error.status(), 0x80280000u);
    }

    UaEncoder ok;
    ok.NodeId(UaNodeId::Numeric(0, UaId::ReadResponse));
    // 0xAA is no valid response header, so this also shows that ParseResponse hands on what
    // follows the type id undecoded.
    ok.Byte(0xAA);
    const UaResponse r = UaSecureChannel::ParseResponse(ok.bytes());
    EXPECT_EQ(r.typeId, UaId::ReadResponse);
    EXPECT_EQ(r.body, UaBytes{0xAA});
}

TEST(UaCodecTest, ChunksReassembleIntoOneBody)
{
    UaChunkAssembler a(1024, 8);
    EXPECT_FALSE(a.Add(MsgChunk('C', {1, 2})).has_value());
    EXPECT_FALSE(a.Add(MsgChunk('C', {3})).has_value());
    // Only the F chunk completes the message; the pieces 1 2, 3 and 4 5 are joined in order of
    // arrival, without their headers.
    const auto m = a.Add(MsgChunk('F', {4, 5}));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->type, "MSG");
    EXPECT_EQ(m->channelId, 7u);
    EXPECT_EQ(m->tokenId, 3u);
    EXPECT_EQ(m->requestId, 9u);
    EXPECT_EQ(m->body, (UaBytes{1, 2, 3, 4, 5}));
    // The next message starts afresh.
    const auto next = a.Add(MsgChunk('F', {6}, 10));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->body, UaBytes{6});
}

TEST(UaCodecTest, AbortErrAndOversizedMessagesAreErrors)
{
    // The body of an abort chunk is not message data but a status code followed by a reason text.
    UaEncoder abort;
    abort.UInt32(0x80AC0000);
    abort.String(std::string("aborted"));
    UaChunkAssembler a(1024, 8);
    // Leaves a piece waiting, so that the abort arrives in the middle of a message.
    a.Add(MsgChunk('C', {1}));
    try {
        a.Add(MsgChunk('A', abort.bytes()));
        FAIL() << "an abort chunk must throw";
    } catch (const UaError& e) {
        EXPECT_EQ(e.kind(), UaError::Kind::Status);
        EXPECT_EQ(e.status(), 0x80AC0000u);
    }
    // After the abort a whole message is taken again.
    EXPECT_TRUE(a.Add(MsgChunk('F', {2})).has_value());

    // An ERR message has no channel, token, sequence or request fields: the status comes straight
    // after the eight header bytes, so MsgChunk cannot build it.
    UaEncoder err;
    err.Raw({'E', 'R', 'R', 'F', 0, 0, 0, 0});
    err.UInt32(0x80070000);
    err.String(std::string("too large"));
    err.PatchUInt32(4, static_cast<uint32_t>(err.size()));
    try {
        a.Add(err.bytes());
        FAIL() << "ERR must throw";
    } catch (const UaError& e) {
        EXPECT_EQ(e.status(), 0x80070000u);
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos);
    }

    // Allows a body of 4 bytes and 2 chunks. Five bytes break the first limit; later three chunks
    // of one byte each stay within it and break the second.
    UaChunkAssembler small(4, 2);
    EXPECT_THROW(small.Add(MsgChunk('F', {1, 2, 3, 4, 5})), UaError);
    small.Add(MsgChunk('C', {1}));
    small.Add(MsgChunk('C', {1}));
    EXPECT_THROW(small.Add(MsgChunk('F', {1})), UaError);

    // The chunk really has 25 bytes, while the changed size field claims 127.
    UaBytes lying = MsgChunk('F', {1});
    lying[4] = 0x7F; // size field that does not match
    EXPECT_THROW(a.Add(lying), UaError);
    EXPECT_THROW(a.Add(MsgChunk('X', {1})), UaError);
}

TEST(UaCodecTest, EndpointUrlsKeepTheGivenAddress)
{
    UaEndpointUrl u;
    ASSERT_TRUE(UaEndpointUrl::Parse("opc.tcp://localhost:9027/WhCnc/OpcUaServer", u));
    EXPECT_EQ(u.host, "localhost");
    EXPECT_EQ(u.port, 9027);
    // The brackets only separate an IPv6 address from the port and are not part of the host.
    ASSERT_TRUE(UaEndpointUrl::Parse("opc.tcp://[::1]:4841", u));
    EXPECT_EQ(u.host, "::1");
    EXPECT_EQ(u.port, 4841);
    // In turn: another scheme, an empty host, a port above 65535, and a port with a letter in it.
    for (const char* bad : {"http://localhost:9027/", "opc.tcp://:9027/", "opc.tcp://host:99999/", "opc.tcp://host:12x/"})
        EXPECT_FALSE(UaEndpointUrl::Parse(bad, u)) << bad;
}

TEST(UaCodecTest, ValuesBecomeTextCutAtCharacterBoundaries)
{
    UaVariant u32;
    u32.type = UaType::UInt32;
    // Above the Int32 maximum of 2147483647, so a conversion through a signed 32-bit number would
    // show up as a wrong text.
    u32.unsignedInteger = 4000000000u;
    UaVariant f;
    f.type = UaType::Float;
    f.real = 0.5;
    const struct {
        UaVariant value;
        const char* text;
    } cases[] = {
        {UaVariant::FromString("1"), "1"},
        {UaVariant::FromInt32(-7), "-7"},
        {UaVariant::FromDouble(1.25), "1.25"},
        {f, "0.5"},
        {u32, "4000000000"},
        {UaVariant::FromBoolean(false), "false"},
    };
    for (const auto& c : cases) {
        std::string text;
        ASSERT_TRUE(NcOpcUaClient::FormatValue(c.value, text));
        EXPECT_EQ(text, c.text);
    }
    UaVariant nodeId;
    nodeId.type = UaType::NodeId;
    std::string text;
    // A type without a text form is reported by false, not by an empty text.
    EXPECT_FALSE(NcOpcUaClient::FormatValue(nodeId, text));

    // Six bytes leave five for text and one for the terminating zero; "ab" and the first
    // three-byte character fill them exactly, and the second character is dropped whole.
    char buffer[6];
    NcOpcUaClient::CopyToBuffer("ab零件", buffer, sizeof buffer); // 'a' 'b' and 3 + 3 bytes
    EXPECT_STREQ(buffer, "ab零");
    NcOpcUaClient::CopyToBuffer("abcdefgh", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abcde");
    // An empty text still writes the terminating zero, so nothing of "abcde" shows through.
    NcOpcUaClient::CopyToBuffer("", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

} // namespace
} // namespace Quorvant
