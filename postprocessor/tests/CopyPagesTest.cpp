// The pages a generation's copy of the driver host made its own, learnt in one forked copy and
// made present in the next: each copy is a child of this test, as the host's copies are of
// the host, and reports by its exit status.
#include "postprocessor/host/CopyPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quorvant {
namespace {

// The page map entry of the page at p in this process (0 when it cannot be read).
uint64_t PageMapEntry(const void* p)
{
    const long page = sysconf(_SC_PAGESIZE);
    const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    uint64_t entry = 0;
    if (fd >= 0) {
        if (pread(fd, &entry, sizeof entry, static_cast<off_t>(reinterpret_cast<uintptr_t>(p) / page * sizeof entry)) !=
            static_cast<ssize_t>(sizeof entry))
            entry = 0;
        close(fd);
    }
    return entry;
}

bool OwnPage(const void* p)
{
    const uint64_t e = PageMapEntry(p);
    return (e >> 63 & 1) != 0 && (e >> 56 & 1) != 0;
}

const CopyPages::Run* RunHolding(const std::vector<CopyPages::Run>& runs, const void* p)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(p), page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const CopyPages::Run& r : runs)
        if (at >= r.start && at < r.start + r.pages * page)
            return &r;
    return nullptr;
}

// The exit status of a forked child that runs body (0: all held, else the first failed step).
template <class Body>
int InChild(const Body& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = -1;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Of a block of eight pages shared with its parent, a copy writes page 2 and reads page 5:
// it learns page 2 written, page 5 not at all, and the text it maps; a next copy given those
// runs holds page 2 as its own before it writes it, with the parent's bytes, and page 5 still
// shared. Runs of pages the next copy does not map (a block its parent let go) are passed
// over.
TEST(CopyPagesTest, APageACopyWroteIsTheNextCopysOwnBeforeItWritesItWithItsBytesKept)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    auto* block = static_cast<unsigned char*>(mmap(nullptr, 8 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    for (size_t k = 0; k < 8; ++k)
        std::memset(block + k * page, static_cast<int>(k + 1), page);
    auto* gone = static_cast<unsigned char*>(mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(gone, MAP_FAILED);
    gone[0] = 1;

    // The runs travel back through a shared block.
    auto* shared = static_cast<CopyPages::Run*>(
        mmap(nullptr, (CopyPages::MaxRuns + 1) * sizeof(CopyPages::Run), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    EXPECT_EQ(InChild([&] {
        block[2 * page + 7] = 99;
        gone[0] = 2;
        volatile unsigned char read = block[5 * page];
        (void)read;
        const std::vector<CopyPages::Run> runs = CopyPages::Collect();
        if (runs.empty() || runs.size() > CopyPages::MaxRuns)
            return 1;
        const CopyPages::Run* written = RunHolding(runs, block + 2 * page);
        if (written == nullptr || written->written != 1)
            return 2;
        if (RunHolding(runs, block + 5 * page) != nullptr)
            return 3;
        // The code running here is a page of a file the copy mapped.
        const CopyPages::Run* text = RunHolding(runs, reinterpret_cast<const void*>(&CopyPages::Collect));
        if (text == nullptr || text->written != 0)
            return 4;
        shared[0].pages = static_cast<uint32_t>(runs.size());
        std::copy(runs.begin(), runs.end(), shared + 1);
        return 0;
    }), 0);
    const std::vector<CopyPages::Run> runs(shared + 1, shared + 1 + shared[0].pages);
    munmap(gone, page);

    EXPECT_EQ(InChild([&] {
        if (OwnPage(block + 2 * page))
            return 1; // shared with the parent until made its own
        CopyPages::Populate(runs);
        if (!OwnPage(block + 2 * page))
            return 2;
        if (OwnPage(block + 5 * page))
            return 3;
        for (size_t k = 0; k < 8; ++k)
            if (block[k * page] != k + 1 || block[k * page + 7] != k + 1)
                return 4;
        return 0;
    }), 0);
    munmap(shared, (CopyPages::MaxRuns + 1) * sizeof(CopyPages::Run));
    munmap(block, 8 * page);
}

} // namespace
} // namespace Quorvant
