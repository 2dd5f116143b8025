// Deep copies of a part: a part with every kind of loop (an array among them), a corner
// start point, micro-joints, corners and extended properties is copied; the copy has new ids
// throughout, names only its own patterns and loops, shares nothing that an edit would
// change in the source, and keeps the cached start points. A source that breaks its own
// invariants gives a copy that keeps them.
#include "basedata/ExtPropType.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/tests/support/PartSnapshot.h"
#include "geometryfeature/tests/support/TempEventLog.h"
#include "part/PartBuilder.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A line per feature set: its loop, start point pattern ids, joints' and corners' pattern ids.
std::vector<std::string> FeatureLines(PartCamData const& set)
{
    // A line reads like "7 start 3/4 joints 5 6 corners 3/4". The three words are written even
    // when nothing follows them, so a feature without a start point or joints still gives a
    // well-formed line. Two results can be compared as text, and the deep copy test parses them
    // again to check the ids.
    std::vector<std::string> lines;
    for (PatternLoopCutFeaturePtr const& f : *set.GetLoopFeatureList()) {
        std::ostringstream os;
        os << f->GetPatternLoop()->GetID() << " start";
        if (auto const point = f->GetLoopStartCutData()->GetLoopStartCutPt()) {
            // An ordinary start point names one pattern. A corner start lies between two, so the
            // second id follows after a slash, in the same form as the corners at the end of the
            // line.
            os << ' ' << point->GetStartPatternID();
            if (auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point))
                os << '/' << corner->GetSecondPatID();
        }
        os << " joints";
        for (MicroJointPtr const& j : *f->GetLoopMicroJoint()->GetMicroJointList())
            os << ' ' << j->GetPatternID();
        os << " corners";
        for (ICornerPtr const& c : *f->GetLoopCorner()->GetCornerList())
            os << ' ' << c->GetFirstPatID() << '/' << c->GetSecondPatID();
        lines.push_back(os.str());
    }
    return lines;
}

// Holds a source part with two feature sets over the same geometry. The constructor finishes the
// geometry before it builds any features, since these are bound to the loops and patterns found
// there.
struct PartClone : ::testing::Test {
    PartClone() : scoped(sink)
    {
        sink->SetEchoToStderr(false);
        loops = factory.Part();
        patterns = loops->GetPatList();
        // The node of an array loop holds the array pattern, and the control pattern behind it is
        // added to the part's list here. The cast is used unchecked, so the first node of an array
        // loop must hold an array pattern.
        for (IPatternLoopPtr const& loop : *loops) {
            if (loop->GetLoopType() == LOOP_ARRAY)
                patterns->push_back(boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0))->GetControlPat());
        }
        loops->UpdateBoundaryLoop();
        auto cad = boost::make_shared<PartCadData>(patterns, loops);
        // The final 0 turns the pattern-count check off, so joints and corners are assigned
        // however many patterns the factory part has. The tests need both to be present.
        part = PartBuilder::BuildPart("Source", cad, config.get(), 0);
        part->SetComment("with everything");
        // A fixed value set after the build, so that a copied modification time can be told from a
        // new one.
        part->SetModifyTime(1234);
        // Given to the source so that its absence from the copy means something.
        part->SetPreviewData(boost::make_shared<ImgData>());
        part->GetExtPropValList()->push_back(
            boost::make_shared<ExtPropVal>(boost::make_shared<ExtPropType>("Customer", BDT_STRING), Variant("ACME")));
        part->GetExtPropValList()->push_back(
            boost::make_shared<ExtPropVal>(boost::make_shared<ExtPropType>("Batch", BDT_INT), Variant(12)));
        // A second set, for the order of the copies.
        part->GetCamDataList()->push_back(PartBuilder::BuildPartCamData(cad, config.get(), 0));

        // The boundary starts at its corner (100, 0), between its first two lines.
        PatternLoopStartCutPtr const start = Set().GetLoopFeatureList()->front()->GetLoopStartCutData();
        auto const lead = boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
        // Only the first set is moved to the corner; the second keeps the start point that the
        // configuration gave it.
        PatternLoopStartCutDataProcessor::ChangeStartCutPt(start, 0, Point2D(100, 0), lead.get());
    }

    // Refers into the live part, so an edit through it changes the source that the next clone
    // reads.
    PartCamData& Set(size_t i = 0) { return *part->GetCamDataList()->at(i); }
    // Use this instead of calling the builder directly, so that the new pattern list is also
    // recorded in the fixture.
    PartPtr Cloned()
    {
        PartPtr const copy = PartBuilder::ClonePart(part.get());
        made.push_back(copy->GetCadData()->GetPatternList());
        return copy;
    }

    // Members are initialised in the order of their declaration, and the scoped sink is
    // constructed from this pointer. It must therefore stay declared first.
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    TempEventLog log;
    CutLoopFactory factory;
    ParamConfigPtr config = CutRules::Config();
    PatternLoopListPtr loops;
    PatternListPtr patterns;
    PartPtr part;
    // Keeps the pattern list of each copy alive until the fixture is destroyed, even when the test
    // has already released the copy itself.
    std::vector<PatternListPtr> made;
};

} // namespace

