// The receive path (chunk assembly, then the decoding of an answer) fed with mutations of well
// formed answers: every input ends in a message or a UaError, never in a crash, a read outside
// the buffer (the sanitizers watch) or a long stall. The test command runs a few thousand
// inputs from a fixed seed; scripts/fuzz-opcua runs millions (QV_FUZZ_ITERATIONS, QV_FUZZ_SEED).
#include "opcua/UaChunkAssembler.h"
#include "opcua/UaDecoder.h"
#include "opcua/UaEncoder.h"
#include "opcua/UaError.h"
#include "opcua/UaSecureChannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

namespace Quorvant {
namespace {

UaBytes FuzzMsgChunk(char chunkType, const UaBytes& piece)
{
    UaEncoder e;
    e.Raw({'M', 'S', 'G', static_cast<uint8_t>(chunkType), 0, 0, 0, 0});
    e.UInt32(7);
    e.UInt32(3);
    e.UInt32(1);
    e.UInt32(9);
    e.Raw(piece);
    e.PatchUInt32(4, static_cast<uint32_t>(e.size()));
    return e.take();
}

void FuzzResponseHeader(UaEncoder& e)
{
    e.Int64(0);
    e.UInt32(1);
    e.UInt32(0);
    e.Byte(0);
    e.ArrayLength(0);
    e.EmptyExtensionObject();
}

// Well-formed answers of the kinds the client reads.
std::vector<UaBytes> FuzzSeeds()
{
    std::vector<UaBytes> seeds;
    {
        UaEncoder e; // a browse answer with two references and a continuation point
        e.NodeId(UaNodeId::Numeric(0, UaId::BrowseResponse));
        FuzzResponseHeader(e);
        e.ArrayLength(1);
        e.UInt32(0);
        e.ByteString(UaBytes{'c', 'p'});
        e.ArrayLength(2);
        for (int i = 0; i < 2; ++i) {
            e.NodeId(UaNodeId::Numeric(0, UaId::HasComponent));
            e.Boolean(true);
            e.ExpandedNodeId(UaExpandedNodeId{UaNodeId::String(1, "WHstatus_MachineState"), {}, 0});
            e.QualifiedName(1, "WHstatus_MachineState");
            e.LocalizedText("state");
            e.UInt32(2);
            e.ExpandedNodeId(UaExpandedNodeId{UaNodeId::Numeric(0, 63), {}, 0});
        }
        e.ArrayLength(0);
        seeds.push_back(e.take());
    }
    {
        UaEncoder e; // a read answer: a string value, then an array of variants
        e.NodeId(UaNodeId::Numeric(0, UaId::ReadResponse));
        FuzzResponseHeader(e);
        e.ArrayLength(2);
        UaDataValue dv;
        dv.hasValue = true;
        dv.value = UaVariant::FromString("1 idle");
        e.DataValue(dv);
        e.Byte(0x01);
        e.Byte(0x80 | static_cast<uint8_t>(UaType::Variant));
        e.ArrayLength(3);
        for (int i = 0; i < 3; ++i) {
            e.Byte(static_cast<uint8_t>(UaType::Double));
            e.Double(i * 1.5);
        }
        e.ArrayLength(0);
        seeds.push_back(e.take());
    }
    {
        UaEncoder e; // a service fault
        e.NodeId(UaNodeId::Numeric(0, UaId::ServiceFault));
        e.Int64(0);
        e.UInt32(1);
        e.UInt32(0x80340000);
        e.Byte(0);
        e.ArrayLength(0);
        e.EmptyExtensionObject();
        seeds.push_back(e.take());
    }
    return seeds;
}

// Reads an answer body the way the client's calls do, as far as it goes.
void FuzzDecode(const UaBytes& body)
{
    const UaResponse r = UaSecureChannel::ParseResponse(body);
    UaDecoder d(r.body, std::chrono::steady_clock::now() + std::chrono::seconds(5));
    d.ResponseHeader();
    if (r.typeId == UaId::BrowseResponse) {
        const int32_t results = d.ArrayLength();
        for (int32_t i = 0; i < results; ++i) {
            d.UInt32();
            d.ByteString();
            const int32_t refs = d.ArrayLength();
            for (int32_t k = 0; k < refs; ++k) {
                d.NodeId();
                d.Boolean();
                d.ExpandedNodeId();
                d.QualifiedName();
                d.LocalizedText();
                d.UInt32();
                d.ExpandedNodeId();
            }
        }
    } else {
        const int32_t values = d.ArrayLength();
        for (int32_t i = 0; i < values; ++i)
            d.DataValue();
    }
    d.SkipDiagnosticInfos();
}

UaBytes Mutate(UaBytes bytes, std::mt19937_64& random)
{
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const size_t at = random() % bytes.size();
        switch (random() % 6) {
        case 0:
            bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
            break;
        case 1:
            bytes[at] = static_cast<uint8_t>(random());
            break;
        case 2: // a length-like value: -1, 0, huge, or just past the end
            if (at + 4 <= bytes.size()) {
                const uint32_t values[] = {0xFFFFFFFFu, 0u, 0x7FFFFFFFu, static_cast<uint32_t>(bytes.size())};
                const uint32_t v = values[random() % 4];
                for (int b = 0; b < 4; ++b)
                    bytes[at + b] = static_cast<uint8_t>(v >> (8 * b));
            }
            break;
        case 3:
            bytes.resize(at);
            break;
        case 4:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
            break;
        default:
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        }
    }
    return bytes;
}

long FuzzSetting(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

TEST(UaReceiveFuzzTest, MutatedAnswersEndInAMessageOrAnError)
{
    const long iterations = FuzzSetting("QV_FUZZ_ITERATIONS", 4000);
    std::mt19937_64 random(static_cast<uint64_t>(FuzzSetting("QV_FUZZ_SEED", 20261218)));
    const std::vector<UaBytes> seeds = FuzzSeeds();
    long messages = 0, errors = 0;
    for (long i = 0; i < iterations; ++i) {
        const UaBytes& seed = seeds[static_cast<size_t>(i) % seeds.size()];
        UaChunkAssembler assembler(1 << 20, 16);
        try {
            // Half the inputs arrive in two chunks, the mutation in the body or in a header.
            std::vector<UaBytes> chunks;
            if (i % 2 == 0) {
                chunks.push_back(FuzzMsgChunk('F', seed));
            } else {
                const size_t half = seed.size() / 2;
                chunks.push_back(FuzzMsgChunk('C', UaBytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(half))));
                chunks.push_back(FuzzMsgChunk('F', UaBytes(seed.begin() + static_cast<std::ptrdiff_t>(half), seed.end())));
            }
            UaBytes& victim = chunks[random() % chunks.size()];
            victim = Mutate(victim, random);
            for (const UaBytes& chunk : chunks) {
                if (const auto m = assembler.Add(chunk)) {
                    FuzzDecode(m->body);
                    ++messages;
                }
            }
        } catch (const UaError&) {
            ++errors;
        }
    }
    // Both ends are reached: some mutations still read, many are refused (the rest leave a
    // message waiting for chunks that never come).
    EXPECT_GT(errors, 0);
    EXPECT_GT(messages, 0);
}

} // namespace
} // namespace Quorvant
