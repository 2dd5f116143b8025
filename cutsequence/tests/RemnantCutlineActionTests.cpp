// The remnant cut-line actions driven through the sequence editor: the hand-drawn polyline
// (146) and the automatic lines of the remnant-cut-line bar (145) — the proposal, the ray
// count, preview, generate (one undoable sequence each, turned toward the start corner),
// saving the remnant into a private installation's material library under a German locale,
// a sheet without placements, and the bar after the action's end.
#include "cutsequence/editor/AddRemnantCutlineAction.h"
#include "cutsequence/editor/AutoRemnantCutlineAction.h"
#include "cutsequence/editor/GenerateRemCutLineDlg.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/RemnantLineSequence.h"
#include "cutsequence/tests/support/LetterSequences.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SqlText.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"
#include "options/QVOptionInfo.h"
#include "testsupport/GermanLocale.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Ids = std::vector<std::int64_t>;

// What both fixtures drive.
struct RemnantDriver {
    explicit RemnantDriver(SequenceEditorHarness& harness) : h(harness) {}

    // SetAction has to report 1 and the editor has to name type 145. The cast to a reference
    // throws std::bad_cast if another action is current, so a test cannot go on with the wrong
    // object. Use the result only while this action stays the current one.
    AutoRemnantCutlineAction& EnterAuto()
    {
        EXPECT_EQ(h.Editor().SetAction(AUTO_REMNANT_CUTLINE), 1);
        EXPECT_EQ(h.CurrentType(), AUTO_REMNANT_CUTLINE);
        return dynamic_cast<AutoRemnantCutlineAction&>(*h.Editor().GetActionObject());
    }
    GenerateRemCutLineDlg& Bar() { return *h.Editor().GetGenerateRemCutLineDlg(); }
    Ids IdsNow() const { return SequenceSnapshot::Ids(*h.Sequences()); }
    // Null if the last sequence is of another type. The list must not be empty, so callers first
    // check that it has grown by one.
    RemnantLineSequencePtr Last() const
    {
        return boost::dynamic_pointer_cast<RemnantLineSequence>(h.Sequences()->back());
    }

    // Borrowed: the harness has to outlive the driver. Fixtures either declare it before the
    // driver or make the driver a local of one call.
    SequenceEditorHarness& h;
};

class RemnantCutlineActions : public ::testing::Test {
protected:
    int Prompt()
    {
        // Starts at -1, so an action that leaves the id unset does not pass by chance for one with
        // a valid prompt.
        int id = -1;
        h.Editor().GetActionObject()->GetPromptMessage(id);
        return id;
    }
    void RightClick(const Point2D& at)
    {
        double x = at.X(), y = at.Y();
        EXPECT_EQ(h.Editor().RButtonUp(x, y), 1);
    }
    std::set<COLORREF> DrawnColours() { return h.DrawnColours(); }
    // Sets the corner on all generation rules of the configuration; items of other types fail the
    // cast and are skipped.
    void SetStartCorner(tagRectCorner corner)
    {
        for (ParamConfigItemPtr const& item : *h.Config())
            if (auto rule = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(item))
                rule->SetStartCorner(corner);
    }
    // The editor over a layout without placements.
    void EmptyLayout()
    {
        h.Editor().SetPartLayoutData(
            boost::make_shared<PartLayoutData>(boost::make_shared<PartPlacementList>(), boost::make_shared<PartInstanceList>()));
    }

    SequenceEditorHarness h;
    // Declared after h because members are built in this order and the driver binds to h.
    RemnantDriver d{h};
};

} // namespace

