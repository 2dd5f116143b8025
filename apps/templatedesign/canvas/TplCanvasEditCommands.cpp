// The design canvas's operations on the selection as a whole: the clipboard, delete, group,
// ungroup, the property dialog and the context menu.
#include "templatedesign/canvas/TplCanvasController.h"

#include "basedata/DataText.h"
#include "reporttemplate/edit/CutEntityCommand.h"
#include "reporttemplate/edit/DelEntityCommand.h"
#include "reporttemplate/edit/GroupEntityCommand.h"
#include "reporttemplate/edit/PasteEntityCommand.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/edit/TplEntityMgr.h"
#include "reporttemplate/edit/UnGroupEntityCommand.h"

namespace Quorvant {

namespace {

// Text ids that Warn hands to DataText::TranslateString; kCaption is the title of each box it
// shows.
constexpr int kCaption = 11501;
constexpr int kNothingSelected = 17330;
constexpr int kSelectOne = 17331;
constexpr int kAlreadyGrouped = 17332;
constexpr int kSelectMore = 17333;
constexpr int kGrouped = 17334;
constexpr int kNoGroup = 17335;
constexpr int kUnGrouped = 17336;

// Menu items carry these ids untranslated, so the host turns them into text.
constexpr int kTextProperty = 17171;
constexpr int kTextCopy = 17172;
constexpr int kTextCut = 17173;
constexpr int kTextPaste = 17174;
constexpr int kTextDelete = 17175;
constexpr int kTextGroup = 17176;
constexpr int kTextUnGroup = 17177;
constexpr int kTextNoZoom = 17183;

// The change is carried out before it enters the undo history, so callers pass a command that has
// not been done yet.
void Record(const IRptCmdPtr& command)
{
    command->Do();
    RptCmdManager::GetInstance()->AddCommand(command);
}

} // namespace

void TplCanvasController::Warn(int textId)
{
    m_host.ShowWarning(DataText::TranslateString(textId), DataText::TranslateString(kCaption));
}

// The clipboard gets a new list but shares the entities; cloning waits until PasteEntity, so an
// edit made to an original after copying shows up in what is pasted. Copying an empty selection
// empties the clipboard.
void TplCanvasController::CopyEntity()
{
    m_clipboard = Copy(m_selection);
    m_pastes = 0;
}

// Callers make sure the selection is not empty. The groups touched by the removal are looked up
// before the command runs, while the entities are still in place, and are handed to it with the
// entities.
void TplCanvasController::RemoveSelection(bool cut)
{
    const TplEntityListPtr removed = Copy(m_selection);
    const EntityGroupListPtr groups = Groups()->GetGroupByEntity(removed);
    if (cut)
        Record(IRptCmdPtr(new CutEntityCommand(m_view, Entities(), removed, Groups(), groups)));
    else
        Record(IRptCmdPtr(new DelEntityCommand(m_view, Entities(), removed, Groups(), groups)));
    if (cut) {
        // A second list, so that the clipboard and the recorded command do not share one.
        m_clipboard = Copy(removed);
        m_pastes = 0;
    }
    m_selection = TplEntityListPtr(new TplEntityList);
    m_host.Repaint();
}

// Does nothing on an empty selection, while DeleteEntity warns.
void TplCanvasController::CutEntity()
{
    if (!m_selection->empty())
        RemoveSelection(true);
}

void TplCanvasController::DeleteEntity()
{
    if (m_selection->empty())
        Warn(kNothingSelected);
    else
        RemoveSelection(false);
}

// Returns topLeft clamped so that the common bounding box of the entities fits between the
// margins. On a page 800 wide with margins of 50, a selection 100 wide may start at x 50 to 650.
// Without a page or entities the point comes back unchanged.
QvPoint TplCanvasController::InsideMargins(const TplEntityListPtr& entities, QvPoint topLeft) const
{
    if (!m_page || !entities || entities->empty())
        return topLeft;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const ITplEntityPtr& entity : *entities) {
        const QvRect r = entity->GetEntityRect();
        // A line may be stored with its right end left of its left one, so the edges are put in
        // order before they enter the bounding box.
        const int l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
        const int rr = std::max(r.left, r.right), b = std::max(r.top, r.bottom);
        left = first ? l : std::min(left, l);
        top = first ? t : std::min(top, t);
        right = first ? rr : std::max(right, rr);
        bottom = first ? b : std::max(bottom, b);
        first = false;
    }
    const int minX = m_page->GetLeftMargin(), minY = m_page->GetTopMargin();
    // A selection wider than the space between the margins would give a maximum below minX, for
    // which std::clamp is undefined; the outer max pins it to the left margin instead.
    const int maxX = std::max(minX, m_page->GetPaperWidth() - m_page->GetRightMargin() - (right - left));
    const int maxY = std::max(minY, m_page->GetPaperHeight() - m_page->GetBottomMargin() - (bottom - top));
    return {std::clamp(topLeft.x, minX, maxX), std::clamp(topLeft.y, minY, maxY)};
}

void TplCanvasController::PasteHere()
{
    QvPoint client;
    if (m_host.GetPointer(client)) {
        const QvPoint p = Snap(ClientToPage(client));
        PasteEntity(p.x, p.y);
        return;
    }
    double lx = 0, ly = 0;
    m_clipboard->GetLeftTopPt(lx, ly);
    // Incremented before use, so the first paste after a copy or cut is shifted by 10, the second
    // by 20. Pastes at the pointer do not count.
    const int offset = kPasteOffset * ++m_pastes;
    PasteEntity(static_cast<int>(lx) + 10 + offset, static_cast<int>(ly) + 10 + offset);
}

