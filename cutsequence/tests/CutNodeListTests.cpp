// The machine path list: lookups by kind and id, the warning lookups, append, clone and
// transform.
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/PathDump.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <thread>

using namespace Quorvant;

namespace {

class CutNodeListTest : public ::testing::Test {
protected:
    CutNodeListTest() { m_sink->SetEchoToStderr(false); }

    // Line nodes with pierces at the given indexes.
    static CutNodeList PathWithPierces(size_t length, std::vector<size_t> const& pierces)
    {
        CutNodeList path;
        for (size_t i = 0; i < length; ++i) {
            if (std::find(pierces.begin(), pierces.end(), i) != pierces.end())
                path.push_back(boost::make_shared<DoPierceNode>(Point2D(double(i), 0), 0));
            else
                path.push_back(boost::make_shared<CutLineNode>(Point2D(double(i), 0), Point2D(i + 1.0, 0), LINE_SIDE_ON, 0, 0, 1));
        }
        return path;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (auto const& m : m_sink->Messages())
            texts.push_back(m.text);
        return texts;
    }

    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped{m_sink};
};

const std::string FindMore = "CutNodeList::GetOneCutNodeIndex_byType, why you find more than one node?";
const std::string FindNone = "CutNodeList::GetOneCutNodeIndex_byType, why you did not find the node?";
const std::string DeleteMore = "CutNodeList::DeleteOneCutNode_byType, why you delete more than one node?";
const std::string DeleteNone = "CutNodeList::DeleteOneCutNode_byType, why you did not find the node?";

} // namespace

TEST_F(CutNodeListTest, OneIndexByTypeWarnsOnSeveralAndNone)
{
    struct Row {
        size_t length;
        std::vector<size_t> pierces;
        int index;
        std::string warning;
    };
    for (auto const& row : std::vector<Row>{{12, {3, 9}, 9, FindMore}, {12, {4}, 4, ""}, {5, {}, -1, FindNone}, {0, {}, -1, FindNone}}) {
        SCOPED_TRACE(row.length * 100 + row.pierces.size());
        m_sink->Clear();
        EXPECT_EQ(PathWithPierces(row.length, row.pierces).GetOneCutNodeIndex_byType(CUTNODE_DO_PIERCE), row.index);
        if (row.warning.empty()) {
            EXPECT_TRUE(Texts().empty());
        } else {
            ASSERT_EQ(Texts().size(), 1u);
            EXPECT_EQ(Texts()[0], DebugWarner::Text(row.warning));
        }
    }
}

TEST_F(CutNodeListTest, DeleteByTypeErasesEveryMatch)
{
    CutNodeList path = PathWithPierces(6, {1, 2, 4});
    const ICutNodePtr last = path[4];
    EXPECT_EQ(path.DeleteOneCutNode_byType(CUTNODE_DO_PIERCE), last);
    EXPECT_EQ(path.size(), 3u);
    EXPECT_FALSE(path.GetFirstCutNode(CUTNODE_DO_PIERCE));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], DebugWarner::Text(DeleteMore));

    m_sink->Clear();
    CutNodeList one = PathWithPierces(3, {0});
    const ICutNodePtr only = one[0];
    EXPECT_EQ(one.DeleteOneCutNode_byType(CUTNODE_DO_PIERCE), only);
    EXPECT_EQ(one.size(), 2u);
    EXPECT_TRUE(Texts().empty());

    for (CutNodeList list : {path, CutNodeList()}) {
        m_sink->Clear();
        EXPECT_FALSE(list.DeleteOneCutNode_byType(CUTNODE_DO_PIERCE));
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], DebugWarner::Text(DeleteNone));
    }
}

TEST_F(CutNodeListTest, FirstLastAndByIdLookups)
{
    CutNodeList path = PathWithPierces(6, {1, 4});
    EXPECT_EQ(path.GetFirstCutNode(CUTNODE_DO_PIERCE), path[1]);
    EXPECT_EQ(path.GetLastCutNode(CUTNODE_DO_PIERCE), path[4]);
    EXPECT_EQ(path.GetCutNodeByID(path[3]->GetID()), path[3]);
    auto pierces = path.GetCutNodeByType(CUTNODE_DO_PIERCE);
    ASSERT_EQ(pierces->size(), 2u);
    EXPECT_EQ((*pierces)[0], path[1]);
    EXPECT_EQ((*pierces)[1], path[4]);

    // The first node of an id wins.
    path[5]->SetID(path[2]->GetID());
    EXPECT_EQ(path.GetCutNodeByID(path[2]->GetID()), path[2]);

    const CutNodeList empty;
    for (const CutNodeList* list : std::vector<const CutNodeList*>{&empty, &path}) {
        EXPECT_FALSE(list->GetFirstCutNode(CUTNODE_TRACE_LINE));
        EXPECT_FALSE(list->GetLastCutNode(CUTNODE_UN_PIERCE));
        EXPECT_FALSE(list->GetCutNodeByID(-12345));
        EXPECT_TRUE(list->GetCutNodeByType(CUTNODE_RESET_INSTRUCTION)->empty());
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CutNodeListTest, AppendCloneAndTransform)
{
    CutNodeList path = PathWithPierces(3, {0});
    const std::string before = Testing::PathDump(path);
    path.Append(nullptr);
    EXPECT_EQ(path.size(), 3u);

    auto other = boost::make_shared<CutNodeList>(PathWithPierces(2, {}));
    path.Append(other);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[3], (*other)[0]);
    EXPECT_EQ(path[4], (*other)[1]);

    auto clone = path.Clone();
    ASSERT_EQ(clone->size(), path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NE((*clone)[i]->GetID(), path[i]->GetID());
        EXPECT_EQ(Testing::NodeDump(*(*clone)[i]), Testing::NodeDump(*path[i]));
    }
    Matrix2D shift;
    shift.SetTransfer(Vector2D(0, 10));
    clone->Transform(shift);
    EXPECT_EQ(Testing::NodeDump(*path[1]), "line (1.0000, 0.0000) (2.0000, 0.0000) side 1 shut 0 lead 0 part 1");

    // One node held twice moves twice.
    CutNodeList twice{path[1], path[1]};
    twice.Transform(shift);
    EXPECT_EQ(Testing::NodeDump(*path[1]), "line (1.0000, 20.0000) (2.0000, 20.0000) side 1 shut 0 lead 0 part 1");
    EXPECT_NE(Testing::PathDump(path), before);
}

TEST_F(CutNodeListTest, WarningFromAWorkerReturnsAtOnce)
{
    int index = 0;
    std::thread worker([&index] { index = CutNodeList().GetOneCutNodeIndex_byType(CUTNODE_CUT_ARC); });
    worker.join();
    EXPECT_EQ(index, -1);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], DebugWarner::Text(FindNone));
}
