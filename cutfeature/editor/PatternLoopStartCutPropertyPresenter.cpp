/*
 * Turns a selection of start cuts into a property page and turns an edit of that page into an
 * undoable command. DisplayLoopLead stores the selection, BuildPage derives the groups and items
 * from it, and the view shows the result. ApplyEdit checks an edit against the page last shown,
 * then builds a command for the whole selection, runs it and files it. It leaves the page as it
 * was, so Redisplay has to follow before new values and red marks appear. Values shown come from
 * the first start cut or first lead; red marks tell that the others may differ.
 */
#include "cutfeature/editor/PatternLoopStartCutPropertyPresenter.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ModifyEndCutPtOfPatternLoopCommand.h"
#include "cutfeature/editor/ModifyLeadOfPatternLoopCommand.h"
#include "expertlib/LeadInOutData.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// Leads hold angles in radians while the page shows degrees: a stored 0.785398 is shown as 45, and
// an entered 45 is multiplied back to 0.785398.
constexpr double kToDegrees = 57.29577951308;
constexpr double kToRadians = 0.01745329251994;
constexpr double kOverCutTolerance = 0.0001;

using Text = CutFeatureEditorText;

bool IsAngle(int id)
{
    return id == LeadManager::LEAD_PROP_ANGLE || id == LeadManager::LEAD_PROP_ARC_ANGLE;
}

// The value items of a lead kind, for geometry or corner start points.
std::vector<int> ValueItems(tagLeadInOutType kind, bool corner)
{
    using L = LeadManager;
    // Corner points offer fewer values than geometry points. Where the list is empty, the lead
    // group shows just its type item.
    switch (kind) {
    case LEAD_LINE:
        return corner ? std::vector<int>{L::LEAD_PROP_LENGTH} : std::vector<int>{L::LEAD_PROP_LENGTH, L::LEAD_PROP_ANGLE};
    case LEAD_TWO_LINES:
        return corner ? std::vector<int>{} : std::vector<int>{L::LEAD_PROP_LENGTH, L::LEAD_PROP_ANGLE, L::LEAD_PROP_SPLIT};
    case LEAD_ARC:
        return corner ? std::vector<int>{L::LEAD_PROP_ARC_ANGLE}
                      : std::vector<int>{L::LEAD_PROP_ARC_RADIUS, L::LEAD_PROP_ARC_ANGLE};
    case LEAD_LINE_ARC:
        return corner ? std::vector<int>{} : std::vector<int>{L::LEAD_PROP_LENGTH, L::LEAD_PROP_ARC_ANGLE};
    case LEAD_HOOK:
        return corner ? std::vector<int>{} : std::vector<int>{L::LEAD_PROP_LENGTH, L::LEAD_PROP_ARC_RADIUS};
    case LEAD_NONE: break;
    }
    return {};
}

// The over-cut of a geometry or corner start point; 0 for other kinds.
double ShownOverCutOf(IPatternLoopStartCutPt const* point)
{
    if (auto const* geometry = dynamic_cast<GeometryStartCutPt const*>(point))
        return geometry->GetOverCut();
    if (auto const* corner = dynamic_cast<CornerStartCutPt const*>(point))
        return corner->GetOverCut();
    return 0.0;
}

StartCutPropertyItem StartCutNumber(int id, double value)
{
    StartCutPropertyItem item;
    item.id = id;
    item.name = Text::TranslateString(id);
    item.value = value;
    return item;
}

} // namespace

void PatternLoopStartCutPropertyPresenter::DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts,
                                                           std::vector<Point2D> points, LeadAssignmentRulePtr leadRule)
{
    // Redisplay passes this object's own members back in. That works because the list, points and
    // rule arrive by value, so they are copied before the moves overwrite the members.
    m_editorData = data;
    m_pStartCuts = std::move(startCuts);
    m_points = std::move(points);
    m_pLeadRule = std::move(leadRule);
    m_page = BuildPage();
    m_view.ShowPage(m_page);
}

