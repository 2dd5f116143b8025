/*
 * Limits a command over two parallel lists to the indexes both hold, and logs a mismatch instead
 * of failing.
 */
#include "cutfeature/editor/LoopToolCommandRange.h"

#include "utility/MessageSink.h"

#include <algorithm>

namespace Quorvant::LoopToolCommandRange {

size_t Common(size_t tools, size_t others, std::string const& command)
{
    // With 3 tools and 5 values the result is 3 and a warning is logged; equal counts log nothing.
    size_t const common = std::min(tools, others);
    if (tools != others)
        MessageSink::WriteEventLog("Cut-feature editor: \"" + command + "\" was given " + std::to_string(tools) +
                                   " tools and " + std::to_string(others) +
                                   " values; it acts on the first " + std::to_string(common) + " only.");
    return common;
}

} // namespace Quorvant::LoopToolCommandRange