// Clones the clipboard, so each paste adds entities of its own and the clipboard can be pasted
// again. The clones are positioned before the command is recorded and then become the selection.
void TplCanvasController::PasteEntity(int x, int y)
{
    const TplEntityListPtr copies = CloneList(m_clipboard);
    double lx = 0, ly = 0;
    copies->GetLeftTopPt(lx, ly);
    const QvPoint at = InsideMargins(copies, {x, y});
    // The arithmetic takes the point from GetLeftTopPt to lie 10 left of and above the common
    // corner. With originals starting at x 100 it gives 90, and a target of 200 makes a shift of
    // 200 - 90 - 10 = 100.
    copies->OffesetEntity(at.x - lx - 10, at.y - ly - 10);
    Record(IRptCmdPtr(new PasteEntityCommand(m_view, Entities(), copies)));
    m_selection = Copy(copies);
    m_host.Repaint();
}

void TplCanvasController::EditEntityProp()
{
    if (m_selection->empty()) {
        Warn(kNothingSelected);
        return;
    }
    if (m_selection->size() > 1) {
        Warn(kSelectOne);
        return;
    }
    TplEntityMgr::EditEntityProp(m_page, m_selection->front(), m_view);
    m_host.Repaint();
}

// Unlike EditEntityProp, stays silent when nothing is selected.
void TplCanvasController::OnLButtonDblClk()
{
    if (m_selection->size() == 1) {
        TplEntityMgr::EditEntityProp(m_page, m_selection->front(), m_view);
        m_host.Repaint();
    } else if (m_selection->size() > 1) {
        Warn(kSelectOne);
    }
}

void TplCanvasController::GroupEntity()
{
    if (m_selection->empty()) {
        Warn(kNothingSelected);
        return;
    }
    // Checked before the size, so a single entity that is already grouped gets the message about
    // grouping, not the one asking for more. It also keeps an entity from entering a second group
    // here.
    for (const ITplEntityPtr& entity : *m_selection) {
        if (IsGrouped(entity)) {
            Warn(kAlreadyGrouped);
            return;
        }
    }
    if (m_selection->size() == 1) {
        Warn(kSelectMore);
        return;
    }
    EntityGroupPtr group(new EntityGroup);
    // The group needs its own list, or later clicks that change the selection would change its
    // members.
    group->SetTplEntityList(Copy(m_selection));
    Record(IRptCmdPtr(new GroupEntityCommand(m_view, Groups(), group)));
    Warn(kGrouped);
}

void TplCanvasController::UnGroupEntity()
{
    if (m_selection->empty()) {
        Warn(kNothingSelected);
        return;
    }
    const EntityGroupListPtr groups = Groups()->GetGroupByEntity(m_selection);
    if (!groups || groups->empty()) {
        Warn(kNoGroup);
        return;
    }
    // The selection is left alone, so the former members stay selected.
    Record(IRptCmdPtr(new UnGroupEntityCommand(m_view, Groups(), groups)));
    Warn(kUnGrouped);
}

std::vector<TplMenuItem> TplCanvasController::BuildContextMenu() const
{
    std::vector<TplMenuItem> items;
    const auto item = [&items](int command, int text) { items.push_back({command, text, false}); };
    const auto separator = [&items] { items.push_back({0, 0, true}); };
    if (!m_selection->empty()) {
        item(kCmdCut, kTextCut);
        item(kCmdCopy, kTextCopy);
        item(kCmdDelete, kTextDelete);
        const EntityGroupListPtr groups = Groups()->GetGroupByEntity(m_selection);
        const bool ungroup = groups && !groups->empty();
        // A selection that touches a group is offered only ungrouping, a single ungrouped entity
        // neither item, and two or more ungrouped entities only grouping.
        const bool group = !ungroup && m_selection->size() != 1;
        if (group || ungroup) {
            separator();
            if (group)
                item(kCmdGroup, kTextGroup);
            if (ungroup)
                item(kCmdUnGroup, kTextUnGroup);
        }
        if (m_selection->size() == 1) {
            separator();
            item(kCmdProperty, kTextProperty);
        }
    } else {
        if (!m_clipboard->empty()) {
            item(kCmdPaste, kTextPaste);
            separator();
        }
        item(kCmdNoZoom, kTextNoZoom);
    }
    return items;
}

void TplCanvasController::OnRButtonUp(QvPoint client)
{
    m_host.PopupMenu(BuildContextMenu(), client);
}

// True means the command is known, even if it only led to a warning. Undo and redo fall to the
// default and return false.
bool TplCanvasController::OnCommand(int command)
{
    switch (command) {
    case kCmdCopy: CopyEntity(); break;
    case kCmdCut: CutEntity(); break;
    // Uses the stored context point, not the pointer, which has moved to the menu item by then.
    case kCmdPaste: PasteEntity(m_contextPt.x, m_contextPt.y); break;
    case kCmdDelete: DeleteEntity(); break;
    case kCmdProperty: EditEntityProp(); break;
    case kCmdGroup: GroupEntity(); break;
    case kCmdUnGroup: UnGroupEntity(); break;
    case kCmdNoZoom: SetZoom(1.0); break;
    default: return false;
    }
    return true;
}

} // namespace Quorvant
