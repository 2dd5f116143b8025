/*
 * Turns the selected micro-joints into a property page, and an edit of that page into an undoable
 * command. DisplayMJData stores the selection, BuildPage derives the page from it, and the view is
 * given the result. ApplyEdit checks an edit against that same stored page before it builds and
 * runs a command. Its outcome goes to Finish, which for a filed command leads through Redisplay
 * back to DisplayMJData, so the page is built again from the joints as the command left them.
 */
#include "cutfeature/editor/MicroJointPropertyPresenter.h"

#include "cutfeature/MicroJointManager.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/CutFeatureWarning.h"
#include "cutfeature/editor/ModifyMicroJointLeadAngleCommand.h"
#include "cutfeature/editor/ModifyMicroJointLeadCommand.h"
#include "cutfeature/editor/ModifyMicroJointLeadLengthCommand.h"
#include "cutfeature/editor/ModifyMicroJointWidthCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

using Text = CutFeatureEditorText;

constexpr double kOpenTolerance = 0.0001;

// Makes an editable number item. ApplyEdit accepts registered items only, so a caller that wants a
// display-only item has to clear that flag afterwards.
StartCutPropertyItem Number(int id, double value, bool red)
{
    StartCutPropertyItem item;
    item.id = id;
    item.name = Text::TranslateString(id);
    item.value = value;
    item.red = red;
    item.registered = true;
    return item;
}

} // namespace

void MicroJointPropertyPresenter::DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints,
                                                MicroJointListPtr joints, boost::shared_ptr<Point2DList> points)
{
    m_editorData = data;
    // Null arguments become empty lists, so the page code can dereference these members unchecked.
    // Before the first call m_pJoints is still null, which is what HasSelection and the guards in
    // ApplyEdit, Redisplay and CanAdjustPosition test.
    m_pAllLoopJoints = allLoopJoints ? std::move(allLoopJoints) : boost::make_shared<PatternLoopMicroJointList>();
    m_pJoints = joints ? std::move(joints) : boost::make_shared<MicroJointList>();
    m_pPoints = points ? std::move(points) : boost::make_shared<Point2DList>();
    m_page = BuildPage();
    m_view.ShowPage(m_page);
    // Redisplay comes through here too, so a filed edit also ends moving mode.
    m_moving = 0;
}

// Reaches a joint's loop through its parent id, looked up among the loop sets. One joint on an
// open loop is enough for true; a joint whose set or loop is not found does not count as open, so
// it does not hide the lead groups.
bool MicroJointPropertyPresenter::AnyOnOpenLoop() const
{
    for (MicroJointPtr const& joint : *m_pJoints) {
        PatternLoopMicroJointPtr const set = m_pAllLoopJoints->GetItemByID(joint->GetParentID());
        if (set && set->GetPatternLoop() && set->GetPatternLoop()->IsOpenPath(kOpenTolerance))
            return true;
    }
    return false;
}

StartCutPropertyPage MicroJointPropertyPresenter::BuildPage() const
{
    StartCutPropertyPage page;
    // The early return protects the front() calls below and in LeadGroup, which need at least one
    // joint. An empty selection gives a page without groups.
    if (m_pJoints->empty())
        return page;
    // The first joint supplies the values shown, and red marks warn that others differ: widths 0.5
    // and 0.8 show as 0.5 in red.
    MicroJoint const& first = *m_pJoints->front();
    bool const several = m_pJoints->size() > 1;
    Point2D const point = m_pPoints->empty() ? Point2D() : m_pPoints->front();

    StartCutPropertyGroup position;
    position.id = Text::MJPositionGroup;
    position.caption = Text::TranslateString(position.id);
    for (auto [id, value] : {std::pair{Text::LocationX, point.X()}, std::pair{Text::LocationY, point.Y()}}) {
        StartCutPropertyItem item = Number(id, value, several);
        item.readOnly = true;
        // ApplyEdit looks at registered and not at readOnly, so this is what makes it ignore an
        // edit of a coordinate.
        item.registered = false;
        position.items.push_back(item);
    }
    position.items.push_back(Number(Text::MJWidthItem, first.GetWidth(), !m_pJoints->HasSameWidth()));
    page.groups.push_back(position);

    if (!AnyOnOpenLoop()) {
        page.groups.push_back(LeadGroup(Text::MJLeadInGroup, true));
        page.groups.push_back(LeadGroup(Text::MJLeadOutGroup, false));
    }
    return page;
}

