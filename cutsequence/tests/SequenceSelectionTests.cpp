// The selection actions: the nearest loop's sequence without a distance limit, the kind
// prompts, clicks with and without Ctrl, the whole-part widening of the pre-select action, and
// the selection after an undo.
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/PreSelectCutSequenceAction.h"
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandBase.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvant::Testing {
namespace {

using Ids = std::vector<std::int64_t>;

class SelectionTest : public ::testing::Test {
protected:
    SelectionTest()
    {
        h.Editor().SetAction(SELECT_CUT_SEQUENCE);
        select = dynamic_cast<SelectCutSequenceAction*>(h.Editor().GetActionObject().get());
    }

    std::int64_t Highlighted() const
    {
        return select->GetActiveSeqUnit() ? select->GetActiveSeqUnit()->GetID() : -1;
    }
    Ids Selected() const { return SequenceSnapshot::Ids(*select->GetSelSeqUnits()); }
    Point2D On(SeqEditSheet::Placement which, size_t loop) { return h.Sheet().PointOn(which, loop); }

    SequenceEditorHarness h;
    SelectCutSequenceAction* select = nullptr;
};

TEST_F(SelectionTest, HoverFindsTheNearestLoopsSequenceAnywhere)
{
    ASSERT_NE(select, nullptr);
    CutSequenceListPtr const sheet = h.Sequences();
    LoopInstanceListPtr const loops = sheet->GetAllLoopInstances();
    // Points near parts, between them and far from every part: the same answer as the plain
    // scan over all loops.
    std::vector<Point2D> points{Point2D(2900, 1400), Point2D(5, 5),     Point2D(150, 125), Point2D(460, 300),
                                Point2D(620, 120),   Point2D(1200, 700), Point2D(655, 425)};
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 12; ++j)
            points.emplace_back(40.0 + 20.0 * i, 60.0 + 40.0 * j);
    for (Point2D const& at : points) {
        SCOPED_TRACE(testing::Message() << at.X() << ", " << at.Y());
        h.Move(at);
        ICutPartSequencePtr const expected =
            sheet->GetCutSequenceByLoopInstance(LoopInstManager::GetClosestLoopInst(loops, at).get());
        ASSERT_TRUE(expected);
        EXPECT_EQ(Highlighted(), expected->GetID());
    }
}

TEST_F(SelectionTest, PromptsNameTheHighlightedKind)
{
    struct Case {
        SeqEditSheet::Placement placement;
        size_t loop;
        std::int64_t sequence;
        int prompt;
    };
    for (Case const& c : {Case{SeqEditSheet::A, 1, 1, 15902}, Case{SeqEditSheet::A, 0, 4, 15902},
                          Case{SeqEditSheet::G, 1, SeqEditSheet::GridLoopId, 15902},
                          Case{SeqEditSheet::C, 0, SeqEditSheet::BridgeId, 15904},
                          Case{SeqEditSheet::E, 0, SeqEditSheet::ChainId, 15917},
                          Case{SeqEditSheet::F, 2, SeqEditSheet::FlyCutId, 15916}}) {
        SCOPED_TRACE(c.sequence);
        h.Move(On(c.placement, c.loop));
        EXPECT_EQ(Highlighted(), c.sequence);
        EXPECT_EQ(h.LastPrompt(), c.prompt);
    }
    EXPECT_EQ(SelectCutSequenceAction::KindPrompt(CUTSEQ_COM_CUT_SEQUENCE), 15903);
    EXPECT_EQ(SelectCutSequenceAction::KindPrompt(CUTSEQ_GRID_CUT_SEQUENCE), 15905);
    EXPECT_EQ(SelectCutSequenceAction::KindPrompt(CUTSEQ_REMNANT_LINE_SEQUENCE), -1);
}

TEST_F(SelectionTest, ClicksReplaceOrAddWithCtrl)
{
    h.Click(On(SeqEditSheet::A, 1));
    EXPECT_EQ(Selected(), Ids{1});
    EXPECT_EQ(Highlighted(), -1);
    h.Click(On(SeqEditSheet::B, 0), true);
    EXPECT_EQ(Selected(), (Ids{1, SeqEditSheet::BridgeId}));
    // Ctrl on a selected sequence keeps it once.
    h.Click(On(SeqEditSheet::C, 0), true);
    EXPECT_EQ(Selected(), (Ids{1, SeqEditSheet::BridgeId}));
    // A plain click replaces.
    h.Click(On(SeqEditSheet::F, 3));
    EXPECT_EQ(Selected(), Ids{18});
    // A click with nothing highlighted (none since the last one) keeps the selection.
    double x = 10, y = 10;
    h.Editor().LButtonDown(x, y);
    EXPECT_EQ(Selected(), Ids{18});
}

TEST_F(SelectionTest, TheHandedSelectionHoldsEachSequenceOfTheListOnce)
{
    CutSequenceList const& sheet = *h.Sequences();
    auto handed = boost::make_shared<CutSequenceList>();
    handed->push_back(sheet[3]);
    handed->push_back(sheet[3]);
    handed->push_back(SequenceSheet::SequenceOf(h.Sheet().LoopAt(SeqEditSheet::A, 1), 999));
    handed->push_back(sheet[1]);
    select->SelectedSeqUnit(handed);
    EXPECT_EQ(Selected(), (Ids{sheet[3]->GetID(), sheet[1]->GetID()}));
}

// Takes a sequence out of the list (in again on undo), as the delete command does.
class TakeOutCommand : public CommandBase {
public:
    TakeOutCommand(CutSequenceListPtr list, std::int64_t id, EditorData data)
        : CommandBase("take out", std::move(data)), m_list(std::move(list)), m_id(id)
    {
    }
    void Do() override
    {
        m_index = m_list->GetCutSequenceIndex_2(m_id);
        m_taken = m_list->at(m_index);
        m_list->erase(m_list->begin() + m_index);
        m_list->SetModified(1);
    }
    void UnDo() override
    {
        m_list->insert(m_list->begin() + m_index, m_taken);
        m_list->SetModified(1);
    }

private:
    CutSequenceListPtr m_list;
    std::int64_t m_id;
    int m_index = -1;
    ICutSequencePtr m_taken;
};

TEST_F(SelectionTest, UndoRedoDrawsTheNewPathWithoutRemovedSequences)
{
    h.Click(On(SeqEditSheet::A, 1));
    h.Click(On(SeqEditSheet::A, 0), true);
    ASSERT_EQ(Selected(), (Ids{1, 4}));
    auto command = boost::make_shared<TakeOutCommand>(h.Sequences(), 4, select->GetEditorData());
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    h.Undo();
    CutNodeListPtr const withFour = select->GetCutNodes();
    h.Redo();
    EXPECT_EQ(Selected(), Ids{1});
    CutNodeListPtr const nodes = select->GetCutNodes();
    EXPECT_NE(nodes, withFour);
    for (ICutNodePtr const& node : *nodes)
        EXPECT_NE(node->GetParentID(), 4);
    // Hovering the loop of the removed sequence finds none now.
    h.Move(On(SeqEditSheet::A, 0));
    EXPECT_NE(Highlighted(), 4);
}

class PreSelectTest : public ::testing::Test {
protected:
    PreSelectTest()
        : action(h.Sheet().LayoutData(), h.Sequences(),
                 boost::make_shared<ConfigData>(SeqSheetFixture::StartCorner(RECT_LEFT_BOTTOM)), h.ViewPort(), &bar)
    {
    }
    Ids Hover(SeqEditSheet::Placement which, size_t loop)
    {
        Point2D at = h.Sheet().PointOn(which, loop);
        double x = at.X(), y = at.Y();
        action.MovePoint(x, y);
        // In the order of the list queries; compared as sets.
        Ids ids = SequenceSnapshot::Ids(*action.GetActiveSeqUnits());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    SequenceEditorHarness h;
    ApplyPartDlg bar;
    PreSelectCutSequenceAction action;
};

TEST_F(PreSelectTest, WholePartWidensAcrossJoiningSequences)
{
    EXPECT_EQ(action.GetActionType(), SELECT_CUT_SEQUENCE);
    EXPECT_EQ(Hover(SeqEditSheet::B, 2), Ids{8});
    bar.SetApplyPart(1);
    // A hole of a bridged part: every sequence of both bridged parts.
    EXPECT_EQ(Hover(SeqEditSheet::B, 2), (Ids{7, 8, 9, 10, 11, 12, SeqEditSheet::BridgeId}));
    EXPECT_EQ(Hover(SeqEditSheet::C, 0), (Ids{7, 8, 9, 10, 11, 12, SeqEditSheet::BridgeId}));
    // A hole of a part with a loop sequence: that part's only.
    EXPECT_EQ(Hover(SeqEditSheet::A, 3), (Ids{1, 2, 3, 4}));
    // The chain joins D and E.
    EXPECT_EQ(Hover(SeqEditSheet::D, 1), (Ids{14, 15, SeqEditSheet::ChainId}));
    // The fly cut is of F alone.
    EXPECT_EQ(Hover(SeqEditSheet::F, 1), (Ids{SeqEditSheet::FlyCutId, 18, 19}));
}

TEST_F(PreSelectTest, ClicksAppendTheHighlightOnce)
{
    double x = 0, y = 0;
    Hover(SeqEditSheet::A, 1);
    action.LButtonDown(x, y);
    action.LButtonDown(x, y);
    bar.SetApplyPart(1);
    Hover(SeqEditSheet::A, 2);
    action.LButtonDown(x, y);
    EXPECT_EQ(SequenceSnapshot::Ids(*action.GetSelSeqUnits()), (Ids{1, 2, 3, 4}));
    // The highlight stays until the next move.
    EXPECT_EQ(action.GetActiveSeqUnits()->size(), 4u);
}

} // namespace
} // namespace Quorvant::Testing
