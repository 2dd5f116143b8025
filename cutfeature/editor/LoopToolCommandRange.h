#pragma once
// The indexes a tool command acts on (internal to the deliverable): those that both of its
// lists hold. Lists of unequal length write an event-log warning naming the command and the
// indexes left out.
#include <cstddef>
#include <string>

namespace Quorvant::LoopToolCommandRange {

size_t Common(size_t tools, size_t others, std::string const& command);

} // namespace Quorvant::LoopToolCommandRange
