// The tree's multi-selection rules over a plain display-ordered model: Shift ranges, Ctrl
// toggles, plain clicks, bands with their kept list, the Up and Down keys, collapsing and the
// state operations with the focus bit.
#include "uilib/ui/TreeSelectionRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

//  A      B
//  +A1    +B1
//  +A2    | +B1x
//  +A3    +B2
class ModelTree : public ITreeSelectionHost {
public:
    // Each parent has to be added before its children, because Add looks the parent up in m_index.
    // The order also puts A at index 0, where FirstRootItem expects the first root.
    ModelTree()
    {
        Add("A", "");
        Add("A1", "A");
        Add("A2", "A");
        Add("A3", "A");
        Add("B", "");
        Add("B1", "B");
        Add("B1x", "B1");
        Add("B2", "B");
    }

    // at() throws for an unknown name, so a misspelt item ends the test instead of passing on a
    // null handle.
    TreeItem operator[](const std::string& name) const { return H(m_index.at(name)); }
    std::string Name(TreeItem item) const { return item ? m_nodes[I(item)].name : "-"; }

    // Lists the selected items in display order. The walk takes visible items only, so a selected
    // item inside a collapsed branch does not appear: with B1 collapsed, B1x is left out even if
    // its bit is set.
    std::string Selected() const
    {
        std::string out;
        for (TreeItem item = FirstRootItem(); item; item = NextVisible(item))
            if (IsSelectedBit(item))
                out += (out.empty() ? "" : ",") + Name(item);
        return out;
    }
    // Only folds the node. Selection bits and the caret stay as they are, so a test that wants the
    // rules applied calls rules.Collapsing first.
    void Collapse(const std::string& name) { m_nodes[m_index.at(name)].expanded = false; }

    bool veto = false;
    int changing = 0;
    int changed = 0;

    TreeItem FirstRootItem() const override { return H(0); }
    // Goes down to the first child of an expanded item, otherwise climbs from the item itself
    // until a level has a next sibling. A3 has none, so its parent A is tried and gives B. For B2
    // neither the item nor its parent B has one, so the walk ends with null.
    TreeItem NextVisible(TreeItem item) const override
    {
        const Node& node = m_nodes[I(item)];
        if (node.expanded && !node.children.empty())
            return H(node.children.front());
        for (int at = I(item); at >= 0; at = m_nodes[at].parent)
            if (TreeItem sibling = NextSibling(H(at)))
                return sibling;
        return nullptr;
    }
    // Repeats the walk from the top and remembers the item passed just before the one asked for,
    // so the first root gives null.
    TreeItem PrevVisible(TreeItem item) const override
    {
        TreeItem prev = nullptr;
        for (TreeItem at = FirstRootItem(); at && at != item; at = NextVisible(at))
            prev = at;
        return prev;
    }
    TreeItem FirstChild(TreeItem item) const override
    {
        const auto& children = m_nodes[I(item)].children;
        return children.empty() ? nullptr : H(children.front());
    }
    // Roots have no parent whose child list could be read, so they are gathered from the whole
    // node array in the order of adding: A, then B.
    TreeItem NextSibling(TreeItem item) const override
    {
        const int i = I(item);
        const int parent = m_nodes[i].parent;
        std::vector<int> siblings;
        if (parent < 0) {
            for (int n = 0; n < static_cast<int>(m_nodes.size()); ++n)
                if (m_nodes[n].parent < 0)
                    siblings.push_back(n);
        } else {
            siblings = m_nodes[parent].children;
        }
        for (std::size_t k = 0; k + 1 < siblings.size(); ++k)
            if (siblings[k] == i)
                return H(siblings[k + 1]);
        return nullptr;
    }
    bool IsExpanded(TreeItem item) const override { return m_nodes[I(item)].expanded; }
    bool IsSelectedBit(TreeItem item) const override { return m_nodes[I(item)].selected; }
    void SetSelectedBit(TreeItem item, bool selected) override { m_nodes[I(item)].selected = selected; }
    TreeItem Caret() const override { return m_caret; }
    // Moves the caret and its selection bit together: the old caret loses its bit, while other
    // selected items keep theirs. Null leaves the tree without a caret. veto is not consulted
    // here; it acts through NotifySelChanging.
    bool SelectCaret(TreeItem item) override
    {
        if (m_caret)
            SetSelectedBit(m_caret, false);
        m_caret = item;
        if (item)
            SetSelectedBit(item, true);
        return true;
    }
    void ScrollLine(bool) override { ++scrolled; }
    bool NotifySelChanging(TreeItem, bool) override
    {
        ++changing;
        return !veto;
    }
    void NotifySelChanged(TreeItem, bool) override { ++changed; }
    void RepaintNow() override {}

