#include "uilib/ui/DialogReading.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

namespace Quorvant {

namespace {

bool HasFlag(const QvResControl& c, unsigned flag)
{
    return (c.flags & flag) != 0;
}

std::string TextOf(const QvResControl& c)
{
    std::string t = c.text ? c.text : "";
    t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
    return t;
}

bool IsButton(const QvResControl& c)
{
    return c.kind == QV_CTL_BUTTON || c.kind == QV_CTL_DEFAULT_BUTTON;
}

bool IsLabel(const QvResControl& c)
{
    return c.kind == QV_CTL_LABEL && c.text && *c.text;
}

// A control that a label names on its row.
bool IsField(const QvResControl& c)
{
    switch (c.kind) {
    case QV_CTL_EDIT: return !HasFlag(c, QV_CTL_MULTILINE);
    case QV_CTL_DROP_DOWN:
    case QV_CTL_COMBO_BOX:
    case QV_CTL_SLIDER:
    case QV_CTL_PROGRESS: return true;
    default: return false;
    }
}

// Lists, trees, views and placeholders: what takes the remaining space.
bool IsLarge(const QvResControl& c)
{
    switch (c.kind) {
    case QV_CTL_LIST_BOX:
    case QV_CTL_LIST_VIEW:
    case QV_CTL_TREE_VIEW:
    case QV_CTL_FRAME: return true;
    case QV_CTL_EDIT: return HasFlag(c, QV_CTL_MULTILINE) && !HasFlag(c, QV_CTL_READONLY);
    default: return false;
    }
}

bool IsDescription(const QvResControl& c)
{
    return c.kind == QV_CTL_EDIT && HasFlag(c, QV_CTL_MULTILINE) && HasFlag(c, QV_CTL_READONLY);
}

// A unit after a field: "mm", "Deg", "(s)", "Days." - short, and not naming a field itself.
bool IsUnit(const QvResControl& c)
{
    const std::string t = TextOf(c);
    return IsLabel(c) && t.size() <= 8 && t.back() != ':';
}

bool IsBrowseButton(const QvResControl& c)
{
    const std::string t = TextOf(c);
    return IsButton(c) && (t == "..." || (t.size() > 3 && t.compare(t.size() - 3, 3, "...") == 0 && t.size() <= 12));
}

// A button without a text, in a field's place: it shows what the field holds (the folder
// chosen) and is pressed to change it.
bool IsShowingButton(const QvResControl& c)
{
    return IsButton(c) && TextOf(c).empty();
}

const std::set<std::string>& ClosingTexts()
{
    static const std::set<std::string> texts = {"OK", "Cancel", "Close", "Apply", "Help", "Quit", "Exit", "Yes", "No",
        "Finish", "Done"};
    return texts;
}

bool IsClosingText(const QvResControl& c)
{
    return ClosingTexts().count(TextOf(c)) > 0;
}

bool IsNegative(const QvResControl& c)
{
    const std::string t = TextOf(c);
    return c.id == 2 || t == "Cancel" || t == "Close" || t == "Quit" || t == "Exit" || t == "No";
}

bool IsAffirmative(const QvResControl& c)
{
    const std::string t = TextOf(c);
    return c.id == 1 || t == "OK" || t == "Yes";
}

LayoutNode RowOf(std::vector<int> controls)
{
    LayoutNode row;
    row.kind = LayoutNode::Kind::Row;
    row.controls = std::move(controls);
    return row;
}

// Marks a row as a label/field row or a list with its buttons, from what it holds.
void ClassifyRow(LayoutNode& row, const QvResDialog& t)
{
    const auto& cs = row.controls;
    if (cs.size() < 2)
        return;
    const QvResControl& first = t.controls[cs[0]];
    const QvResControl& second = t.controls[cs[1]];
    const bool names = IsLabel(first) || first.kind == QV_CTL_CHECK_BOX || first.kind == QV_CTL_RADIO_BUTTON;
    // A text that a label names ("Folder:" and the folder's path) stands in the field's place.
    const bool namedText = second.kind == QV_CTL_LABEL && TextOf(first).ends_with(":");
    if (names && (second.kind != QV_CTL_LABEL || namedText) && second.kind != QV_CTL_CHECK_BOX
        && second.kind != QV_CTL_RADIO_BUTTON && (!IsButton(second) || IsShowingButton(second))) {
        row.form = true;
        return;
    }
    if (IsLarge(first) || first.kind == QV_CTL_TAB)
        row.beside = std::all_of(cs.begin() + 1, cs.end(), [&](int i) { return IsButton(t.controls[i]); });
}

class Reader {
public:
    Reader(const QvResDialog& t, DialogReading& r) : m_t(t), m_r(r), m_n(static_cast<int>(t.controlCount))
    {
        m_placed.assign(m_n, false);
        m_r.grows.assign(m_n, false);
        for (int i = 0; i < m_n; ++i)
            m_r.grows[i] = IsLarge(t.controls[i]);
    }

