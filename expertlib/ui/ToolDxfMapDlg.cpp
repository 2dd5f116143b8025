/*
 * Maps drawing layers or drawing colours to tools and writes accepted edits straight into the map
 * held by the rule. The caller sets the rule before showing the dialog; OnInitDialog then takes
 * over the stored map kind and fills both lists, and the radio buttons switch between them. A cell
 * edit runs through EditEntry, which copies the entries, changes one and stores the copy back.
 * Rows are matched to entries by position, so whatever adds, removes or reorders entries must do
 * the same to the rows.
 */
#include "expertlib/ui/ToolDxfMapDlg.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/ExpLibMessage.h"
#include "expertlib/ui/RulePageSupport.h"
#include "expertlib/ui/RuleGrid.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvRadioButton.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/NumberText.h"
#include "uilib/ui/DialogLook.h"

#include <algorithm>

namespace Quorvant {

namespace {

// Both lists use these numbers, which lets EditEntry serve them both: column 2 is the layer name
// or the colour index, column 3 the tool.
constexpr int kKeyColumn = 2;
constexpr int kToolDxfMapDlgToolColumn = 3;

wxString ToolName(const ToolInstancePtr& tool)
{
    return wxString::FromUTF8(tool ? tool->GetToolName() : std::string());
}

// Removes entry `item` of one of the map's lists.
template <class Entry>
void EraseEntry(DxfLayerToolMap& map, int item, std::vector<Entry> (DxfLayerToolMap::*get)() const,
                void (DxfLayerToolMap::*set)(std::vector<Entry>))
{
    // The getter returns a copy, so the erase reaches the map only through the setter below. An
    // item outside the list removes nothing.
    std::vector<Entry> entries = (map.*get)();
    if (item >= 0 && item < static_cast<int>(entries.size()))
        entries.erase(entries.begin() + item);
    (map.*set)(entries);
}

} // namespace

ToolDxfMapDlg::ToolDxfMapDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    SubclassDlgItems<QvRadioButton>(this, {ByLayerID, ByColorID, NoneID});
    SubclassDlgItems<QvMFCButton>(this, {DeleteRuleID, CancelID, AddRuleID, OkID});
    m_layers = RuleGrid::Replace(this, LayerListID,
                                 {RuleGrid::Column(ExpLibText::Num, 40), RuleGrid::Column(ExpLibText::LayerName, 120, CellKind::Text),
                                  RuleGrid::Column(ExpLibText::Tool, 150)});
    m_colours = RuleGrid::Replace(this, ColorListID,
                                  {RuleGrid::Column(ExpLibText::Num, 40),
                                   RuleGrid::Column(ExpLibText::Color, 120, CellKind::WholeNumber),
                                   RuleGrid::Column(ExpLibText::Tool, 150)});
    m_layers->AddDynamicCol(kToolDxfMapDlgToolColumn);
    m_colours->AddDynamicCol(kToolDxfMapDlgToolColumn);
    for (int id : {ByLayerID, ByColorID, NoneID})
        Bind(wxEVT_RADIOBUTTON, &ToolDxfMapDlg::OnRadio, this, id);
    // Both lists send their requests to this one handler, which tells them apart from other
    // senders by data->list.
    Bind(wxEVT_QV_MESSAGE, &ToolDxfMapDlg::OnEditorRequest, this, GridListMessage::CellEditorRequest);
    m_layers->Bind(wxEVT_GRID_CELL_CHANGED, &ToolDxfMapDlg::OnLayerEditEnd, this);
    m_colours->Bind(wxEVT_GRID_CELL_CHANGED, &ToolDxfMapDlg::OnColorEditEnd, this);
    Bind(wxEVT_BUTTON, &ToolDxfMapDlg::OnAddRule, this, AddRuleID);
    Bind(wxEVT_BUTTON, &ToolDxfMapDlg::OnDeleteRule, this, DeleteRuleID);
    Bind(wxEVT_BUTTON, &ToolDxfMapDlg::OnClose, this, OkID);
    Bind(wxEVT_BUTTON, &ToolDxfMapDlg::OnClose, this, CancelID);
}

