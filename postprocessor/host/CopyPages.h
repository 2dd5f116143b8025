#pragma once
// The pages a generation's copy of the driver host made its own (written over the host's, or
// new) and the pages of the host's files it mapped, as runs of addresses: learnt from one
// copy after its generation, and made present in the next copy while it waits for its job,
// so that the generation does not wait for those page faults. The host's memory stays as it
// is between generations, so the runs of one copy hold for the next; a run that no longer
// holds (a page the host does not map) is passed over. Making a page present changes no byte
// of it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvant {

class CopyPages {
public:
    struct Run {
        uintptr_t start = 0;
        uint32_t pages = 0;
        uint32_t written = 0; // 1: a page written over (a private page of its own); 0: read
    };
    // The most runs kept.
    static constexpr size_t MaxRuns = 2048;

    // This process's runs, from its memory maps and page map; empty when they cannot be read.
    static std::vector<Run> Collect();
    // Makes the runs' pages present in this process, read or written as they were.
    static void Populate(const std::vector<Run>& runs);
};

} // namespace Quorvant
