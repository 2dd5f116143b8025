#pragma once
#include <cstddef>
#include <string>

namespace Quorvant {

// Writes a file all or nothing: the bytes go into a temporary beside the target (mode 0600,
// unique name), which replaces the target by a rename only when Commit succeeds. Until then
// the target keeps what it held; an object that goes without Commit removes its temporary.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary in the target's folder; false when it cannot be made.
    bool Open(const std::string& target);
    // Appends bytes; false on a short or failed write.
    bool Write(const void* data, size_t size);
    // Flushes the temporary to disk and renames it over the target.
    bool Commit();
    // Removes the temporary; the target is left as it was.
    void Discard();

private:
    int m_fd = -1;
    std::string m_temp;
    std::string m_target;
};

} // namespace Quorvant
