// The presenters of the placement view pane and the part topology pane over the editor
// harness: the trees they build from the sheet (names from the data center of the harness's
// Main.db), what a selection, a double click and a delete do to the editor, and when the view
// pane rebuilds.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataItem.h"
#include "basedata/testing/FakeTranslator.h"
#include "partlayout/editor/DeletePartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/IPartPmtPropPane.h"
#include "partlayout/editor/SelectPartInstanceAction.h"
#include "partlayout/panes/PartPmtViewPresenter.h"
#include "partlayout/panes/PartTopPresenter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// "text(id)[children]" for a tree.
std::string Render(SheetTreeNode const& node)
{
    // An id of -1 marks a node without one and is left out of the text, so grouping nodes show
    // their text alone: "Part List[Part A[Part Placement 1(5)]]".
    std::string out = node.text;
    if (node.id != -1)
        out += "(" + std::to_string(node.id) + ")";
    if (!node.children.empty()) {
        out += "[";
        for (size_t i = 0; i < node.children.size(); ++i)
            out += (i ? ", " : "") + Render(node.children[i]);
        out += "]";
    }
    return out;
}

// A pane that records what it is told.
class RecordingPane : public IPartPmtViewPane, public IPartTopPane {
public:
    bool IsPaneVisible() const override { return visible; }
    void ShowPane() override { visible = true; }
    // The text shows what was built and the counter how often, so a rebuild that yields the same
    // tree can still be told from no rebuild.
    void ShowTree(SheetTreeNode const& root) override
    {
        tree = Render(root);
        ++trees;
    }
    void InvalidateRelativeView() override { ++invalidated; }
    EditorData GetEditorData() const override { return EditorData(ViewKey{}, "Part Layout"); }

    bool visible = false;
    std::string tree;
    int trees = 0;
    int invalidated = 0;
};

// A property pane that records what it is told.
struct RecordingPropPane : IPartPmtPropPane {
    bool IsPaneVisible() const override { return visible; }
    void ShowPane() override
    {
        visible = true;
        // HidePane leaves this count alone, so it tells how often the pane was opened, not whether
        // it is open now.
        ++shows;
    }
    void HidePane() override { visible = false; }
    void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                        boost::shared_ptr<GlViewPort> viewPort) override
    {
        // The pointers are kept as received, which lets a test check that the editor's own
        // instance list and viewport were handed over.
        shown = std::move(partPmts);
        insts = std::move(partInsts);
        port = std::move(viewPort);
    }
    void UpdatePmtProp() override {}

    bool visible = false;
    int shows = 0;
    PartPlacementListPtr shown;
    PartInstanceListPtr insts;
    boost::shared_ptr<GlViewPort> port;
};

class SheetTreePanes : public ::testing::Test {
protected:
    SheetTreePanes()
    {
        // The second R is placed after P on purpose: the tree has to gather both R placements
        // under one part node although P stands between them on the sheet.
        m_a = m_h.Sheet().Place(SheetPart::R, Point2D(10, 10));
        m_b = m_h.Sheet().Place(SheetPart::P, Point2D(300, 10));
        m_a2 = m_h.Sheet().Place(SheetPart::R, Point2D(10, 200));
        m_h.ResetSheetData();
        // The folder has to exist before Name files items under it. This is an EXPECT because
        // googletest's ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(DataBaseMgr::GetInstance()->GetMainDBConnect()));
        // R is named once, through m_a. Full puts m_a2 under the same "Part A", so both placements
        // must refer to one part id.
        Name(m_a->GetPart()->GetID(), "Part A");
        Name(m_b->GetPart()->GetID(), "Part B");
    }

    // A data item of the part's id in the parts library.
    static void Name(int64_t partId, std::string const& name)
    {
        // The item takes the part's own id; that id is what ties the name in the parts library to
        // the part on the sheet.
        auto item = boost::make_shared<DataItem>(partId, DataCenterItemWriter::PartLibraryFolderID, DATANODE_PART, name,
                                                 1, 2);
        ASSERT_TRUE(DataCenterItemWriter::CreateDataCenterItem(DataBaseMgr::GetInstance()->GetMainDBConnect(), item, 1));
    }
    // The tree of the three placements.
    std::string Full() const
    {
        // Placement numbers start again at 1 under each part, and only the placements carry ids.
        // The ids are read from the placements, so the expected text does not depend on how they
        // are numbered.
        auto const id = [](PartPlacementPtr const& p) { return "(" + std::to_string(p->GetID()) + ")"; };
        return "Part List[Part A[Part Placement 1" + id(m_a) + ", Part Placement 2" + id(m_a2) +
               "], Part B[Part Placement 1" + id(m_b) + "]]";
    }
    void Show() { m_view.DisplayPartPmt(m_h.Editor().GetPartPmts(), m_h.Instances(), m_h.EditorPtr()); }
    // Null when the current action is not a placement selection. The editor owns the action, so
    // fetch this anew after each call that may replace it and do not keep the pointer.
    IPartPlacementSelection* Selection()
    {
        return dynamic_cast<IPartPlacementSelection*>(m_h.Editor().GetActionObject().get());
    }
    std::vector<int64_t> Ids(std::vector<PartPlacementPtr> const& partPmts)
    {
        std::vector<int64_t> ids;
        for (PartPlacementPtr const& p : partPmts)
            ids.push_back(p->GetID());
        return ids;
    }

