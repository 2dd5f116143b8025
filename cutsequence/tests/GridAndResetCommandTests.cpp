// The commands that add a grid-cut sequence (at the end, the parts' hole sequences just in
// front of it) and a reset point of a chain, each done, undone and done again on plates named
// by letters.
#include "cutsequence/editor/AddGridCutSequenceCommand.h"
#include "cutsequence/editor/AddResetPtCommand.h"
#include "cutsequence/tests/support/LetterSequences.h"

#include "cutsequence/ChainCutSequence.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class GridAndResetCommands : public ::testing::Test {
protected:
    // Puts the grid parameters on a copy of the config's rule and then swaps the copy in. Called
    // without an argument it leaves them null, the case in which the grid has to fall back on its
    // own defaults.
    ConfigDataPtr Config(GridCutParamPtr grid = {}) const
    {
        auto config = boost::make_shared<ConfigData>(SeqSheetFixture::StartCorner(RECT_LEFT_BOTTOM));
        auto rule = boost::make_shared<CutSequenceGenerationRule>(*config->GetSeqConfigItem());
        rule->SetGridCutParam(std::move(grid));
        config->SetSeqConfigItem(rule);
        return config;
    }
    // The order by letters; the grid is '#', the loop sequence of a hole 'h'.
    static std::string Order(const CutSequenceList& list)
    {
        std::string out;
        for (ICutSequencePtr const& seq : list) {
            if (seq->GetCutSequenceType() == CUTSEQ_GRID_CUT_SEQUENCE)
                out += '#';
            else
                out += seq->GetID() > 26 ? 'h' : static_cast<char>('A' + seq->GetID() - 1);
        }
        return out;
    }
    // Keeps the order of the letters. Only plates that the fixture created, A to D, can be asked
    // for.
    PartInstanceListPtr Instances(const std::string& letters) const
    {
        auto instances = boost::make_shared<PartInstanceList>();
        for (char const letter : letters)
            instances->push_back(seqs.Loop(letter)->GetPartInstance());
        return instances;
    }

    LetterSequences seqs{4};
};

} // namespace

TEST_F(GridAndResetCommands, TheGridGoesToTheEndWithTheHolesOfItsPartsInFront)
{
    auto param = boost::make_shared<GridCutParam>();
    param->IsCCW_4_outer(false);
    param->IsVertical_4_inner(false);
    CutSequenceListPtr const list = seqs.List("AD");
    // One hole of B has its sequence already: it keeps it.
    LoopInstancePtr const hole = SequenceSheet::LoopOf(Instances("B")->front(), 1);
    // Added before the command is built, because the command picks the holes still without a
    // sequence in its constructor.
    list->push_back(SequenceSheet::SequenceOf(hole, 99));
    AddGridCutSequenceCommand command(EditorData(), list, Config(param), seqs.Sheet().Instances(), Instances("BC"),
                                      RECT_RIGHT_TOP, 0.2);
    EXPECT_EQ(command.GetCommandName(), "Add Grid Sequence");
    // The grid and its hole sequences exist before Do, which only puts them into the list; that is
    // why they can be checked here.
    GridCutSequencePtr const grid = command.GetGridSeq();
    EXPECT_EQ(grid->GetStartCorner(), RECT_RIGHT_TOP);
    EXPECT_FALSE(grid->IsCCW_4_outer());
    EXPECT_FALSE(grid->IsVertical_4_inner());
    EXPECT_DOUBLE_EQ(grid->GetBeamWidth(), 0.2);
    ASSERT_EQ(grid->GetPartInsts()->size(), 2u);
    // Two plates with three holes each make six, less the one of B that is sequenced already.
    ASSERT_EQ(command.GetInnerLoopSeqs()->size(), 5u);
    EXPECT_EQ(list->IsLoopInstanceSequenced(hole.get()), true);

    ListWatcher watcher(list);
    // The second round stands for a redo: it must give the same list from the same sequence
    // objects.
    for (int round = 0; round < 2; ++round) {
        command.Do();
        // Position 2 is the hole that was there before, 3 to 7 are the command's five and 8 is the
        // grid, hence the offset of 3 in the loop.
        EXPECT_EQ(Order(*list), "ADhhhhhh#");
        // The holes in the command's order, just in front of the grid.
        for (size_t i = 0; i < command.GetInnerLoopSeqs()->size(); ++i)
            EXPECT_EQ(list->at(3 + i), command.GetInnerLoopSeqs()->at(i));
        command.UnDo();
        // Undo takes out only what the command added, so the hole sequenced beforehand stays.
        EXPECT_EQ(Order(*list), "ADh");
        // Two notifications for each round of Do and UnDo. Take also empties the record, as the
        // second round expects two again and not four.
        EXPECT_EQ(watcher.Take(), (std::vector<int>{-1, -1}));
    }
}