    int scrolled = 0;

private:
    struct Node {
        std::string name;
        int parent = -1;
        // Indexes stay valid when m_nodes grows and moves its elements; pointers to nodes would
        // not.
        std::vector<int> children;
        bool expanded = true;
        bool selected = false;
    };
    static TreeItem H(int i) { return reinterpret_cast<TreeItem>(static_cast<std::intptr_t>(i + 1)); }
    static int I(TreeItem item) { return static_cast<int>(reinterpret_cast<std::intptr_t>(item)) - 1; }
    void Add(const std::string& name, const std::string& parent)
    {
        const int i = static_cast<int>(m_nodes.size());
        m_nodes.push_back({name, parent.empty() ? -1 : m_index.at(parent), {}, true, false});
        if (!parent.empty())
            m_nodes[m_index.at(parent)].children.push_back(i);
        m_index[name] = i;
    }

    std::vector<Node> m_nodes;
    std::map<std::string, int> m_index;
    TreeItem m_caret = nullptr;
};

class TreeRules : public testing::Test {
protected:
    // A whole click on an item: the press, then its result.
    void Click(const std::string& name, bool shift = false, bool ctrl = false)
    {
        rules.ClickPress(tree[name], shift, ctrl);
        // The callback runs only if the rules treat the click as a plain one, so plainClicks shows
        // which path a click took.
        rules.ClickResult(tree[name], shift, ctrl, [this] { ++plainClicks; });
    }
    std::string Caret() const { return tree.Name(tree.Caret()); }

    ModelTree tree;
    // Declared after tree because it is constructed from it.
    TreeSelectionRules rules{tree};
    int plainClicks = 0;
};

TEST_F(TreeRules, ShiftSelectsTheRangeFromTheAnchorInBothDirections)
{
    Click("A1");
    EXPECT_EQ(plainClicks, 1);
    Click("B", true);
    EXPECT_EQ(tree.Selected(), "A1,A2,A3,B");
    EXPECT_EQ(Caret(), "B");
    // The anchor is still A1 after the click on B, so the new range runs from A1 up to A and
    // replaces the old one: A2, A3 and B drop out.
    Click("A", true);
    EXPECT_EQ(tree.Selected(), "A,A1");
    EXPECT_EQ(Caret(), "A");
    EXPECT_EQ(plainClicks, 1);
    EXPECT_FALSE(rules.CanIgnoreSelectChange());
}

TEST_F(TreeRules, ShiftCtrlAddsTheRangeToTheSelection)
{
    Click("B2");
    Click("A1", false, true);
    EXPECT_EQ(tree.Selected(), "A1,B2");
    // The Ctrl click made A1 the anchor, so the range is A1 to A3. Measured from B2 it would have
    // taken in B, B1 and B1x as well.
    Click("A3", true, true);
    EXPECT_EQ(tree.Selected(), "A1,A2,A3,B2");
}

