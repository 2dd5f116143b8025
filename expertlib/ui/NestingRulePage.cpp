/*
 * Edits a shared nesting rule directly: check boxes and picture buttons write to it at once,
 * number edits when they are finished or when the rule is taken. The tables at the top tie control
 * ids to rule accessors, values and bitmaps, and the constructor, the display and the handlers all
 * work from them. CommitEdit is the common way for a typed number to reach the rule. The chosen
 * corner and direction are not kept in the buttons: OnPaint draws frames that SelectionFrames
 * derives from the rule, so a change to either needs a Refresh.
 */
#include "expertlib/ui/NestingRulePage.h"

#include "expertlib/ui/NestAdvParamDlg.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvBitmapButton.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/ui/ResourceUi.h"
#include "uilib/ui/DialogLook.h"

#include <wx/dcclient.h>

#include <array>

namespace Quorvant {

namespace {

constexpr int kPartSpaceID = 1101;
constexpr int kComCutID = 1106;
constexpr int kPartInPartID = 1099;
constexpr int kExcludeCamID = 1100;

// One number edit and its field of the rule.
struct NestingField {
    int id;
    // Pointers to members let one loop or lookup serve the six edits, with no switch over ids.
    double (NestingRule::*get)() const;
    void (NestingRule::*set)(double);
};

// A new number edit needs just a row here: creating, showing and committing it all go through this
// table.
const std::array<NestingField, 6> kNestingFields = {{
    {1089, &NestingRule::GetToLeft, &NestingRule::SetToLeft},
    {1091, &NestingRule::GetToRight, &NestingRule::SetToRight},
    {1090, &NestingRule::GetToBottom, &NestingRule::SetToBottom},
    {1092, &NestingRule::GetToTop, &NestingRule::SetToTop},
    {1105, &NestingRule::GetMatMargin, &NestingRule::SetMatMargin},
    {kPartSpaceID, &NestingRule::GetPartDis, &NestingRule::SetPartDis},
}};

// A button, the value it stands for and its bitmap.
struct ValueButton {
    int id;
    // Kept as int so that the same struct can hold a corner or a direction; the handlers cast it
    // back to the enumeration.
    int value;
    int bitmap;
};

const std::array<ValueButton, 4> kCornerButtons = {{
    {1093, RECT_LEFT_TOP, 464},
    {1094, RECT_RIGHT_TOP, 466},
    {1095, RECT_LEFT_BOTTOM, 462},
    {1096, RECT_RIGHT_BOTTOM, 460},
}};

// The order counts: SelectionFrames takes the first entry for X and the second for Y.
const std::array<ValueButton, 2> kDirectionButtons = {{
    {1098, XY_DIRECTION_X, 468},
    {1097, XY_DIRECTION_Y, 467},
}};

// The picture buttons of the two margin groups.
const std::array<ValueButton, 2> kPictureButtons = {{{1103, 0, 548}, {1104, 0, 547}}};

const wxColour kFrameColour(255, 0, 0);

// The pointer leads into the constant table and stays valid. Null means the id is not one of the
// number edits.
const NestingField* NestingFieldOf(int id)
{
    for (const NestingField& field : kNestingFields)
        if (field.id == id)
            return &field;
    return nullptr;
}

// The table size is a template parameter because the corner and direction tables differ in length.
template <size_t N>
const ValueButton* ButtonOf(const std::array<ValueButton, N>& buttons, int id)
{
    for (const ValueButton& button : buttons)
        if (button.id == id)
            return &button;
    return nullptr;
}

template <size_t N>
void MakeButtons(wxWindow* page, const std::array<ValueButton, N>& buttons)
{
    for (const ValueButton& b : buttons)
        if (QvBitmapButton* button = SubclassDlgItem<QvBitmapButton>(page, b.id)) {
            const wxBitmap bitmap = ResourceUi::LoadBitmap(b.bitmap);
            // If the bitmap cannot be loaded, the button keeps its look and size and still works.
            if (bitmap.IsOk()) {
                button->SetBitmap(bitmap);
                // Taken after the bitmap is set, so that the best size allows for the picture.
                button->SetMinSize(button->GetBestSize());
            }
        }
}

} // namespace

NestingRulePage::NestingRulePage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    for (const NestingField& field : kNestingFields)
        m_edits.Add(this, field.id, false);
    MakeButtons(this, kCornerButtons);
    MakeButtons(this, kDirectionButtons);
    MakeButtons(this, kPictureButtons);
    SubclassDlgItem<QvMFCButton>(this, AdvanceButtonID);
    m_comCut = SubclassDlgItem<QvCheckBox>(this, kComCutID);
    m_partInPart = SubclassDlgItem<QvCheckBox>(this, kPartInPartID);
    m_excludeCam = SubclassDlgItem<QvCheckBox>(this, kExcludeCamID);