    void Hints(std::string_view text)
    {
        std::istringstream lines{std::string(text)};
        std::vector<LayoutNode*> open{&m_r.body};
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string word;
            if (!(words >> word))
                continue;
            std::vector<int> refs;
            for (std::string ref; words >> ref;) {
                const int i = Resolve(ref);
                if (i < 0)
                    m_r.faults.push_back("no control " + ref + " in \"" + line + "\"");
                else if (word != "grow" && word != "fixed" && m_placed[i])
                    m_r.faults.push_back("control " + ref + " placed twice");
                else
                    refs.push_back(i);
            }
            LayoutNode& parent = *open.back();
            if (word == "row") {
                Place(refs);
                if (!refs.empty()) {
                    parent.children.push_back(RowOf(refs));
                    ClassifyRow(parent.children.back(), m_t);
                }
            } else if (word == "box") {
                LayoutNode box;
                box.kind = LayoutNode::Kind::Box;
                if (refs.size() == 1 && m_t.controls[refs[0]].kind == QV_CTL_GROUP_BOX) {
                    box.box = refs[0];
                    Place(refs);
                } else {
                    m_r.faults.push_back("\"" + line + "\" names no one group box");
                }
                parent.children.push_back(std::move(box));
                open.push_back(&parent.children.back());
            } else if (word == "columns" || word == "column") {
                LayoutNode node;
                node.kind = word == "columns" ? LayoutNode::Kind::Columns : LayoutNode::Kind::Stack;
                parent.children.push_back(std::move(node));
                open.push_back(&parent.children.back());
            } else if (word == "end") {
                if (open.size() > 1)
                    open.pop_back();
                else
                    m_r.faults.push_back("\"end\" closes nothing");
            } else if (word == "closing") {
                m_closingHinted = true;
                Place(refs);
                m_r.closing = refs;
            } else if (word == "grow" || word == "fixed") {
                for (int i : refs)
                    m_r.grows[i] = word == "grow";
            } else {
                m_r.faults.push_back("unknown statement \"" + word + "\"");
            }
        }
        if (open.size() > 1)
            m_r.faults.push_back("a block has no \"end\"");
        Prune(m_r.body);
    }

    void Rules()
    {
        if (!m_closingHinted)
            FindClosing();
        FindInfo();
        FindGroups();
        // The controls left, in template order; a group box stands where its first member does.
        std::vector<int> order;
        std::vector<int> at(m_n, -1);
        for (int i = 0; i < m_n; ++i)
            at[i] = i;
        for (const auto& [box, members] : m_members)
            if (!members.empty())
                at[box] = std::min(box, members.front());
        for (int i = 0; i < m_n; ++i)
            if (!m_placed[i] && !m_member.count(i))
                order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return at[a] < at[b]; });
        for (LayoutNode& node : Rows(order))
            m_r.body.children.push_back(std::move(node));
        OrderClosing();
    }

