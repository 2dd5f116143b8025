#pragma once
// The sheet of the command tests of the sequence editor that join, insert and replace
// sequences: plates A to H in a row (100 x 50, 200 apart, from (100, 100)), each with its
// boundary's sequence (ids 1 to 8), a ring R at (1700, 105) and an L at (1800, 100) behind
// them, and a sequencing rule with a bridge width of 4. A loop is named by its part's letter,
// a hole by the lower-case letter and the hole's number ("a1" to "a3": the two round holes,
// then the rectangular one; "r1"). All plates are one part: they share the cut direction of
// each loop. Lists and orders are written as those names, a bridge as "B(...)" with its loops
// in pre-order; RoundTrip checks Do, UnDo and Do again as a whole, with the notifications.
#include "cutsequence/tests/support/LetterSequences.h"
#include "cutsequence/tests/support/SequenceSnapshot.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/FlyCutSequence.h"
#include "expertlib/BdgeCutParam.h"
#include "expertlib/FlyCutParam.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/ICommand.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// Plates A to H in a row (100 x 50, 200 apart), each with its boundary's sequence (ids 1 to
// 8), a ring R and an L behind them. A loop is named by its part's letter, a hole by the lower-case
// letter and the hole's number ("a1" to "a3": the two round holes, then the rectangular one;
// "r1"). All plates are one part: they share the cut direction of each loop.
class PlateRowTest : public ::testing::Test {
protected:
    static constexpr double BridgeWidth = 4.0;

    PlateRowTest()
    {
        LetterSequences::LoadTexts();
        for (int i = 0; i < 8; ++i)
            placements.push_back(sheet.Place(SeqPart::Plate, Point2D(100 + 200 * i, 100)));
        placements.push_back(sheet.Place(SeqPart::Ring, Point2D(1700, 105)));
        placements.push_back(sheet.Place(SeqPart::L, Point2D(1800, 100)));
        for (PartPlacementPtr const& placement : placements)
            m_instances.push_back(sheet.InstanceOf(placement));
        for (int i = 0; i < 8; ++i)
            boundarySeqs.push_back(SequenceSheet::SequenceOf(sheet.LoopOf(placements[static_cast<size_t>(i)], 0), i + 1));
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        rule->GetBdgeCutParam()->SetBdgeWidth(BridgeWidth);
        rule->GetFlyCutParam()->IsVerticalCut(true);
        rule->GetFlyCutParam()->SetMax_turing_radius(7.0);
        config = boost::make_shared<ConfigData>(LeadAssignmentRulePtr(), rule, SeqSheetFixture::SheetSize());
    }

    static size_t IndexOf(char part)
    {
        char const upper = static_cast<char>(std::toupper(part));
        return upper == 'R' ? 8 : upper == 'L' ? 9 : static_cast<size_t>(upper - 'A');
    }
    LoopInstancePtr Loop(const std::string& name)
    {
        return sheet.LoopOf(placements.at(IndexOf(name[0])), name.size() == 1 ? 0 : static_cast<size_t>(name[1] - '0'));
    }
    PartInstancePtr Instance(char part) { return sheet.InstanceOf(placements.at(IndexOf(part))); }
    // The sequence of a loop: a plate's boundary's own (its letter) or a new one.
    ICutSequencePtr SeqOf(const std::string& name)
    {
        if (name.size() == 1 && IndexOf(name[0]) < boundarySeqs.size())
            return boundarySeqs.at(IndexOf(name[0]));
        return SequenceSheet::SequenceOf(Loop(name));
    }
    // A list of sequences named by their loops, separated by spaces; the sequences of holes
    // are made new; each "#" takes the next of the given sequences.
    CutSequenceListPtr List(const std::string& names, std::vector<ICutSequencePtr> given = {})
    {
        auto list = boost::make_shared<CutSequenceList>();
        std::istringstream in(names);
        size_t next = 0;
        for (std::string name; in >> name;)
            list->push_back(name == "#" ? given.at(next++) : SeqOf(name));
        return list;
    }
    LoopInstanceListPtr Loops(const std::string& names)
    {
        auto loops = boost::make_shared<LoopInstanceList>();
        std::istringstream in(names);
        for (std::string name; in >> name;)
            loops->push_back(Loop(name));
        return loops;
    }

