#pragma once
// A file-open dialog with a picture of the file beside the list: the generic file control of
// wxWidgets (a native GTK chooser reports nothing while the user moves through the files), a
// preview column 180 pixels wide to its right, an optional panel under both for a caller's
// own controls, and OK and Cancel (ShowModal returns wxID_OK or wxID_CANCEL, as every dialog
// of ours does).
//
// The flags are the classic common dialog's OFN bits as the callers pass them:
// OFN_ALLOWMULTISELECT lets several files be chosen; OFN_FILEMUSTEXIST makes OK refuse a
// path without a file (a box names it and the dialog stays open); a read-only box is never
// shown. The filter is the classic "text|patterns|text|patterns|" (the trailing "|" may be
// left out, patterns are joined by ";"). Patterns match file names without regard to case, so
// that PLATE.DXF is listed under *.dxf: the control lists every file and the dialog drops the
// ones the chosen filter does not match, whenever the control fills its list (a folder or a
// filter chosen, a folder set by the program).
//
// Every change of the selection to a file calls the selection hook with the file's full path
// (with several selected, the one the user just picked). Double-clicking a file is OK.
#include <wx/dialog.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxFileCtrlEvent;
class wxGenericFileCtrl;
class wxPanel;

namespace Quorvant {

class LineArc2DStaticControl;

class QvPreviewFileDialog : public wxDialog {
public:
    static constexpr unsigned long OFN_OVERWRITEPROMPT = 0x2;
    static constexpr unsigned long OFN_HIDEREADONLY = 0x4;
    static constexpr unsigned long OFN_ALLOWMULTISELECT = 0x200;
    static constexpr unsigned long OFN_FILEMUSTEXIST = 0x1000;
    static constexpr int PreviewWidth = 180;
    // "The file %s does not exist. Check the file name and try again."
    static constexpr int FileMissingText = 21094;

    using SelectionHook = std::function<void(const std::string& path)>;

    struct Filter {
        wxString description;
        std::vector<wxString> patterns;
    };

    QvPreviewFileDialog(wxWindow* parent, const wxString& title, const wxString& filter, unsigned long flags,
        const wxString& directory = wxString());
    ~QvPreviewFileDialog() override;

    void SetSelectionHook(SelectionHook hook) { m_hook = std::move(hook); }
    // The panel under the list and the preview, made and shown on the first call; the caller
    // gives it its controls and a sizer.
    wxPanel* GetExtraPanel();

    LineArc2DStaticControl* GetPreview() const { return m_preview; }
    wxGenericFileCtrl* GetFileCtrl() const { return m_files; }
    unsigned long GetFlags() const { return m_flags; }
    bool IsMultiSelect() const { return (m_flags & OFN_ALLOWMULTISELECT) != 0; }

    // Shows the folder (its matching files).
    bool SetDirectory(const wxString& directory);
    // The first chosen file's full path; empty when none.
    wxString GetPath() const;
    // The chosen files' full paths, in the order of the list (UTF-8).
    std::vector<std::string> GetPaths() const;

    // The entries of a classic filter text; empty texts give no entry.
    static std::vector<Filter> ParseFilter(const wxString& filter);
    // Whether the name matches one of the patterns ("*" and "?"), case ignored.
    static bool Matches(const wxString& name, const std::vector<wxString>& patterns);

private:
    void DropUnmatchedFiles();
    // The file the user picked last among the selected ones; empty when none.
    wxString PickedPath() const;
    void OnSelectionChanged(wxFileCtrlEvent& event);
    void OnListFilled(wxFileCtrlEvent& event);
    void OnFileActivated(wxFileCtrlEvent& event);
    void OnOK(wxCommandEvent& event);
    void Accept();

    unsigned long m_flags;
    std::vector<Filter> m_filters;
    SelectionHook m_hook;
    wxGenericFileCtrl* m_files = nullptr;
    LineArc2DStaticControl* m_preview = nullptr;
    wxPanel* m_extra = nullptr;
};

} // namespace Quorvant
