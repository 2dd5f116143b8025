#pragma once
// The identity of a drawing view for the command lists: a number given to the view when it
// is created and never given again in the process, so a closed view's commands cannot be
// mistaken for those of a view opened later.
#include <cstdint>

namespace Quorvant {

using ViewKey = std::uint64_t;

class ViewKeys {
public:
    // No view.
    static constexpr ViewKey kNone = 0;
    // A new key, never kNone and never returned before in this process. Any thread.
    static ViewKey New();
};

} // namespace Quorvant