TEST_F(RemnantCutlineActions, ThreeClicksAndARightClickMakeOneSequenceOfTwoLines)
{
    ASSERT_EQ(h.Editor().SetAction(ADD_REMNANT_CUTLINE), 1);
    auto& action = dynamic_cast<AddRemnantCutlineAction&>(*h.Editor().GetActionObject());
    EXPECT_EQ(Prompt(), AddRemnantCutlineAction::PromptText);
    EXPECT_TRUE(action.IsProcessRightClickEvent());
    SequenceSnapshot const original = h.Snapshot();
    Ids const ids = d.IdsNow();
    // Attached after the starting state is read, so Take further down returns just what the clicks
    // caused.
    ListWatcher watcher(h.Sequences());

    Point2D const a(1000, 0), b(1000, 700), c(0, 700);
    for (Point2D const& p : {a, b, c})
        h.Click(p);
    h.Move(Point2D(500, 900));
    std::set<COLORREF> const colours = DrawnColours();
    EXPECT_TRUE(colours.count(QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor()));
    EXPECT_TRUE(h.Snapshot() == original) << "nothing before the right click";
    // The place of the right click must not become a fourth point: the result below has two lines,
    // (1000, 0) to (1000, 700) and on to (0, 700), and nothing that runs to (500, 900).
    RightClick(Point2D(500, 900));

    EXPECT_TRUE(action.GetPoints().empty());
    Ids const after = d.IdsNow();
    // Fatal on purpose: the std::equal below reads ids.size() elements from the new list, and Last
    // takes its final element as the added sequence.
    ASSERT_EQ(after.size(), ids.size() + 1);
    EXPECT_TRUE(std::equal(ids.begin(), ids.end(), after.begin()));
    RemnantLineSequencePtr const line = d.Last();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->GetCutLines()->size(), 2u);
    EXPECT_TRUE((*line->GetCutLines())[0]->GetStartPoint() == a);
    EXPECT_TRUE((*line->GetCutLines())[0]->GetEndPoint() == b);
    EXPECT_TRUE((*line->GetCutLines())[1]->GetStartPoint() == b);
    EXPECT_TRUE((*line->GetCutLines())[1]->GetEndPoint() == c);
    // A single notification for the whole polyline, not one for each of its two lines.
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    EXPECT_EQ(h.UndoNames(), std::vector<std::string>{"Insert Sequence"});
    SequenceSnapshot const added = h.Snapshot();

    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), added);
    // Redo has to bring the sequence back under the id it had, at the same place in the list.
    EXPECT_EQ(d.IdsNow(), after);
}

TEST_F(RemnantCutlineActions, OnePointAndARightClickOnlyDropsThePoint)
{
    ASSERT_EQ(h.Editor().SetAction(ADD_REMNANT_CUTLINE), 1);
    auto& action = dynamic_cast<AddRemnantCutlineAction&>(*h.Editor().GetActionObject());
    SequenceSnapshot const original = h.Snapshot();
    // One point spans no line, so the right click must clear it without leaving a sequence or an
    // undo step.
    h.Click(Point2D(1000, 0));
    RightClick(Point2D(1000, 0));
    EXPECT_TRUE(action.GetPoints().empty());
    EXPECT_EQ(h.Snapshot(), original);
    EXPECT_TRUE(h.Bed().Commands().GetUndoCommands()->empty());

    // Escape leaves with the points.
    h.Click(Point2D(1000, 0));
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    // The log is not cleared in this test, so the count of one also shows that the clicks and the
    // right click before sent nothing.
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].message, 14997);
    EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
    EXPECT_EQ(h.Snapshot(), original);
}

TEST(AutoRemnantCutlineProposal, TheSideFacesAwayFromTheParts)
{
    Rect2D const sheet(0, 3000, 0, 1500);
    struct Case {
        const char* where;
        Rect2D parts;
        tagRectSide side;
        double step;
    };
    // The sheet's centre is (1500, 750), and each case moves the parts off it along one axis: the
    // first is centred at (300, 750), the third at (1500, 1375). The step is half the sheet's
    // extent along the chosen side: 1500 / 2 = 750 for left and right, 3000 / 2 = 1500 for top and
    // bottom.
    Case const cases[] = {
        {"left of the centre", Rect2D(100, 500, 600, 900), RECT_SIDE_RIGHT, 750},
        {"right of the centre", Rect2D(2500, 2900, 600, 900), RECT_SIDE_LEFT, 750},
        {"above the centre", Rect2D(1300, 1700, 1300, 1450), RECT_SIDE_BOTTOM, 1500},
        {"below the centre", Rect2D(1300, 1700, 50, 200), RECT_SIDE_TOP, 1500},
    };
    for (Case const& c : cases) {
        // Reset for each case, so a result left over from the case before cannot pass.
        tagRectSide side = static_cast<tagRectSide>(0);
        double step = 0;
        AutoRemnantCutlineAction::ProposeSide(sheet, c.parts, side, step);
        EXPECT_EQ(side, c.side) << c.where;
        EXPECT_DOUBLE_EQ(step, c.step) << c.where;
    }
}