    // Bound without an id, so messages from different senders arrive here and OnNumberEditMessage
    // has to sort them.
    Bind(wxEVT_QV_MESSAGE, &NestingRulePage::OnNumberEditMessage, this);
    for (const ValueButton& button : kCornerButtons)
        Bind(wxEVT_BUTTON, &NestingRulePage::OnCornerButton, this, button.id);
    for (const ValueButton& button : kDirectionButtons)
        Bind(wxEVT_BUTTON, &NestingRulePage::OnDirectionButton, this, button.id);
    for (int id : {kComCutID, kPartInPartID, kExcludeCamID})
        Bind(wxEVT_CHECKBOX, &NestingRulePage::OnCheck, this, id);
    Bind(wxEVT_BUTTON, &NestingRulePage::OnAdvanceSetting, this, AdvanceButtonID);
    Bind(wxEVT_PAINT, &NestingRulePage::OnPaint, this);
}

bool NestingRulePage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    RulePageSupport::AnchorTopLeft(*this);
    DialogLook::Colour(this);
    return true;
}

void NestingRulePage::DisplayNestConfigItem(NestingRulePtr rule)
{
    m_rule = std::move(rule);
    if (!m_rule)
        return;
    // The extra parentheses are required: a call binds tighter than .*, so the member must be
    // joined to the rule before it is called.
    for (const NestingField& field : kNestingFields)
        RulePageEdits::Show(m_edits.Box(field.id), ((*m_rule).*field.get)());
    if (m_comCut)
        m_comCut->SetValue(m_rule->IsEnableComcut() != 0);
    if (m_partInPart)
        m_partInPart->SetValue(m_rule->IsPartInPart() != 0);
    if (m_excludeCam)
        m_excludeCam->SetValue(m_rule->IsExcludeCAM() != 0);
    // OnCheck applies the same rule when the user clicks; here it follows the stored flag of the
    // rule being shown.
    if (QvNumberEditBox* partSpace = m_edits.Box(kPartSpaceID))
        partSpace->Enable(m_rule->IsEnableComcut() == 0);
    // The frames depend on the rule, so a new rule needs a repaint even if no control changed.
    Refresh();
}

void NestingRulePage::MarkModified()
{
    if (m_rule)
        m_rule->SetModified(1);
}

// Returns true only when a new number was stored. A box outside the table, a missing rule, an
// emptied box and an unchanged number all give false and leave the rule unmarked.
bool NestingRulePage::CommitEdit(QvNumberEditBox* box)
{
    const NestingField* field = box ? NestingFieldOf(box->GetId()) : nullptr;
    if (!field || !m_rule)
        return false;
    const double stored = ((*m_rule).*field->get)();
    const double typed = box->Get_Number();
    if (typed == QvNumberEditBox::NoValue) {
        // An emptied box stores nothing: it shows the value again.
        box->Set_Number(stored);
        return false;
    }
    if (typed == stored)
        return false;
    ((*m_rule).*field->set)(typed);
    MarkModified();
    return true;
}

void NestingRulePage::CommitActiveEdit()
{
    m_edits.CommitActive([this](QvNumberEditBox* box) { return CommitEdit(box); });
}

