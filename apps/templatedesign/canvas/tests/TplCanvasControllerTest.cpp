// The design canvas driven by synthetic events: selection, grips, moving, drawing new
// entities, scrolling, zoom and the status text.
#include "CanvasTestSupport.h"

#include "reporttemplate/edit/RptCmdNames.h"

using namespace Quorvant;
using Quorvant::Testing::CanvasFixture;
using Quorvant::Testing::MakeBox;

namespace {

using TplCanvas = CanvasFixture;
using State = TplCanvasController::EditState;

} // namespace

// One canvas runs through the whole test, so each step starts from the selection and scroll
// position the previous one left.
TEST_F(TplCanvas, SelectionByClicksBandsAndKeys)
{
    // A click on a group member selects the group; Ctrl+click adds; Ctrl+click on a selected
    // member removes its whole group.
    Click({350, 150});
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{b, c}));
    // Ctrl+click appends, so a comes after b and c although it stands before them on the page.
    Click({150, 150}, true);
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{b, c, a}));
    Click({350, 350}, true);
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{a}));

    // With a selection the first press on empty space clears it, the next one starts a band.
    canvas->OnLButtonDown({700, 50}, false);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(canvas->GetEditState(), State::kIdle);
    canvas->OnLButtonUp({700, 50});
    canvas->OnLButtonDown({700, 50}, false);
    EXPECT_EQ(canvas->GetEditState(), State::kBand);
    canvas->OnLButtonUp({700, 50});
    EXPECT_EQ(canvas->GetEditState(), State::kIdle);
    EXPECT_TRUE(Selection().empty());

    // A band of one point takes what lies within one unit: just right of a's right edge.
    Click({200, 120});
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{a}));
    canvas->ClearSelection();
    // Two units beyond the right edge at 200, so the one-point band no longer reaches a.
    Click({202, 120});
    EXPECT_TRUE(Selection().empty());

    // A band over c brings in its group.
    canvas->OnLButtonDown({290, 290}, false);
    canvas->OnMouseMove({410, 310});
    canvas->OnLButtonUp({410, 310});
    // The band meets c first and the group then adds b, hence the reversed order. Touching is
    // enough: c reaches down to 400, well below the band.
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{c, b}));
    // The drag ended outside the 400 x 300 client and scrolled the page. The points below are
    // meant as page points, which holds only with both positions at 0.
    canvas->SetHorzScrollPos(0);
    canvas->SetVertScrollPos(0);

    // A right click on a grouped entity with nothing selected selects it alone.
    canvas->ClearSelection();
    canvas->OnRButtonDown({350, 150});
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{b}));
    EXPECT_EQ(canvas->GetContextPoint(), (QvPoint{350, 150}));
    // Selected and under the point: the selection stays; elsewhere: the entity there alone.
    Click({150, 150}, true);
    // The press lands on a, which is selected, so b stays selected too.
    canvas->OnRButtonDown({150, 150});
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{b, a}));
    canvas->OnRButtonDown({700, 900});
    EXPECT_TRUE(Selection().empty());

    // Ctrl+A: every entity in page order; the selection is a list of its own.
    canvas->OnKeyDown('A', true);
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{a, b, c, line, d}));
    // GetSelection hands out the canvas's own list, so this empties the selection; had it been the
    // page's list, the page would lose its five entities.
    canvas->GetSelection()->clear();
    EXPECT_EQ(page->GetTplEntityList()->size(), 5u);
    canvas->OnKeyDown('A', false);
    EXPECT_TRUE(Selection().empty()) << "letters without Ctrl do nothing";
}

