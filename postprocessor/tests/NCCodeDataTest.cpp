// NC code data: rows sorted into the 1000 cans and read back in can order, sections that the
// container refuses, simulation items looked up by row id, and a new code data object.
#include "basedata/QvData.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCContainer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

// Stands in for a drawable cut node: a data object with an id and Clone.
class TestNode : public QvData {
public:
    explicit TestNode(int tag) : m_tag(tag) {}
    int Tag() const { return m_tag; }
    IDataPtr Clone() const override { return IDataPtr(new TestNode(m_tag)); }

private:
    int m_tag;
};

std::shared_ptr<NCSection> Section(IntVector ids, StrVector texts, IntVector cans)
{
    auto s = std::make_shared<NCSection>();
    s->iNCRowIDList = std::move(ids);
    s->strNCRowList = std::move(texts);
    s->iCanIdxList = std::move(cans);
    return s;
}

std::vector<std::string> Texts(const NCRowListPtr& rows)
{
    std::vector<std::string> texts;
    for (const NCRowPtr& r : *rows)
        texts.emplace_back(r->GetNCRow());
    return texts;
}

TEST(NCContainerTest, RowsComeOutByCanThenInArrivalOrder)
{
    NCContainer c;
    c.Init();
    EXPECT_EQ(c.GetCanCount(), 1000u);
    EXPECT_TRUE(c.AddSection(Section({1}, {"header last"}, {999})).ok);
    EXPECT_TRUE(c.AddSection(Section({2, 3, 4}, {"a3", "b1", "c3"}, {3, 1, 3})).ok);
    EXPECT_TRUE(c.AddSection(Section({5, 6}, {"tail0", "d3", "ignored"}, {0, 3, 7})).ok);
    EXPECT_EQ(Texts(c.GetNCRowList()), (std::vector<std::string>{"tail0", "b1", "a3", "c3", "d3", "header last"}));
    EXPECT_EQ(c.GetNCRowList()->front()->GetRowID(), 5);
}

TEST(NCContainerTest, AFaultyRowEndsTheSectionAndKeepsTheRowsBefore)
{
    struct Case {
        const char* what;
        std::shared_ptr<NCSection> section;
        int failedRow;
        const char* reason;
        std::vector<std::string> kept;
    } cases[] = {
        {"3 ids, 2 texts", Section({1, 2, 3}, {"x", "y"}, {0, 0, 0}), 2, "no text for row 2", {"x", "y"}},
        {"3 ids, 2 cans", Section({1, 2, 3}, {"x", "y", "z"}, {0, 0}), 2, "no can index for row 2", {"x", "y"}},
        {"can 1000", Section({1, 2}, {"x", "y"}, {5, 1000}), 1, "names can 1000", {"x"}},
        {"can -1", Section({1}, {"x"}, {-1}), 0, "names can -1", {}},
        {"more texts and cans than ids", Section({1}, {"x", "y"}, {0, 4000}), -1, "", {"x"}},
    };
    for (const Case& c : cases) {
        NCContainer container;
        container.Init();
        NCContainer::Result r = container.AddSection(c.section);
        EXPECT_EQ(r.ok, c.failedRow < 0) << c.what;
        EXPECT_EQ(r.row, c.failedRow) << c.what;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.what << ": " << r.reason;
        EXPECT_EQ(Texts(container.GetNCRowList()), c.kept) << c.what;
    }
    NCContainer uninitialised;
    EXPECT_FALSE(uninitialised.AddSection(Section({1}, {"x"}, {0})).ok);
}