TEST_F(GridAndResetCommands, WithoutGridParametersTheGridKeepsItsDefaults)
{
    CutSequenceListPtr const list = seqs.List("");
    AddGridCutSequenceCommand command(EditorData(), list, Config(), seqs.Sheet().Instances(), Instances("AB"),
                                      RECT_LEFT_BOTTOM, 0.5);
    // Compared with a default-constructed grid instead of fixed values, so the test holds if the
    // defaults change.
    GridCutSequence const defaults;
    EXPECT_EQ(command.GetGridSeq()->IsCCW_4_outer(), defaults.IsCCW_4_outer());
    EXPECT_EQ(command.GetGridSeq()->IsVertical_4_inner(), defaults.IsVertical_4_inner());
    command.Do();
    // Nothing was sequenced before, so all six holes of the two plates get a sequence.
    EXPECT_EQ(Order(*list), "hhhhhh#");
    command.UnDo();
    EXPECT_TRUE(list->empty());
}

TEST_F(GridAndResetCommands, AResetPointIsAppendedAndTakenBack)
{
    CutSequenceListPtr const list = seqs.List("A");
    // A chain without nodes is enough here, since the command works on the reset points alone.
    auto const chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>());
    list->push_back(chain);
    *chain->GetResetPtList() = Point2DList{Point2D(10, 10), Point2D(20, 20)};
    AddResetPtCommand command(EditorData(), list, Config(), chain, Point2D(30, 30));
    EXPECT_EQ(command.GetCommandName(), "Insert Reset-instruction");
    ListWatcher watcher(list);
    for (int round = 0; round < 2; ++round) {
        // Both flags are cleared before each call, so a 1 afterwards can only come from that call.
        list->SetModified(0);
        chain->SetModified(0);
        command.Do();
        EXPECT_EQ(*chain->GetResetPtList(), (Point2DList{Point2D(10, 10), Point2D(20, 20), Point2D(30, 30)}));
        EXPECT_EQ(chain->IsModified(), 1);
        EXPECT_EQ(list->IsModified(), 1);
        list->SetModified(0);
        chain->SetModified(0);
        command.UnDo();
        EXPECT_EQ(*chain->GetResetPtList(), (Point2DList{Point2D(10, 10), Point2D(20, 20)}));
        // Undo is a change too: it sets the flags again rather than putting back their earlier
        // state.
        EXPECT_EQ(chain->IsModified(), 1);
        EXPECT_EQ(list->IsModified(), 1);
    }
    // A reset point changes the chain, not the order of the sequences, so the list's watcher hears
    // nothing and only the modified flags tell of it.
    EXPECT_TRUE(watcher.Take().empty());

    // A point no longer there (the refresh pruned it) leaves the list alone on undo.
    command.Do();
    // Removes (30, 30), the point Do has just appended, behind the command's back.
    chain->GetResetPtList()->pop_back();
    chain->SetModified(0);
    command.UnDo();
    // Undo must look for its own point and not just drop the last one, which would now cost the
    // chain (20, 20).
    EXPECT_EQ(chain->GetResetPtList()->size(), 2u);
    EXPECT_EQ(chain->IsModified(), 0);
}