// Distances are taken to the edges of each entity that is hit. At (160, 200) outer's nearest edge
// is 60 away and inner's 10, so inner wins in either list order. At (120, 200) only outer is hit.
// At (200, 200) inner and same are both 50 away, so the list order decides. At (400, 400) nothing
// is hit and the result is null.
TEST_F(TplCanvas, TheNearestEdgeWinsAndOnATieTheEarlier)
{
    const ITplEntityPtr outer = MakeBox({100, 100, 300, 300});
    const ITplEntityPtr inner = MakeBox({150, 150, 250, 250});
    const ITplEntityPtr same = MakeBox({150, 150, 250, 250});
    struct Case {
        std::vector<ITplEntityPtr> list;
        QvPoint p;
        ITplEntityPtr expected;
    } cases[] = {
        {{outer, inner}, {160, 200}, inner},
        {{inner, outer}, {160, 200}, inner},
        {{outer, inner}, {120, 200}, outer},
        {{inner, same}, {200, 200}, inner},
        {{same, inner}, {200, 200}, same},
        {{outer, inner}, {400, 400}, ITplEntityPtr()},
    };
    for (const Case& k : cases) {
        TplEntityListPtr list(new TplEntityList);
        list->assign(k.list.begin(), k.list.end());
        EXPECT_EQ(TplCanvasController::GetEntityAtPoint(list, k.p), k.expected) << k.p.x << "," << k.p.y;
    }
}

// The eight grips are the corners and the middles of the edges, and each is dragged by (-10, +15).
// A corner takes both parts; a grip in the middle of an edge takes only the one across its edge,
// so dragging (150, 100) to (140, 115) moves the top to 115 and leaves left and right alone.
TEST_F(TplCanvas, EveryGripResizesItsEdgesAndOneCommandIsRecorded)
{
    struct Case {
        QvPoint grip;
        QvPoint to;
        QvRect expected;
    } cases[] = {
        {{100, 100}, {90, 115}, {90, 115, 200, 200}},  {{150, 100}, {140, 115}, {100, 115, 200, 200}},
        {{200, 100}, {190, 115}, {100, 115, 190, 200}}, {{100, 200}, {90, 215}, {90, 100, 200, 215}},
        {{150, 200}, {140, 215}, {100, 100, 200, 215}}, {{200, 200}, {190, 215}, {100, 100, 190, 215}},
        {{100, 150}, {90, 165}, {90, 100, 200, 200}},  {{200, 150}, {190, 165}, {100, 100, 190, 200}},
    };
    for (const Case& k : cases) {
        // Each case starts from the same box and an empty history, so exactly one name can be
        // expected.
        a->SetEntityRect({100, 100, 200, 200});
        RptCmdManager::GetInstance()->ClearAll();
        Click({150, 150});
        canvas->OnLButtonDown(k.grip, false);
        ASSERT_EQ(canvas->GetEditState(), State::kResize) << k.grip.x << "," << k.grip.y;
        canvas->OnMouseMove(k.to);
        // While dragging, the change shows only in the drag copies; the entity itself changes when
        // the button is released and the command is recorded.
        EXPECT_EQ(a->GetEntityRect(), (QvRect{100, 100, 200, 200})) << "only the copy follows";
        canvas->OnLButtonUp(k.to);
        EXPECT_EQ(a->GetEntityRect(), k.expected) << k.grip.x << "," << k.grip.y;
        EXPECT_EQ(UndoNames(), std::vector<std::string>{Text(RptCmdNames::ResizeEntity)});
        EXPECT_EQ(Selection(), std::vector<ITplEntityPtr>{a});
        RptCmdManager::GetInstance()->Undo(RptCmdManager::GetInstance()->GetUndoCommands()->back());
        EXPECT_EQ(a->GetEntityRect(), (QvRect{100, 100, 200, 200}));
        canvas->ClearSelection();
    }
}