TEST_F(TreeRules, CtrlTogglesAndTheOldFocusEndsSelected)
{
    // The old focus was not selected: it is selected afterwards.
    tree.SelectCaret(tree["A2"]);
    // SelectCaret also sets the bit, so it is cleared afterwards to leave A2 as the focus without
    // selection.
    tree.SetSelectedBit(tree["A2"], false);
    Click("A3", false, true);
    EXPECT_EQ(tree.Selected(), "A2,A3");
    EXPECT_EQ(Caret(), "A3");
    // Ctrl on a selected item clears it and makes it the focus.
    Click("A2", false, true);
    EXPECT_EQ(tree.Selected(), "A3");
    EXPECT_EQ(Caret(), "A2");
    // The mask lets both the focus and the selected bit through, so equality with one of them also
    // shows that the other is clear.
    EXPECT_EQ(rules.GetItemState(tree["A2"], 3), TreeSelectionRules::TVIS_FOCUSED);
    EXPECT_EQ(rules.GetItemState(tree["A3"], 3), TreeSelectionRules::TVIS_SELECTED);
    EXPECT_EQ(plainClicks, 0);
}

TEST_F(TreeRules, APlainClickClearsTheRest)
{
    rules.SelectAll(true);
    EXPECT_EQ(rules.GetSelectedCount(), 8);
    // The press on a selected item keeps all eight, so it is the result half of the click that
    // reduces the selection to B1.
    Click("B1");
    EXPECT_EQ(tree.Selected(), "B1");
    EXPECT_EQ(Caret(), "B1");
    // A press on a selected item keeps the selection until the click is known (a drag takes
    // all of it).
    rules.SelectAll(true);
    rules.ClickPress(tree["B1"], false, false);
    EXPECT_EQ(rules.GetSelectedCount(), 8);
}

TEST_F(TreeRules, CollapsingClearsTheDescendantsAndNeverSelectsTheCollapsedItem)
{
    Click("B1x");
    Click("B2", false, true);
    Click("B1x", false, true); // B1x: focus without selection
    Click("B1x", false, true); // and selected again
    ASSERT_EQ(tree.Selected(), "B1x,B2");
    ASSERT_EQ(Caret(), "B1x");
    // The rules are told while B is still open. The caret sits on B1x inside the branch and ends
    // as none; it does not move up to B.
    rules.Collapsing(tree["B"]);
    tree.Collapse("B");
    EXPECT_EQ(tree.Selected(), "");
    EXPECT_EQ(Caret(), "-");
    EXPECT_FALSE(rules.IsSelected(tree["B"]));
}

TEST_F(TreeRules, BandsKeepTheSelectionWithCtrlAndShift)
{
    const auto band = [this](std::vector<std::string> names) {
        return [this, names](TreeItem item) {
            for (const auto& n : names)
                if (tree[n] == item)
                    return true;
            return false;
        };
    };
    // Ctrl: kept items in the band toggle off, and come back when the band leaves them.
    Click("A");
    Click("B2", false, true);
    std::vector<TreeItem> kept = rules.GetSelectedList();
    rules.BandStarted(false, true);
    // kept holds A and B2. A is in the band and toggles off, A1 is in the band and comes on, and
    // B2 lies outside and stays.
    rules.UpdateSelectionForRect(band({"A", "A1"}), false, true, kept);
    EXPECT_EQ(tree.Selected(), "A1,B2");
    rules.UpdateSelectionForRect(band({"A1"}), false, true, kept);
    EXPECT_EQ(tree.Selected(), "A,A1,B2");
    // Shift: a kept item the band meets is released and leaves with the band.
    kept = rules.GetSelectedList();
    // kept is changed by the call: it goes in as A, A1, B2 and comes out as A1, B2. From then on A
    // is selected only while the band covers it.
    rules.UpdateSelectionForRect(band({"A", "A2"}), true, false, kept);
    EXPECT_EQ(tree.Selected(), "A,A1,A2,B2");
    EXPECT_EQ(kept.size(), 2u); // A left the kept list
    rules.UpdateSelectionForRect(band({"A2"}), true, false, kept);
    EXPECT_EQ(tree.Selected(), "A1,A2,B2");
    // Without keys the band starts from nothing; Escape clears all.
    rules.BandStarted(false, false);
    EXPECT_EQ(tree.Selected(), "");
    kept.clear();
    rules.UpdateSelectionForRect(band({"B", "B1"}), false, false, kept);
    EXPECT_EQ(tree.Selected(), "B,B1");
    rules.SelectAll(false);
    EXPECT_EQ(rules.GetSelectedCount(), 0);
}

