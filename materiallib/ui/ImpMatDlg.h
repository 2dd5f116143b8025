#pragma once
// The file-open dialog of the material library's drawing import: DXF and DWG drawings
// ("DXF/DWG Files (*.dxf;*.dwg)"), no default extension or name, with the drawing of the
// selected file beside the list.
//
// The preview starts on the rectangle (0, 0)-(10, 10). Selecting a file whose name ends in
// .dxf reads it as a DXF drawing, one ending in .dwg as a DWG drawing (case ignored); its lines
// and arcs, when there are any, become the preview's solid curves, fitted to their box. Any
// other file, a drawing without lines or arcs, and one the reader refuses (every DWG here)
// leave the picture as it was. The preview's viewport is released when the dialog closes.
#include "uilib/ui/QvPreviewFileDialog.h"

#include <string>

namespace Quorvant {

class ImpMatDlg : public QvPreviewFileDialog {
public:
    // File must exist, several files, no read-only box: what both callers pass.
    static constexpr unsigned long ImportFlags = OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY;
    static constexpr unsigned long DefaultFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    // The text is not used.
    explicit ImpMatDlg(unsigned long flags = DefaultFlags, const std::string& unused = std::string(),
        wxWindow* parent = nullptr);
    ~ImpMatDlg() override;

    void EndModal(int result) override;
    // What a change of the selected file does.
    void ShowDrawing(const std::string& path);
};

} // namespace Quorvant
