/*
 * Switches between eight rule pages that edit one configuration, and stores the current page's
 * rule when it is left or when the owner asks. Each page sits in a slot with functions to show,
 * fetch and write its rule, so the switching and storing code needs no knowledge of the rule
 * types. A pick runs from HandlePick to Switch2ConfigItemPage, which first offers to store the old
 * rule, then changes m_position, places the new page and loads its rule. The slots, kRows and
 * PageNodeType share one index, the list position, and must be kept in the same order.
 */
#include "expertlib/ui/ParamConfigPage.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/RuleItemStore.h"
#include "expertlib/ui/CornerAssignmentRulePage.h"
#include "expertlib/ui/CutSequenceGenerationRulePage.h"
#include "expertlib/ui/ExpLibMessage.h"
#include "expertlib/ui/LeadAssignmentRulePage.h"
#include "expertlib/ui/MicroJointAssignmentRulePage.h"
#include "expertlib/ui/NcGenerationRulePage.h"
#include "expertlib/ui/NestingRulePage.h"
#include "expertlib/ui/PierceAssignmentRulePage.h"
#include "expertlib/ui/RuleKindBar.h"
#include "expertlib/ui/RulePageSupport.h"
#include "expertlib/ui/ToolAssignmentRulePage.h"
#include "machinelib/MacItemLoader.h"
#include "uilib/ApplicationCore.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DateHelper.h"
#include "utility/NumberText.h"
#include "utility/ui/ResourceUi.h"
#include "uilib/ui/DialogLook.h"


namespace Quorvant {

wxDEFINE_EVENT(wxEVT_QV_OPEN_RULE_PAGE, wxCommandEvent);

namespace {

constexpr int kParamConfigPageGroupBoxID = 1170;
constexpr int kStripBitmap = 606;
constexpr int kConfigImageSize = 32;
// The least width of the row of icons: narrower, its cells go on in more rows.
constexpr int kLeastIconRowWidth = 240;
constexpr const char* kVerifyComment = "验证[参数配置]对话框上的表格控件是否可被鼠标点到";
constexpr const char* kPickComment = "通过点选来选中[参数配置]对话框上的某一项";

// What differs by list position: the label, the index of its picture in the strip, the question
// asked before storing and the log line written afterwards.
struct PageRow {
    int textId;
    int image;
    int questionId;
    int logTextId;
};

// The image numbers don't follow the row order: row 0 uses picture 3, cut from x = 96 of the
// strip.
constexpr PageRow kRows[ParamConfigPage::PageCount] = {
    {ExpLibText::ToolAssignment, 3, ExpLibText::SaveToolChanges, ExpLibText::ToolChangesSaved},
    {ExpLibText::LeadAssignment, 0, ExpLibText::SaveLeadChanges, ExpLibText::LeadChangesSaved},
    {ExpLibText::PierceAssignment, 1, ExpLibText::SavePierceChanges, ExpLibText::PierceChangesSaved},
    {ExpLibText::MicroJointAssignment, 2, ExpLibText::SaveMicroJointChanges, ExpLibText::MicroJointChangesSaved},
    {ExpLibText::CornerAssignment, 4, ExpLibText::SaveCornerChanges, ExpLibText::CornerChangesSaved},
    {ExpLibText::SequenceSetting, 5, ExpLibText::SaveSequenceChanges, ExpLibText::SequenceChangesSaved},
    {ExpLibText::NcConfig, 6, ExpLibText::SaveNCChanges, ExpLibText::NCChangesSaved},
    {ExpLibText::NestParam, 7, ExpLibText::SaveNestChanges, ExpLibText::NestChangesSaved},
};

// The machine of the configuration's item.
int64_t MachineOf(const boost::shared_ptr<DBConnect>& conn, int64_t configID)
{
    // Two lookups in the expert library: the configuration gives its item, and the item gives the
    // machine.
    return ExpLibItemLoader::GetMacIDByExpLibItem(conn, ParamConfigLoader::GetExpLibItemID(conn, configID));
}

boost::shared_ptr<DBConnect> MacConn()
{
    return DataBaseMgr::GetInstance()->GetMacLibDBConnect();
}

// The rule of a slot is the page's get operation; it is written by the rule's writer.
template <class Slot, class Page, class RulePtr, class Write>
void Keep(Slot& slot, Page* page, RulePtr (Page::*get)(), Write save)
{
    // The functions capture the bare page pointer. The pages are child windows of the
    // configuration page, which also owns the slots, so a slot must not be copied to anything that
    // outlives it.
    slot.window = page;
    slot.rule = [page, get]() -> boost::shared_ptr<IData> { return (page->*get)(); };
    slot.write = [page, get, save](const boost::shared_ptr<DBConnect>& conn) {
        // The rule is fetched again at the time of writing, so the page's getter runs once more. A
        // null rule counts as a failed write.
        const RulePtr rule = (page->*get)();
        return rule && save(conn, rule, 0);
    };
}

// A page shown with its display operation and the rule's loader.
template <class Slot, class Page, class RulePtr, class Load, class Write>
void Keep(Slot& slot, Page* page, void (Page::*display)(RulePtr), RulePtr (Page::*get)(), Load load, Write save)
{
    // The display operation is chained to the loader, so showing a page reads the rule from the
    // database each time and replaces what the page held.
    Keep(slot, page, get, save);
    slot.show = [page, display, load](const boost::shared_ptr<DBConnect>& conn, int64_t configID) {
        (page->*display)(load(conn, configID));
    };
}

} // namespace

ParamConfigPage::ParamConfigPage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    auto* icons = new RuleKindBar(this, IconListID);
    // If the control couldn't be replaced, the bar still takes its ID, because the anchors look it
    // up by that number.
    if (!DialogBuilder::ReplaceControl(this, IconListID, icons))
        icons->SetId(IconListID);
    m_icons = icons;
    BuildPictures();
    m_icons->Bind(wxEVT_LISTBOX, &ParamConfigPage::OnItemSelected, this);
    m_icons->Bind(wxEVT_QV_RULE_BAR_ROWS, [this](wxCommandEvent&) { FitIconRows(); });
    Bind(wxEVT_QV_OPEN_RULE_PAGE, &ParamConfigPage::OnOpenRulePage, this);
    Bind(wxEVT_SIZE, &ParamConfigPage::OnResized, this);
}

