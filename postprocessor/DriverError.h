#pragma once
// A failure of the machine's driver script: loading it (method "LoadDriver"), a method that
// raised or is missing. The node index and kind are those the generator passed with the call
// (-1 for loading, "InitDriver", "OutputHeader" and "OutputTail").
#include <string>
#include <vector>

namespace Quorvant {

struct DriverError {
    std::string method;
    int nodeIndex = -1;
    int nodeKind = -1;
    // The reason; for an exception its type, message and the traceback's last frames.
    std::string text;
};

class DriverErrorList {
public:
    void Add(DriverError error) { m_errors.push_back(std::move(error)); }
    const std::vector<DriverError>& GetErrors() const { return m_errors; }
    bool IsEmpty() const { return m_errors.empty(); }
    size_t Size() const { return m_errors.size(); }
    void Clear() { m_errors.clear(); }

private:
    std::vector<DriverError> m_errors;
};

} // namespace Quorvant