TEST_F(TplCanvas, EdgesStopAtTheOppositeOnesButLineEndsGoAnywhere)
{
    // A client as large as the page: dragging does not scroll.
    host.client = {1000, 1000};
    canvas->OnSize();
    Click({150, 150});
    canvas->OnLButtonDown({100, 100}, false);
    canvas->OnMouseMove({150, 160});
    // Would put the left edge at 250, past the right one at 200, and the top past the bottom. Such
    // a move is ignored rather than cut to 200, so the edges keep 150 and 160 from the move
    // before.
    canvas->OnMouseMove({250, 260});
    canvas->OnLButtonUp({250, 260});
    EXPECT_EQ(a->GetEntityRect(), (QvRect{150, 160, 200, 200}));

    // The line's first point past its second, then the second past the first.
    canvas->ClearSelection();
    Click({550, 550});
    ASSERT_EQ(Selection(), std::vector<ITplEntityPtr>{line});
    Drag({500, 500}, {700, 650});
    // The rectangle of a line is its two end points in drawing order and is not put in order, so
    // left may exceed right.
    EXPECT_EQ(line->GetEntityRect(), (QvRect{700, 650, 600, 600}));
    Drag({600, 600}, {650, 450});
    EXPECT_EQ(line->GetEntityRect(), (QvRect{700, 650, 650, 450}));

    // A press on a grip without moving still records a resize.
    RptCmdManager::GetInstance()->ClearAll();
    // The line is still selected and (650, 450) is its second end, so the press takes the grip. A
    // press and release on the body, by contrast, records no move.
    Click({650, 450});
    EXPECT_EQ(UndoNames(), std::vector<std::string>{Text(RptCmdNames::ResizeEntity)});
    EXPECT_EQ(line->GetEntityRect(), (QvRect{700, 650, 650, 450}));
}

TEST_F(TplCanvas, AGroupedEntityHasNoResizeCursorAndItsGripsDoNothing)
{
    Click({150, 150});
    // The same press points that resize: a corner shows the diagonal cursor, the middle of the top
    // edge the vertical one.
    EXPECT_EQ(canvas->GetCursor({100, 100}), (TplCanvasCursor{false, TplCursor::SizeNWSE}));
    EXPECT_EQ(canvas->GetCursor({150, 100}), (TplCanvasCursor{false, TplCursor::SizeNS}));
    EXPECT_EQ(canvas->GetCursor({150, 150}), TplCanvasCursor{}) << "the body shows the arrow";

    canvas->ClearSelection();
    Click({350, 150});
    EXPECT_EQ(canvas->GetCursor({300, 100}), TplCanvasCursor{});
    // A corner of b, which is selected together with c. The press starts neither a resize nor a
    // move, so the drag that follows must leave b where it is and the history empty.
    canvas->OnLButtonDown({300, 100}, false);
    EXPECT_EQ(canvas->GetEditState(), State::kIdle);
    canvas->OnMouseMove({250, 50});
    canvas->OnLButtonUp({250, 50});
    EXPECT_EQ(b->GetEntityRect(), (QvRect{300, 100, 400, 200}));
    EXPECT_TRUE(UndoNames().empty());

    canvas->SetEditState(State::kCreate);
    // In the create state the cursor does not depend on what lies under the pointer; here the page
    // is empty.
    EXPECT_EQ(canvas->GetCursor({10, 10}), (TplCanvasCursor{true, TplCursor::None}));
}

// The press at (157, 153) grabs a at an offset of (57, 53) from its corner. That offset is taken
// from the pointer and the result is snapped down to the grid: (180, 190) gives (123, 137) and
// then (120, 130). The other entities follow by the shift of the grabbed one and are not snapped
// themselves.
TEST_F(TplCanvas, MovingSnapsTheGrabbedEntityAndKeepsTheOthersDistances)
{
    SetSnap(1, 10, 10);
    Click({157, 153});
    Click({120, 230}, true);
    ASSERT_EQ(Selection(), (std::vector<ITplEntityPtr>{a, d}));

    // Nothing moved: no command.
    Click({157, 153});
    EXPECT_TRUE(UndoNames().empty());
    EXPECT_EQ(canvas->GetEditState(), State::kIdle);

    canvas->OnLButtonDown({157, 153}, false);
    EXPECT_EQ(canvas->GetEditState(), State::kMove);
    canvas->OnMouseMove({180, 190});
    EXPECT_EQ(canvas->GetDragCopies()->at(0)->GetEntityRect(), (QvRect{120, 130, 220, 230}));
    // The last move alone decides: (185, 196) less the offset is (128, 143), snapped to (120,
    // 140). The shift of (20, 40) takes d from (103, 207) to (123, 247), still off the grid.
    canvas->OnMouseMove({185, 196});
    canvas->OnLButtonUp({185, 196});
    EXPECT_EQ(a->GetEntityRect(), (QvRect{120, 140, 220, 240}));
    EXPECT_EQ(d->GetEntityRect(), (QvRect{123, 247, 170, 290}));
    EXPECT_EQ(UndoNames(), std::vector<std::string>{Text(RptCmdNames::MoveEntity)});
    EXPECT_EQ(Selection(), (std::vector<ITplEntityPtr>{a, d}));
    // One undo brings back both entities, since the move of the whole selection is a single
    // command.
    RptCmdManager::GetInstance()->Undo(RptCmdManager::GetInstance()->GetUndoCommands()->back());
    EXPECT_EQ(a->GetEntityRect(), (QvRect{100, 100, 200, 200}));
    EXPECT_EQ(d->GetEntityRect(), (QvRect{103, 207, 150, 250}));
}