StartCutPropertyPage PatternLoopStartCutPropertyPresenter::BuildPage() const
{
    StartCutPropertyPage page;
    // An empty page has no items, so ApplyEdit finds nothing to act on and returns false.
    if (!m_pStartCuts || m_pStartCuts->empty())
        return page;
    PatternLoopStartCutList const& cuts = *m_pStartCuts;
    bool const allGeometry = cuts.CheckSECutPtType(START_CUT_PT_GEOMETRY) != 0;
    bool const allCorner = cuts.CheckSECutPtType(START_CUT_PT_CORNER) != 0;

    StartCutPropertyGroup start;
    start.id = Text::StartCutPointGroup;
    start.caption = Text::TranslateString(start.id);
    Point2D const first = m_points.empty() ? Point2D() : m_points.front();
    for (auto [id, value] : {std::pair{Text::StartX, first.X()}, std::pair{Text::StartY, first.Y()}}) {
        StartCutPropertyItem item = StartCutNumber(id, value);
        item.readOnly = true;
        item.red = cuts.size() > 1;
        start.items.push_back(item);
    }
    if (allGeometry || allCorner) {
        double const overCut = ShownOverCutOf(cuts.front()->GetLoopStartCutPt().get());
        StartCutPropertyItem item = StartCutNumber(Text::OverCutItem, overCut);
        // With over-cuts of 0.5 and 0.7 the item shows 0.5, the first cut's value, in red.
        item.red = cuts.HasSameOverCut(overCut) == 0;
        // ApplyEdit turns down an item without this flag; it is set here because an over-cut edit
        // has a command of its own.
        item.registered = true;
        start.items.push_back(item);
    }
    page.groups.push_back(start);

    bool anyOnContour = false;
    bool anyOverCut = false;
    for (PatternLoopStartCutPtr const& cut : cuts) {
        // A single cut on the contour is enough to drop both lead groups for the whole selection.
        anyOnContour = anyOnContour || cut->GetLoopCutSide() == LOOP_CUT_SIDE_ON;
        // The sign is ignored: an over-cut of -0.5 counts, one of 0.00005 does not.
        anyOverCut = anyOverCut || std::fabs(ShownOverCutOf(cut->GetLoopStartCutPt().get())) > kOverCutTolerance;
    }
    if ((allGeometry || allCorner) && !anyOnContour) {
        page.groups.push_back(LeadGroup(Text::LeadInGroup, true, allCorner && !allGeometry, anyOverCut));
        page.groups.push_back(LeadGroup(Text::LeadOutGroup, false, allCorner && !allGeometry, anyOverCut));
    }
    return page;
}

StartCutPropertyGroup PatternLoopStartCutPropertyPresenter::LeadGroup(int groupId, bool leadIn, bool cornerPoints,
                                                                      bool anyOverCut) const
{
    StartCutPropertyGroup group;
    group.id = groupId;
    group.caption = Text::TranslateString(groupId);
    LeadInOutListPtr const leads = m_pStartCuts->GetLeadList(leadIn ? LEAD_TYPE_IN : LEAD_TYPE_OUT);
    // An empty lead list or a missing first lead leaves a group with its caption and no items.
    if (!leads || leads->empty() || !leads->front())
        return group;
    ILeadInOut const* const firstLead = leads->front().get();
    tagLeadInOutType const kind = firstLead->GetLeadInOutType();
    bool const oneKind = leads->CheckLeadType(kind) != 0;

    StartCutPropertyItem type;
    type.id = Text::LeadTypeItem;
    type.name = Text::TranslateString(type.id);
    type.kind = StartCutPropertyItem::Kind::Choice;
    type.text = LeadInOutData::GetNameByType(kind);
    if (auto const names = leadIn ? LeadInOutData::GetAllLeadInType() : LeadInOutData::GetAllLeadOutType())
        type.options = *names;
    type.enabled = !cornerPoints;
    type.red = !oneKind;
    type.registered = type.enabled;
    group.items.push_back(type);

    for (int id : ValueItems(kind, cornerPoints)) {
        double const stored = LeadManager::GetLeadPropertyValue(firstLead, id);
        StartCutPropertyItem item = StartCutNumber(id, IsAngle(id) ? stored * kToDegrees : stored);
        // The comparison uses the stored value, in radians for angles, and not the converted one
        // on display.
        bool const same = LeadManager::HaveSameValue(leads.get(), id, stored) != 0;
        item.enabled = oneKind && !(cornerPoints && !leadIn && anyOverCut);
        // With mixed lead kinds at geometry points only the type item turns red, since the kinds
        // need not share these values. Corner points cannot change type, yet their differing
        // values are still marked.
        item.red = (oneKind || cornerPoints) && !same;
        item.registered = item.enabled;
        group.items.push_back(item);
    }
    return group;
}