private:
    int Resolve(const std::string& ref) const
    {
        if (ref.empty())
            return -1;
        char* end = nullptr;
        if (ref[0] == '@') {
            const long place = std::strtol(ref.c_str() + 1, &end, 10);
            return *end == 0 && place >= 1 && place <= m_n ? static_cast<int>(place - 1) : -1;
        }
        const long id = std::strtol(ref.c_str(), &end, 10);
        if (*end != 0)
            return -1;
        for (int i = 0; i < m_n; ++i)
            if (m_t.controls[i].id == id && !m_placed[i])
                return i;
        for (int i = 0; i < m_n; ++i)
            if (m_t.controls[i].id == id)
                return i;
        return -1;
    }

    void Place(const std::vector<int>& refs)
    {
        for (int i : refs)
            m_placed[i] = true;
    }

    // Empty blocks of a hint go.
    static void Prune(LayoutNode& node)
    {
        for (LayoutNode& child : node.children)
            Prune(child);
        std::erase_if(node.children, [](const LayoutNode& c) {
            return c.kind != LayoutNode::Kind::Row && c.kind != LayoutNode::Kind::Box && c.children.empty();
        });
    }

    // The closing row of a popup: buttons 1 and 2 and the buttons named like OK, Cancel or Help,
    // with the run of buttons they stand in at the template's start or end.
    void FindClosing()
    {
        if (m_t.kind != QV_DIALOG_POPUP)
            return;
        std::vector<bool> closing(m_n, false);
        for (int i = 0; i < m_n; ++i) {
            const QvResControl& c = m_t.controls[i];
            closing[i] = !m_placed[i] && IsButton(c) && (c.id == 1 || c.id == 2 || IsClosingText(c));
        }
        auto widen = [&](int from, int step) {
            bool any = false;
            int end = from;
            for (; end >= 0 && end < m_n && IsButton(m_t.controls[end]) && !m_placed[end]; end += step)
                any = any || closing[end];
            if (any)
                for (int i = from; i != end; i += step)
                    closing[i] = true;
        };
        // The template's last controls, when they are buttons; hidden and disabled ones too.
        widen(m_n - 1, -1);
        widen(0, 1);
        // A dialog whose buttons are named for what they do ("Cancel save"): the run at the
        // template's start or end that holds its default button. (A popup without a caption is
        // a bar of an editor, whose buttons stay in its line.)
        const bool captioned = m_t.caption && *m_t.caption;
        if (captioned && std::none_of(closing.begin(), closing.end(), [](bool b) { return b; })) {
            for (int i = 0; i < m_n; ++i)
                closing[i] = !m_placed[i] && m_t.controls[i].kind == QV_CTL_DEFAULT_BUTTON;
            widen(m_n - 1, -1);
            widen(0, 1);
            for (int i = 0; i < m_n; ++i)
                if (closing[i] && !InRunAtAnEnd(i))
                    closing[i] = false;
        }
        for (int i = 0; i < m_n; ++i)
            if (closing[i]) {
                m_r.closing.push_back(i);
                m_placed[i] = true;
            }
    }

    // Whether control i is a button of the run of buttons at the template's start or end.
    bool InRunAtAnEnd(int i) const
    {
        auto free = [&](int k) { return IsButton(m_t.controls[k]) && !m_placed[k]; };
        int from = i, to = i;
        while (from > 0 && free(from - 1))
            --from;
        while (to + 1 < m_n && free(to + 1))
            ++to;
        return free(i) && (from == 0 || to == m_n - 1);
    }

    // Help first (at the left), then the others, the negative ones, a wizard's Previous and
    // Next, the affirmative last.
    void OrderClosing()
    {
        auto rank = [&](int i) {
            const QvResControl& c = m_t.controls[i];
            const std::string t = TextOf(c);
            if (t == "Help")
                return 0;
            if (IsAffirmative(c))
                return 5;
            if (IsNegative(c))
                return 2;
            if (t == "Previous" || t == "Back" || t == "< Back")
                return 3;
            if (t == "Next" || t == "Next >" || t == "Finish")
                return 4;
            return 1;
        };
        std::stable_sort(m_r.closing.begin(), m_r.closing.end(), [&](int a, int b) { return rank(a) < rank(b); });
        m_r.leftClosing = static_cast<int>(std::count_if(m_r.closing.begin(), m_r.closing.end(), [&](int i) { return rank(i) == 0; }));
    }

    // The help icon with its description text, under the body.
    void FindInfo()
    {
        for (int i = 0; i + 1 < m_n; ++i) {
            const QvResControl& a = m_t.controls[i];
            const QvResControl& b = m_t.controls[i + 1];
            if (m_placed[i] || m_placed[i + 1])
                continue;
            const bool iconFirst = a.kind == QV_CTL_ICON && IsDescription(b);
            const bool textFirst = IsDescription(a) && b.kind == QV_CTL_ICON;
            if (iconFirst || textFirst) {
                m_r.info = iconFirst ? std::vector<int>{i, i + 1} : std::vector<int>{i + 1, i};
                m_placed[i] = m_placed[i + 1] = true;
                return;
            }
        }
    }

    bool Free(int i) const { return !m_placed[i] && !m_member.count(i); }

    // A group box frames the members its template names; else the controls after it up to the
    // next group box; a box with none after it frames the free controls before it.
    void FindGroups()
    {
        for (int g = 0; g < m_n; ++g) {
            const QvResControl& c = m_t.controls[g];
            if (c.kind != QV_CTL_GROUP_BOX || m_placed[g])
                continue;
            std::vector<int> members;
            if (c.memberCount > 0) {
                for (unsigned m = 0; m < c.memberCount; ++m)
                    for (int i = 0; i < m_n; ++i)
                        if (m_t.controls[i].id == c.members[m] && i != g && Free(i)
                            && m_t.controls[i].kind != QV_CTL_GROUP_BOX) {
                            members.push_back(i);
                            break;
                        }
            } else {
                for (int i = g + 1; i < m_n && m_t.controls[i].kind != QV_CTL_GROUP_BOX; ++i)
                    if (Free(i))
                        members.push_back(i);
                // The closing buttons and the description between do not end the run.
                if (members.empty())
                    for (int i = g - 1; i >= 0 && m_t.controls[i].kind != QV_CTL_GROUP_BOX; --i) {
                        if (Free(i))
                            members.insert(members.begin(), i);
                        else if (!m_placed[i])
                            break;
                    }
                // A list or tree right before a box that frames no field is the box's own:
                // "Product List" over the tree it names.
                const bool fields = std::any_of(members.begin(), members.end(), [&](int i) {
                    return IsField(m_t.controls[i]) || m_t.controls[i].kind == QV_CTL_CHECK_BOX;
                });
                if (!fields && g > 0 && Free(g - 1) && IsLarge(m_t.controls[g - 1])
                    && m_t.controls[g - 1].kind != QV_CTL_FRAME
                    && std::find(members.begin(), members.end(), g - 1) == members.end())
                    members.push_back(g - 1);
            }
            std::sort(members.begin(), members.end());
            for (int i : members)
                m_member.insert(i);
            m_members.emplace_back(g, members);
        }
    }

    // The rows of a sequence of controls (group boxes with their members among them).
    std::vector<LayoutNode> Rows(const std::vector<int>& seq)
    {
        std::vector<LayoutNode> rows;
        std::vector<std::size_t> unnamed; // rows of fields that no label before them names
        const int n = static_cast<int>(seq.size());
        auto at = [&](int k) -> const QvResControl* { return k < n ? &m_t.controls[seq[k]] : nullptr; };
        // Units and "..." buttons after a field stay on its row.
        auto trail = [&](LayoutNode& row, int& k) {
            if (at(k) && IsUnit(*at(k)) && !(at(k + 1) && IsField(*at(k + 1))))
                row.controls.push_back(seq[k++]);
            if (at(k) && IsBrowseButton(*at(k)))
                row.controls.push_back(seq[k++]);
        };
        // The control after k is the field that k names: a field, or a button without a text
        // after a text ending in ":" (the button shows the folder chosen).
        auto names = [&](int k) {
            const QvResControl* next = at(k + 1);
            return next && (IsField(*next) || (IsShowingButton(*next) && TextOf(*at(k)).ends_with(":")));
        };
        for (int k = 0; k < n;) {
            const int i = seq[k];
            const QvResControl& c = m_t.controls[i];
            if (c.kind == QV_CTL_GROUP_BOX) {
                rows.push_back(BoxOf(i));
                ++k;
            } else if (IsLabel(c) && names(k)) {
                LayoutNode row = RowOf({i, seq[k + 1]});
                k += 2;
                trail(row, k);
                rows.push_back(std::move(row));
            } else if (!unnamed.empty()
                && ((IsLabel(c) && !IsUnit(c))
                    || (c.kind == QV_CTL_CHECK_BOX && TextOf(c).ends_with(":") && !names(k)))) {
                // A label (or a check box "Planning Count:") after the fields it names: the first
                // field still unnamed. A "..." button after the label of the field right before
                // it is still the field's.
                const std::size_t named = unnamed.front();
                LayoutNode& row = rows[named];
                row.controls.insert(row.controls.begin(), i);
                unnamed.erase(unnamed.begin());
                ++k;
                if (named + 1 == rows.size())
                    trail(row, k);
            } else if (IsField(c)) {
                LayoutNode row = RowOf({i});
                ++k;
                trail(row, k);
                unnamed.push_back(rows.size());
                rows.push_back(std::move(row));
            } else if (c.kind == QV_CTL_CHECK_BOX && TextOf(c).ends_with(":") && names(k)) {
                LayoutNode row = RowOf({i, seq[k + 1]});
                k += 2;
                trail(row, k);
                rows.push_back(std::move(row));
            } else if (IsButton(c) || c.kind == QV_CTL_OWNER_DRAWN_BUTTON) {
                std::vector<int> run;
                for (; k < n && (IsButton(*at(k)) || at(k)->kind == QV_CTL_OWNER_DRAWN_BUTTON); ++k)
                    run.push_back(seq[k]);
                // Buttons right after a list act on it: a column at its right.
                if (!rows.empty() && rows.back().controls.size() == 1
                    && IsLarge(m_t.controls[rows.back().controls[0]])) {
                    rows.back().controls.insert(rows.back().controls.end(), run.begin(), run.end());
                } else {
                    rows.push_back(RowOf(run));
                }
            } else {
                rows.push_back(RowOf({i}));
                ++k;
            }
        }
        for (LayoutNode& row : rows)
            if (row.kind == LayoutNode::Kind::Row)
                ClassifyRow(row, m_t);
        return rows;
    }

    LayoutNode BoxOf(int g)
    {
        LayoutNode box;
        box.kind = LayoutNode::Kind::Box;
        box.box = g;
        for (const auto& [group, members] : m_members)
            if (group == g)
                box.children = Rows(members);
        return box;
    }

    const QvResDialog& m_t;
    DialogReading& m_r;
    int m_n;
    std::vector<bool> m_placed; // placed by a hint, in the closing row or the info
    bool m_closingHinted = false;
    std::vector<std::pair<int, std::vector<int>>> m_members; // group box -> members, by the rules
    std::set<int> m_member;
};

