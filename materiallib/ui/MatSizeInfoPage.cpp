/*
 * Shows one shared size in the page's controls and writes accepted edits straight back into that
 * object. DisplayMatSize fills the controls; each control's focus loss runs its own commit, and
 * CommitEdits runs them all in turn. A commit compares the control with the size first, so an
 * unchanged value does not mark the size modified. The preview is drawn from the size, not from
 * the controls, on display, paint and background erase.
 */
#include "materiallib/ui/MatSizeInfoPage.h"

#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "materiallib/MatLibText.h"
#include "materiallib/MatProcessor.h"
#include "materiallib/ui/DialogFields.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>


namespace Quorvant {

namespace {

// The boxes show four decimals, so a stored 100.00004 is read back as 100.0000; the difference of
// 0.00004 is within this limit and leaves the exact stored value alone.
constexpr double kTolerance = 1e-4;

wxString SizePageText(int id)
{
    return wxString::FromUTF8(MatLibText::TranslateString(id));
}

// The cast drops the fraction, so 3.9 becomes 3.
int WholeNumber(double value)
{
    return static_cast<int>(value);
}

} // namespace

MatSizeInfoPage::~MatSizeInfoPage() = default;

bool MatSizeInfoPage::Create(wxWindow* parent)
{
    if (!CreatePage(TemplateID, parent))
        return false;
    m_remnant = SubclassDlgItem<QvComboBox>(this, RemnantID);
    if (m_remnant) {
        // The order of the two entries matters: DisplayMatSize selects by index, 0 for a remnant
        // and 1 otherwise.
        m_remnant->Clear();
        m_remnant->Append(SizePageText(MatLibText::Yes));
        m_remnant->Append(SizePageText(MatLibText::No));
        m_remnant->Disable();
    }
    m_width = NumberBox(WidthID, 4);
    m_height = NumberBox(HeightID, 4);
    m_total = NumberBox(TotalID, 0);
    m_consumed = NumberBox(ConsumedID, 0);
    if (m_consumed)
        m_consumed->SetEditable(false);
    m_preview = LineArc2DStaticControl::Replace(GetDlgItem(PreviewID));
    OnFocusLoss(NameID, [this] { CommitName(); });
    OnFocusLoss(CommentID, [this] { CommitComment(); });
    OnFocusLoss(WidthID, [this] { CommitWidth(); });
    OnFocusLoss(HeightID, [this] { CommitHeight(); });
    OnFocusLoss(TotalID, [this] { CommitTotal(); });
    if (wxWindow* rotate = GetDlgItem(RotateID))
        rotate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RotateSize(); });
    Bind(wxEVT_PAINT, &MatSizeInfoPage::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &MatSizeInfoPage::OnEraseBackground, this);
    Bind(wxEVT_DESTROY, &MatSizeInfoPage::OnDestroy, this);
    return true;
}

bool MatSizeInfoPage::OnInitDialog()
{
    MatLibPage::OnInitDialog();
    // The statics take the page's colour; edits, lists and check boxes keep their own.
    DialogLook::ColourChildren(this);
    AddAnchor(4017, TOP_LEFT, TOP_RIGHT);
    if (m_preview)
        m_preview->InitViewPort(Rect2D(0, 10, 0, 10));
    return true;
}

// A null size is kept too: the controls stay as they are, and the commits, the rotation and the
// preview then return without doing anything.
void MatSizeInfoPage::DisplayMatSize(const IMaterialSizePtr& size)
{
    m_size = size;
    if (!m_size)
        return;
    SetText(NameID, m_size->GetName());
    SetText(CommentID, m_size->GetComment());
    if (m_remnant)
        m_remnant->SetSelection(m_size->IsRemnant() ? 0 : 1);
    ShowNumber(m_width, m_size->GetWidth());
    ShowNumber(m_height, m_size->GetHeight());
    ShowNumber(m_total, m_size->GetTotalNum());
    ShowNumber(m_consumed, m_size->GetTotalNum() - m_size->GetAvailableNum());
    DrawPreview();
}

