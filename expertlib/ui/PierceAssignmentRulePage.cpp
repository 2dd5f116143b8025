/*
 * Edits where and in which direction contours are pierced, through a row of clickable previews,
 * two direction boxes and a check box. DisplayPierceSetting keeps the shared item and fills the
 * controls from it; the handlers then write each change straight into that item and mark it
 * modified. GetPierceConfigItem therefore only hands the same pointer back, with nothing left to
 * collect. Clicks on the page and on the previews meet in ClickAt, which works in page
 * coordinates.
 */
#include "expertlib/ui/PierceAssignmentRulePage.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/PierceDrawStatic.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/ApplicationCore.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uilib/ui/DialogLook.h"

#include <wx/textctrl.h>

namespace Quorvant {

namespace {

constexpr int kHintID = 1089;
constexpr const char* kClickComment = "在对话框上点下鼠标左键";

// Entry 0 is "CCW" (counter-clockwise, 1), entry 1 "CW" (clockwise, 0).
tagDirection DirectionOfEntry(int index)
{
    return index == 0 ? DIRECTION_CCW : DIRECTION_CW;
}

// Any other direction leaves the box as it was.
void SelectDirection(QvComboBox* combo, tagDirection direction)
{
    if (!combo)
        return;
    if (direction == DIRECTION_CCW)
        combo->SetSelection(0);
    else if (direction == DIRECTION_CW)
        combo->SetSelection(1);
}

// Every shape but the outside perimeter follows the inside direction.
bool IsHole(tagPIERCE_SHAPETYPE shape)
{
    return shape != PIERCE_SHAPE_OUTSIDE_PERIMETER;
}

} // namespace

PierceAssignmentRulePage::PierceAssignmentRulePage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    for (size_t i = 0; i < m_previews.size(); ++i) {
        // PreviewIDs and PreviewShapes are read with the same index, so their orders must match.
        // An entry can stay null, which is why the loops over the previews test for it.
        m_previews[i] = PierceDrawStatic::Replace(GetDlgItem(PreviewIDs[i]), PreviewShapes[i]);
        // Mouse events don't travel up to the parent window, so each preview needs this binding
        // besides the page's own.
        if (m_previews[i])
            m_previews[i]->Bind(wxEVT_LEFT_DOWN, &PierceAssignmentRulePage::OnLeftDown, this);
    }
    m_insideDir = SubclassDlgItem<QvComboBox>(this, 1072);
    m_outsideDir = SubclassDlgItem<QvComboBox>(this, 1074);
    m_basedOnSheet = SubclassDlgItem<QvCheckBox>(this, 1529);
    if (auto* hint = dynamic_cast<wxTextCtrl*>(GetDlgItem(kHintID)))
        hint->ChangeValue(wxString::FromUTF8(ExpLibText::TranslateString(HintText)));

    Bind(wxEVT_LEFT_DOWN, &PierceAssignmentRulePage::OnLeftDown, this);
    Bind(wxEVT_COMBOBOX, &PierceAssignmentRulePage::OnSelchangeDirection, this, 1072);
    Bind(wxEVT_COMBOBOX, &PierceAssignmentRulePage::OnSelchangeDirection, this, 1074);
    Bind(wxEVT_CHECKBOX, &PierceAssignmentRulePage::OnCheckBasedOnSheet, this, 1529);
}

bool PierceAssignmentRulePage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    RulePageSupport::AnchorTopLeft(*this);
    // The hint widens with the page.
    GetLayout().AddAnchor(kHintID, TOP_LEFT, TOP_RIGHT);
    DialogLook::Colour(this, {kHintID});
    return true;
}

PierceDrawStatic* PierceAssignmentRulePage::GetPreview(tagPIERCE_SHAPETYPE shape) const
{
    for (size_t i = 0; i < m_previews.size(); ++i)
        if (PreviewShapes[i] == shape)
            return m_previews[i];
    return nullptr;
}

