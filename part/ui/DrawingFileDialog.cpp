#include "part/ui/DrawingFileDialog.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/PathHelper.h"
#include "utility/ui/KnownText.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <strings.h>

#include <algorithm>
#include <chrono>

#include <vector>

namespace Quorvant {

namespace {

constexpr int kOpenText = 10562;
constexpr int kFilterText = 21024;
constexpr int kDxfExtText = 21010;
constexpr int kDwgExtText = 21011;
constexpr int kFileListPlaceholder = 1119;

std::string DrawingText(int id)
{
    return MultiLanguageMgr::GetInstance()->TranslateString(id);
}

wxString Title()
{
    const std::string text = DrawingText(kOpenText);
    return wxString::FromUTF8(text.empty() ? "Open" : text);
}

// The filter text without its trailing "|".
wxString FilterText()
{
    wxString filter = wxString::FromUTF8(DrawingText(kFilterText));
    while (filter.EndsWith("|"))
        filter.RemoveLast();
    return filter;
}

bool SameExtension(const std::string& ext, int textId)
{
    const std::string known = DrawingText(textId);
    return !known.empty() && strcasecmp(ext.c_str(), known.c_str()) == 0;
}

} // namespace

DrawingFileDialog::DrawingFileDialog(wxWindow* parent, int childTemplateId)
    : QvPreviewFileDialog(parent, Title(), FilterText(), Flags)
{
    GetPreview()->SetId(PreviewID);
    m_panel = new wxPanel;
    if (DialogBuilder::BuildPage(*m_panel, GetExtraPanel(), childTemplateId)) {
        // The standard controls and the preview have their places in the dialog already.
        for (int id : {kFileListPlaceholder, PreviewID})
            if (wxWindow* placeholder = DialogBuilder::FindControl(m_panel, id))
                placeholder->Destroy();
    } else {
        m_panel->Create(GetExtraPanel(), wxID_ANY);
    }
    Bind(wxEVT_INIT_DIALOG, &DrawingFileDialog::HandleInitDialog, this);
    Bind(wxEVT_IDLE, &DrawingFileDialog::HandleIdle, this);
    SetSelectionHook([this](const std::string& path) { OnFileNameChange(path); });
}

DrawingFileDialog::~DrawingFileDialog()
{
    GetPreview()->ReleaseViewPort();
}

void DrawingFileDialog::FinishLayout(wxWindow* above)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (above)
        sizer->Add(above, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(m_panel, 0, wxEXPAND);
    GetExtraPanel()->SetSizer(sizer);
    GetSizer()->SetSizeHints(this);
    Layout();
}

void DrawingFileDialog::HandleInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    OnInitDialog();
}

void DrawingFileDialog::HandleIdle(wxIdleEvent& event)
{
    event.Skip();
    // The toolkit's buttons take their final padding only once the shown dialog has become
    // active (a styled transition): a text that no longer fits is fitted again then. Asking
    // the toolkit for the texts' sizes brings the next idle, so the watch ends a few seconds
    // after the first idle, when the transition is long over: a dialog left open goes quiet.
    const auto now = std::chrono::steady_clock::now();
    if (!m_firstIdle)
        m_firstIdle = now;
    else if (now - *m_firstIdle > std::chrono::seconds(3)) {
        Unbind(wxEVT_IDLE, &DrawingFileDialog::HandleIdle, this);
        return;
    }
    std::vector<wxWindow*> texts{FindWindow(wxID_OK), FindWindow(wxID_CANCEL)};
    for (wxWindow* child : m_panel->GetChildren())
        texts.push_back(child);
    // Fitted again only when a text has come to need more than at the last fit: one that the
    // layout keeps narrower than it needs would otherwise be fitted at every idle, and each fit's
    // layout brings the next idle.
    bool grown = false;
    for (wxWindow* text : texts)
        if (text && text->IsShown() && (dynamic_cast<wxStaticText*>(text) || dynamic_cast<wxButton*>(text))) {
            text->InvalidateBestSize();
            const int need = text->GetBestSize().x;
            int& fitted = m_fittedWidths[text];
            if (need > text->GetSize().x && need > fitted)
                grown = true;
            fitted = std::max(fitted, need);
        }
    if (grown)
        DialogBuilder::FitTranslatedTexts(this);
}

void DrawingFileDialog::OnInitDialog()
{
    // A file dialog has no translating base. Its title is translated already and its file list
    // is the toolkit's, in the desktop's language: looked up again, the translated title read
    // as an unknown text (a stop box about "Öffnen" at the first drawing opened in German).
    // Only the options panel and the two buttons are looked up.
    MultiLanguageMgr::GetInstance()->TranslateDialog(m_panel);
    LabelStockButtons(this);
    // The panel and the buttons were laid out for the English texts.
    DialogBuilder::FitTranslatedTexts(this);
    GetPreview()->InitViewPort(Rect2D(0, 10, 0, 10));
}

void DrawingFileDialog::EndModal(int result)
{
    GetPreview()->ReleaseViewPort();
    QvPreviewFileDialog::EndModal(result);
}

void DrawingFileDialog::OnFileNameChange(const std::string& path)
{
    DxfReadError error;
    ShowDrawing(path, error);
}

bool DrawingFileDialog::ShowDrawing(const std::string& path, DxfReadError& error)
{
    error = DxfReadError();
    const std::string ext = PathHelper::GetFileExt(path);
    int kind = -1;
    if (SameExtension(ext, kDxfExtText))
        kind = DxfDwgConvertor::KindDxf;
    else if (SameExtension(ext, kDwgExtText))
        kind = DxfDwgConvertor::KindDwg;
    if (kind < 0)
        return false;
    const DxfDataPtr drawing = DxfDwgConvertor::ExtractPatList(path, kind, error);
    if (!drawing)
        return false;
    const boost::shared_ptr<LineArc2DList> curves = drawing->Calculate2DLineArcs();
    if (!curves || curves->empty())
        return false;
    LineArc2DStaticControl* preview = GetPreview();
    preview->FitRect(curves->GetRectBox());
    preview->SetSolidLineArc2Ds(curves);
    preview->Refresh(false);
    return true;
}

} // namespace Quorvant
