#pragma once
// The configuration page (child template 541): one parameter configuration as eight rule pages
// behind a row of eight icons with their labels (1143, RuleKindBar: one picked at a time). Picking an icon offers to store
// the page being left (CheckModification), then shows the picked kind's page on frame 4004 with
// its rule read afresh from the expert library database:
//   position  text   image  node type  page (template)                   rule kind
//   0         15067  3      44         ToolAssignmentRulePage (30176)    15
//   1         15060  0      35         LeadAssignmentRulePage (418)      13
//   2         15061  1      36         PierceAssignmentRulePage (167)    14
//   3         15062  2      32         MicroJointAssignmentRulePage (171) 10
//   4         15063  4      34         CornerAssignmentRulePage (30084)  12
//   5         15064  5      42         CutSequenceGenerationRulePage (227) 21
//   6         15065  6      43         NcGenerationRulePage (30104)      22
//   7         15066  7      52         NestingRulePage (30097)           31
// The tool rule comes with the condition types and the NC rule with the NC configuration types
// of the configuration's machine. Only the current page is stored, each store in a transaction
// of its own with the item's modify time; edits not stored are dropped when a page is opened
// again. While a UI test case is recorded a pick records the list's check and the pick.
// wxEVT_QV_OPEN_RULE_PAGE (id 15470, the position in its int) opens a page as a pick does; a
// position outside 0 to 7 keeps the kind and reloads its page.
#include "expertlib/ExpertLibNodeType.h"
#include "uilib/ui/QVResizablePage.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <functional>


namespace Quorvant {

class DBConnect;
class IData;
class RuleKindBar;

// Opens the rule page of the position in the event's int (GetInt).
wxDECLARE_EVENT(wxEVT_QV_OPEN_RULE_PAGE, wxCommandEvent);

class ParamConfigPage : public QVResizablePage {
public:
    static constexpr int TemplateID = 541;
    static constexpr int IconListID = 1143;
    static constexpr int FrameID = 4004;
    static constexpr int OpenRulePageID = 15470;
    static constexpr int PageCount = 8;
    // The node types of the rule pages, by list position.
    static constexpr ExpertLibNodeType PageNodeType[PageCount] = {
        EXPLIB_NODE_TOOL,   EXPLIB_NODE_LEAD,     EXPLIB_NODE_PIERCE, EXPLIB_NODE_MICROJOINT,
        EXPLIB_NODE_CORNER, EXPLIB_NODE_SEQUENCE, EXPLIB_NODE_NC,     EXPLIB_NODE_NESTING};

    explicit ParamConfigPage(wxWindow* parent);
    ~ParamConfigPage() override;

    bool OnInitDialog() override;

    // Keeps the configuration, fills the icon list and picks the position.
    void DisplayPage(int64_t configID, int position);
    int64_t GetConfigID() const { return m_configID; }
    // The node type of the page shown; 0 before any.
    ExpertLibNodeType GetCurNodeType() const;
    // 1 when the rule of the page shown is modified; 0 without a page.
    int DocModified();
    // Stores the rule of the page shown when it is modified, asking first when ask is set; 1
    // when it was stored. A store that fails rolls back, says so naming the configuration,
    // leaves the rule modified and gives 0.
    int SaveModification(int ask);
    // SaveModification(1), and a line in the event log when it stored.
    void CheckModification();
    // Whether the last store that was tried failed (the rule is then still modified).
    bool LastStoreFailed() const { return m_storeFailed; }

    RuleKindBar* GetIconList() const { return m_icons; }
    // The rule page of the position (null outside 0 to 7 or before the page's initialisation).
    wxWindow* GetRulePage(int position) const;
    template <class Page>
    Page* GetRulePageAs(int position) const
    {
        return dynamic_cast<Page*>(GetRulePage(position));
    }

private:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    struct Slot {
        wxWindow* window = nullptr;
        // Reads the configuration's rule and shows it on the page.
        std::function<void(const DBConnectPtr& conn, int64_t configID)> show;
        // The rule the page edits.
        std::function<boost::shared_ptr<IData>()> rule;
        // Writes the rule in the caller's transaction.
        std::function<bool(const DBConnectPtr& conn)> write;
    };

    void CreateRulePages();
    void BuildPictures();
    // The row of icons as high as its rows at its width, the page laid out again for it.
    void FitIconRows();
    void InitListContent();
    void SelectSilently(int position);
    void HandlePick(int position);
    void Switch2ConfigItemPage(int position);
    void PlaceCurrentPage();
    boost::shared_ptr<IData> CurrentRule() const;

    void OnItemSelected(wxCommandEvent& event);
    void OnOpenRulePage(wxCommandEvent& event);
    void OnResized(wxSizeEvent& event);

    RuleKindBar* m_icons = nullptr;
    std::array<Slot, PageCount> m_slots;
    int64_t m_configID = -1;
    int m_position = -1; // of the page shown
    bool m_selecting = false;
    bool m_storeFailed = false;
};

} // namespace Quorvant
