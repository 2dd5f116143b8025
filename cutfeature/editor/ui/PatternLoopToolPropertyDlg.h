#pragma once
// The tool form of the "Loop Tool Information" pane: a scrolled window around the page of
// template 30178 ("No Cutting", the tool chooser, the size box, the colour button and the
// do-pierce, un-pierce and cut condition grids). PatternLoopToolPropertyPresenter decides
// what is shown and which command an event makes; the form forwards its controls' events:
//  - the check box, the chooser and the colour button at once;
//  - the size box only on Enter (the only control that takes Enter);
//  - a grid's check toggled by a click (GridListMessage::CheckChanged), its editor request
//    (GridListMessage::CellEditorRequest) and an accepted cell edit (a cancelled one ends
//    nothing).
// Escape neither closes nor changes the form. The page is as high as the template and as
// wide as the form; the form scrolls by 1 px units, a line being max(5, room / 20) px and a
// page max(5, room / 10) px, where room is how much of the page lies outside the form.
#include "cutfeature/editor/ILoopToolPropertyView.h"
#include "cutfeature/editor/PatternLoopToolPropertyPresenter.h"

#include <wx/scrolwin.h>

#include <array>
#include <functional>

class wxCheckBox;
class wxChoice;
class wxGridEvent;
class wxKeyEvent;

namespace Quorvant {

class QVResizablePage;
class QvListCtrl;
class QvMFCColorButton;
class QvMessageEvent;
class QvNumberEditBox;

class PatternLoopToolPropertyDlg : public wxScrolledWindow, private ILoopToolPropertyView {
public:
    static constexpr int TemplateID = 30178;
    static constexpr int NoCuttingID = 1125;
    static constexpr int ToolID = 1129;
    static constexpr int SizeID = 1090;
    static constexpr int ColourID = 1272;
    static constexpr int DoPierceID = 1143;
    static constexpr int UnPierceID = 8144;
    static constexpr int CutID = 1145;
    static constexpr int ValueColumn = 2;
    static constexpr int SizeDigits = 4;

    // `repaint` redraws the view the features are drawn in.
    PatternLoopToolPropertyDlg(wxWindow* parent, std::function<void()> repaint);

    PatternLoopToolPropertyPresenter& GetPresenter() { return m_presenter; }
    QVResizablePage* GetPage() const { return m_page; }
    wxCheckBox* GetNoCutting() const { return m_noCutting; }
    wxChoice* GetToolChooser() const { return m_tools; }
    QvNumberEditBox* GetSizeBox() const { return m_size; }
    QvMFCColorButton* GetColourButton() const { return m_colour; }
    QvListCtrl* GetGrid(LoopToolForm::Grid grid) const { return m_grids[grid]; }

    // The scroll steps of the form's present size, in pixels.
    int LineStep() const;
    int PageStep() const;
    // The position a vertical scroll event leads to (pixels), or -1 for the kit's own
    // handling (top, bottom and the thumb, by difference).
    int ScrollTarget(wxScrollWinEvent const& event) const;

private:
    void ShowForm(LoopToolForm const& form) override;
    void RepaintRelativeView() override;

    void BuildControls();
    int GridOf(wxObject const* list) const;
    int Room() const;
    void FitPage();
    void ArrangeControls(int width);

    void OnNoCutting(wxCommandEvent& event);
    void OnToolChosen(wxCommandEvent& event);
    void OnColour(wxCommandEvent& event);
    void OnSizeEnter(wxCommandEvent& event);
    void OnCheckChanged(QvMessageEvent& event);
    void OnEditorRequest(QvMessageEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    PatternLoopToolPropertyPresenter m_presenter;
    std::function<void()> m_repaint;
    QVResizablePage* m_page = nullptr;
    wxCheckBox* m_noCutting = nullptr;
    wxChoice* m_tools = nullptr;
    QvNumberEditBox* m_size = nullptr;
    QvMFCColorButton* m_colour = nullptr;
    std::array<QvListCtrl*, LoopToolForm::kGridCount> m_grids{};
    wxSize m_pageSize;
    bool m_showing = false;
};

} // namespace Quorvant
