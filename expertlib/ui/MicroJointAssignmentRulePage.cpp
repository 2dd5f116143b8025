/*
 * Shows a shared rule in the page's controls and writes the typed values back into that same rule.
 * DisplayMicroJointAssignmentRule stores the pointer, settles which tab can be shown and fills the
 * controls. The hole half and the boundary half are one set of controls reused for the three tabs,
 * and m_shownTab says whose values they currently hold. Read-back must therefore run before
 * m_shownTab moves: OnTabChanging writes the old range, then OnTabChanged switches and shows the
 * new one. GetLeadAssignmentRule writes what is still pending. InfoOf links a half and a tab to
 * the setting in the rule.
 */
#include "expertlib/ui/MicroJointAssignmentRulePage.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/MicroJointPicture.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/ui/ImageStatic.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvTabCtrl.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/ui/ResourceUi.h"
#include "uilib/ui/DialogLook.h"

#include <wx/panel.h>

#include <algorithm>
#include <functional>

namespace Quorvant {

namespace {

constexpr int kImageSize = MicroJointPicture::ImageWidth;

// Returns null both when the page has no such control and when the replacement is refused. In the
// second case the new picture is destroyed, so it does not linger as an extra child of the page.
// Callers must accept a half without a picture.
ImageStatic* ReplaceWithPicture(wxWindow* page, int id)
{
    wxWindow* placeholder = DialogBuilder::FindControl(page, id);
    if (!placeholder)
        return nullptr;
    auto* picture = new ImageStatic(page, wxID_ANY);
    picture->SetMinSize(placeholder->GetMinSize());
    if (!DialogBuilder::ReplaceControl(page, id, picture)) {
        picture->Destroy();
        return nullptr;
    }
    return picture;
}

// The images of a count's bitmap strip, each kImageSize wide.
std::unique_ptr<wxImageList> LoadImages(int count)
{
    const int bitmapId = MicroJointPicture::BitmapOfCount(count);
    // A count without a strip gives no list, while a strip that fails to load gives an empty one.
    // ShowPicture passes an image count of zero in both cases.
    if (bitmapId == 0)
        return nullptr;
    const wxBitmap strip = ResourceUi::LoadBitmap(bitmapId);
    auto images = std::make_unique<wxImageList>(kImageSize, kImageSize, false);
    if (!strip.IsOk())
        return images;
    // The sub-bitmap must lie inside the strip, so a strip lower than kImageSize is cut at its own
    // height.
    const int height = std::min(strip.GetHeight(), kImageSize);
    // The width test stops before a partly covered image: a strip two and a half images wide
    // yields at most two.
    for (int k = 0; k < MicroJointPicture::ImageCount(count) && (k + 1) * kImageSize <= strip.GetWidth(); ++k)
        images->Add(strip.GetSubBitmap(wxRect(k * kImageSize, 0, kImageSize, height)));
    return images;
}

// Runs the setter just for a real number that differs from the stored one. An emptied box reads as
// NoValue and so leaves the field as it was. The result tells the caller whether the rule has to
// be marked.
bool StoreIfDiffers(double typed, double stored, const std::function<void(double)>& set)
{
    if (typed == QvNumberEditBox::NoValue || typed == stored)
        return false;
    set(typed);
    return true;
}

// A missing control reads like an emptied box, so StoreIfDiffers skips it and callers need no null
// checks of their own.
double Typed(QvNumberEditBox* box)
{
    if (!box)
        return QvNumberEditBox::NoValue;
    box->UpdateNumEdit_fromUI();
    return box->Get_Number();
}

} // namespace

// The controls are found by id and a lookup may yield null, which is why later methods test the
// pointers before use.
MicroJointAssignmentRulePage::MicroJointAssignmentRulePage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    m_tab = SubclassDlgItem<QvTabCtrl>(this, 1072);
    if (m_tab) {
        // The tab pages are empty panels: the range controls belong to the page itself and are
        // refilled on a tab change. The captions are read from consecutive text ids starting at
        // FirstTabText, so those ids must stay in sequence.
        for (int k = 0; k < TabCount; ++k)
            m_tab->AddPage(new wxPanel(m_tab), wxString::FromUTF8(ExpLibText::TranslateString(FirstTabText + k)));
        m_tab->ChangeSelection(0);
    }
    // The hole flag decides which setting InfoOf returns and how CountOf turns a list index into a
    // number of joints.
    m_holeHalf.hole = true;
    m_holeHalf.x = m_edits.Add(this, 1046, false);
    m_holeHalf.y = m_edits.Add(this, 1048, false);
    m_holeHalf.width = m_edits.Add(this, 1045, false);
    m_holeHalf.count = SubclassDlgItem<QvComboBox>(this, 1066);
    m_holeHalf.picture = ReplaceWithPicture(this, 1062);
    m_boundaryHalf.hole = false;
    m_boundaryHalf.x = m_edits.Add(this, 1050, false);
    m_boundaryHalf.y = m_edits.Add(this, 1051, false);
    m_boundaryHalf.width = m_edits.Add(this, 1049, false);
    m_boundaryHalf.count = SubclassDlgItem<QvComboBox>(this, 1068);
    m_boundaryHalf.picture = ReplaceWithPicture(this, 1067);
    m_manualWidth = m_edits.Add(this, 1047, false);
    m_leadIn = SubclassDlgItem<QvCheckBox>(this, 1063);
    m_leadInLen = m_edits.Add(this, 1052, false);
    m_leadInAng = m_edits.Add(this, 1054, false);
    m_leadOut = SubclassDlgItem<QvCheckBox>(this, 1070);
    m_leadOutLen = m_edits.Add(this, 1053, false);
    m_leadOutAng = m_edits.Add(this, 1055, false);
    // The index into m_images is the joint count itself, so ShowPicture can look a list up
    // directly.
    for (int count = 0; count < static_cast<int>(m_images.size()); ++count)
        m_images[static_cast<size_t>(count)] = LoadImages(count);