    std::string Name(const LoopInstance& loop) const
    {
        for (size_t p = 0; p < placements.size(); ++p) {
            char const part = p == 8 ? 'R' : p == 9 ? 'L' : static_cast<char>('A' + p);
            LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(m_instances.at(p));
            for (size_t i = 0; i < loops->size(); ++i)
                if ((*loops)[i]->SameLoopAs(loop))
                    return i == 0 ? std::string(1, part)
                                  : std::string(1, static_cast<char>(std::tolower(part))) +
                                        (alikeHoles.find(part) != std::string::npos ? std::string() : std::to_string(i));
        }
        return "?";
    }
    std::string Names(const LoopInstanceList& loops) const
    {
        std::string names;
        for (LoopInstancePtr const& loop : loops)
            names += (names.empty() ? "" : " ") + Name(*loop);
        return names;
    }
    // A sequence by the loops it cuts: a loop sequence by its loop's name, the others by their
    // kind and loops (a bridge's in pre-order).
    std::string Name(const ICutSequence& seq) const
    {
        auto const part = dynamic_cast<const ICutPartSequence*>(&seq);
        std::string const loops = part ? Names(*part->GetLoopInstList()) : std::string();
        switch (seq.GetCutSequenceType()) {
        case CUTSEQ_LOOP_SEQUENCE: return loops;
        case CUTSEQ_FLY_CUT_SEQUENCE: return "F(" + loops + ")";
        case CUTSEQ_BRIDGE_SEQUENCE: return "B(" + loops + ")";
        case CUTSEQ_CHAIN_CUT_SEQUENCE: return "C(" + loops + ")";
        default: return "?";
        }
    }
    std::string Order(const CutSequenceList& list) const
    {
        std::string order;
        for (ICutSequencePtr const& seq : list)
            order += (order.empty() ? "" : " ") + Name(*seq);
        return order;
    }

    // Do gives after (in names; then the checks of the done state), UnDo the list exactly as it
    // was, Do exactly what the first Do gave; each notifies the list's observers once.
    void RoundTrip(ICommand& command, const CutSequenceListPtr& list, const std::string& after,
                   const std::function<void()>& checkDone = {})
    {
        SequenceSnapshot const before = SequenceSnapshot::Of(*list);
        ListWatcher watcher(list);
        command.Do();
        EXPECT_EQ(Order(*list), after);
        if (checkDone)
            checkDone();
        SequenceSnapshot const done = SequenceSnapshot::Of(*list);
        EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
        command.UnDo();
        EXPECT_EQ(SequenceSnapshot::Of(*list), before);
        EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
        command.Do();
        EXPECT_EQ(SequenceSnapshot::Of(*list), done);
        EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    }

    static void Reverse(const LoopInstancePtr& loop)
    {
        PatternLoopStartCutDataProcessor::ReverseCutDir(loop->CachedStartCut());
    }
    static tagDirection Dir(const LoopInstancePtr& loop) { return LoopInstManager::GetCloseLoopInstDir(loop); }

    // A bridge point on a boundary at the sheet point.
    BridgePtPtr PointOn(const std::string& loop, const Point2D& pt)
    {
        LoopInstancePtr const l = Loop(loop);
        Point2D closest;
        int node = -1;
        l->CachedLoop()->GetClosestPt(pt, closest, node, l->GetTransformMat());
        return BridgeSequenceManager::BuildBdgePt(l, node, closest);
    }
    // The bridge from the right edge of the parent plate to the left edge of the next.
    BridgePtPtr RightOf(char part) { return PointOn(std::string(1, part), Point2D(part == 'R' ? 1740 : 200 + 200 * (part - 'A'), 125)); }
    BridgePtPtr LeftOf(char part) { return PointOn(std::string(1, part), Point2D(part == 'R' ? 1700 : 100 + 200 * (part - 'A'), 125)); }
    // A bridge sequence of the plates from the root, each hung under the one before.
    BridgeSequencePtr BridgeOf(const std::string& letters, int64_t id)
    {
        BridgeSequencePtr const seq = BridgeSequenceManager::BuildBdgeSeq(
            Loop(letters.substr(0, 1)), RightOf(letters[0]), Loop(letters.substr(1, 1)), LeftOf(letters[1]), BridgeWidth);
        seq->SetID(id);
        return seq;
    }
    // A chain of the loops' nodes.
    ChainCutSequencePtr ChainOf(const std::string& names)
    {
        auto nodes = boost::make_shared<ChainNodeList>();
        LoopInstanceListPtr const loops = Loops(names);
        for (LoopInstancePtr const& loop : *loops)
            nodes->push_back(boost::make_shared<ChainLoopNode>(loop));
        return boost::make_shared<ChainCutSequence>(nodes);
    }
    BridgeNodePtr NodeOf(const BridgeSequence& seq, char plate) { return seq.GetBdgeNodeByLoopInst(Loop(std::string(1, plate)).get()); }
    void Hang(const BridgeSequence& seq, char parent, char child)
    {
        BridgeNodePtr const p = NodeOf(seq, parent);
        auto const c = boost::make_shared<BridgeNode>(Loop(std::string(1, child)));
        c->SetBridgeLink(boost::make_shared<BridgeLink>(RightOf(parent), LeftOf(child), BridgeWidth));
        c->SetParentBdgeNode(p);
        p->GetSubBridgeNodes()->push_back(c);
    }

    // The parts whose holes are named without their number.
    std::string alikeHoles;
    SeqSheetFixture sheet{SeqSheetFixture::Leads::None};
    std::vector<PartPlacementPtr> placements;
    std::vector<LoopSequencePtr> boundarySeqs;
    std::vector<PartInstancePtr> m_instances;
    ConfigDataPtr config;
};

} // namespace Quorvant::Testing