TEST_F(TplCanvas, ASpacingOfZeroSwitchesSnappingOffOnItsAxis)
{
    SetSnap(1, 0, 25);
    // With spacing 0 the x stays 123, while 137 goes down to 125, the multiple of 25 below it.
    EXPECT_EQ(canvas->Snap({123, 137}), (QvPoint{123, 125}));
    // A negative spacing is treated like zero.
    SetSnap(1, -5, 0);
    EXPECT_EQ(canvas->Snap({123, 137}), (QvPoint{123, 137}));
    SetSnap(0, 10, 10);
    EXPECT_EQ(canvas->Snap({123, 137}), (QvPoint{123, 137}));
}

TEST_F(TplCanvas, DrawingANewEntity)
{
    SetSnap(1, 10, 10);
    canvas->SetEditState(State::kCreate);
    canvas->SetCreateType(ENTITY_BOX);
    Click({123, 137 + 500});
    ASSERT_EQ(page->GetTplEntityList()->size(), 6u);
    const ITplEntityPtr added = page->GetTplEntityList()->back();
    EXPECT_EQ(added->GetType(), ENTITY_BOX);
    // A click without a drag is enough to add an entity. Its rectangle has no extent and sits on
    // the grid point below (123, 637).
    EXPECT_EQ(added->GetEntityRect(), (QvRect{120, 630, 120, 630}));
    EXPECT_EQ(Selection(), std::vector<ITplEntityPtr>{added});
    EXPECT_EQ(canvas->GetEditState(), State::kIdle);
    EXPECT_EQ(UndoNames(), std::vector<std::string>{Text(RptCmdNames::DrawEntity)});

    // A box grows only to the right and down; a line follows the pointer anywhere.
    canvas->SetEditState(State::kCreate);
    canvas->OnLButtonDown({300, 700}, false);
    canvas->OnMouseMove({250, 760});
    canvas->OnMouseMove({340, 650});
    canvas->OnLButtonUp({340, 650});
    // Each axis is judged by itself. The first move lies left of the start at 300, so only its y
    // of 760 counts; the second lies above 700, so only its x of 340 counts.
    EXPECT_EQ(page->GetTplEntityList()->back()->GetEntityRect(), (QvRect{300, 700, 340, 760}));
    // The last drag ran below the client and scrolled; the next points are again meant as page
    // points.
    canvas->SetVertScrollPos(0);
    canvas->SetEditState(State::kCreate);
    canvas->SetCreateType(ENTITY_LINE);
    Drag({300, 700}, {250, 650});
    EXPECT_EQ(page->GetTplEntityList()->back()->GetEntityRect(), (QvRect{300, 700, 250, 650}));

    // A press beyond the page leaves the create state and adds nothing, without a repaint.
    canvas->SetZoom(0.25);
    canvas->SetEditState(State::kCreate);
    const int repaints = host.repaints;
    canvas->OnLButtonDown({300, 100}, false);
    EXPECT_EQ(canvas->GetEditState(), State::kIdle);
    EXPECT_EQ(host.repaints, repaints);
    canvas->OnLButtonUp({300, 100});
    // The five of the fixture, two boxes and the line; the press beyond the page added none.
    EXPECT_EQ(page->GetTplEntityList()->size(), 8u);
}