bool PatternLoopStartCutPropertyPresenter::ApplyEdit(int groupId, int itemId, double value, std::string const& text)
{
    // Edits that arrive while Redisplay fills the page are ignored; otherwise showing a value
    // could build a command.
    if (m_refreshing || !m_pStartCuts)
        return false;
    StartCutPropertyGroup const* const group = m_page.Find(groupId);
    StartCutPropertyItem const* const item = group ? group->Find(itemId) : nullptr;
    // The flag was fixed when the page was built, so an item that was disabled then is refused
    // here as well.
    if (!item || !item->registered)
        return false;

    boost::shared_ptr<ICommand> command;
    if (itemId == Text::OverCutItem) {
        command = boost::make_shared<ModifyEndCutPtOfPatternLoopCommand>(m_editorData, m_pStartCuts, value);
    } else if (groupId == Text::LeadInGroup || groupId == Text::LeadOutGroup) {
        tagLeadType const leadType = groupId == Text::LeadInGroup ? LEAD_TYPE_IN : LEAD_TYPE_OUT;
        auto leads = boost::make_shared<std::vector<ILeadInOutPtr>>();
        if (itemId == Text::LeadTypeItem) {
            tagLeadInOutType const kind = LeadInOutData::GetTypeByName(text);
            // BuildLead runs once per start cut, so the list gets one entry for each cut, in the
            // order of the selection.
            for (size_t i = 0; i < m_pStartCuts->size(); ++i)
                leads->push_back(LeadManager::BuildLead(leadType, kind, 0, m_pLeadRule.get()));
        } else {
            double const stored = IsAngle(itemId) ? value * kToRadians : value;
            for (PatternLoopStartCutPtr const& cut : *m_pStartCuts) {
                ILeadInOutPtr const current = cut->GetLeadByType(leadType);
                // A cut without a lead adds a null entry instead of being skipped, which keeps the
                // leads in step with the start cuts by index.
                ILeadInOutPtr copy = current ? LeadManager::BuildLead(current.get(), itemId, stored) : ILeadInOutPtr();
                // A lead without that value keeps its own object.
                leads->push_back(copy ? copy : current);
            }
        }
        command = boost::make_shared<ModifyLeadOfPatternLoopCommand>(m_editorData, leadType, m_pStartCuts, leads);
    }
    // A registered item outside the over-cut and the lead groups has no command, so the edit
    // counts as not handled.
    if (!command)
        return false;
    // The command runs before it is filed, so what the manager receives is already done and ready
    // to be undone.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    return true;
}

void PatternLoopStartCutPropertyPresenter::Redisplay()
{
    m_view.RefreshRelativeView();
    // The flag covers just the time in which the page is shown; the relative view is refreshed
    // before it is set, and edits are accepted again once DisplayLoopLead returns.
    m_refreshing = true;
    DisplayLoopLead(m_editorData, m_pStartCuts, m_points, m_pLeadRule);
    m_refreshing = false;
}

} // namespace Quorvant