void MatSizeInfoPage::CommitEdits()
{
    CommitName();
    CommitComment();
    CommitWidth();
    CommitHeight();
    CommitTotal();
}

void MatSizeInfoPage::CommitName()
{
    const std::string text = GetText(NameID);
    if (!m_size || m_size->GetName() == text)
        return;
    m_size->SetName(text);
    m_size->SetModified(1);
}

void MatSizeInfoPage::CommitComment()
{
    const std::string text = GetText(CommentID);
    if (!m_size || m_size->GetComment() == text)
        return;
    m_size->SetComment(text);
    m_size->SetModified(1);
}

void MatSizeInfoPage::CommitWidth()
{
    if (!m_size || !m_width)
        return;
    const double value = NumberOf(m_width);
    if (!DiffersBeyond(value, m_size->GetWidth(), kTolerance))
        return;
    m_size->SetWidth(value);
    m_size->SetModified(1);
}

void MatSizeInfoPage::CommitHeight()
{
    if (!m_size || !m_height)
        return;
    const double value = NumberOf(m_height);
    if (!DiffersBeyond(value, m_size->GetHeight(), kTolerance))
        return;
    m_size->SetHeight(value);
    m_size->SetModified(1);
}

void MatSizeInfoPage::CommitTotal()
{
    if (!m_size || !m_total)
        return;
    const int total = WholeNumber(NumberOf(m_total));
    // The limit comes from the size itself. With a total of 10 and 7 available, 3 are consumed:
    // entering 2 is refused and 10 is shown again, while 3 is accepted and leaves 0 available.
    if (total < m_size->GetTotalNum() - m_size->GetAvailableNum()) {
        ShowNumber(m_total, m_size->GetTotalNum());
        QvMessageBox(this, SizePageText(MatLibText::CountBelowUsed), SizePageText(MatLibText::ProductTitle), MB_ICONINFORMATION);
        return;
    }
    if (total == m_size->GetTotalNum())
        return;
    // Taking the consumed count off the new total keeps it constant: with 3 consumed, a total
    // raised from 10 to 12 makes 9 available.
    const int consumed = WholeNumber(NumberOf(m_consumed));
    m_size->SetTotalNum(total);
    m_size->SetAvailableNum(total - consumed);
    m_size->SetModified(1);
}

void MatSizeInfoPage::RotateSize()
{
    if (!m_size)
        return;
    // The rotation works on the shared size in place, so the controls are out of date until
    // DisplayMatSize fills them again and redraws the preview.
    MatProcessor::Rot90Degree(m_size);
    m_size->SetModified(1);
    DisplayMatSize(m_size);
}

void MatSizeInfoPage::DrawPreview()
{
    if (!m_preview || !m_size)
        return;
    LineArc2DListPtr border = MatProcessor::GetBorderGeoms(m_size.get());
    // The view is fitted to the border's own box, so the drawing fills the preview wherever the
    // border lies.
    m_preview->FitRect(border->GetRectBox());
    m_preview->SetSolidLineArc2Ds(border);
    m_preview->SetDashLineArc2Ds(MatProcessor::GetUselessRegions(m_size.get()));
    m_preview->Refresh(false);
}

void MatSizeInfoPage::OnPaint(wxPaintEvent&)
{
    // A paint handler must create a wxPaintDC even if it draws nothing with it; otherwise the area
    // stays invalid and paint events keep coming on some platforms.
    wxPaintDC dc(this);
    DrawPreview();
}

void MatSizeInfoPage::OnEraseBackground(wxEraseEvent& event)
{
    if (wxDC* dc = event.GetDC()) {
        dc->SetBackground(wxBrush(DialogLook::Background()));
        dc->Clear();
    }
    DrawPreview();
}

void MatSizeInfoPage::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events of child windows propagate up to the page as well, so the viewport is
    // released only when the page itself is the one being destroyed.
    if (event.GetEventObject() == this && m_preview)
        m_preview->ReleaseViewPort();
}

} // namespace Quorvant