TEST_F(TreeRules, UpAndDownWithShiftExtendAndWithCtrlMoveOnlyTheFocus)
{
    Click("A1");
    rules.KeyUpDown(true, true, false);
    EXPECT_EQ(tree.Selected(), "A1,A2");
    rules.KeyUpDown(true, true, false);
    EXPECT_EQ(tree.Selected(), "A1,A2,A3");
    // The arguments are down, Shift and Ctrl. Going up from A3 shrinks the range towards the
    // anchor A1, so A3 is released.
    rules.KeyUpDown(false, true, false);
    EXPECT_EQ(tree.Selected(), "A1,A2");
    EXPECT_EQ(Caret(), "A2");
    rules.KeyUpDown(true, false, true);
    EXPECT_EQ(tree.Selected(), "A1,A2");
    EXPECT_EQ(Caret(), "A3");
    EXPECT_EQ(tree.scrolled, 1);
    // Without keys: the anchor and the rest go, the caret moves and is selected.
    rules.KeyUpDown(true, false, false);
    EXPECT_EQ(tree.Selected(), "B");
    EXPECT_EQ(rules.GetAnchor(), nullptr);
}

TEST_F(TreeRules, RangesWalkVisibleItemsOnlyAndTreeItemsSkipSelectedDescendants)
{
    tree.Collapse("B1");
    // The ends are given in reverse display order and still yield A3 down to B2. B1x is hidden
    // under the collapsed B1 and is not part of the range.
    rules.SelectRange(tree["B2"], tree["A3"], true);
    EXPECT_EQ(tree.Selected(), "A3,B,B1,B2");
    // B1 and B2 are selected too, but are left out because their ancestor B already stands for
    // them.
    EXPECT_EQ(rules.GetSelectedTreeItems(), (std::vector<TreeItem>{tree["A3"], tree["B"]}));
    rules.SelectRange(tree["A1"], tree["A1"], true);
    EXPECT_EQ(tree.Selected(), "A1");
    EXPECT_EQ(rules.GetNextSelectedItem(tree["A1"]), nullptr);
    // Only the children of A are selected, not A itself. The call returns false here although A2
    // and A3 become selected.
    EXPECT_TRUE(rules.SelectChildren(tree["A"], true, true) == false);
    EXPECT_EQ(tree.Selected(), "A1,A2,A3");
}

TEST_F(TreeRules, ARefusedChangeLeavesTheItemAndSwitchingMultiSelectOffKeepsTheCaret)
{
    Click("A2");
    Click("B", false, true);
    tree.veto = true;
    // State 0 under the selected mask asks to deselect A2. The host refuses, so the call returns
    // false and the bit stays set.
    EXPECT_FALSE(rules.SetItemState(tree["A2"], 0, TreeSelectionRules::TVIS_SELECTED));
    EXPECT_EQ(tree.Selected(), "A2,B");
    tree.veto = false;
    // The Ctrl click left the caret on B, so B survives and A2 is cleared.
    rules.MultiSelectOff();
    EXPECT_EQ(tree.Selected(), "B");
    // A caret that was not selected stays unselected.
    Click("B", false, true);
    ASSERT_EQ(tree.Selected(), "");
    rules.MultiSelectOff();
    EXPECT_EQ(tree.Selected(), "");
    EXPECT_TRUE(rules.FocusItem(nullptr));
    EXPECT_EQ(Caret(), "-");
}

} // namespace
} // namespace Quorvant