TEST_F(PartClone, CopyIsDeepAndBoundToItsOwnGeometry)
{
    PatternLoopStartCutPtr const sourceStart = Set().GetLoopFeatureList()->front()->GetLoopStartCutData();
    // A precondition for the corner checks at the end: without a corner start in the source, they
    // would have nothing to compare.
    ASSERT_EQ(sourceStart->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
    // The state is recorded before the clone and compared after the copy has been edited, so
    // damage done by either step would show.
    PartSnapshot const sourceGeometry = PartSnapshot::Take(*patterns, *loops);
    std::vector<std::string> const sourceFeatures = FeatureLines(Set());

    PartPtr const copy = Cloned();
    EXPECT_NE(copy->GetID(), part->GetID());
    EXPECT_EQ(copy->GetName(), "Source");
    EXPECT_EQ(copy->GetComment(), "with everything");
    // The modification time is carried over, while the creation time only has to be positive. The
    // preview image set in the fixture is not taken along.
    EXPECT_EQ(copy->GetModifyTime(), 1234);
    EXPECT_GT(copy->GetCreateTime(), 0);
    EXPECT_FALSE(copy->GetPreviewData());
    ASSERT_EQ(copy->GetExtPropValList()->size(), 2u);
    // Different pointers show that the property objects themselves were copied. The integer 12 of
    // the second property reads back as the text "12".
    EXPECT_NE(copy->GetExtPropValList()->front(), part->GetExtPropValList()->front());
    EXPECT_EQ(copy->GetExtPropValList()->at(1)->GetStrValue(0), "12");

    PatternList const& copiedPatterns = *copy->GetCadData()->GetPatternList();
    PatternLoopList const& copiedLoops = *copy->GetCadData()->GetPatternLoopList();
    ASSERT_EQ(copiedPatterns.size(), patterns->size());
    ASSERT_EQ(copiedLoops.size(), loops->size());
    // Source ids of patterns and loops share one set, so a new id may match neither kind. The
    // copy's ids are kept apart, because a feature line names its loop and its patterns in
    // different places.
    std::set<int64_t> sourceIDs, copiedPatternIDs, copiedLoopIDs;
    for (IPatternPtr const& p : *patterns)
        sourceIDs.insert(p->GetID());
    for (IPatternLoopPtr const& l : *loops)
        sourceIDs.insert(l->GetID());
    for (size_t i = 0; i < copiedPatterns.size(); ++i) {
        EXPECT_EQ(sourceIDs.count(copiedPatterns[i]->GetID()), 0u);
        copiedPatternIDs.insert(copiedPatterns[i]->GetID());
    }
    // Compared by address, not by id. A node that still pointed at a source pattern, or at a
    // second copy outside the new list, would fail here.
    std::set<IPattern const*> copiedObjects;
    for (IPatternPtr const& p : copiedPatterns)
        copiedObjects.insert(p.get());
    for (size_t k = 0; k < copiedLoops.size(); ++k) {
        EXPECT_EQ(sourceIDs.count(copiedLoops[k]->GetID()), 0u);
        EXPECT_EQ(copiedLoops[k]->IsBoundaryLoop(), (*loops)[k]->IsBoundaryLoop()) << k;
        copiedLoopIDs.insert(copiedLoops[k]->GetID());
        for (PatternLoopNodePtr const& node : *copiedLoops[k]->GetLoopNodes())
            EXPECT_EQ(copiedObjects.count(node->GetPattern().get()), 1u) << "loop " << k;
    }

    ASSERT_EQ(copy->GetCamDataList()->size(), 2u);
    // Sets and features are paired by position, so a copy with the right content in the wrong
    // order fails too.
    for (size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        PartCamData const& set = *copy->GetCamDataList()->at(s);
        EXPECT_NE(set.GetID(), Set(s).GetID());
        EXPECT_EQ(set.GetParamConfigID(), Set(s).GetParamConfigID());
        ASSERT_EQ(set.GetLoopFeatureList()->size(), Set(s).GetLoopFeatureList()->size());
        for (size_t k = 0; k < set.GetLoopFeatureList()->size(); ++k) {
            PatternLoopCutFeature const& f = *set.GetLoopFeatureList()->at(k);
            PatternLoopCutFeature const& g = *Set(s).GetLoopFeatureList()->at(k);
            EXPECT_NE(f.GetID(), g.GetID());
            // The feature and its tool, start, joint and corner data each keep their own loop
            // reference. All five must lead to the copied loop at the same index, because one left
            // on the source loop would tie the copy to the original geometry.
            EXPECT_EQ(f.GetPatternLoop(), copiedLoops[k]);
            EXPECT_EQ(f.GetLoopTool()->GetPatternLoop(), copiedLoops[k]);
            EXPECT_EQ(f.GetLoopStartCutData()->GetPatternLoop(), copiedLoops[k]);
            EXPECT_EQ(f.GetLoopMicroJoint()->GetPatternLoop(), copiedLoops[k]);
            EXPECT_EQ(f.GetLoopCorner()->GetPatternLoop(), copiedLoops[k]);
            EXPECT_EQ(f.GetLoopMicroJoint()->GetMicroJointList()->size(), g.GetLoopMicroJoint()->GetMicroJointList()->size());
            EXPECT_EQ(f.GetLoopCorner()->GetCornerList()->size(), g.GetLoopCorner()->GetCornerList()->size());
            // The ids behind the start point change with the copy, but its place does not, so the
            // cached position can be compared directly.
            EXPECT_TRUE(f.GetLoopStartCutData()->GetCacheData()->GetStartCutPt().IsEqual(
                g.GetLoopStartCutData()->GetCacheData()->GetStartCutPt(), 1e-9))
                << "loop " << k;
        }
        // Every pattern id the features name is one of the copy's patterns.
        for (std::string const& line : FeatureLines(set)) {
            std::istringstream in(line);
            std::string word;
            in >> word;
            // The first word of a line is the loop id; the ids after it name patterns and are
            // looked up in the other set.
            EXPECT_EQ(copiedLoopIDs.count(std::stoll(word)), 1u) << line;
            while (in >> word) {
                if (word == "start" || word == "joints" || word == "corners")
                    continue;
                // Splits a word at its slashes. For "12/13" the first pass reads "12" and moves on
                // to index 3, the second finds no slash, reads "13" and ends the loop. A word
                // without a slash takes one pass.
                for (size_t from = 0; from < word.size();) {
                    size_t const slash = word.find('/', from);
                    std::string const id = word.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
                    EXPECT_EQ(copiedPatternIDs.count(std::stoll(id)), 1u) << line;
                    from = slash == std::string::npos ? word.size() : slash + 1;
                }
            }
        }
    }
    auto const copiedCorner = boost::dynamic_pointer_cast<CornerStartCutPt>(
        copy->GetCamDataList()->front()->GetLoopFeatureList()->front()->GetLoopStartCutData()->GetLoopStartCutPt());
    ASSERT_TRUE(copiedCorner);
    // The source start lies between the first two lines of the boundary. As the copy keeps the
    // pattern order, the new ids must be those of its patterns 0 and 1.
    EXPECT_EQ(copiedCorner->GetStartPatternID(), copiedPatterns[0]->GetID());
    EXPECT_EQ(copiedCorner->GetSecondPatID(), copiedPatterns[1]->GetID());

    // Changing the copy leaves the source as it was.
    Matrix2D shift;
    // Geometry, a joint list and a property value are each changed in the copy. Anything still
    // shared would show up in one of the three comparisons that follow.
    shift.SetTransfer(Vector2D(5, 5));
    for (IPatternPtr const& p : copiedPatterns)
        p->Transform(shift);
    copy->GetCamDataList()->front()->GetLoopFeatureList()->front()->GetLoopMicroJoint()->GetMicroJointList()->clear();
    copy->GetExtPropValList()->front()->SetVal(Variant("other"));
    EXPECT_EQ(PartSnapshot::Take(*patterns, *loops), sourceGeometry);
    EXPECT_EQ(FeatureLines(Set()), sourceFeatures);
    EXPECT_EQ(part->GetExtPropValList()->front()->GetStrValue(0), "ACME");
    // An intact source is copied without a log entry. The next test counts entries for what was
    // dropped.
    EXPECT_TRUE(log.Entries(PartBuilder::LogTaskName).empty());
}

TEST_F(PartClone, WhatCannotBeBoundIsLeftOut)
{
    // A node on a pattern outside the list, a joint and a corner on unknown patterns, and a
    // feature of a loop that is not in the geometry.
    IPatternPtr const stray = boost::make_shared<CirclePattern>(Point2D(500, 500), 1);
    // The stray circle gets its cache like the other patterns but is never added to the part's
    // list. Only the loop node refers to it, so the clone has no copied pattern to bind that node
    // to.
    stray->UpdateCache();
    (*loops)[1]->GetLoopNodes()->push_back(boost::make_shared<PatternLoopNode>(stray, 1));
    // A reference to the source's own list, so the feature pushed below counts in features.size()
    // when the copy is compared with it.
    PatternLoopCutFeatureList& features = *Set().GetLoopFeatureList();
    features[0]->GetLoopMicroJoint()->GetMicroJointList()->front()->SetPatternID(-77);
    features[1]->GetLoopCorner()->GetCornerList()->front()->SetSecondPatID(-78);
    // Counted after the ids were spoiled but before the clone. The broken joint and corner are
    // still included, so the copy must have exactly one fewer of each.
    size_t const joints = features[0]->GetLoopMicroJoint()->GetMicroJointList()->size();
    size_t const corners = features[1]->GetLoopCorner()->GetCornerList()->size();
    features.push_back(boost::make_shared<PatternLoopCutFeature>(factory.Circle()));

    PartPtr const copy = Cloned();
    PatternLoopList const& copiedLoops = *copy->GetCadData()->GetPatternLoopList();
    ASSERT_EQ(copiedLoops.size(), loops->size());
    // Only the node is dropped; the loop stays, with its other nodes. The same holds for the
    // features, which lose a joint or a corner but are kept themselves.
    EXPECT_EQ(copiedLoops[1]->GetLoopNodes()->size(), (*loops)[1]->GetLoopNodes()->size() - 1);
    PatternLoopCutFeatureList const& copied = *copy->GetCamDataList()->front()->GetLoopFeatureList();
    ASSERT_EQ(copied.size(), features.size() - 1);
    EXPECT_EQ(copied[0]->GetLoopMicroJoint()->GetMicroJointList()->size(), joints - 1);
    EXPECT_EQ(copied[1]->GetLoopCorner()->GetCornerList()->size(), corners - 1);
    // One warning for the node, the joint, the corner and the feature each.
    EXPECT_EQ(log.Entries(PartBuilder::LogTaskName).size(), 4u);
}

TEST_F(PartClone, CamDataAloneOnACopyOfTheGeometry)
{
    // The two steps have a fixed order: the geometry is copied first, then the features are cloned
    // onto it. The source geometry is passed along with the copy, so that a feature's old loop can
    // be matched with its new one. Feature k must end up on loop k.
    PartCadDataPtr const geometry = PartBuilder::CloneCadData(part->GetCadData().get());
    made.push_back(geometry->GetPatternList());
    PartCamDataPtr const set = PartBuilder::CloneCamData(&Set(1), part->GetCadData().get(), geometry);
    ASSERT_EQ(set->GetLoopFeatureList()->size(), loops->size());
    for (size_t k = 0; k < loops->size(); ++k)
        EXPECT_EQ(set->GetLoopFeatureList()->at(k)->GetPatternLoop(), geometry->GetPatternLoopList()->at(k));
}
