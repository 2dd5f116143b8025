#pragma once
// Reads the options file "UserOption.xml" (Option folder of the installation).
//
// Layout: root element "UserOption" with Version="1"; one element per group (ProductParam,
// DisplayParam, ImpExpConfig, PartEditParam, SheetEditParam), one attribute per value (a list
// of extended property types as child elements, a font as attributes <name>Name, <name>Size,
// ...). Integers and colours are decimal
// (colours as their COLORREF value), reals in the "C" locale. Elements and attributes that
// are not known are ignored, so a newer file still loads.
#include "options/QVOptionInfo.h"

#include <filesystem>

namespace Quorvant {

class QVOptionLoader {
public:
    // The options held by the file. A missing file, group or value gives the default of what
    // is missing. A file that cannot be parsed, or whose root is not "UserOption", gives every
    // default and a warning in the event log; a value that cannot be read gives its default
    // and a warning. The file is never changed. warn = 0 keeps the warnings out of the log
    // (every program passes 1).
    static QVOptionInfoPtr LoadQVOption(const std::filesystem::path& path, int warn = 1);
};

} // namespace Quorvant