TEST(AutoRemnantCutlineRays, TheExtentOverTheWholeStep)
{
    struct Case {
        double extent;
        double step;
        int rays;
    };
    // The bar cuts the step to a whole number before the division: 2.9 becomes 2 and 10 / 2 gives
    // 5, where rounding to 3 would give 3. 0.5 becomes 0, which must not be divided by and counts
    // as one ray. 3000 / 4000 would be 0 and is raised to 1, and 3000 / 7 = 428.57 is cut to 428.
    Case const cases[] = {{3000, 0.5, 1}, {3000, 0, 1}, {3000, 4000, 1}, {10, 2.9, 5}, {3000, 750, 4}, {3000, 7, 428}};
    GenerateRemCutLineDlg bar;
    for (Case const& c : cases) {
        bar.SetStepWidthValue(c.step);
        EXPECT_EQ(AutoRemnantCutlineAction::RayCount(c.extent, bar.GetStepWidth()), c.rays)
            << c.extent << " / " << c.step;
    }
}

TEST_F(RemnantCutlineActions, TheBarGetsTheProposalAndTheSheetsRayCount)
{
    auto& action = d.EnterAuto();
    EXPECT_EQ(Prompt(), AutoRemnantCutlineAction::PromptText);
    // The parts lie in the lower left: the remnant on the right, half the height as step.
    EXPECT_EQ(d.Bar().GetRemnantPosition(), RECT_SIDE_RIGHT);
    EXPECT_DOUBLE_EQ(d.Bar().GetStepWidthValue(), 750);
    EXPECT_EQ(action.GetRayCount(), 2) << "the height over the step";
    d.Bar().SelectEntry(0); // top: the rays run down over the width
    d.Bar().SetStepWidthValue(0.5);
    EXPECT_EQ(action.GetRayCount(), 1);
    // Three rays show that the width of 3000 is divided now; the height of 1500 would give one.
    d.Bar().SetStepWidthValue(1000);
    EXPECT_EQ(action.GetRayCount(), 3);
}

TEST_F(RemnantCutlineActions, APreviewReplacesTheLinesAndOneWithoutNoneLeavesNone)
{
    auto& action = d.EnterAuto();
    SequenceSnapshot const original = h.Snapshot();
    d.Bar().Press(REMCUTLINE_CMD_PREVIEW);
    ASSERT_FALSE(action.GetPreviewLines()->empty());
    EXPECT_TRUE(h.Messages().Texts().empty());
    EXPECT_GE(h.Messenger().Invalidates(), 1);
    auto const first = action.GetPreviewLines();
    double const firstX = first->front()->GetStartPoint().X();

    d.Bar().SetOffsetDistance(20);
    d.Bar().Press(REMCUTLINE_CMD_PREVIEW);
    ASSERT_FALSE(action.GetPreviewLines()->empty());
    // A preview puts a new list in place instead of refilling the old one, so whoever still holds
    // the first list does not see it change.
    EXPECT_NE(action.GetPreviewLines(), first);
    // With the remnant on the right, further out means a larger X, so the offset of 20 shows up in
    // full in the start point's X.
    EXPECT_NEAR(action.GetPreviewLines()->front()->GetStartPoint().X(), firstX + 20, 1e-6) << "20 further out";
    EXPECT_FALSE(DrawnColours().empty());

    // Without a side the preview has to empty the lines of the one before, so no outdated line
    // stays on the screen. Generate and save then fail too, each with one message of its own, and
    // the sheet and the undo list stay as they were.
    d.Bar().SelectEntry(-1); // no side
    d.Bar().Press(REMCUTLINE_CMD_PREVIEW);
    EXPECT_TRUE(action.GetPreviewLines()->empty());
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{"Cannot generate remnant cut-line."});
    d.Bar().Press(REMCUTLINE_CMD_GENERATE);
    d.Bar().Press(REMCUTLINE_CMD_SAVE_REMNANT);
    EXPECT_EQ(h.Messages().Texts(), (std::vector<std::string>{"Cannot generate remnant cut-line.",
                                                              "Cannot generate remnant cut-line.",
                                                              "Fail to generate the remnant material."}));
    EXPECT_EQ(h.Snapshot(), original);
    EXPECT_TRUE(h.Bed().Commands().GetUndoCommands()->empty());
}

