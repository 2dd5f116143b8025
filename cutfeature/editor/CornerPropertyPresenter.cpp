/*
 * Shows the kind and value of corners on a property page and turns edits into changes. Mode 1 only
 * collects a kind and value for a corner to be added, while mode 0 edits existing corners through
 * an undoable command. An edit enters at ApplyEdit, which returns an outcome, and Finish turns
 * that outcome into a warning, a redisplay or nothing. After a filed edit the presenter holds the
 * replacement corners, so the next edit builds on them.
 */
#include "cutfeature/editor/CornerPropertyPresenter.h"

#include "cutfeature/CornerManager.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/CutFeatureWarning.h"
#include "cutfeature/editor/ModifyCornerOnPatternLoopCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

using Text = CutFeatureEditorText;

} // namespace

// Reads m_mode and m_pCorners as well as its arguments, so both display methods set the mode
// before calling it.
StartCutPropertyPage CornerPropertyPresenter::BuildPage(tagCornerType type, double value) const
{
    StartCutPropertyGroup group;
    group.id = Text::CornerGroup;
    group.caption = Text::TranslateString(group.id);

    StartCutPropertyItem kind;
    kind.id = Text::CornerTypeItem;
    kind.name = Text::TranslateString(kind.id);
    kind.kind = StartCutPropertyItem::Kind::Choice;
    if (auto const names = RangeCornerInfo::GetAllCornerType(0))
        kind.options = *names;
    kind.text = RangeCornerInfo::GetNameByType(type);
    kind.registered = true;

    StartCutPropertyItem number;
    number.id = Text::CornerValueItem;
    number.name = Text::TranslateString(number.id);
    number.value = value;
    number.decimals = 4;
    number.registered = true;

    // Corners of mixed kinds turn the kind red and lock the value, since one number would not mean
    // the same for all. Two corners of one kind with values 2 and 3 leave the kind plain and the
    // value open but red.
    if (m_mode == 0 && m_pCorners) {
        bool const oneKind = m_pCorners->SameCornerType() != 0;
        kind.red = !oneKind;
        number.enabled = oneKind;
        number.red = oneKind && m_pCorners->size() > 1 && !CornerManager::SameCornerVal(m_pCorners);
    }
    group.items.push_back(kind);
    group.items.push_back(number);
    StartCutPropertyPage page;
    page.groups.push_back(group);
    return page;
}

void CornerPropertyPresenter::DisplayCornerData(tagCornerType type, double value)
{
    m_mode = 1;
    m_addType = type;
    m_addValue = value;
    m_page = BuildPage(type, value);
    m_view.ShowPage(m_page);
}

// The lists are taken by value, so Redisplay can pass the presenter's own members. Null lists
// become empty ones.
void CornerPropertyPresenter::DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners,
                                                CornerListPtr corners)
{
    m_editorData = data;
    m_pAllCorners = allCorners ? std::move(allCorners) : boost::make_shared<PatternLoopCornerList>();
    m_pCorners = corners ? std::move(corners) : boost::make_shared<CornerList>();
    m_mode = 0;
    // The first corner supplies the kind and value shown for the whole selection; an empty
    // selection shows CORNER_NONE and 0.
    ICornerPtr const first = m_pCorners->empty() ? ICornerPtr() : m_pCorners->front();
    m_page = BuildPage(first ? first->GetCornerType() : CORNER_NONE, first ? CornerManager::GetCornerVal(first) : 0.0);
    m_view.ShowPage(m_page);
}

CornerPropertyPresenter::EditOutcome CornerPropertyPresenter::ApplyEdit(int groupId, int itemId, double value,
                                                                        std::string const& text)
{
    // Edits reported while Redisplay fills the page are dropped, so that showing values cannot
    // file another command.
    if (m_refreshing)
        return EditOutcome::None;
    StartCutPropertyGroup const* const group = m_page.Find(groupId);
    StartCutPropertyItem const* const item = group ? group->Find(itemId) : nullptr;
    // Ids not on the current page and items not marked as registered are ignored.
    if (!item || !item->registered)
        return EditOutcome::None;
    if (m_mode == 1)
        return ApplyAddEdit(*item, value, text);
    return ApplyCornerEdit(itemId, value, text);
}

// Only stores the input in the members; the outcome None means that Finish shows nothing and no
// command is filed.
CornerPropertyPresenter::EditOutcome CornerPropertyPresenter::ApplyAddEdit(StartCutPropertyItem const& item,
                                                                           double value, std::string const& text)
{
    // Add mode knows its items by name.
    if (item.name == Text::TranslateString(Text::CornerTypeItem))
        m_addType = RangeCornerInfo::GetCornerTypeByStr(text);
    else if (item.name == Text::TranslateString(Text::CornerValueItem))
        m_addValue = value;
    return EditOutcome::None;
}

CornerPropertyPresenter::EditOutcome CornerPropertyPresenter::ApplyCornerEdit(int itemId, double value,
                                                                              std::string const& text)
{
    if (!m_pCorners || m_pCorners->empty())
        return EditOutcome::None;
    // The edit builds new corners and leaves the old ones unchanged, so the command can be given
    // both lists.
    auto replacements = boost::make_shared<CornerList>();
    if (itemId == Text::CornerTypeItem) {
        tagCornerType const type = RangeCornerInfo::GetCornerTypeByStr(text);
        // A change of kind gives every selected corner the same passed value. Parent id and both
        // pattern ids are carried over, so each replacement belongs to the same set and the same
        // place.
        for (ICornerPtr const& corner : *m_pCorners)
            replacements->push_back(CornerManager::BuildCorner(corner->GetParentID(), type, value,
                                                               corner->GetFirstPatID(), corner->GetSecondPatID()));
    } else if (itemId == Text::CornerValueItem) {
        for (ICornerPtr const& corner : *m_pCorners)
            replacements->push_back(CornerManager::BuildCorner(corner, value));
    } else {
        return EditOutcome::None;
    }
    // One corner that cannot be built refuses the whole edit; no corner has been changed at this
    // point.
    for (ICornerPtr const& corner : *replacements)
        if (!corner)
            return EditOutcome::Refused; // a kind without corners
    // The replacements are checked together before the command exists, so a refused value leaves
    // nothing to undo.
    if (!CornerManager::CheckCornerVal(m_pAllCorners, replacements))
        return EditOutcome::Refused;
    auto command = boost::make_shared<ModifyCornerOnPatternLoopCommand>(m_editorData, m_pAllCorners, m_pCorners,
                                                                        replacements);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The selection must follow the replacements, because the old corners are no longer the ones
    // to edit or show.
    m_pCorners = replacements;
    return EditOutcome::Filed;
}

// None passes without any reaction; a refused edit only warns and does not redraw the page.
void CornerPropertyPresenter::Finish(EditOutcome outcome)
{
    if (outcome == EditOutcome::Refused)
        CutFeatureWarning::Show(Text::ImproperCornerParam);
    else if (outcome == EditOutcome::Filed)
        Redisplay();
}

void CornerPropertyPresenter::Redisplay()
{
    if (!m_pCorners)
        return;
    m_view.RefreshRelativeView();
    // The flag covers just the page display, where ApplyEdit must ignore incoming edits, and is
    // lowered again so that the user's next edit counts.
    m_refreshing = true;
    DisplayCornerData(m_editorData, m_pAllCorners, m_pCorners);
    m_refreshing = false;
}

} // namespace Quorvant