ParamConfigPage::~ParamConfigPage() = default;

void ParamConfigPage::BuildPictures()
{
    std::vector<wxBitmap> pictures;
    const wxBitmap strip = ResourceUi::LoadBitmap(kStripBitmap);
    if (strip.IsOk()) {
        // Stops at the last picture that fits whole: eight need a strip 256 pixels wide, while one
        // of 100 pixels would give three (96) and no fourth (128).
        for (int i = 0; i < PageCount && (i + 1) * kConfigImageSize <= strip.GetWidth(); ++i) {
            wxBitmap picture = strip.GetSubBitmap(wxRect(i * kConfigImageSize, 0, kConfigImageSize, kConfigImageSize));
            // The light grey background of the strip becomes transparent.
            picture.SetMask(new wxMask(picture, wxColour(192, 192, 192)));
            pictures.push_back(picture);
        }
    }
    m_icons->SetPictures(std::move(pictures));
}

void ParamConfigPage::FitIconRows()
{
    if (!m_icons || !m_icons->GetParent())
        return;
    const int height = m_icons->NeededHeight(m_icons->GetClientSize().x);
    // An unchanged height ends here. Layout can change the bar's width and so its rows, which
    // leads back to this method; without the return it would lay the page out again for nothing.
    if (height == m_icons->GetMinSize().y)
        return;
    DialogBuilder::SetLeastSize(m_icons, wxSize(m_icons->FromDIP(kLeastIconRowWidth), height));
    Layout();
    // A higher bar moves the frame, and the rule page doesn't follow it unless placed again.
    PlaceCurrentPage();
}

bool ParamConfigPage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    AddAnchor(kParamConfigPageGroupBoxID, TOP_LEFT, TOP_RIGHT);
    AddAnchor(IconListID, TOP_LEFT, TOP_RIGHT);
    AddAnchor(FrameID, TOP_LEFT, BOTTOM_RIGHT);
    // The row of icons goes on in more rows in a narrow page rather than widening it: the
    // rule page below sets the page's width.
    if (m_icons)
        DialogBuilder::SetLeastSize(m_icons, wxSize(m_icons->FromDIP(kLeastIconRowWidth),
                                                    m_icons->NeededHeight(m_icons->GetClientSize().x)));
    CreateRulePages();
    DialogLook::Colour(this);
    return true;
}

