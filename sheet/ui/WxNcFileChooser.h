#pragma once
// The open-file dialog for an NC file: the string table's NC filter (18510, in the user's
// language) for "*.nc", the file must exist.
#include "sheet/ui/NcFileChooser.h"

#include <string>

class wxWindow;

namespace Quorvant {

class WxNcFileChooser : public NcFileChooser {
public:
    static constexpr int FilterText = 18510; // "NC File (*.WILLBEREPLACED1)|*.WILLBEREPLACED1||"
    // The filter's text with the extension filled in.
    static std::string Filter();

    explicit WxNcFileChooser(wxWindow* parent = nullptr) : m_parent(parent) {}
    std::optional<std::string> Choose() override;

private:
    wxWindow* m_parent;
};

} // namespace Quorvant
