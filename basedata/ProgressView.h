#pragma once
// What a progress window shows, as ProgressFollower drives it: a bar from 0 to 100, a growing
// list of status lines, and the end of the window.
#include <string>

namespace Quorvant {

class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void SetBarPosition(int position) = 0;
    // Appends the text and a line end at the end of the status lines, scrolled into view.
    virtual void AppendStatusLine(const std::string& text) = 0;
    virtual void EndProgress(int result) = 0;
};

} // namespace Quorvant
