#pragma once
// Asks the user for the NC file to send: the full path, or nothing when the user cancels.
#include <optional>
#include <string>

namespace Quorvant {

class NcFileChooser {
public:
    virtual ~NcFileChooser() = default;
    virtual std::optional<std::string> Choose() = 0;
};

} // namespace Quorvant