    // Book events travel up from the tab control, so the page can bind them here by id.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &MicroJointAssignmentRulePage::OnTabChanging, this, 1072);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &MicroJointAssignmentRulePage::OnTabChanged, this, 1072);
    Bind(wxEVT_COMBOBOX, &MicroJointAssignmentRulePage::OnSelchangeCount, this, 1066);
    Bind(wxEVT_COMBOBOX, &MicroJointAssignmentRulePage::OnSelchangeCount, this, 1068);
    Bind(wxEVT_CHECKBOX, &MicroJointAssignmentRulePage::OnCheckLead, this, 1063);
    Bind(wxEVT_CHECKBOX, &MicroJointAssignmentRulePage::OnCheckLead, this, 1070);
}

MicroJointAssignmentRulePage::~MicroJointAssignmentRulePage()
{
    // The pictures outlive this part of the page: they must not keep the lists.
    for (Half* half : {&m_holeHalf, &m_boundaryHalf})
        if (half->picture)
            half->picture->SetPicImageList(nullptr, 0);
}

bool MicroJointAssignmentRulePage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    RulePageSupport::AnchorTopLeft(*this);
    DialogLook::Colour(this);
    return true;
}

// Gives 0 without a rule. IsTabEnabled is then false for each tab and InfoOf returns null, which
// spares their callers a separate test. A rule that is set must have a range list.
int MicroJointAssignmentRulePage::RangeCount() const
{
    return m_rule ? static_cast<int>(m_rule->GetRangeList()->size()) : 0;
}

// Both limits matter: with five ranges tab 2 is enabled, but tab 3 is not, because the page has
// three tabs. With one range just tab 0 passes.
bool MicroJointAssignmentRulePage::IsTabEnabled(int tab) const
{
    return tab >= 0 && tab < TabCount && tab < RangeCount();
}

// The result refers to the rule's own setting, so writing through it edits the rule. It is null
// for a tab without a range and for an empty entry in the list.
MicroJointRangeInfoPtr MicroJointAssignmentRulePage::InfoOf(const Half& half, int tab) const
{
    if (!IsTabEnabled(tab))
        return MicroJointRangeInfoPtr();
    const MicroJointRangePtr& range = (*m_rule->GetRangeList())[static_cast<size_t>(tab)];
    if (!range)
        return MicroJointRangeInfoPtr();
    return half.hole ? range->GetHoleRange() : range->GetPerimeterRange();
}

void MicroJointAssignmentRulePage::DisplayMicroJointAssignmentRule(MicroJointAssignmentRulePtr rule)
{
    m_rule = std::move(rule);
    // Without a rule the controls keep what they showed before.
    if (!m_rule)
        return;
    // With tab 2 shown and a rule of one range this gives max(0, min(1, 3) - 1) = 0. Without
    // ranges the inner value is -1 and is raised to 0, so m_shownTab stays a valid tab index.
    if (m_shownTab >= RangeCount())
        m_shownTab = std::max(0, std::min(RangeCount(), TabCount) - 1);
    // ChangeSelection sends no page events. With SetSelection, OnTabChanging would read the
    // controls, which still hold the previous rule's values, into the new rule.
    if (m_tab && m_tab->GetSelection() != m_shownTab)
        m_tab->ChangeSelection(static_cast<size_t>(m_shownTab));
    ShowRange(m_shownTab);
    RulePageEdits::Show(m_manualWidth, m_rule->GetManualWidth());
    RulePageEdits::Show(m_leadInLen, m_rule->GetLeadInLen());
    RulePageEdits::Show(m_leadInAng, m_rule->GetLeadInAng());
    RulePageEdits::Show(m_leadOutLen, m_rule->GetLeadOutLen());
    RulePageEdits::Show(m_leadOutAng, m_rule->GetLeadOutAng());
    if (m_leadIn)
        m_leadIn->SetValue(m_rule->IsLeadIn() != 0);
    if (m_leadOut)
        m_leadOut->SetValue(m_rule->IsLeadOut() != 0);
    // The edits follow the boxes just set, without relying on a check event.
    EnableLeadEdits();
}