void ParamConfigPage::CreateRulePages()
{
    // The pages are built once; a second initialisation keeps them and the rules they hold.
    if (m_slots[0].window)
        return;
    // The tool and NC rules are read for the types of the configuration's machine.
    auto* tool = new ToolAssignmentRulePage(this);
    Keep(m_slots[0], tool, &ToolAssignmentRulePage::GetToolAssignConfigItem, &ConfigItemWriter::SaveToolAssignConfigItem);
    // This slot gets its own show function because the machine's condition types are needed twice:
    // to load the rule and to display it.
    m_slots[0].show = [tool](const DBConnectPtr& conn, int64_t configID) {
        const ConditionTypeListPtr types = MacItemLoader::LoadMacConds(MacConn(), MachineOf(conn, configID));
        tool->DisplayToolAssignInfo(ConfigItemLoader::LoadToolAssignConfigItem(conn, configID, types), types);
    };
    Keep(m_slots[1], new LeadAssignmentRulePage(this), &LeadAssignmentRulePage::DisplayLeadSetting,
         &LeadAssignmentRulePage::GetLeadAssignmentRule, &ConfigItemLoader::LoadLeadAssignmentRule,
         &ConfigItemWriter::SaveLeadSetting);
    Keep(m_slots[2], new PierceAssignmentRulePage(this), &PierceAssignmentRulePage::DisplayPierceSetting,
         &PierceAssignmentRulePage::GetPierceConfigItem, &ConfigItemLoader::LoadPierceSetting,
         &ConfigItemWriter::SavePierceConfigItem);
    Keep(m_slots[3], new MicroJointAssignmentRulePage(this), &MicroJointAssignmentRulePage::DisplayMicroJointAssignmentRule,
         &MicroJointAssignmentRulePage::GetLeadAssignmentRule, &ConfigItemLoader::LoadBMJSetting,
         &ConfigItemWriter::SaveMicroJointConfigItem);
    Keep(m_slots[4], new CornerAssignmentRulePage(this), &CornerAssignmentRulePage::DisplayCornerConfigItem,
         &CornerAssignmentRulePage::GetCornerConfigItem, &ConfigItemLoader::LoadCornerConfigItem,
         &ConfigItemWriter::SaveCornerConfigItem);
    Keep(m_slots[5], new CutSequenceGenerationRulePage(this), &CutSequenceGenerationRulePage::DisplaySeqConfigItem,
         &CutSequenceGenerationRulePage::GetSeqConfigItem, &ConfigItemLoader::LoadCutSequenceGenerationRule,
         &ConfigItemWriter::SaveSeqConfigItem);
    auto* nc = new NcGenerationRulePage(this);
    Keep(m_slots[6], nc, &NcGenerationRulePage::GetNcGenerationRule, &ConfigItemWriter::SaveNCConfigItem);
    // The configuration types come from the machine database, the rule itself from the expert
    // library.
    m_slots[6].show = [nc](const DBConnectPtr& conn, int64_t configID) {
        const NCConfigTypeListPtr types = MacItemLoader::LoadMacNCConfigType(MacConn(), MachineOf(conn, configID));
        nc->DisplayNcGenerationRule(ConfigItemLoader::LoadNcGenerationRule(conn, configID, types));
    };
    Keep(m_slots[7], new NestingRulePage(this), &NestingRulePage::DisplayNestConfigItem, &NestingRulePage::GetNestConfigItem,
         &ConfigItemLoader::LoadNestingRule, &ConfigItemWriter::SaveNestConfigItem);

    // Every page is initialised up front but stays hidden, so that PlaceCurrentPage alone decides
    // which one is seen.
    for (Slot& slot : m_slots) {
        if (auto* page = dynamic_cast<QVDialogPage*>(slot.window))
            page->InitDialog();
        slot.window->Hide();
    }
}

wxWindow* ParamConfigPage::GetRulePage(int position) const
{
    return position >= 0 && position < PageCount ? m_slots[static_cast<size_t>(position)].window : nullptr;
}

void ParamConfigPage::InitListContent()
{
    // While the list is refilled, OnItemSelected ignores selection events, which would otherwise
    // count as picks and switch the page.
    m_selecting = true;
    m_icons->DeleteAllItems();
    for (int i = 0; i < PageCount; ++i)
        m_icons->AppendItem(wxString::FromUTF8(ExpLibText::TranslateString(kRows[i].textId)), kRows[i].image);
    m_selecting = false;
    FitIconRows();
}

void ParamConfigPage::DisplayPage(int64_t configID, int position)
{
    // The rule pages must exist before the pick below; an empty first slot tells that
    // initialisation hasn't run yet.
    if (!m_slots[0].window)
        InitDialog();
    // The current page may still hold a rule of the configuration shown before. HandlePick offers
    // to store that rule before it loads the one for the new ID.
    m_configID = configID;
    InitListContent();
    SelectSilently(position);
    HandlePick(position);
}

void ParamConfigPage::SelectSilently(int position)
{
    // An invalid position leaves the highlighted icon alone. Both callers run HandlePick
    // themselves right afterwards.
    if (position < 0 || position >= m_icons->GetItemCount())
        return;
    m_icons->Select(position);
}

ExpertLibNodeType ParamConfigPage::GetCurNodeType() const
{
    return m_position >= 0 ? PageNodeType[m_position] : EXPLIB_NODE_NONE;
}

