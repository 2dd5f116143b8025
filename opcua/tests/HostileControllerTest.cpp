// The controller calls against controllers of our own that misbehave on purpose: answers just
// inside the time-out, pages without end (slow ones and huge ones), a value that claims
// millions of null elements. Each call must end within its time-out and a little more, with an
// error that says what happened, and without holding what the controller sent.
#include "opcua/NcOpcUaClient.h"

#include "HostileCncServer.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define QV_HEAP_OF_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_HEAP_OF_SANITIZER 1
#endif
#endif

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

using Testing::HostileCncServer;
using Testing::HostileScenario;
using namespace std::chrono_literals;

constexpr auto HostileTimeout = 1000ms;
constexpr auto HostileSlack = 500ms;

#ifdef QV_HEAP_OF_SANITIZER
// Under AddressSanitizer the resident size holds the freed blocks that it keeps in quarantine
// (hundreds of MiB by default) and its shadow of them: what the program holds is measured on
// its heap instead, as the growth of the bytes allocated and not yet freed, every allocation
// and free counted by the sanitizer's hooks, at its peak since the reset.
} // namespace
} // namespace Quorvant

// The sanitizer's allocator interface (its runtime has it; not every compiler ships its header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* p);
size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace Quorvant {
namespace {

std::atomic<long long> g_heapNow{0};
std::atomic<long long> g_heapPeak{0};

void CountAllocation(const volatile void*, size_t size)
{
    const long long now = g_heapNow += static_cast<long long>(size);
    for (long long peak = g_heapPeak; now > peak && !g_heapPeak.compare_exchange_weak(peak, now);) {
    }
}

void CountFree(const volatile void* block)
{
    if (block && __sanitizer_get_ownership(block))
        g_heapNow -= static_cast<long long>(__sanitizer_get_allocated_size(block));
}

const bool g_heapCounted = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &CountFree) != 0;

long PeakResidentKiB()
{
    return g_heapCounted ? static_cast<long>(g_heapPeak / 1024) : 0;
}

void ResetPeakResident()
{
    g_heapPeak = g_heapNow.load();
}
#else
// The peak resident size since the last reset, in KiB (0 where the kernel does not tell).
long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
#endif

struct Connected {
    explicit Connected(const HostileScenario& scenario, std::chrono::milliseconds timeout = HostileTimeout)
        : server(scenario), client(timeout)
    {
    }
    HostileCncServer server;
    NcOpcUaClient client;
};

TEST(HostileControllerTest, AnswersJustInsideTheTimeOutCannotStretchTheConnect)
{
    // Each answer comes 400 ms after its request: every request alone is inside the time-out,
    // the four of the connect together are not.
    HostileScenario slow;
    slow.answerDelay = 400ms;
    Connected c(slow);
    ASSERT_NE(c.server.Port(), 0);
    ASSERT_TRUE(c.client.init());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.client.connect(c.server.Endpoint()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, HostileTimeout + HostileSlack);
    EXPECT_NE(c.client.LastError().find("time-out"), std::string::npos) << c.client.LastError();
}

TEST(HostileControllerTest, PagesWithoutEndEndTheBrowseInTimeAndInMemory)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds delay;
        int referencesPerPage;
        size_t nameBytes;
        // The huge pages must end by the node cap, not by the clock: they get time enough.
        std::chrono::milliseconds timeout;
    };
    const Case cases[] = {
        {"slow pages", 60ms, 1, 8, HostileTimeout},
        {"huge pages", 0ms, 2000, 3000, 20000ms},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HostileScenario pages;
        pages.endlessPages = true;
        pages.answerDelay = k.delay;
        pages.referencesPerPage = k.referencesPerPage;
        pages.browseNameBytes = k.nameBytes;
        Connected c(pages, k.timeout);
        ASSERT_TRUE(c.client.init());
        ASSERT_TRUE(c.client.connect(c.server.Endpoint())) << c.client.LastError();
        ResetPeakResident();
        const long before = PeakResidentKiB();
        const auto start = std::chrono::steady_clock::now();
        c.client.browse();
        EXPECT_LT(std::chrono::steady_clock::now() - start, k.timeout + HostileSlack);
        // A huge page is some 6 MiB on the wire; the names kept are capped by the node count.
        const long grown = PeakResidentKiB() - before;
        EXPECT_LT(grown, 160 * 1024);
        std::printf("%s: %ld KiB more at the peak\n", k.name, grown);
#ifdef QV_HEAP_OF_SANITIZER
        EXPECT_TRUE(g_heapCounted) << "the sanitizer counts the heap";
        if (k.referencesPerPage > 1) {
            EXPECT_GT(grown, 1024) << "a huge page is seen on the heap";
        }
#endif
        if (k.delay > 0ms) {
            EXPECT_NE(c.client.LastError().find("time-out"), std::string::npos) << c.client.LastError();
        } else {
            EXPECT_EQ(c.client.LastError(), "");
            EXPECT_TRUE(c.server.ReleaseSeen()) << "the continuation point is released once the cap is reached";
            EXPECT_LE(c.server.BrowseNextCount(), 3);
        }
        c.client.cleanup();
    }
}

TEST(HostileControllerTest, NullArraysAreRefusedAtOnce)
{
    // 12,000 variants, each a null array claiming 30,000 elements: the first 6,000 claims fit
    // in the bytes left, so read as lengths alone that is 1.8e8 elements in 60 KiB.
    HostileScenario nulls;
    nulls.nestedNullArrays = 12000;
    nulls.nullArrayClaim = 30000;
    Connected c(nulls);
    ASSERT_TRUE(c.client.init());
    ASSERT_TRUE(c.client.connect(c.server.Endpoint())) << c.client.LastError();
    char buffer[64] = {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.client.get_cnc_param("WHstatus_MachineState", buffer, sizeof buffer));
    EXPECT_LT(std::chrono::steady_clock::now() - start, HostileTimeout + HostileSlack);
    EXPECT_NE(c.client.LastError().find("null values"), std::string::npos) << c.client.LastError();
}

TEST(HostileControllerTest, AWellBehavedAnswerStillReads)
{
    HostileScenario plain;
    Connected c(plain);
    ASSERT_TRUE(c.client.init());
    ASSERT_TRUE(c.client.connect(c.server.Endpoint())) << c.client.LastError();
    c.client.browse();
    EXPECT_EQ(c.client.LastError(), "");
    char buffer[64] = {};
    ASSERT_TRUE(c.client.get_cnc_param("WHstatus_MachineState", buffer, sizeof buffer)) << c.client.LastError();
    EXPECT_STREQ(buffer, "1");
    EXPECT_TRUE(c.client.loadNcFileByPath("/tmp/a.nc")) << c.client.LastError();
}

} // namespace
} // namespace Quorvant