    EditorHarness m_h;
    // The first text is the root of the view tree, the second the prefix before each placement's
    // number.
    FakeTranslator m_texts{{{14504, "Part List"}, {14503, "Part Placement"}}};
    std::shared_ptr<RecordingPropPane> m_prop = std::make_shared<RecordingPropPane>();
    PartPmtPropPane::Scoped m_propScope{m_prop};
    RecordingPane m_pane;
    // Built on m_pane and so declared after it; being destroyed in reverse order, the presenter
    // goes before the pane and the harness it works on.
    PartPmtViewPresenter m_view{m_pane};
    PartPlacementPtr m_a, m_b, m_a2;
};

TEST_F(SheetTreePanes, TheViewTreeListsThePartsByTheirDataCenterNamesWithTheirPlacementsCountedFromOne)
{
    Show();
    EXPECT_TRUE(m_pane.visible);
    EXPECT_EQ(m_pane.tree, Full());
}

TEST_F(SheetTreePanes, ASelectionSelectsThePlacementsOnceAndADoubleClickOpensTheProperties)
{
    Show();
    // The root: every placement below it, in tree order; a vanished id and a repeat count once.
    m_view.SelectionChanged({m_a->GetID(), m_a2->GetID(), m_b->GetID(), 999, m_a->GetID()});
    ASSERT_NE(Selection(), nullptr);
    EXPECT_EQ(m_h.Editor().GetActionObject()->GetActionType(), SELECT_PARTPMT);
    // Five ids go in and three placements come out: 999 matches nothing and the second m_a is
    // dropped. The result is in tree order, which differs from the order of placing, m_a, m_b,
    // m_a2.
    EXPECT_EQ(Ids(*Selection()->GetSelectedPartPmts()), Ids({m_a, m_a2, m_b}));
    // A plain selection leaves the property pane closed; only the double click below opens it.
    EXPECT_EQ(m_prop->shows, 0);
    EXPECT_EQ(m_pane.invalidated, 1);

    m_view.DoubleClicked(m_b->GetID());
    // The double click replaces the earlier selection of three instead of adding to it.
    EXPECT_EQ(Ids(*Selection()->GetSelectedPartPmts()), Ids({m_b}));
    EXPECT_EQ(m_prop->shows, 1);
    ASSERT_TRUE(m_prop->shown);
    EXPECT_EQ(Ids(*m_prop->shown), Ids({m_b}));
}

TEST_F(SheetTreePanes, PropertyShowsTheChosenPlacementsInThePropertyPane)
{
    Show();
    auto const& pane = m_prop;
    // The ids are given against the tree order, and the pane is expected to receive them in the
    // order given.
    m_view.ShowProperties({m_b->GetID(), m_a->GetID()});
    ASSERT_TRUE(pane->shown);
    EXPECT_EQ(Ids(*pane->shown), Ids({m_b, m_a}));
    // Both checks compare pointers: the pane must get the harness's own objects, not equal copies.
    EXPECT_EQ(pane->insts, m_h.Instances());
    EXPECT_EQ(pane->port, m_h.ViewPort());
}

TEST_F(SheetTreePanes, DeleteFilesOneCommandWithoutARebuildAndItsUndoRebuildsTheTree)
{
    Show();
    // Show has already built the tree, so the later checks count from here and not from zero.
    int const trees = m_pane.trees;
    ASSERT_TRUE(m_view.Delete({m_a2->GetID()}));
    EXPECT_EQ(m_pane.trees, trees) << "the pane removes the node itself";
    EXPECT_EQ(m_h.Editor().GetPartPmts()->size(), 2u);
    ASSERT_EQ(m_h.Undos().size(), 1u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<DeletePartPlacementCommand>(m_h.Undos().back()));

    m_h.Undo();
    EXPECT_EQ(m_pane.trees, trees + 1);
    // The text includes the ids, so the undo has to bring m_a2 back under its old id and as the
    // second placement of Part A.
    EXPECT_EQ(m_pane.tree, Full());
    EXPECT_FALSE(m_view.Delete({999})) << "nothing of the sheet";
    // The undo took the one command off the stack, and the refused delete put no new one on it.
    EXPECT_EQ(m_h.Undos().size(), 0u);
}