void CollectPairs(const LayoutNode& node, std::vector<std::pair<int, int>>& pairs)
{
    if (node.kind == LayoutNode::Kind::Row && node.form)
        pairs.emplace_back(node.controls[0], node.controls[1]);
    for (const LayoutNode& child : node.children)
        CollectPairs(child, pairs);
}

void CollectFraming(const LayoutNode& node, int box, std::vector<int>& framing)
{
    if (node.kind == LayoutNode::Kind::Row)
        for (int i : node.controls)
            framing[i] = box;
    const int inner = node.kind == LayoutNode::Kind::Box ? node.box : box;
    if (node.kind == LayoutNode::Kind::Box && node.box >= 0)
        framing[node.box] = box;
    for (const LayoutNode& child : node.children)
        CollectFraming(child, inner, framing);
}

} // namespace

DialogReading DialogReading::Read(const QvResDialog& tmpl, std::string_view hints)
{
    DialogReading r;
    Reader reader(tmpl, r);
    r.hinted = !hints.empty();
    if (r.hinted)
        reader.Hints(hints);
    reader.Rules();
    return r;
}

std::vector<std::pair<int, int>> DialogReading::Pairs() const
{
    std::vector<std::pair<int, int>> pairs;
    CollectPairs(body, pairs);
    return pairs;
}

std::vector<int> DialogReading::Framing(int controlCount) const
{
    std::vector<int> framing(controlCount, -1);
    CollectFraming(body, -1, framing);
    return framing;
}

} // namespace Quorvant
