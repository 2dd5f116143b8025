#pragma once
// The file-open dialog of a drawing whose parts are to be added to the sheet
// (DrawingFileDialog): the reader's refusal of the selected drawing, if any, under the
// preview; under both the controls of template 30210: "Import Options" with "Save Path:", the
// read-only edit 1089 and "..." 1085.
//
// The save folder is the data center's "Parts Library" (item 234) at first; without it the
// dialog warns "58469" and OK stays disabled until a folder is chosen with "...", so that an
// import never starts without a place to store its parts.
#include "basedata/FolderNode.h"
#include "part/ui/DrawingFileDialog.h"

#include <functional>
#include <string>

class wxStaticText;
class wxTextCtrl;

namespace Quorvant {

class ImportDxfDwg2SheetDlg : public DrawingFileDialog {
public:
    static constexpr int ChildTemplateID = 30210;
    static constexpr int SavePathID = 1089;
    static constexpr int SelectFolderID = 1085;
    static constexpr int PartsLibraryID = 234;
    static constexpr const char* NoPartsLibraryCode = "58469";

    // Picks a folder of the data center; null when the user cancels. SelectDataCenterFolderDlg
    // by default.
    using FolderChooser = std::function<FolderNodePtr(wxWindow* parent)>;

    explicit ImportDxfDwg2SheetDlg(wxWindow* parent = nullptr);
    ~ImportDxfDwg2SheetDlg() override;

    // Also takes the "Parts Library" as the save folder.
    void OnInitDialog() override;

    // The save folder; null while there is none.
    FolderNodePtr GetSavePath() const { return m_saveFolder; }
    void SetFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }

    wxTextCtrl* GetSavePathEdit() const { return m_savePath; }
    // The reader's refusal of the last file selected; empty when it was read.
    wxStaticText* GetPreviewError() const { return m_error; }

    // The preview, and the reader's refusal under it.
    void OnFileNameChange(const std::string& path) override;
    // What "..." does.
    void OnSelectFolder(wxCommandEvent& event);

private:
    void SetSaveFolder(FolderNodePtr folder, const std::string& text);

    wxTextCtrl* m_savePath = nullptr;
    wxStaticText* m_error = nullptr;
    FolderNodePtr m_saveFolder;
    FolderChooser m_chooser;
};

} // namespace Quorvant