bool ToolDxfMapDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    m_shown = m_rule ? m_rule->GetDxfLayerToolMapType() : DXF_MAP_NONE;
    // A kind other than the two known ones is shown as "None". The rule keeps its stored value
    // until a radio button is chosen.
    if (m_shown != DXF_MAP_BY_LAYER && m_shown != DXF_MAP_BY_COLOR)
        m_shown = DXF_MAP_NONE;
    const int radio = m_shown == DXF_MAP_BY_LAYER ? ByLayerID : m_shown == DXF_MAP_BY_COLOR ? ByColorID : NoneID;
    if (auto* button = dynamic_cast<wxRadioButton*>(GetDlgItem(radio)))
        button->SetValue(true);
    // Both lists are filled whatever the kind, so changing it later just shows or hides them.
    // ShowLists is called explicitly because SetValue on a radio button sends no event.
    FillLists();
    ShowLists();
    DialogLook::Colour(this);
    return true;
}

DxfLayerToolMapPtr ToolDxfMapDlg::Map()
{
    if (!m_rule)
        return DxfLayerToolMapPtr();
    // A rule without a map gets an empty one on first use, which is already when the lists are
    // filled. The rule is not marked for this, so merely opening the dialog does not count as a
    // change.
    if (!m_rule->GetDxfLayerToolMap())
        m_rule->SetDxfLayerToolMap(DxfLayerToolMapPtr(new DxfLayerToolMap));
    return m_rule->GetDxfLayerToolMap();
}

ToolInstancePtr ToolDxfMapDlg::OuterDefaultTool() const
{
    return m_rule ? m_rule->GetDefaultTool_4_outerLoop() : ToolInstancePtr();
}

void ToolDxfMapDlg::FillLists()
{
    m_layers->DeleteAllItems();
    m_colours->DeleteAllItems();
    const DxfLayerToolMapPtr map = Map();
    if (!map)
        return;
    for (const LayerMapInfo& entry : map->GetLayerMapInfoList())
        AppendLayerRow(entry);
    for (const ColorMapInfo& entry : map->GetColorMapInfoList())
        AppendColorRow(entry);
}

void ToolDxfMapDlg::AppendLayerRow(const LayerMapInfo& entry)
{
    // Layer entries have no number to identify them, so their rows carry -1 and are matched by
    // position.
    const int item = TypeColumns::AppendRow(*m_layers, m_layers->GetItemCount() + 1, -1);
    m_layers->SetItemText(item, kKeyColumn, wxString::FromUTF8(entry.layerName));
    m_layers->SetItemText(item, kToolDxfMapDlgToolColumn, ToolName(entry.tool));
}

void ToolDxfMapDlg::AppendColorRow(const ColorMapInfo& entry)
{
    // The row carries its colour index as data; OnColorEditEnd has to update it when the index
    // changes.
    const int item = TypeColumns::AppendRow(*m_colours, m_colours->GetItemCount() + 1, entry.colorIndex);
    m_colours->SetItemText(item, kKeyColumn, wxString::Format("%d", entry.colorIndex));
    m_colours->SetItemText(item, kToolDxfMapDlgToolColumn, ToolName(entry.tool));
}

void ToolDxfMapDlg::ShowLists()
{
    // Open edits end before their list is hidden or disabled. In OnRadio m_shown has changed by
    // now, but EditEntry goes by the list that sent the event, so the text still reaches the right
    // entries.
    TypeColumns::EndOpenEdit(*m_layers);
    TypeColumns::EndOpenEdit(*m_colours);
    const bool none = m_shown == DXF_MAP_NONE;
    // For "None" the visibility is left alone: the list shown last stays in view, disabled,
    // instead of leaving a gap.
    if (!none) {
        m_layers->Show(m_shown == DXF_MAP_BY_LAYER);
        m_colours->Show(m_shown == DXF_MAP_BY_COLOR);
    }
    m_layers->Enable(!none);
    m_colours->Enable(!none);
    for (int id : {AddRuleID, DeleteRuleID})
        if (wxWindow* button = GetDlgItem(id))
            button->Enable(!none);
    // Hiding one list and showing the other changes what the sizer has to place, so the layout is
    // computed again.
    Layout();
}