// For a tab without a range the controls are disabled and ShowHalf returns early, so the old
// values stay visible but greyed.
void MicroJointAssignmentRulePage::ShowRange(int tab)
{
    EnableRangeControls(IsTabEnabled(tab));
    for (Half* half : {&m_holeHalf, &m_boundaryHalf})
        ShowHalf(*half, InfoOf(*half, tab));
}

void MicroJointAssignmentRulePage::ShowHalf(Half& half, const MicroJointRangeInfoPtr& info)
{
    if (!info)
        return;
    if (half.count) {
        // The entry is found by its text. A boundary quantity of 4 selects "4" at index 2, and
        // CountOf later turns that back into 2 * 2 = 4.
        const int entry = half.count->FindString(wxString::Format("%d", info->GetQuantity()), true);
        if (entry != wxNOT_FOUND)
            half.count->SetSelection(entry);
    }
    RulePageEdits::Show(half.width, info->GetJointWidth());
    RulePageEdits::Show(half.x, info->GetRangeX());
    RulePageEdits::Show(half.y, info->GetRangeY());
    ShowPicture(half, info->GetQuantity(), MicroJointPicture::ImageOfType(info->GetMicroJointPositionType()));
}

void MicroJointAssignmentRulePage::ShowPicture(Half& half, int count, int image)
{
    if (!half.picture)
        return;
    // Counts outside the array and counts without a strip both end as a null list. The picture
    // gets a raw pointer; m_images keeps ownership.
    wxImageList* images = count >= 0 && count < static_cast<int>(m_images.size()) ? m_images[static_cast<size_t>(count)].get() : nullptr;
    half.picture->SetPicImageList(images, images ? images->GetImageCount() : 0);
    // The image number refers to the list, so the list has to be set first.
    half.picture->SetCurrentImage(image);
}

void MicroJointAssignmentRulePage::EnableRangeControls(bool enable)
{
    // The list type is spelled out because the controls have different pointer types and could not
    // be deduced together. The manual width and the leads are left out, as they belong to the
    // whole rule and not to one range.
    for (const Half* half : {&m_holeHalf, &m_boundaryHalf})
        for (wxWindow* control : std::initializer_list<wxWindow*>{half->x, half->y, half->width, half->count, half->picture})
            if (control)
                control->Enable(enable);
}

// Returns -1 when nothing is selected, which callers take as "leave the count alone". The hole
// list counts in ones, the boundary list in twos: index 3 means 3 holes' joints or 6 boundary
// joints.
int MicroJointAssignmentRulePage::CountOf(const Half& half) const
{
    const int index = half.count ? half.count->GetSelection() : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return -1;
    return half.hole ? index : 2 * index;
}

void MicroJointAssignmentRulePage::OnSelchangeCount(wxCommandEvent& event)
{
    event.Skip();
    Half& half = event.GetId() == 1066 ? m_holeHalf : m_boundaryHalf;
    const MicroJointRangeInfoPtr info = InfoOf(half, m_shownTab);
    const int count = CountOf(half);
    if (!info || count < 0)
        return;
    // The picture shows what reading the range back will store: the stored arrangement for
    // the stored count, else the default arrangement of the new count.
    MicroJointRangeInfo probe(*info);
    // Just the copy receives the new count here; the rule gets it in ReadBackHalf.
    if (count != info->GetQuantity())
        probe.SetQuantity(count);
    ShowPicture(half, count, MicroJointPicture::ImageOfType(probe.GetMicroJointPositionType()));
}

bool MicroJointAssignmentRulePage::ReadBackHalf(const Half& half, MicroJointRangeInfo& info)
{
    bool changed = false;
    // The call stands on the right of |=, so it runs even when changed is already true. A
    // short-circuiting || would skip the remaining fields after the first difference.
    changed |= StoreIfDiffers(Typed(half.x), info.GetRangeX(), [&](double v) { info.SetRangeX(v); });
    changed |= StoreIfDiffers(Typed(half.y), info.GetRangeY(), [&](double v) { info.SetRangeY(v); });
    changed |= StoreIfDiffers(Typed(half.width), info.GetJointWidth(), [&](double v) { info.SetJointWidth(v); });
    const int count = CountOf(half);
    if (count < 0)
        return changed;
    // The count goes in before the arrangement, because a new quantity brings its default
    // arrangement with it. In the reverse order the arrangement chosen in the picture would be
    // lost.
    if (info.GetQuantity() != count) {
        info.SetQuantity(count);
        changed = true;
    }
    if (half.picture) {
        // An image number has meaning only together with its count, so the count just read is
        // passed along.
        const MicroJointPositionType type = MicroJointPicture::TypeOfImage(count, half.picture->GetCurrentImage());
        if (type != info.GetMicroJointPositionType()) {
            info.SetMicroJointPositionType(type);
            changed = true;
        }
    }
    return changed;
}