StartCutPropertyGroup MicroJointPropertyPresenter::LeadGroup(int groupId, bool leadIn) const
{
    MicroJoint const& first = *m_pJoints->front();
    tagLeadType const side = leadIn ? LEAD_TYPE_IN : LEAD_TYPE_OUT;
    StartCutPropertyGroup group;
    group.id = groupId;
    group.caption = Text::TranslateString(groupId);

    StartCutPropertyItem enable;
    enable.id = leadIn ? Text::MJLeadInEnable : Text::MJLeadOutEnable;
    enable.name = Text::TranslateString(enable.id);
    enable.kind = StartCutPropertyItem::Kind::Choice;
    enable.options = {Text::TranslateString(Text::Enable), Text::TranslateString(Text::Disable)};
    // The text has to be one of the two translated options, because ApplyEdit recognises a choice
    // by comparing it with the same translations.
    enable.text = (leadIn ? first.EnableLeadIn() : first.EnableLeadOut()) ? enable.options[0] : enable.options[1];
    enable.red = !m_pJoints->EanbleLead(side);
    enable.registered = true;
    group.items.push_back(enable);

    group.items.push_back(Number(leadIn ? Text::MJLeadInLength : Text::MJLeadOutLength,
                                 leadIn ? first.GetLeadInLen() : first.GetLeadOutLen(), !m_pJoints->HasSameLeadLen(side)));
    group.items.push_back(Number(leadIn ? Text::MJLeadInAngle : Text::MJLeadOutAngle,
                                 leadIn ? first.GetLeadInAng() : first.GetLeadOutAng(), !m_pJoints->HasSameLeadAng(side)));
    return group;
}

MicroJointPropertyPresenter::EditOutcome MicroJointPropertyPresenter::ApplyEdit(int groupId, int itemId, double value,
                                                                                std::string const& text)
{
    // While Redisplay fills the grid the flag is set, so a change reported from there does not
    // become a new command.
    if (m_refreshing || !m_pJoints || m_pJoints->empty())
        return EditOutcome::None;
    StartCutPropertyGroup const* const group = m_page.Find(groupId);
    StartCutPropertyItem const* const item = group ? group->Find(itemId) : nullptr;
    // Only items on the page last shown can be edited; the lead items, for instance, are missing
    // from it while a selected joint lies on an open loop.
    if (!item || !item->registered)
        return EditOutcome::None;

    boost::shared_ptr<ICommand> command;
    switch (itemId) {
    case Text::MJWidthItem:
        // Checked before a command exists, so a refusal changes no joint and adds nothing to the
        // undo history.
        if (!MicroJointManager::CanChangeMicroJointWidth(m_pAllLoopJoints, m_pJoints, value))
            return EditOutcome::Refused;
        command = boost::make_shared<ModifyMicroJointWidthCommand>(m_editorData, m_pJoints, value);
        break;
    case Text::MJLeadInEnable:
    case Text::MJLeadOutEnable: {
        // -1 stands for a text that matches neither option; such an edit is dropped below instead
        // of being stored as a flag.
        int enable = -1;
        if (text == Text::TranslateString(Text::Enable))
            enable = 1;
        else if (text == Text::TranslateString(Text::Disable))
            enable = 0;
        if (enable < 0)
            return EditOutcome::None;
        command = boost::make_shared<ModifyMicroJointLeadCommand>(m_editorData, m_pJoints,
                                                                  itemId == Text::MJLeadInEnable ? 1 : 0, enable);
        break;
    }
    case Text::MJLeadInLength:
    case Text::MJLeadOutLength:
        command = boost::make_shared<ModifyMicroJointLeadLengthCommand>(m_editorData, m_pJoints,
                                                                        itemId == Text::MJLeadInLength ? 1 : 0, value);
        break;
    case Text::MJLeadInAngle:
    case Text::MJLeadOutAngle:
        command = boost::make_shared<ModifyMicroJointLeadAngleCommand>(m_editorData, m_pJoints,
                                                                       itemId == Text::MJLeadInAngle ? 1 : 0, value);
        break;
    default: return EditOutcome::None;
    }
    // Every case that gets this far has built a command, so the pointer is set. The edit takes
    // effect here, and the command then goes to the manager for undo.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    return EditOutcome::Filed;
}

void MicroJointPropertyPresenter::Finish(EditOutcome outcome)
{
    if (outcome == EditOutcome::Refused)
        CutFeatureWarning::Show(Text::MicroJointCannotGo);
    else if (outcome == EditOutcome::Filed)
        Redisplay();
}

void MicroJointPropertyPresenter::Redisplay()
{
    if (!m_pJoints)
        return;
    m_view.RefreshRelativeView();
    m_refreshing = true;
    // The members are copied into by-value parameters, so the moves inside DisplayMJData empty
    // those copies and not the members themselves.
    DisplayMJData(m_editorData, m_pAllLoopJoints, m_pJoints, m_pPoints);
    m_refreshing = false;
}

bool MicroJointPropertyPresenter::CanAdjustPosition() const
{
    return m_pJoints && !m_pJoints->empty() && m_pJoints->HasSamePosition();
}

void MicroJointPropertyPresenter::AdjustPosition()
{
    // Stays on until the next DisplayMJData or until the IsChangingMJPt setter clears it.
    m_moving = 1;
}

} // namespace Quorvant