TEST(TplCanvasZoom, TheStepsOfTheLadder)
{
    EXPECT_EQ(TplCanvasController::ZoomSteps(), (std::vector<double>{0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0}));
    // Besides the steps themselves, the cases cover values between steps (0.3, 1.7), below the
    // first (0.05) and above the last (9.0), and both ends, where the zoom stays as it is.
    struct Case {
        double zoom;
        bool up;
        double next;
    } cases[] = {{1.0, true, 1.5},  {1.0, false, 0.75}, {0.3, true, 0.5}, {0.3, false, 0.25}, {1.7, false, 1.5},
                 {4.0, true, 4.0},  {0.1, false, 0.1},  {0.05, true, 0.1}, {9.0, false, 4.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TplCanvasController::NextZoomStep(c.zoom, c.up), c.next) << c.zoom << (c.up ? " up" : " down");
}

TEST_F(TplCanvas, ZoomWheelAndScrollBars)
{
    // The range is the page's extent at the present zoom, the thumb the client's size.
    EXPECT_EQ(host.hBar, (TplScrollBar{true, 800, 400, 0}));
    EXPECT_EQ(host.vBar, (TplScrollBar{true, 1000, 300, 0}));

    // Ctrl and the wheel step through the zoom ladder (away from the user zooms in); the bars
    // follow at once, and the view hears of each change.
    const int changes = host.viewChanges;
    canvas->OnMouseWheel(120, true);
    EXPECT_DOUBLE_EQ(canvas->GetZoom(), 1.5);
    EXPECT_EQ(host.hBar.max, 1200);
    EXPECT_GT(host.viewChanges, changes);
    // The repeated 4.0 is a turn at the top of the ladder, which changes nothing; the repeated 0.1
    // below is the same at the bottom.
    for (double expected : {2.0, 4.0, 4.0}) {
        canvas->OnMouseWheel(120, true);
        EXPECT_DOUBLE_EQ(canvas->GetZoom(), expected);
    }
    for (double expected : {2.0, 1.5, 1.0, 0.75, 0.5, 0.25, 0.1, 0.1}) {
        canvas->OnMouseWheel(-120, true);
        EXPECT_DOUBLE_EQ(canvas->GetZoom(), expected);
    }
    EXPECT_EQ(host.hBar, TplScrollBar{}) << "a client larger than the page hides the bar";
    canvas->SetZoom(1.0);

    // The page point under the pointer stays under it.
    canvas->SetHorzScrollPos(100);
    canvas->OnMouseWheel(120, true, {200, 0});
    // Pointer 200 plus position 100 is page x 300. At zoom 1.5 that point lies at 450, and 450 -
    // 200 leaves a position of 250.
    EXPECT_EQ(host.hBar.pos, 250);
    EXPECT_EQ(canvas->ClientToPage({200, 0}).x, 300);
    canvas->SetZoom(1.0);
    canvas->SetHorzScrollPos(0);

    // A notch of 120 moves 12 rows up; small turns add up.
    canvas->SetVertScrollPos(100);
    canvas->OnMouseWheel(120, false);
    EXPECT_EQ(host.vBar.pos, 88);
    // Ten units of turn make one row. A turn of 5 is too small by itself, so it is kept, and the
    // second completes the row from 88 to 89.
    canvas->OnMouseWheel(-5, false);
    canvas->OnMouseWheel(-5, false);
    EXPECT_EQ(host.vBar.pos, 89);
    EXPECT_EQ(canvas->ClientToPage({10, 10}), (QvPoint{10, 99}));

    // Negative positions become 0; the bar keeps the last position within its range.
    canvas->SetHorzScrollPos(-20);
    EXPECT_EQ(host.hBar.pos, 0);
    canvas->SetHorzScrollPos(5000);
    // The last position is the range less the client's size plus one: 800 - 400 + 1.
    EXPECT_EQ(host.hBar.pos, 401);

    canvas->SetHorzScrollPos(0);
    using R = TplCanvasController::ScrollRequest;
    // The steps run in sequence, each from the position the one before left. A line is one pixel
    // and a page the client's height of 300, so 1 becomes 301. Both thumb requests go to the given
    // position, End ignores it, and Bottom gives 1000 - 300 + 1 = 701.
    struct Step {
        R request;
        int thumb;
        int expected;
    } steps[] = {
        {R::Top, 0, 0},         {R::LineDown, 0, 1},       {R::PageDown, 0, 301},    {R::LineUp, 0, 300},
        {R::PageUp, 0, 0},      {R::ThumbTrack, 250, 250}, {R::ThumbPosition, 120, 120}, {R::End, 999, 120},
        {R::Bottom, 0, 701},
    };
    for (const Step& s : steps) {
        canvas->OnScroll(false, s.request, s.thumb);
        EXPECT_EQ(host.vBar.pos, s.expected) << static_cast<int>(s.request);
    }
    // The corners come in reversed order and leave in order, shifted by the vertical position: 5 +
    // 701 = 706 and 30 + 701 = 731.
    EXPECT_EQ(canvas->ClientRectToPage({20, 30, 10, 5}), (QvRect{10, 706, 20, 731}));
}

TEST_F(TplCanvas, DraggingABandPastTheRightEdgeScrollsAndKeepsItsStart)
{
    canvas->OnLButtonDown({350, 250}, false);
    ASSERT_EQ(canvas->GetEditState(), State::kBand);
    // Ten pixels past the right edge. The band's start stays fixed on the page at x 350, so after
    // scrolling by 10 it is drawn at client x 340.
    canvas->OnMouseMove({410, 260});
    EXPECT_EQ(host.hBar.pos, 10);
    ASSERT_EQ(host.bands.size(), 1u);
    EXPECT_EQ(host.bands.back(), (QvRect{340, 250, 410, 260}));
    EXPECT_EQ(host.erased, 0) << "a band of one point has nothing to erase";
    // Back inside the client there is no further scrolling, and the band drawn before is erased
    // ahead of the new one.
    canvas->OnMouseMove({380, 262});
    EXPECT_EQ(host.erased, 1);
    EXPECT_EQ(host.bands.back(), (QvRect{340, 250, 380, 262}));
    // Past the left edge the page scrolls back to 0, so the start is at client x 350 again. The
    // pointer is now left of it and becomes the left edge of the band.
    canvas->OnMouseMove({-5, 262});
    EXPECT_EQ(host.hBar.pos, 0);
    EXPECT_EQ(host.bands.back(), (QvRect{-5, 250, 350, 262}));
    canvas->OnLButtonUp({-5, 262});
    EXPECT_FALSE(host.captured);
}

TEST_F(TplCanvas, StatusTextInEveryUnit)
{
    // Unlike the editing parameters, the display unit takes effect at the next mouse move, without
    // a new canvas.
    const auto display = TplDesignConfig::GetInstance()->GetTplDisplayParam();
    canvas->SetVertScrollPos(20);
    canvas->OnMouseMove({100, 30});
    // The text gives page points: client y 30 plus the scroll position 20.
    EXPECT_EQ(host.status.back(), "Current Cursor Position: [100 , 50].");
    EXPECT_TRUE(host.focused);
    display->SetDisplayUnit(1);
    canvas->OnMouseMove({100, 30});
    // Inches at 96 pixels each: 100 / 96 and 50 / 96. Unit 2 multiplies these by 2.54 for
    // centimetres.
    EXPECT_EQ(host.status.back(), "Current Cursor Position: [1.041667 , 0.520833].");
    display->SetDisplayUnit(2);
    canvas->OnMouseMove({100, 30});
    EXPECT_EQ(host.status.back(), "Current Cursor Position: [2.645833 , 1.322917].");
    display->SetDisplayUnit(7);
    canvas->OnMouseMove({100, 30});
    // A unit that is not known leaves the brackets empty instead of falling back to pixels.
    EXPECT_EQ(host.status.back(), "Current Cursor Position: [].");
}

// The canvas does not undo or redo by itself; it sends the view's command ids to the host. The
// third key has no Ctrl and so adds no command.
TEST_F(TplCanvas, CtrlZAndCtrlYGoToTheView)
{
    canvas->OnKeyDown('Z', true);
    canvas->OnKeyDown('Y', true);
    canvas->OnKeyDown('Z', false);
    EXPECT_EQ(host.viewCommands, (std::vector<int>{17401, 17402}));
}
