// The design canvas's edit commands and its context menu: every page change is one undoable
// command of the canvas's view; refusals are warning boxes captioned with the product title.
#include "CanvasTestSupport.h"

#include "reporttemplate/edit/RptCmdNames.h"

using namespace Quorvant;
using Quorvant::Testing::CanvasFixture;

namespace {

using TplCanvasEdit = CanvasFixture;

// The range is half-open and cut off at the list's end, so Rects(all, 6, 8) reads entries 6 and 7.
// A list that came out too short gives a shorter vector and a failed comparison, not a read past
// the end.
std::vector<QvRect> Rects(const TplEntityList& list, std::size_t from, std::size_t to)
{
    std::vector<QvRect> rects;
    for (std::size_t i = from; i < to && i < list.size(); ++i)
        rects.push_back(list[i]->GetEntityRect());
    return rects;
}

// Undoes the command at the back of the undo list, the latest one. The list must not be empty,
// since back() has nothing to return then, so call it only after a command has run.
void UndoNewest()
{
    RptCmdManager::GetInstance()->Undo(RptCmdManager::GetInstance()->GetUndoCommands()->back());
}

} // namespace

// Cut is silent with an empty selection, while Delete, Property, Group and UnGroup each put up the
// same warning. None of the five may leave an undo command or touch the page's five entities.
TEST_F(TplCanvasEdit, NothingSelected)
{
    canvas->CutEntity();
    EXPECT_TRUE(sink->Messages().empty()) << "Cut with nothing selected says nothing";
    // The operations share one signature, so a list of member pointers can run them in turn on the
    // same canvas.
    for (const auto op : {&TplCanvasController::DeleteEntity, &TplCanvasController::EditEntityProp,
                          &TplCanvasController::GroupEntity, &TplCanvasController::UnGroupEntity})
        ((*canvas).*op)();
    // Exactly four boxes, one for each operation of the loop; a fifth would mean that Cut had
    // spoken too.
    EXPECT_EQ(Boxes(), std::vector<std::string>(4, Text(17330)));
    for (const auto& m : sink->Messages()) {
        EXPECT_EQ(m.caption, Text(11501));
        EXPECT_EQ(m.icon, MessageIcon::Warning);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
    EXPECT_TRUE(UndoNames().empty());
    EXPECT_EQ(page->GetTplEntityList()->size(), 5u);
}

TEST_F(TplCanvasEdit, PasteTakesWhatWasCopiedAndPutsItsTopLeftOnTheTarget)
{
    Click({150, 150});
    canvas->CopyEntity();
    // Adding d to the selection after the copy shows that paste works from the clipboard and not
    // from the current selection: only a is pasted, and the page grows from 5 to 6.
    Click({120, 230}, true);
    canvas->PasteEntity(0, 0);
    ASSERT_EQ(page->GetTplEntityList()->size(), 6u);
    const ITplEntityPtr copy = page->GetTplEntityList()->back();
    EXPECT_NE(copy->GetID(), a->GetID());
    EXPECT_EQ(copy->GetEntityRect(), (QvRect{0, 0, 100, 100}));
    // The pasted entity replaces the former selection of a and d.
    EXPECT_EQ(Selection(), std::vector<ITplEntityPtr>{copy});

    // Two pastes of a and d by Ctrl+V with the pointer away: each set 10 further from the
    // originals than the one before.
    canvas->ClearSelection();
    // Forgets the first paste's command, so the names checked below count only the Ctrl+V pastes,
    // and the undos at the end cannot take back the sixth entity.
    RptCmdManager::GetInstance()->ClearAll();
    Click({150, 150});
    Click({120, 230}, true);
    canvas->OnKeyDown('C', true);
    canvas->OnKeyDown('V', true);
    canvas->OnKeyDown('V', true);
    const TplEntityList& all = *page->GetTplEntityList();
    ASSERT_EQ(all.size(), 10u);
    // New entities go to the end of the list, so entries 6 and 7 are the first paste and 8 and 9
    // the second. Both originals move by the same amount: a's left goes from 100 to 110 and then
    // 120, d's from 103 to 113 and then 123.
    EXPECT_EQ(Rects(all, 6, 8), (std::vector<QvRect>{{110, 110, 210, 210}, {113, 217, 160, 260}}));
    EXPECT_EQ(Rects(all, 8, 10), (std::vector<QvRect>{{120, 120, 220, 220}, {123, 227, 170, 270}}));
    EXPECT_EQ(UndoNames(), std::vector<std::string>(2, Text(RptCmdNames::PasteEntity)));
    EXPECT_EQ(canvas->GetClipboard()->size(), 2u) << "pasting leaves the clipboard";

    // The context menu's Paste goes to the right-button point.
    canvas->ClearSelection();
    canvas->OnRButtonDown({700, 600});
    ASSERT_TRUE(canvas->OnCommand(TplCanvasController::kCmdPaste));
    // The common top-left of a and d, (100, 100), lands on (700, 600) and the distances between
    // them stay. d starts 3 right of and 107 below that corner, which gives (703, 707).
    EXPECT_EQ(Rects(all, 10, 12), (std::vector<QvRect>{{700, 600, 800, 700}, {703, 707, 750, 750}}));

    // Three undos for three pastes of two entities each: 12 goes back to 6, so one paste is one
    // command however many entities it adds.
    UndoNewest();
    UndoNewest();
    UndoNewest();
    EXPECT_EQ(page->GetTplEntityList()->size(), 6u);
}

// A target outside the margins is moved in until the whole pasted rectangle fits. The cases run in
// order on one canvas, because the step used with the pointer away grows from paste to paste.
TEST_F(TplCanvasEdit, PasteLandsAtThePointerOrBesideTheOriginalsInsideTheMargins)
{
    page->SetLeftMargin(50);
    page->SetTopMargin(60);
    page->SetRightMargin(40);
    page->SetBottomMargin(30);
    Click({150, 150}); // a: 100 x 100 at (100, 100)
    canvas->CopyEntity();
    struct Case {
        const char* name;
        bool pointer;
        QvPoint at;
        // The rectangle expected for the newest entity. For the corner case the right limit is 800
        // - 40 = 760 and the bottom limit 1000 - 30 = 970, so a 100 x 100 box starts at (660, 870)
        // although the pointer is at (790, 990).
        QvRect pasted;
    } cases[] = {
        {"at the pointer", true, {300, 400}, {300, 400, 400, 500}},
        {"the pointer in the left margin", true, {10, 400}, {50, 400, 150, 500}},
        {"the pointer near the bottom-right corner", true, {790, 990}, {660, 870, 760, 970}},
        {"the pointer away: beside the original", false, {}, {110, 110, 210, 210}},
        {"the pointer away again: further on", false, {}, {120, 120, 220, 220}},
    };
    // The three pastes at the pointer do not advance the step: the first one with the pointer away
    // is still only 10 from the original, the next one 20.
    for (const Case& c : cases) {
        host.pointerInside = c.pointer;
        host.pointer = c.at;
        canvas->PasteHere();
        EXPECT_EQ(page->GetTplEntityList()->back()->GetEntityRect(), c.pasted) << c.name;
    }
    // The context menu's Paste at a point in the top margin.
    canvas->OnRButtonDown({300, 20});
    ASSERT_TRUE(canvas->OnCommand(TplCanvasController::kCmdPaste));
    // The top margin of 60 replaces the clicked y of 20, while x stays at 300 because it already
    // lies inside the margins.
    EXPECT_EQ(page->GetTplEntityList()->back()->GetEntityRect(), (QvRect{300, 60, 400, 160}));
}

// Pasting nothing is not refused. It still records a command, and the selection becomes the pasted
// set, which is empty, so the entity selected before is dropped.
TEST_F(TplCanvasEdit, AnEmptyClipboardPastesAnEmptyCommand)
{
    Click({150, 150});
    canvas->PasteEntity(0, 0);
    EXPECT_EQ(UndoNames(), std::vector<std::string>{Text(RptCmdNames::PasteEntity)});
    EXPECT_EQ(page->GetTplEntityList()->size(), 5u);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(canvas->BuildContextMenu(), (std::vector<TplMenuItem>{{17482, 17183, false}}));
}

TEST_F(TplCanvasEdit, CutAndDeleteTakeTheirGroupsAlongAndUndoBringsBoth)
{
    // A plain click on b selects its whole group, so the delete takes b and c together and the
    // page goes from 5 to 3.
    Click({350, 150});
    canvas->OnKeyDown(TplCanvasController::kKeyDelete, false);
    EXPECT_EQ(page->GetTplEntityList()->size(), 3u);
    EXPECT_TRUE(page->GetEntityGroupList()->empty());
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(canvas->GetClipboard()->empty()) << "delete leaves the clipboard alone";
    UndoNewest();
    EXPECT_EQ(page->GetTplEntityList()->size(), 5u);
    ASSERT_EQ(page->GetEntityGroupList()->size(), 1u);
    // Compares pointers: undo must put back the same group object, not an equal new one.
    EXPECT_EQ(page->GetEntityGroupList()->front(), group);

    Click({350, 150});
    canvas->CutEntity();
    EXPECT_EQ(page->GetTplEntityList()->size(), 3u);
    EXPECT_TRUE(page->GetEntityGroupList()->empty());
    // The clipboard is compared by pointer too, so after a cut it holds the very entities b and c
    // that left the page.
    EXPECT_EQ(std::vector<ITplEntityPtr>(canvas->GetClipboard()->begin(), canvas->GetClipboard()->end()),
              (std::vector<ITplEntityPtr>{b, c}));
    // Only the cut is listed, because the delete left the undo list when it was undone above.
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{Text(RptCmdNames::CutEntity)}));
    UndoNewest();
    EXPECT_EQ(page->GetTplEntityList()->size(), 5u);
    EXPECT_EQ(page->GetEntityGroupList()->size(), 1u);
    EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(TplCanvasEdit, GroupAndUnGroup)
{
    // An already grouped entity among the selection, then one entity alone.
    Click({150, 150});
    Click({350, 150}, true);
    canvas->GroupEntity();
    canvas->ClearSelection();
    Click({150, 150});
    canvas->GroupEntity();
    canvas->UnGroupEntity();
    // One box for each refused call, in call order: Group with b's group in the selection, Group
    // with a alone, and UnGroup with a alone. The group count stays at 1.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text(17332), Text(17333), Text(17335)}));
    EXPECT_EQ(page->GetEntityGroupList()->size(), 1u);

    // a and d make a new group holding a list of its own; undo takes it away, not the entities.
    sink->Clear();
    // a is still selected from the refused calls, so one Ctrl+click on d completes the pair.
    Click({120, 230}, true);
    canvas->GroupEntity();
    // A successful Group also reports with a box, with a text of its own that differs from the
    // refusals.
    EXPECT_EQ(Boxes(), std::vector<std::string>{Text(17334)});
    ASSERT_EQ(page->GetEntityGroupList()->size(), 2u);
    const EntityGroupPtr made = page->GetEntityGroupList()->back();
    EXPECT_EQ(std::vector<ITplEntityPtr>(made->GetTplEntityList()->begin(), made->GetTplEntityList()->end()),
              (std::vector<ITplEntityPtr>{a, d}));
    // If the group shared the selection's list, every later change of the selection would change
    // the group's members.
    EXPECT_NE(made->GetTplEntityList(), canvas->GetSelection());
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{a, d})) << "the selection stays";
    UndoNewest();
    EXPECT_EQ(page->GetEntityGroupList()->size(), 1u);
    EXPECT_EQ(page->GetTplEntityList()->size(), 5u);

    // UnGroup of b's group keeps the entities; undo brings the group back.
    sink->Clear();
    canvas->ClearSelection();
    Click({350, 150});
    canvas->UnGroupEntity();
    EXPECT_EQ(Boxes(), std::vector<std::string>{Text(17336)});
    EXPECT_TRUE(page->GetEntityGroupList()->empty());
    EXPECT_EQ(page->GetTplEntityList()->size(), 5u);
    EXPECT_EQ(UndoNames().back(), Text(RptCmdNames::UnGroupEntity));
    UndoNewest();
    EXPECT_EQ(page->GetEntityGroupList()->size(), 1u);
}