NestingRulePtr NestingRulePage::GetNestConfigItem()
{
    // Typing that has not been committed yet passes through CommitEdit before the caller sees the
    // rule.
    m_edits.CommitTaken([this](QvNumberEditBox* box) { return CommitEdit(box); });
    return m_rule;
}

// Pairs a button's id with its frame in the coordinates of the button's parent.
std::vector<std::pair<int, wxRect>> NestingRulePage::SelectionFrames() const
{
    std::vector<std::pair<int, wxRect>> frames;
    if (!m_rule)
        return frames;
    auto add = [&](int id) {
        if (const wxWindow* button = DialogBuilder::FindControl(this, id))
            frames.emplace_back(id, button->GetRect().Inflate(2));
    };
    // A stored corner that matches no table entry gets no frame.
    for (const ValueButton& button : kCornerButtons)
        if (button.value == m_rule->GetStartCorner())
            add(button.id);
    // One direction is framed in any case, since a value other than XY_DIRECTION_X counts as Y.
    add(m_rule->GetNestDirection() == XY_DIRECTION_X ? kDirectionButtons[0].id : kDirectionButtons[1].id);
    return frames;
}

void NestingRulePage::OnPaint(wxPaintEvent&)
{
    // The paint DC has to be created even when there are no frames; without it the area would stay
    // invalid and paint events could keep coming.
    wxPaintDC dc(this);
    dc.SetPen(wxPen(kFrameColour, 1));
    // With a filled brush the rectangles would paint over the page inside the frame.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const auto& frame : SelectionFrames())
        dc.DrawRectangle(frame.second);
}

void NestingRulePage::OnNumberEditMessage(QvMessageEvent& event)
{
    // Note sees each message first, whatever its number, and the sender is cast to a number edit
    // only once Note has accepted it.
    if (m_edits.Note(event) && event.GetMessageNumber() == UiMessage::NumberEditFinished)
        CommitEdit(static_cast<QvNumberEditBox*>(event.GetEventObject()));
}

void NestingRulePage::OnCornerButton(wxCommandEvent& event)
{
    const ValueButton* button = ButtonOf(kCornerButtons, event.GetId());
    // A click on the corner already chosen ends here, so it neither marks the rule nor repaints.
    if (!m_rule || !button || button->value == m_rule->GetStartCorner())
        return;
    m_rule->SetStartCorner(static_cast<tagRectCorner>(button->value));
    MarkModified();
    Refresh();
}

void NestingRulePage::OnDirectionButton(wxCommandEvent& event)
{
    // The search covers the direction table alone, so the cast below receives one of its two
    // values.
    const ValueButton* button = ButtonOf(kDirectionButtons, event.GetId());
    if (!m_rule || !button || button->value == m_rule->GetNestDirection())
        return;
    m_rule->SetNestDirection(static_cast<tagXYDirection>(button->value));
    MarkModified();
    Refresh();
}

void NestingRulePage::OnCheck(wxCommandEvent& event)
{
    event.Skip();
    if (!m_rule)
        return;
    const int value = event.IsChecked() ? 1 : 0;
    switch (event.GetId()) {
    case kComCutID:
        m_rule->IsEnableComcut(value);
        // The spacing edit is usable only while this flag is off; its stored number is kept.
        if (QvNumberEditBox* partSpace = m_edits.Box(kPartSpaceID))
            partSpace->Enable(value == 0);
        break;
    case kPartInPartID: m_rule->IsPartInPart(value); break;
    case kExcludeCamID: m_rule->IsExcludeCAM(value); break;
    // Leaves without reaching MarkModified, as no field was changed.
    default: return;
    }
    MarkModified();
}

void NestingRulePage::OnAdvanceSetting(wxCommandEvent&)
{
    if (!m_rule)
        return;
    // The dialog shares the rule and marks it itself on OK. Its settings are not shown on this
    // page, so the result is not needed and nothing is refreshed.
    NestAdvParamDlg dialog(m_rule, this);
    dialog.ShowModal();
}

} // namespace Quorvant