TEST_F(RemnantCutlineActions, GenerateStartsAtTheCornerSideAndAddsOneSequenceEachTime)
{
    for (tagRectCorner const corner : {RECT_LEFT_BOTTOM, RECT_LEFT_TOP}) {
        SCOPED_TRACE(corner);
        // Both rounds share one harness. Without this and the clearing of the messages, the undo
        // names and texts of the first round would be counted in the second.
        h.Bed().Commands().ClearAll();
        // Set before the action is entered, so the rule already holds the corner when the line is
        // generated.
        SetStartCorner(corner);
        d.EnterAuto();
        Point2D const cornerPt = SeqSheetFixture::SheetRect().GetCornerPt(corner);
        Ids const ids = d.IdsNow();
        SequenceSnapshot const original = h.Snapshot();
        h.Messages().Clear();

        d.Bar().Press(REMCUTLINE_CMD_GENERATE);
        EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{"Succeed to generate remnant cut-line."});
        ASSERT_EQ(d.IdsNow().size(), ids.size() + 1);
        RemnantLineSequencePtr const line = d.Last();
        ASSERT_TRUE(line);
        // The two corners differ only in height, so a line always left in the same direction along
        // the right side would fail one of the two rounds.
        EXPECT_LT(line->GetFirstCutPt().DistanceTo(cornerPt), line->GetLastCutPt().DistanceTo(cornerPt));
        // The sequence holds copies: the next preview leaves it alone.
        SequenceSnapshot const once = h.Snapshot();
        d.Bar().Press(REMCUTLINE_CMD_GENERATE);
        EXPECT_EQ(d.IdsNow().size(), ids.size() + 2);
        // Generating twice with unchanged settings is not merged: each press is an undo step of
        // its own, taken back one at a time below. The last undo also gives the second round the
        // same sheet to start from.
        EXPECT_EQ(h.UndoNames(), std::vector<std::string>(2, "Insert Sequence"));
        h.Undo();
        EXPECT_EQ(h.Snapshot(), once);
        h.Undo();
        EXPECT_EQ(h.Snapshot(), original);
    }
}

TEST_F(RemnantCutlineActions, WithoutPlacementsOnlyQuitDoesSomething)
{
    EmptyLayout();
    auto& action = d.EnterAuto();
    SequenceSnapshot const original = h.Snapshot();
    // Each of the three commands stops at the same check and gives its message, hence three equal
    // texts and no lines.
    for (auto const cmd : {REMCUTLINE_CMD_PREVIEW, REMCUTLINE_CMD_GENERATE, REMCUTLINE_CMD_SAVE_REMNANT})
        d.Bar().Press(cmd);
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>(3, "There are no parts on the sheet."));
    EXPECT_TRUE(action.GetPreviewLines()->empty());
    EXPECT_TRUE(h.Messenger().Log().empty());

    RecordingSequenceBar* const window = h.Bar(SequenceBarKind::GenerateRemCutLine);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsBarVisible());
    d.Bar().Press(REMCUTLINE_CMD_QUIT);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].message, 14997);
    EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
    EXPECT_FALSE(window->IsBarVisible());
    // Still the three from before: quitting does not check for parts and adds no text.
    EXPECT_EQ(h.Messages().Texts().size(), 3u);
    EXPECT_EQ(h.Snapshot(), original);
}

TEST_F(RemnantCutlineActions, AfterTheActionsEndTheBarReachesNothing)
{
    // The empty sheet makes the silence below meaningful: with the action still attached, preview
    // would report the missing parts and quit would log a message.
    EmptyLayout();
    d.EnterAuto();
    EXPECT_EQ(d.Bar().GetObserverList()->Count(), 1);
    ASSERT_EQ(h.Editor().SetAction(ADD_REMNANT_CUTLINE), 1);
    EXPECT_EQ(d.Bar().GetObserverList()->Count(), 0);
    d.Bar().Press(REMCUTLINE_CMD_PREVIEW);
    d.Bar().Press(REMCUTLINE_CMD_QUIT);
    EXPECT_TRUE(h.Messages().Texts().empty());
    EXPECT_TRUE(h.Messenger().Log().empty());

    // Escape leaves the automatic action as the others.
    d.EnterAuto();
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    EXPECT_EQ(d.Bar().GetObserverList()->Count(), 0);
}

namespace {

// A sheet 1200 x 1000 of the harness's parts with one more plate whose top is at 649.5, in a
// private installation whose material library takes the remnant, under a German locale.
class RemnantSaving : public GermanLocale {
protected:
    // The sheet's width by the height left above the highest plate: 1000 - 649.5 = 350.5. A number
    // written by the German locale would read 1200,0x350,5 and not match.
    static constexpr const char* kName = "1200.0x350.5";

