#pragma once
// Where a dialog lets the user pick an existing file to open (the file dialog in a program, a
// fake in tests).
#include <string>

namespace Quorvant {

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // `defaultExt` is an extension with its dot (".bmp"); `filter` a filter of the string
    // table ("Bitmap|*.bmp|...|"). True with the full path of an existing file in `path` when
    // the user confirms, false (and `path` untouched) when the user cancels.
    virtual bool ChooseOpenFile(const std::string& defaultExt, const std::string& filter, std::string& path) = 0;
};

} // namespace Quorvant