TEST_F(SheetTreePanes, TheViewObservesItsListOnceAndRebuildsOnlyWhileVisible)
{
    Show();
    // Showing the same list twice must not register the presenter twice; otherwise the one
    // notification below would raise the count by two.
    Show();
    int const trees = m_pane.trees;
    m_h.Editor().GetPartPmts()->NotifyAllObserver(-1);
    EXPECT_EQ(m_pane.trees, trees + 1);
    m_pane.visible = false;
    // The list still notifies here; it is the hidden pane that keeps the count unchanged.
    m_h.Editor().GetPartPmts()->NotifyAllObserver(7);
    EXPECT_EQ(m_pane.trees, trees + 1);
    // Another list: the first forgets the presenter.
    PartPlacementListPtr const first = m_h.Editor().GetPartPmts();
    m_view.DisplayPartPmt(boost::make_shared<PartPlacementList>(), m_h.Instances(), m_h.EditorPtr());
    // Visible again, so that a rebuild caused by the first list would show in the count and not be
    // hidden by the visibility rule tested above.
    m_pane.visible = true;
    // Read after DisplayPartPmt, so a tree built for the new list does not count against the first
    // one.
    int const after = m_pane.trees;
    first->NotifyAllObserver(-1);
    EXPECT_EQ(m_pane.trees, after);
}

TEST_F(SheetTreePanes, TheTopologyTreeNestsInstancesInHolesAndSelectsOnlyTheChosenOnes)
{
    // P holds R in its hole; R holds the second R two levels down; the S stands alone.
    m_a->GetPart()->SetName("Rect");
    // This tree shows the parts' own names, not the data center names "Part A" and "Part B" that
    // the fixture files for the same parts. The inner R shows "Rect" too, since it shares m_a's
    // part.
    m_b->GetPart()->SetName("Plate");
    // Fills the downward links only; no parent is set, so the presenter has to build its tree from
    // the sub item lists alone.
    auto item = [](PartInstancePtr const& inst, std::vector<PartInstTopItemPtr> subs = {}) {
        auto made = boost::make_shared<PartInstTopItem>(inst);
        made->GetSubItemList()->assign(subs.begin(), subs.end());
        return made;
    };
    PartInstanceListPtr const insts = m_h.Instances();
    PartInstancePtr const plate = insts->GetPartInstanceByPartPlacement(m_b)->front();
    PartInstancePtr const rect = insts->GetPartInstanceByPartPlacement(m_a)->front();
    PartInstancePtr const inner = insts->GetPartInstanceByPartPlacement(m_a2)->front();
    auto top = boost::make_shared<PartInstTopItemList>();
    top->push_back(item(plate, {item(rect, {item(inner)})}));

    // A pane of its own starts with its counters at zero, apart from the m_pane that m_view uses.
    RecordingPane pane;
    PartTopPresenter presenter(pane);
    presenter.DisplayPartTop(top, m_h.EditorPtr());
    EXPECT_TRUE(pane.visible);
    // The instance id appears twice, once in the node's text and once as the node id that Render
    // adds: instance 4 of Plate reads "Plate[4](4)".
    auto const name = [](std::string const& part, PartInstancePtr const& inst) {
        return part + "[" + std::to_string(inst->GetID()) + "](" + std::to_string(inst->GetID()) + ")";
    };
    // The root has neither text nor id, so the tree opens with a bare bracket. The three closing
    // ones end the children of Rect, of Plate and of the root.
    EXPECT_EQ(pane.tree, "[" + name("Plate", plate) + "[" + name("Rect", rect) + "[" + name("Rect", inner) + "]]]");

    presenter.SelectionChanged({rect->GetID()});
    auto* action = dynamic_cast<SelectPartInstanceAction*>(m_h.Editor().GetActionObject().get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetActionType(), SELECT_PARTINST);
    // Only the chosen instance is selected, although another lies in its hole; choosing a node
    // does not take in what is below it.
    ASSERT_EQ(action->GetSelectedPartInsts()->size(), 1u);
    EXPECT_EQ(action->GetSelectedPartInsts()->front(), rect);
    EXPECT_EQ(pane.invalidated, 1);
}

} // namespace