    RemnantSaving()
    {
        // The path has to be set before InitDB, so that the databases opened are those of the
        // private installation. Failures are added one by one because a fatal assertion cannot be
        // used in a constructor.
        QvFolderHelper::SetProductPath(m_install.Root());
        for (DBOpenFailure const& failure : DataBaseMgr::GetInstance()->InitDB())
            ADD_FAILURE() << failure.path << ": " << failure.detail;
    }
    ~RemnantSaving() override
    {
        // The editor goes first, while the databases are still open. They are closed before
        // m_install is destroyed, which happens after this body, and releasing the instance makes
        // the next test start with a new manager.
        m_h.reset();
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
    static boost::shared_ptr<DBConnect> MatLib() { return DataBaseMgr::GetInstance()->GetMatLibDBConnect(); }

    // Saves with the sheet size in the thickness; the messages.
    std::vector<std::string> Save(int64_t thicknessId)
    {
        auto size = boost::make_shared<RectMaterial>(1, thicknessId, "remnant sheet", 0, 1200.0, 1000.0, 1, 1, "");
        h().Editor().SetMatSize(size);
        RemnantDriver d(h());
        d.EnterAuto();
        d.Bar().SelectEntry(0); // top
        // A step as wide as the sheet gives 1200 / 1200 = 1 ray, so the cut line is one straight
        // line and the remnant a plain rectangle.
        d.Bar().SetStepWidthValue(1200);
        d.Bar().Press(REMCUTLINE_CMD_SAVE_REMNANT);
        EXPECT_TRUE(h().Bed().Commands().GetUndoCommands()->empty()) << "outside undo";
        return h().Messages().Texts();
    }
    std::vector<int64_t> SizesNamed(const std::string& name)
    {
        std::vector<int64_t> ids;
        int const q = MatLib()->ExecuteQuery("select id from matLib_matSizeInfo where name = " + SqlText::Text(name) + ";");
        while (auto record = MatLib()->GetNextRecord(q))
            ids.push_back((*record->GetDBFieldList())[0]->AsInt64());
        return ids;
    }
    SequenceEditorHarness& h()
    {
        // Built on first use and so after the constructor's body has set the path and opened the
        // databases; a plain member would be built before that.
        if (!m_h)
            m_h = std::make_unique<SequenceEditorHarness>(SeqSheetFixture::Leads::None, [](SeqSheetFixture& sheet) {
                // The plate's top lies at 599.5 + 50 = 649.5. The half makes the decimal sign in
                // the remnant's name count.
                sheet.Place(SeqPart::Plate, Point2D(100, 599.5));
            });
        return *m_h;
    }

    TempInstallation m_install;
    std::unique_ptr<SequenceEditorHarness> m_h;
};

} // namespace

TEST_F(RemnantSaving, TheRegionBecomesASizeNamedInTheCLocale)
{
    // The seeded default size supplies the id of a thickness the library really has; the remnant
    // is to be filed under the same parent.
    IMaterialSizePtr const dfl = MatLibLoader::LoadMatSize(MatLib(), MatLibLoader::GetDflMatSize(MatLib()));
    ASSERT_TRUE(dfl) << "the seeded default size";
    std::vector<std::string> const texts = Save(dfl->GetParentID());
    EXPECT_EQ(texts, std::vector<std::string>{std::string("Remnant material <") + kName +
                                              "> has been generated, you can open the Material Library to check it."});
    std::vector<int64_t> const ids = SizesNamed(kName);
    // Exactly one row: a save that wrote the size twice would show up here.
    ASSERT_EQ(ids.size(), 1u);
    IMaterialSizePtr const saved = MatLibLoader::LoadMatSize(MatLib(), ids[0]);
    auto const polygon = boost::dynamic_pointer_cast<PolygonMaterial>(saved);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->GetParentID(), dfl->GetParentID());
    EXPECT_DOUBLE_EQ(polygon->GetWidth(), 1200.0);
    EXPECT_DOUBLE_EQ(polygon->GetHeight(), 350.5);
    EXPECT_EQ(polygon->GetTotalNum(), 1);
    EXPECT_EQ(polygon->GetAvailableNum(), 1);
    ASSERT_TRUE(polygon->GetOuterLoop());
    // Four corners, as the region above a single straight line is a rectangle.
    EXPECT_EQ(polygon->GetOuterLoop()->size(), 4u);
    // In sheet coordinates.
    Rect2D const box = polygon->GetOuterRect();
    EXPECT_NEAR(box.GetYMin(), 649.5, 1e-6);
    EXPECT_NEAR(box.GetYMax(), 1000.0, 1e-6);
}

TEST_F(RemnantSaving, AFailedWriteSaysSoAndNothingElse)
{
    std::vector<std::string> const texts = Save(987654321); // no such thickness in the library
    EXPECT_EQ(texts, std::vector<std::string>{"Fail to generate the remnant material."});
    // The failed save must not leave a row under the remnant's name behind.
    EXPECT_TRUE(SizesNamed(kName).empty());
}