void ToolDxfMapDlg::OnRadio(wxCommandEvent& event)
{
    const int id = event.GetId();
    m_shown = id == ByLayerID ? DXF_MAP_BY_LAYER : id == ByColorID ? DXF_MAP_BY_COLOR : DXF_MAP_NONE;
    ShowLists();
    // Clicking the kind that is already stored does not mark the rule.
    if (m_rule && m_rule->GetDxfLayerToolMapType() != m_shown) {
        m_rule->SetDxfLayerToolMapType(m_shown);
        m_rule->SetModified(1);
    }
}

void ToolDxfMapDlg::OnEditorRequest(QvMessageEvent& event)
{
    CellEditorData* data = RuleGrid::Request(event);
    if (!data || (data->list != m_layers && data->list != m_colours) || data->column != kToolDxfMapDlgToolColumn || !m_rule)
        return;
    data->editorType = CELL_EDITOR_DROPLIST;
    data->options = RuleGrid::ToolNames(m_rule->GetToolInstanceList());
}

template <class Entry>
bool ToolDxfMapDlg::ApplyTool(Entry& entry, const std::string& name)
{
    if (entry.tool && entry.tool->GetToolName() == name)
        return false;
    // Only a tool of the rule's list may be given.
    const ToolInstancePtr tool = m_rule->GetToolInstanceList()->GetToolByName(name);
    if (!tool)
        return false;
    // The entry belongs to the copy held by EditEntry, so the new tool reaches the map only
    // because true makes the caller store that copy.
    entry.tool = tool;
    return true;
}

template <class Entry, class EditKey>
void ToolDxfMapDlg::EditEntry(QvGroupListCtrl* list, const wxGridEvent& event,
                              std::vector<Entry> (DxfLayerToolMap::*get)() const,
                              void (DxfLayerToolMap::*set)(std::vector<Entry>), EditKey&& editKey)
{
    int item = -1;
    std::string text;
    const DxfLayerToolMapPtr map = Map();
    if (!map || !RuleGrid::EditedCell(*list, event, item, text))
        return;
    // This is a copy, and entry below refers into it, so the vector must not grow or shrink before
    // it is stored back.
    std::vector<Entry> entries = ((*map).*get)();
    if (item >= static_cast<int>(entries.size()))
        return;
    Entry& entry = entries[static_cast<size_t>(item)];
    bool changed = false;
    if (event.GetCol() == kKeyColumn) {
        // The map passed along still holds the old entries, so the key function checks the new key
        // against the entry's own old key as well.
        changed = editKey(*map, entry, text);
    } else if (event.GetCol() == kToolDxfMapDlgToolColumn) {
        changed = ApplyTool(entry, text);
        // The cell is rewritten from the entry, which brings the old tool's name back when the
        // typed one was not found.
        list->SetItemText(item, kToolDxfMapDlgToolColumn, ToolName(entry.tool));
    }
    if (changed) {
        ((*map).*set)(entries);
        // m_rule is set here, since Map returns null without a rule and the method has then
        // already returned.
        m_rule->SetModified(1);
    }
}

void ToolDxfMapDlg::OnLayerEditEnd(wxGridEvent& event)
{
    event.Skip();
    // EditEntry does not hand its item to the key function, so the item is worked out here for the
    // lambda to rewrite the cell.
    const int item = m_layers->ItemOfRow(event.GetRow());
    EditEntry(m_layers, event, &DxfLayerToolMap::GetLayerMapInfoList, &DxfLayerToolMap::SetLayerMapInfoList,
              [&](DxfLayerToolMap& map, LayerMapInfo& entry, const std::string& name) {
                  // A name that an entry has (this one's too) puts the old one back.
                  const bool free = !map.GetLayerMapInfo(name);
                  if (free)
                      entry.layerName = name;
                  m_layers->SetItemText(item, kKeyColumn, wxString::FromUTF8(entry.layerName));
                  return free;
              });
}