TEST(NCContainerTest, RowsWhoseTextsLieInTheBlocksBufferOutliveItWhenCopiedAndOwnAnEdit)
{
    // Texts longer than a string's inline room, so that a row pointing at freed bytes shows.
    const std::vector<std::string> texts = {"G01 X1234.5678 Y8765.4321 F12000 (first)", "G02 X10.000 Y20.000 I5.000 J0.000",
                                            "M07 (the beam on at the second pierce)"};
    NCRow copied(0, std::string());
    NCRowListPtr out;
    {
        auto block = std::make_shared<NCContainer::RowBlock>();
        for (const std::string& t : texts)
            block->texts += t;
        block->rows.reserve(texts.size());
        size_t at = 0;
        for (size_t k = 0; k < texts.size(); ++k) {
            block->rows.emplace_back(static_cast<int>(10 + k), std::string_view(block->texts).substr(at, texts[k].size()),
                                     NCRow::InBuffer{});
            at += texts[k].size();
        }
        NCContainer c;
        c.Init();
        ASSERT_TRUE(c.TakeRows(block, {2, 0, 2}).ok);
        out = c.GetNCRowList();
        EXPECT_EQ(Texts(out), (std::vector<std::string>{texts[1], texts[0], texts[2]}));
        // The first text of the buffer: its freed bytes are the first the allocator reuses.
        copied = *(*out)[1];
        // An edit in the middle of the buffer leaves its neighbours as they were.
        (*out)[0]->SetNCRow("G01 X1 (edited by hand, longer than the text it replaces)");
        EXPECT_EQ((*out)[0]->GetNCRow(), "G01 X1 (edited by hand, longer than the text it replaces)");
        EXPECT_EQ((*out)[1]->GetNCRow(), texts[0]);
        EXPECT_EQ((*out)[2]->GetNCRow(), texts[2]);
    }
    out.reset(); // the block with its buffer ends with the last row pointing into it
    EXPECT_EQ(copied.GetRowID(), 10);
    EXPECT_EQ(copied.GetNCRow(), texts[0]);
}

TEST(NCSimItemListTest, ARowIdFindsItsFirstItemAlsoAfterTheListChanged)
{
    TestNode a(1), b(2), c(3);
    auto first = std::make_shared<NCSimItem>(a, std::make_shared<const NCSimItem::RowIDs>(NCSimItem::RowIDs{10, 11}));
    auto second = std::make_shared<NCSimItem>(b, std::make_shared<const NCSimItem::RowIDs>(NCSimItem::RowIDs{11, 12}));
    NCSimItemList list;
    list.Add(first);
    list.Add(second);
    EXPECT_EQ(list.GetItemByNCRowID(11), first);
    EXPECT_EQ(list.GetItemByNCRowID(12), second);
    EXPECT_EQ(list.GetItemByNCRowID(99), nullptr);

    auto earlier = std::make_shared<NCSimItem>(c, std::make_shared<const NCSimItem::RowIDs>(NCSimItem::RowIDs{12}));
    list.Insert(0, earlier);
    EXPECT_EQ(list.GetItemByNCRowID(12), earlier);
    list.Remove(0);
    EXPECT_EQ(list.GetItemByNCRowID(12), second);
    list.Clear();
    EXPECT_EQ(list.GetItemByNCRowID(10), nullptr);

    // An item made from the node's value owns a clone: a new object with the same content;
    // one made from a pointer shares the node.
    EXPECT_NE(first->GetCutNode()->GetID(), a.GetID());
    EXPECT_EQ(dynamic_cast<TestNode&>(*first->GetCutNode()).Tag(), 1);
    auto node = boost::make_shared<TestNode>(4);
    const NCSimItem shared(IDataPtr(node), nullptr);
    EXPECT_EQ(shared.GetCutNode().get(), node.get());
    EXPECT_TRUE(shared.GetRowIDs().empty());
}

TEST(NCCodeDataTest, NewDataHoldsEmptyPointersAndCopiesShareTheLists)
{
    NCCodeData data;
    EXPECT_EQ(data.GetNCRowList(), nullptr);
    EXPECT_EQ(data.GetNCSimItemList(), nullptr);
    EXPECT_TRUE(data.IsComplete());

    data.SetNCRowList(std::make_shared<NCRowList>());
    data.SetNCSimItemList(std::make_shared<NCSimItemList>());
    NCCodeData copy = data;
    copy.GetNCRowList()->push_back(std::make_shared<NCRow>(1, "G00"));
    EXPECT_EQ(data.GetNCRowList()->size(), 1u);
    EXPECT_EQ(copy.GetNCSimItemList(), data.GetNCSimItemList());

    DriverErrorList errors;
    errors.Add({"OutputCutArc", 4, 3, "ValueError: bad arc"});
    data.SetDriverErrors(errors);
    EXPECT_FALSE(data.IsComplete());
}

} // namespace
} // namespace Quorvant