// Expects the controls to hold the values of this tab; passing another tab would copy the shown
// values into the wrong range.
void MicroJointAssignmentRulePage::ReadBackRange(int tab)
{
    for (const Half* half : {&m_holeHalf, &m_boundaryHalf})
        if (const MicroJointRangeInfoPtr info = InfoOf(*half, tab))
            if (ReadBackHalf(*half, *info))
                MarkModified();
}

// Needs a rule, which GetLeadAssignmentRule checks beforehand.
void MicroJointAssignmentRulePage::ReadBackRest()
{
    MicroJointAssignmentRule& r = *m_rule;
    bool changed = StoreIfDiffers(Typed(m_manualWidth), r.GetManualWidth(), [&](double v) { r.SetManualWidth(v); });
    // A missing check box leaves the stored flag alone instead of clearing it. The rule's flag
    // methods are overloaded: without an argument they read, with one they write.
    auto flag = [&](QvCheckBox* box, int stored, auto set) {
        const int value = box && box->GetValue() ? 1 : 0;
        if (box && value != stored) {
            set(value);
            changed = true;
        }
    };
    flag(m_leadIn, r.IsLeadIn(), [&](int v) { r.IsLeadIn(v); });
    // Length and angle are read even while their boxes are disabled, so switching a lead off does
    // not discard its numbers.
    changed |= StoreIfDiffers(Typed(m_leadInLen), r.GetLeadInLen(), [&](double v) { r.SetLeadInLen(v); });
    changed |= StoreIfDiffers(Typed(m_leadInAng), r.GetLeadInAng(), [&](double v) { r.SetLeadInAng(v); });
    flag(m_leadOut, r.IsLeadOut(), [&](int v) { r.IsLeadOut(v); });
    changed |= StoreIfDiffers(Typed(m_leadOutLen), r.GetLeadOutLen(), [&](double v) { r.SetLeadOutLen(v); });
    changed |= StoreIfDiffers(Typed(m_leadOutAng), r.GetLeadOutAng(), [&](double v) { r.SetLeadOutAng(v); });
    if (changed)
        MarkModified();
}

MicroJointAssignmentRulePtr MicroJointAssignmentRulePage::GetLeadAssignmentRule()
{
    if (!m_rule)
        return m_rule;
    // Reading the shown range is enough, since the other ranges were written when their tabs were
    // left.
    ReadBackRange(m_shownTab);
    ReadBackRest();
    return m_rule;
}

// A missing check box counts as unticked and disables its edits.
void MicroJointAssignmentRulePage::EnableLeadEdits()
{
    const bool leadIn = m_leadIn && m_leadIn->GetValue();
    const bool leadOut = m_leadOut && m_leadOut->GetValue();
    for (QvNumberEditBox* box : {m_leadInLen, m_leadInAng})
        if (box)
            box->Enable(leadIn);
    for (QvNumberEditBox* box : {m_leadOutLen, m_leadOutAng})
        if (box)
            box->Enable(leadOut);
}

void MicroJointAssignmentRulePage::OnCheckLead(wxCommandEvent& event)
{
    event.Skip();
    EnableLeadEdits();
}

void MicroJointAssignmentRulePage::MarkModified()
{
    if (m_rule)
        m_rule->SetModified(1);
}

void MicroJointAssignmentRulePage::OnTabChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    // Book events also rise from other book controls, so the sender is compared as well. Without a
    // rule there is nothing to write and the tab may change freely.
    if (event.GetEventObject() != m_tab || !m_rule)
        return;
    // The event carries the tab being entered, while m_shownTab still names the one being left.
    if (!IsTabEnabled(event.GetSelection())) {
        event.Veto();
        return;
    }
    ReadBackRange(m_shownTab);
}

void MicroJointAssignmentRulePage::OnTabChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_tab || event.GetSelection() < 0)
        return;
    // Going back with ChangeSelection raises no further event, so this handler is not entered
    // again.
    if (m_rule && !IsTabEnabled(event.GetSelection())) {
        // Not every change can be vetoed (a program's SetSelection): go back.
        m_tab->ChangeSelection(static_cast<size_t>(m_shownTab));
        return;
    }
    // Moves only now, after OnTabChanging has used the old index for its read-back.
    m_shownTab = event.GetSelection();
    ShowRange(m_shownTab);
}

} // namespace Quorvant
