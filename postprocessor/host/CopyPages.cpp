#include "postprocessor/host/CopyPages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Quorvant {

namespace {

// The page map's bits of an entry (proc(5)): present, a page of a file or shared, mapped by
// this process alone.
constexpr uint64_t Present = uint64_t(1) << 63;
constexpr uint64_t FileOrShared = uint64_t(1) << 61;
constexpr uint64_t Exclusive = uint64_t(1) << 56;
// Areas larger than this are passed over (a sanitizer's shadow reserves terabytes, nothing the
// interpreter writes lies in one area of that size); the page map is read this many entries at
// a time.
constexpr uintptr_t LargestArea = uintptr_t(1) << 30;
constexpr size_t EntriesAtOnce = 4096;

} // namespace

std::vector<CopyPages::Run> CopyPages::Collect()
{
    std::vector<Run> runs;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr)
        return runs;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0) {
        std::fclose(maps);
        return runs;
    }
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    std::vector<uint64_t> entries(EntriesAtOnce);
    char line[512];
    while (runs.size() < MaxRuns && std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long start = 0, end = 0;
        char perms[5] = {};
        unsigned long offset = 0, inode = 0;
        int name = 0;
        if (std::sscanf(line, "%lx-%lx %4s %lx %*s %lu %n", &start, &end, perms, &offset, &inode, &name) < 5)
            continue;
        const bool writable = perms[1] == 'w';
        const bool privateMap = perms[3] == 'p';
        // The kernel's own areas ([vvar], [vdso], [vsyscall]) are left out; the heap and the
        // stack are private memory like any other.
        const char* label = line + name;
        const bool special = std::strncmp(label, "[v", 2) == 0;
        if (!privateMap || special || perms[0] != 'r')
            continue;
        // Read-only areas count only where they map a file (text and constants).
        if (!writable && inode == 0)
            continue;
        if (end - start > LargestArea)
            continue;
        // Written: a private page of this process's own; read: a page of a file mapped
        // read-only.
        const auto taken = [writable](uint64_t e) {
            return (e & Present) != 0 && (writable ? (e & Exclusive) != 0 && (e & FileOrShared) == 0 : (e & FileOrShared) != 0);
        };
        const uintptr_t pages = (end - start) / pageSize;
        // A run open from an earlier block of entries: its first page's index in the area.
        bool open = false;
        uintptr_t first = 0;
        for (uintptr_t block = 0; block < pages && runs.size() < MaxRuns; block += EntriesAtOnce) {
            const size_t count = static_cast<size_t>(std::min<uintptr_t>(EntriesAtOnce, pages - block));
            const off_t at = static_cast<off_t>((start / pageSize + block) * sizeof(uint64_t));
            const bool read = pread(pagemap, entries.data(), count * sizeof(uint64_t), at) == static_cast<ssize_t>(count * sizeof(uint64_t));
            for (size_t k = 0; k < count; ++k) {
                const bool take = read && taken(entries[k]);
                if (take && !open) {
                    open = true;
                    first = block + k;
                } else if (!take && open) {
                    open = false;
                    runs.push_back({start + first * pageSize, static_cast<uint32_t>(block + k - first), writable ? 1u : 0u});
                    if (runs.size() >= MaxRuns)
                        break;
                }
            }
            if (!read)
                break;
        }
        if (open && runs.size() < MaxRuns)
            runs.push_back({start + first * pageSize, static_cast<uint32_t>(pages - first), writable ? 1u : 0u});
    }
    close(pagemap);
    std::fclose(maps);
    return runs;
}

void CopyPages::Populate(const std::vector<Run>& runs)
{
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const Run& r : runs)
        // A run the host no longer maps, or a kernel without the advice, is passed over.
        (void)madvise(reinterpret_cast<void*>(r.start), r.pages * pageSize, r.written ? MADV_POPULATE_WRITE : MADV_POPULATE_READ);
}

} // namespace Quorvant