void PierceAssignmentRulePage::DisplayPierceSetting(PierceConfigItemPtr item)
{
    m_item = std::move(item);
    // Without an item the controls keep their last contents, and the handlers change no rule.
    if (!m_item)
        return;
    for (PierceDrawStatic* preview : m_previews) {
        if (!preview)
            continue;
        const tagPIERCE_SHAPETYPE shape = preview->GetShape();
        const PierceLocationInfoPtr location = m_item->GetPierceLocInfo(shape);
        // A shape for which the item has no location gets -1 in place of an angle.
        preview->SetAngle(location ? PierceLocationInfo::PositionToAngle(location->GetPiercePos()) : -1.0);
        preview->SetDirection(IsHole(shape) ? m_item->GetInsideDir() : m_item->GetOutSideDir());
        preview->Refresh(false);
    }
    SelectDirection(m_insideDir, m_item->GetInsideDir());
    SelectDirection(m_outsideDir, m_item->GetOutSideDir());
    if (m_basedOnSheet)
        m_basedOnSheet->SetValue(m_item->GetIs_SetPiercePosBasedOnSheet() != 0);
    // Filling the page is not an edit. If the flag stayed set, leaving the page would offer to
    // store an unchanged rule.
    m_item->SetModified(0);
}

PierceConfigItemPtr PierceAssignmentRulePage::GetPierceConfigItem()
{
    return m_item;
}

void PierceAssignmentRulePage::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    wxPoint point = event.GetPosition();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    // A click on a preview arrives in that preview's coordinates. For a preview at (100, 40), a
    // click at (5, 6) becomes (105, 46), and ClickAt subtracts the position again before snapping.
    if (source && source != this)
        point += source->GetPosition();
    ClickAt(point);
}

void PierceAssignmentRulePage::ClickAt(const wxPoint& point)
{
    // Recorded ahead of the hit test, so a click that misses every preview is recorded too.
    if (RulePageSupport::IsRecording())
        if (ApplicationCore* core = ApplicationCore::GetCurrent())
            core->Add_LButtonDownOnDialogEvent(TemplateID, point.x, point.y, kClickComment);
    for (PierceDrawStatic* preview : m_previews) {
        if (!preview || !preview->GetRect().Contains(point))
            continue;
        const double angle = preview->SnapClick(point - preview->GetPosition());
        if (!m_item)
            return;
        // A shape without a location has nothing to change, so the item isn't marked modified.
        if (const PierceLocationInfoPtr location = m_item->GetPierceLocInfo(preview->GetShape())) {
            location->SetPiercePos(PierceLocationInfo::AngleToPosition(angle));
            m_item->SetModified(1);
        }
        return;
    }
}

void PierceAssignmentRulePage::OnSelchangeDirection(wxCommandEvent& event)
{
    event.Skip();
    // One handler serves both boxes and tells them apart by ID. Choosing entry 1 in box 1072 turns
    // all hole previews clockwise and leaves the outside perimeter alone.
    const bool inside = event.GetId() == 1072;
    QvComboBox* combo = inside ? m_insideDir : m_outsideDir;
    if (!combo || combo->GetSelection() < 0 || !m_item)
        return;
    const tagDirection direction = DirectionOfEntry(combo->GetSelection());
    for (PierceDrawStatic* preview : m_previews)
        if (preview && IsHole(preview->GetShape()) == inside) {
            preview->SetDirection(direction);
            preview->Refresh(false);
        }
    if (inside)
        m_item->SetInsideDir(direction);
    else
        m_item->SetOutSideDir(direction);
    // Marks the item even when the entry picked is the one it already had.
    m_item->SetModified(1);
}

void PierceAssignmentRulePage::OnCheckBasedOnSheet(wxCommandEvent& event)
{
    event.Skip();
    if (!m_item || !m_basedOnSheet)
        return;
    // The item keeps the state as a number, 1 or 0; DisplayPierceSetting reads any nonzero value
    // as checked.
    m_item->SetIs_SetPiercePosBasedOnSheet(m_basedOnSheet->GetValue() ? 1 : 0);
    m_item->SetModified(1);
}

} // namespace Quorvant
