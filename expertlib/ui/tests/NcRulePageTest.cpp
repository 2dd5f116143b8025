// The NC generation rule page under a display: one row per value, the editor of each data
// type, and edits that store typed text and mark the rule only when the shown text changes.
#include "ToolRuleUiSupport.h"

#include "expertlib/ui/NcGenerationRulePage.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvNumberEditBox.h"

namespace Quorvant {
namespace {

using namespace Testing;
using WxTexts = std::vector<wxString>;

// Shows a rule with one value of each of four data types in a grid, with the name in column 1 and
// the value in column 2. The tests ask the grid which editor a cell gets, send edits through it,
// and compare both the stored value and the text shown. An edit counts as a change only if it
// alters the text in the cell.
class NcPage : public ToolRuleUiTest {
protected:
    NcPage()
    {
        m_page = new NcGenerationRulePage(m_frame);
        m_page->InitDialog();
        m_page->SetSize(m_frame->GetClientSize());
        // The order here is the order of the rows, and the tests address the values by it: 0 text,
        // 1 integer, 2 yes or no, 3 floating point.
        const std::pair<const char*, tagBasicDataType> keys[] = {
            {"Header", BDT_STRING}, {"Count", BDT_INT}, {"Flag", BDT_BOOL}, {"Ratio", BDT_DOUBLE}};
        for (const auto& [name, type] : keys) {
            NCConfigValPtr value(new NCConfigVal);
            value->SetNCConfigType(NCConfigTypePtr(new NCConfigType(name, type, "")));
            m_rule->GetNCConfigVal()->push_back(value);
        }
        // The only value given a content; the stored "1" is shown as "Yes".
        Value(2)->SetNCConfigVal("1", 0);
        m_rule->SetModified(0);
        m_page->DisplayNcGenerationRule(m_rule);
        Settle();
    }
    NCConfigValPtr Value(size_t i) const { return m_rule->GetNCConfigVal()->at(i); }
    QvGroupListCtrl* Grid() const { return m_page->GetGrid(); }
    // The text the float editor lets through when the characters are typed one by one.
    static wxString TypedIntoNumberBox(const std::string& keys)
    {
        wxString text;
        // Offers each character at the end of the text so far and drops the refused ones. With
        // three decimals "3.14159" stops growing at "3.141".
        for (char ch : keys)
            if (QvNumberEditBox::ValidateChar(text, static_cast<long>(text.size()), 3, true, ch))
                text += ch;
        return text;
    }

    NcGenerationRulePtr m_rule{new NcGenerationRule};
    NcGenerationRulePage* m_page = nullptr;
};

TEST_F(NcPage, EveryDataTypeGetsItsEditor)
{
    EXPECT_EQ(Column(Grid(), 1), (WxTexts{"Header", "Count", "Flag", "Ratio"}));
    EXPECT_EQ(Column(Grid(), 2), (WxTexts{"", "0", "Yes", "0.000000"}));
    EXPECT_EQ(Grid()->GetColumnHeading(2), "Value");
    EXPECT_EQ(Grid()->GetColSize(1), 150);
    EXPECT_EQ(AskEditor(Grid(), 0, 2).editorType, CELL_EDITOR_TEXT);
    EXPECT_EQ(AskEditor(Grid(), 1, 2).editorType, CELL_EDITOR_INTEGER);
    const CellEditorData boolean = AskEditor(Grid(), 2, 2);
    EXPECT_EQ(boolean.editorType, CELL_EDITOR_DROPLIST);
    EXPECT_EQ(boolean.options, (WxTexts{"", "Yes", "No"}));
    EXPECT_EQ(AskEditor(Grid(), 3, 2).editorType, CELL_EDITOR_NUMBER);
    EXPECT_EQ(AskEditor(Grid(), 3, 1).editorType, CELL_EDITOR_NONE);

    // A rule without values must also clear away the four rows of the rule shown before.
    m_page->DisplayNcGenerationRule(NcGenerationRulePtr(new NcGenerationRule));
    EXPECT_EQ(Grid()->GetItemCount(), 0);
}

TEST_F(NcPage, EditsStoreTheTypedTextAndMarkTheRuleOnlyOnAChange)
{
    // "Yes" and the empty text are what these cells show already, so neither edit may mark the
    // rule.
    EditCell(Grid(), 2, 2, "Yes");
    EditCell(Grid(), 0, 2, "");
    EXPECT_EQ(m_rule->IsModified(), 0);

    EditCell(Grid(), 2, 2, ""); // the empty entry
    // The empty entry is stored as "0", which is why the cell reads "No" when the rule is
    // displayed again.
    EXPECT_EQ(Value(2)->GetStrValue(0), "0");
    EXPECT_EQ(m_rule->IsModified(), 1);

    const wxString typed = TypedIntoNumberBox("3.14159");
    EXPECT_EQ(typed, "3.141");
    EditCell(Grid(), 3, 2, typed);
    EXPECT_DOUBLE_EQ(Value(3)->GetNCConfigVal().ToDouble(), 3.141);

    EditCell(Grid(), 1, 2, "12");
    EXPECT_EQ(m_page->GetNcGenerationRule(), m_rule);
    // Fills the grid anew from the rule, so the texts compared below come from what was stored and
    // not from what was typed: 3.141 returns with six decimals.
    m_page->DisplayNcGenerationRule(m_rule);
    EXPECT_EQ(Column(Grid(), 2), (WxTexts{"", "12", "No", "3.141000"}));
}

} // namespace
} // namespace Quorvant
