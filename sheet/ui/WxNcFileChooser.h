#pragma once
// The open-file dialog for an NC file: "NC File (*.nc)|*.nc", the file must exist.
#include "sheet/ui/NcFileChooser.h"

class wxWindow;

namespace Quorvant {

class WxNcFileChooser : public NcFileChooser {
public:
    static constexpr const char* Filter = "NC File (*.nc)|*.nc";

    explicit WxNcFileChooser(wxWindow* parent = nullptr) : m_parent(parent) {}
    std::optional<std::string> Choose() override;

private:
    wxWindow* m_parent;
};

} // namespace Quorvant