TEST_F(TplCanvasEdit, PropertyWantsOneEntityAndADoubleClickOnAGroupMemberSaysSo)
{
    // The click selects the two members of b's group. The double click and the Property command
    // then each give the same refusal, hence two equal texts.
    Click({350, 150});
    canvas->OnLButtonDblClk();
    canvas->EditEntityProp();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text(17331), Text(17331)}));

    // One entity: the property dialog (none installed here opens nothing) and no box.
    sink->Clear();
    canvas->ClearSelection();
    Click({150, 150});
    // Taken just before the double click, so that the repaints of the earlier clicks are not
    // counted.
    const int repaints = host.repaints;
    canvas->OnLButtonDblClk();
    EXPECT_TRUE(sink->Messages().empty());
    EXPECT_GT(host.repaints, repaints);
    canvas->ClearSelection();
    canvas->OnLButtonDblClk();
    EXPECT_TRUE(sink->Messages().empty()) << "nothing selected: a double click does nothing";
}

// Each case builds the selection by Ctrl+clicks and compares the whole menu, separators and order
// included. With a selection the menu offers no Paste, and No Zoom appears only when nothing is
// selected.
TEST_F(TplCanvasEdit, ContextMenuItemsFollowTheSelection)
{
    const TplMenuItem cut{17472, 17173, false}, copy{17471, 17172, false}, del{17474, 17175, false};
    const TplMenuItem groupItem{17475, 17176, false}, ungroup{17476, 17177, false};
    const TplMenuItem property{17470, 17171, false}, paste{17473, 17174, false}, noZoom{17482, 17183, false};
    const TplMenuItem sep{0, 0, true};
    struct Case {
        const char* name;
        std::vector<QvPoint> ctrlClicks;
        bool fillClipboard;
        std::vector<TplMenuItem> items;
    } cases[] = {
        {"nothing, empty clipboard", {}, false, {noZoom}},
        {"nothing, filled clipboard", {}, true, {paste, sep, noZoom}},
        {"one entity", {{150, 150}}, false, {cut, copy, del, sep, property}},
        {"two ungrouped", {{150, 150}, {120, 230}}, false, {cut, copy, del, sep, groupItem}},
        {"a group", {{350, 150}}, false, {cut, copy, del, sep, ungroup}},
        {"a group and one more", {{350, 150}, {150, 150}}, false, {cut, copy, del, sep, ungroup}},
    };
    for (const Case& k : cases) {
        // A new canvas for each case, so that no selection or clipboard content of the case before
        // reaches the next menu.
        MakeCanvas();
        if (k.fillClipboard) {
            Click({150, 150});
            canvas->CopyEntity();
            canvas->ClearSelection();
        }
        for (const QvPoint& p : k.ctrlClicks)
            Click(p, true);
        host.menus.clear();
        // Sent without a button-down first, since a right press can itself select, as the end of
        // this test shows. The menu therefore reflects only the clicks above.
        canvas->OnRButtonUp({10, 10});
        ASSERT_EQ(host.menus.size(), 1u) << k.name;
        EXPECT_EQ(host.menus.front(), k.items) << k.name;
    }

    // A right click on a grouped entity with nothing selected: that entity alone, which
    // offers UnGroup and Property.
    MakeCanvas();
    canvas->OnRButtonDown({350, 350});
    EXPECT_EQ(canvas->BuildContextMenu(), (std::vector<TplMenuItem>{cut, copy, del, sep, ungroup, sep, property}));
}

TEST_F(TplCanvasEdit, TheCanvasHandlesItsMenuCommands)
{
    canvas->SetZoom(1.37);
    EXPECT_TRUE(canvas->OnCommand(TplCanvasController::kCmdNoZoom));
    EXPECT_DOUBLE_EQ(canvas->GetZoom(), 1.0);
    Click({150, 150});
    EXPECT_TRUE(canvas->OnCommand(TplCanvasController::kCmdCopy));
    EXPECT_EQ(canvas->GetClipboard()->size(), 1u);
    EXPECT_TRUE(canvas->OnCommand(TplCanvasController::kCmdDelete));
    EXPECT_EQ(page->GetTplEntityList()->size(), 4u);
    // The false result matters to the window: its menu handler passes a refused command on, which
    // is how the view gets it.
    EXPECT_FALSE(canvas->OnCommand(17480)) << "the zoom steps are the view's";
}