boost::shared_ptr<IData> ParamConfigPage::CurrentRule() const
{
    if (m_position < 0)
        return boost::shared_ptr<IData>();
    // Asking for the rule isn't a plain read: a page's getter may first commit the edit the user
    // is still in, as the nesting page does. That is why the modified flag is tested only after
    // this call.
    const Slot& slot = m_slots[static_cast<size_t>(m_position)];
    return slot.rule ? slot.rule() : boost::shared_ptr<IData>();
}

int ParamConfigPage::DocModified()
{
    const boost::shared_ptr<IData> rule = CurrentRule();
    return rule && rule->IsModified() ? 1 : 0;
}

int ParamConfigPage::SaveModification(int ask)
{
    const boost::shared_ptr<IData> rule = CurrentRule();
    if (!rule || !rule->IsModified())
        return 0;
    const PageRow& row = kRows[m_position];
    // Answering No leaves the rule modified and gives 0, the same result as having nothing to
    // store.
    if (ask && ExpLibMessage::Show(this, row.questionId, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    const DBConnectPtr conn = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    const Slot& slot = m_slots[static_cast<size_t>(m_position)];
    m_storeFailed = !RuleItemStore::Save(conn, *rule, slot.write);
    if (m_storeFailed) {
        // The name is looked up through the rule's parent, not m_configID, which DisplayPage may
        // already have set to the next configuration.
        const std::string name = ParamConfigLoader::GetConfigName(conn, rule->GetParentID());
        const std::string text = ExpLibText::TranslateString(ExpLibText::ConfigSaveFailed);
        // Puts the name in place of the first "%s" by hand, so a percent sign in the name has no
        // effect. With "Saving %s failed" and "A", at is 7 and the text goes on from 9, giving
        // "Saving A failed". A text without the mark is shown as it is.
        const size_t at = text.find("%s");
        ExpLibMessage::ShowText(this, at == std::string::npos ? text : text.substr(0, at) + name + text.substr(at + 2),
                                MB_OK | MB_ICONERROR);
        return 0;
    }
    return 1;
}

void ParamConfigPage::CheckModification()
{
    if (m_position < 0 || SaveModification(1) != 1)
        return;
    // m_position still points at the page being left here, so the log line names the rule just
    // stored.
    LogMgr::WriteLog(LogMessagePtr(new LogMessage(DateHelper::GetTickCount(), LOG_MSG_INFO,
                                                  ExpLibText::TranslateString(ExpLibText::SaveExpertLibraryTask),
                                                  ExpLibText::TranslateString(kRows[m_position].logTextId))));
}

void ParamConfigPage::HandlePick(int position)
{
    // Both events are recorded before the switch, which may open the question about storing.
    if (RulePageSupport::IsRecording())
        if (ApplicationCore* core = ApplicationCore::GetCurrent()) {
            core->Add_VerifyControlOnDialogEvent(TemplateID, IconListID, kVerifyComment);
            core->Add_ClickConfigItemButtonOnParamConfigPageEvent(position, kPickComment);
        }
    Switch2ConfigItemPage(position);
}

void ParamConfigPage::Switch2ConfigItemPage(int position)
{
    // Must come before m_position changes: CurrentRule and kRows are read through it, and the
    // edits of the old page would otherwise never be offered for storing.
    CheckModification();
    // With page 2 shown, position 9 keeps 2, and the code below reads that page's rule afresh.
    if (position >= 0 && position < PageCount)
        m_position = position;
    PlaceCurrentPage();
    if (m_position >= 0) {
        // Loading replaces the page's rule, so edits the user declined to store are gone from here
        // on.
        const Slot& slot = m_slots[static_cast<size_t>(m_position)];
        if (slot.show)
            slot.show(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), m_configID);
    }
}

void ParamConfigPage::PlaceCurrentPage()
{
    // Hides all pages first, so the one left doesn't stay visible under the new one.
    for (const Slot& slot : m_slots)
        if (slot.window)
            slot.window->Hide();
    RulePageSupport::PlaceOver(GetRulePage(m_position), GetDlgItem(FrameID));
}

void ParamConfigPage::OnItemSelected(wxCommandEvent& event)
{
    // A negative number means no item is selected, which is not a pick.
    if (m_selecting || event.GetInt() < 0)
        return;
    HandlePick(event.GetInt());
}

void ParamConfigPage::OnOpenRulePage(wxCommandEvent& event)
{
    SelectSilently(event.GetInt());
    HandlePick(event.GetInt());
}

void ParamConfigPage::OnResized(wxSizeEvent& event)
{
    event.Skip();
    // Placed after the current event has been handled, when the anchors have moved the frame;
    // placing it at once would use the old rectangle. The pending call is dropped if the page is
    // destroyed first.
    CallAfter([this] { PlaceCurrentPage(); });
}

} // namespace Quorvant
