#pragma once
// A file filter of the string table ("Text (*.x)|*.x||") as the wildcard of a wxFileDialog:
// the trailing "|" dropped, and every pattern offered in its lower- and upper-case forms too
// ("*.x;*.X"), since the file dialog of GTK compares letter case.
#include <wx/string.h>

#include <string>

namespace Quorvant {

class FileDialogWildcard {
public:
    static wxString From(const std::string& filter);
};

} // namespace Quorvant
