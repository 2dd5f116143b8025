#pragma once
// "DXF Layer Mapping" (template 30181): edits the drawing map of a tool rule in place, with no
// undo; OK (1400) and Cancel (1401) only close, with their ids. The radio buttons choose the
// map kind: 1396 "By Layer" (1), 1397 "By Color" (2), 1398 "None" (0); a change of kind is
// stored and marks the rule. "By Layer" shows the layer list 1399 ("Num", "Layer Name",
// "Tool"), "By Color" the colour list 1402 ("Num", "Color", "Tool"); "None" disables both
// lists and both buttons. Add Rule (1085) appends "Layer Name" (or the first free
// "Layer Name1", "Layer Name2", ...) or the smallest free colour index from 1, with the outer
// default tool; Delete Rule (1086) removes the selected entry after a question. A rename to a
// name or index that an entry already has puts the old one back. Every change marks the rule.
// Rows stand in map order: row i shows entry i of its list.
#include "expertlib/ToolAssignmentRule.h"
#include "uilib/ui/QVDialog.h"

class wxGridEvent;

namespace Quorvant {

class QvGroupListCtrl;
class QvMessageEvent;

class ToolDxfMapDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30181;
    static constexpr int ByLayerID = 1396;
    static constexpr int ByColorID = 1397;
    static constexpr int NoneID = 1398;
    static constexpr int LayerListID = 1399;
    static constexpr int ColorListID = 1402;
    static constexpr int AddRuleID = 1085;
    static constexpr int DeleteRuleID = 1086;
    static constexpr int OkID = 1400;
    static constexpr int CancelID = 1401;

    explicit ToolDxfMapDlg(wxWindow* parent = nullptr);

    void SetToolAssignmentRule(ToolAssignmentRulePtr rule) { m_rule = std::move(rule); }
    bool OnInitDialog() override;

    QvGroupListCtrl* GetLayerList() const { return m_layers; }
    QvGroupListCtrl* GetColorList() const { return m_colours; }
    // The kind the radio buttons show.
    DxfLayerToolMapType GetShownType() const { return m_shown; }

private:
    DxfLayerToolMapPtr Map();
    void FillLists();
    void AppendLayerRow(const LayerMapInfo& entry);
    void AppendColorRow(const ColorMapInfo& entry);
    void ShowLists();
    ToolInstancePtr OuterDefaultTool() const;

    void OnRadio(wxCommandEvent& event);
    void OnEditorRequest(QvMessageEvent& event);
    void OnLayerEditEnd(wxGridEvent& event);
    void OnColorEditEnd(wxGridEvent& event);
    void OnAddRule(wxCommandEvent& event);
    void OnDeleteRule(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    // Gives the entry the tool of the name typed in the tool cell; true when it changed.
    template <class Entry>
    bool ApplyTool(Entry& entry, const std::string& name);
    // The end of an edit in the list of one of the map's lists: the key column through
    // editKey(map, entry, text), true when it changed the entry; the tool column by name.
    template <class Entry, class EditKey>
    void EditEntry(QvGroupListCtrl* list, const wxGridEvent& event, std::vector<Entry> (DxfLayerToolMap::*get)() const,
                   void (DxfLayerToolMap::*set)(std::vector<Entry>), EditKey&& editKey);

    ToolAssignmentRulePtr m_rule;
    DxfLayerToolMapType m_shown = DXF_MAP_NONE;
    QvGroupListCtrl* m_layers = nullptr;
    QvGroupListCtrl* m_colours = nullptr;
};

} // namespace Quorvant
