#pragma once
// "Part Recognition" (template 530): splits the geometry of an assembly drawing into parts.
// The grid 1150 shows one checked row per candidate part ("Num", "Name", "Part Size"; the
// item data is the id of the candidate's loop list), the preview 1304 every candidate with
// the candidate of the changed row highlighted. "Select All" (1282) checks or clears every
// row, "Merge same parts" (1283) keeps one part per shape, "Import as a single part" (1284)
// takes the whole drawing as one part and disables the grid and the other two boxes.
//
// OK (1302) builds the parts (Loop2PartPresenter) and ends the dialog with 1302; with no row
// checked it warns "No parts are selected." and stays open. Cancel (1085), Escape and the
// close box end it with 1085 and leave the result's part list empty.
#include "part/Loop2PartPresenter.h"
#include "part/PartsFromAsmDxf.h"
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <string>

class wxCheckBox;
class wxGridEvent;

namespace Quorvant {

class LineArc2DStaticControl;
class QvGroupListCtrl;
class QvMessageEvent;

class Loop2PartDlg : public QVDialog {
public:
    static constexpr int TemplateID = 530;
    static constexpr int MessageID = 1290;
    static constexpr int PathID = 1089;
    static constexpr int GridID = 1150;
    static constexpr int SelectAllID = 1282;
    static constexpr int MergeID = 1283;
    static constexpr int SingleID = 1284;
    static constexpr int PreviewID = 1304;
    static constexpr int OkID = 1302;
    static constexpr int CancelID = 1085;

    explicit Loop2PartDlg(wxWindow* parent = nullptr);
    ~Loop2PartDlg() override;

    // Called before the dialog opens.
    void Init(PartCadDataPtr drawing, std::string const& path, int64_t configID);
    // A presenter whose candidates were found already (on the worker of the drawing's read).
    void Init(Loop2PartPresenter presenter) { m_presenter = std::move(presenter); }
    bool OnInitDialog() override;
    // The parts built; valid after the dialog ended with 1302.
    PartsFromAsmDxfPtr Get_PartsFromAsmDxf() const { return m_result; }

    QvGroupListCtrl* GetGrid() const { return m_grid; }
    LineArc2DStaticControl* GetPreview() const { return m_preview; }
    Loop2PartPresenter const& GetPresenter() const { return m_presenter; }
    bool IsGridReady() const { return m_gridReady; }

    // A change of the item's row: highlights its candidate while the grid is ready.
    void OnItemChanged(int item);

private:
    void InitGrid();
    void ColourControls();
    bool Checked(int id) const;
    // Ends a modal run with the code; a dialog shown without one is hidden.
    void End(int code);

    void OnRowSelected(wxGridEvent& event);
    void OnItemClick(QvMessageEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnRecognizeSamePart(wxCommandEvent& event);
    void OnImportAsSinglePart(wxCommandEvent& event);
    void OnAccept(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    Loop2PartPresenter m_presenter;
    QvGroupListCtrl* m_grid = nullptr;
    LineArc2DStaticControl* m_preview = nullptr;
    bool m_gridReady = false;
    PartsFromAsmDxfPtr m_result;
};

} // namespace Quorvant