void ToolDxfMapDlg::OnColorEditEnd(wxGridEvent& event)
{
    event.Skip();
    const int item = m_colours->ItemOfRow(event.GetRow());
    EditEntry(m_colours, event, &DxfLayerToolMap::GetColorMapInfoList, &DxfLayerToolMap::SetColorMapInfoList,
              [&](DxfLayerToolMap& map, ColorMapInfo& entry, const std::string& text) {
                  const int index = NumberText::Atoi(text);
                  // With entries for colours 1 and 2, typing 1 in the second row finds the first
                  // entry, so the index stays 2 and the cell shows 2 again. Typing 5 finds none,
                  // and 5 is stored.
                  const bool free = !map.GetColorMapInfo(index);
                  if (free) {
                      entry.colorIndex = index;
                      m_colours->SetItemData(item, static_cast<wxUIntPtr>(index));
                  }
                  m_colours->SetItemText(item, kKeyColumn, wxString::Format("%d", entry.colorIndex));
                  return free;
              });
}

void ToolDxfMapDlg::OnAddRule(wxCommandEvent&)
{
    const DxfLayerToolMapPtr map = Map();
    if (!map || m_shown == DXF_MAP_NONE)
        return;
    if (m_shown == DXF_MAP_BY_LAYER) {
        // The lambda tells FirstFreeName which names are taken.
        const LayerMapInfo entry{RuleGrid::FirstFreeName(ExpLibText::TranslateString(ExpLibText::LayerName),
                                                         [&](const std::string& n) { return map->GetLayerMapInfo(n) != nullptr; }),
                                 OuterDefaultTool()};
        map->AddLayerMapInfo(entry);
        AppendLayerRow(entry);
    } else {
        int index = 1;
        // With colours 1, 2 and 4 in use the loop stops at 3. The new entry still goes to the end
        // of the list, not between 2 and 4.
        while (map->GetColorMapInfo(index))
            ++index;
        const ColorMapInfo entry{index, OuterDefaultTool()};
        map->AddColorMapInfo(entry);
        AppendColorRow(entry);
    }
    m_rule->SetModified(1);
}

void ToolDxfMapDlg::OnDeleteRule(wxCommandEvent&)
{
    const DxfLayerToolMapPtr map = Map();
    if (!map || m_shown == DXF_MAP_NONE)
        return;
    QvGroupListCtrl* list = m_shown == DXF_MAP_BY_LAYER ? m_layers : m_colours;
    const int item = TypeColumns::SelectionMark(*list);
    if (item < 0)
        return;
    if (ExpLibMessage::Show(this, ExpLibText::DeleteRuleQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The same item is removed from the map and, below, from the list. After deleting item 1 of
    // three, the former item 2 is item 1 on both sides, so later edits still find their entry.
    if (m_shown == DXF_MAP_BY_LAYER)
        EraseEntry(*map, item, &DxfLayerToolMap::GetLayerMapInfoList, &DxfLayerToolMap::SetLayerMapInfoList);
    else
        EraseEntry(*map, item, &DxfLayerToolMap::GetColorMapInfoList, &DxfLayerToolMap::SetColorMapInfoList);
    m_rule->SetModified(1);
    list->DeleteItem(item);
    RuleGrid::Renumber(*list);
}

void ToolDxfMapDlg::OnClose(wxCommandEvent& event)
{
    // Open edits end while the dialog is still running, so their text reaches the map with Cancel
    // as well as with OK.
    TypeColumns::EndOpenEdit(*m_layers);
    TypeColumns::EndOpenEdit(*m_colours);
    // The result of ShowModal is therefore OkID or CancelID, not wxID_OK or wxID_CANCEL.
    EndModal(event.GetId());
}

} // namespace Quorvant
