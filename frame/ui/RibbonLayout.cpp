/*
 * Describes the ribbon as data: categories hold panels, and panels hold buttons with a command,
 * texts and an icon name. For each editor, EditorActions collects the action ids on offer, and
 * AddEditorPanels looks each one up in the editor's place table to find its panel, name, tip and
 * icon. The category functions add fixed panels and spread the panels over pages, which Pages
 * lists and IsOnPage tests. Label turns a button into its visible text. The place tables are built
 * on first use and stay unchanged after that.
 */
#include "frame/ui/RibbonLayout.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutsequence/editor/SequenceActionRegistry.h"
#include "frame/ui/FrameCommandIds.h"
#include "frame/ui/GeometryEditorHost.h"
#include "frame/ui/PartView.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/TaskView.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutfeature/editor/CutFeatureActionType.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/TextById.h"

#include <algorithm>
#include <map>
#include <set>

namespace Quorvant {
namespace {

// An editor action's place on the ribbon: its panel's title, its name, its tip, its icon.
struct ActionPlace {
    // Text id of the panel's title, which is also the panel's identity: merging, paging and the
    // pane toggles find panels by it.
    int group;
    int text;
    // Text id of the tip, 0 where the row gives none.
    int tip;
    const char* icon;
};

using PlaceTable = std::map<int, ActionPlace>;

// Panel titles.
constexpr int DrawBasicText = 12190;    // "Draw Basic Geometry"
constexpr int DrawStandardText = 12200; // "Draw Standard Geometry"
constexpr int DrawArrayText = 12210;    // "Draw Array Geometry"
constexpr int EditText = 13106;         // "Edit"
constexpr int CamFeatureText = 13010;   // "CAM Feature"
constexpr int ViewText = 15740;         // "View"
constexpr int AddPartText = 14700;      // "Add Part"
constexpr int EditLayoutText = 14711;   // "Edit Part Layout"
constexpr int EditCamText = 14720;      // "Edit CAM Feature"
constexpr int SequenceText = 15600;     // "Sequence"
constexpr int BridgeText = 15607;       // "Bridge Sequence"
constexpr int ChainText = 15608;        // "Chain Sequence"
constexpr int MovePointText = 15611;    // "Movement Point"
constexpr int RemnantLineText = 15612;  // "Remnant Cut-Line"
constexpr int SheetText = 14189;        // "Sheet"
constexpr int PanesText = 14188;        // "Panes"
constexpr int ResetText = 13101;        // "Reset CAM Feature"
// A button's name in SequencePlaces, not a panel title.
constexpr int SortSequenceText = 14197; // "Sort Sequence"
// The CamParam button of StartCategory writes this id and the next as plain numbers, so a change
// here does not reach it.
constexpr int CamParamText = 15003;     // "CAM Param"
constexpr int CamParamTipText = 14170;  // "Set the CAM Param of the current part or sheet."
// The caption of CamDataAddDlg's template.
constexpr const char* AddCamDataCaption = "Add CAM Dataset";

// The hosts' own commands beside the editors' tables: the reset-on-part (or on-sheet)
// dialogs, the sheet's interference check and the "Sort Sequence" dialog.
const std::vector<std::pair<int, ActionPlace>>& ResetPlaces()
{
    // One list feeds both WithResets and MergeResets, so a reset dialog added here gets its table
    // row and its action id in the cut-feature editor and in the layout editor alike.
    static const std::vector<std::pair<int, ActionPlace>> places = {
        {GeometryEditorHost::ResetCornerAction, {ResetText, 13083, 0, "corner-edit"}},
        {GeometryEditorHost::ResetLeadAction, {ResetText, 19109, 0, "lead"}},
        {GeometryEditorHost::ResetToolAction, {ResetText, 13085, 0, "loop-tool"}},
        {GeometryEditorHost::ResetMicroJointAction, {ResetText, 13252, 0, "microjoint-edit"}},
        {GeometryEditorHost::ResetStartCutPointAction, {ResetText, 13142, 0, "start-point"}},
    };
    // The rows use the part host's ids but also go into LayoutPlaces, where the sheet host's ids
    // are meant.
    static_assert(int(GeometryEditorHost::ResetCornerAction) == int(SheetEditorHost::ResetCornerAction) &&
                      int(GeometryEditorHost::ResetStartCutPointAction) == int(SheetEditorHost::ResetStartCutPointAction),
                  "both hosts number their reset dialogs alike");
    return places;
}

PlaceTable WithResets(PlaceTable table)
{
    // emplace keeps a row already in the table, so an editor's own place for an id wins over the
    // reset row.
    for (const auto& [id, place] : ResetPlaces())
        table.emplace(id, place);
    return table;
}

const PlaceTable& GeometryPlaces()
{
    // The map sorts the rows by action id, so their order here does not decide the order of panels
    // or buttons; only the ids do. Variants may share a tip: DRAW_RECT and DRAW_EXPLODED_RECT both
    // use 12611 but differ in panel, name and icon.
    static const PlaceTable table = {
        {DRAW_LINE, {DrawBasicText, 12024, 12600, "draw-line"}},
        {DRAW_MULTILINE, {DrawBasicText, 14192, 12601, "draw-polyline"}},
        {DRAW_EXPLODED_RECT, {DrawBasicText, 14193, 12611, "draw-rect-lines"}},
        {DRAW_ARC, {DrawBasicText, 12025, 12602, "draw-arc"}},
        {DRAW_ARC_BY_3PTS, {DrawBasicText, 14194, 12602, "draw-arc-3pts"}},
        {DRAW_EXPLODED_ROUNDCORNER, {DrawBasicText, 12191, 12603, "draw-round-corner"}},
        {DRAW_RECT, {DrawStandardText, 12026, 12611, "draw-rect-hole"}},
        {DRAW_ROUNDCORNER, {DrawStandardText, 12033, 12603, "draw-round-corner-hole"}},
        {DRAW_CIRCLE, {DrawStandardText, 12028, 12610, "draw-circle"}},
        {DRAW_ELLIPSE, {DrawStandardText, 12030, 0, "draw-ellipse"}},
        {DRAW_SINGLED, {DrawStandardText, 12031, 12612, "draw-single-d"}},
        {DRAW_DOUBLED, {DrawStandardText, 12032, 0, "draw-double-d"}},
        {DRAW_TRIANGLE, {DrawStandardText, 12027, 12613, "draw-triangle"}},
        {DRAW_OBROUND, {DrawStandardText, 12029, 0, "draw-obround"}},
        {DRAW_RADSLOT, {DrawStandardText, 12034, 12614, "draw-radius-slot"}},
        {DRAW_LINEARRAY, {DrawArrayText, 12035, 12620, "array-line"}},
        {DRAW_ARCARRAY, {DrawArrayText, 12036, 12621, "array-arc"}},
        {DRAW_CIRCLEARRAY, {DrawArrayText, 12037, 12622, "array-circle"}},
        {DRAW_GRIDARRAY, {DrawArrayText, 12038, 12623, "array-grid"}},
        {EDIT_SELECT, {EditText, 12220, 12630, "select"}},
        {EDIT_DELETE, {EditText, 12254, 12631, "delete"}},
        {EDIT_EXPLODE, {EditText, 11034, 12632, "explode"}},
        {EDIT_COPY, {EditText, 12253, 12633, "copy"}},
        {EDIT_MOVE, {EditText, 12250, 12634, "move"}},
        {EDIT_ROTATE, {EditText, 12251, 12635, "rotate"}},
        {EDIT_OFFSET_LOOP, {EditText, 12222, 12637, "offset-loop"}},
    };
    return table;
}

const PlaceTable& CutFeaturePlaces()
{
    // Listing an action here does not create a button by itself: it shows only when EditorActions
    // returns its id for the cut-feature editor.
    static const PlaceTable table = WithResets({
        {EDIT_LOOP_TOOL, {CamFeatureText, 13085, 0, "loop-tool"}},
        {EDIT_LOOP_LEAD, {CamFeatureText, 13103, 0, "lead"}},
        {CHANGE_LOOP_START_PT, {CamFeatureText, 13104, 0, "start-point"}},
        {CHANGE_LOOP_CUT_SIDE, {CamFeatureText, 13107, 0, "cut-side"}},
        {CHANGE_LOOP_CUT_DIR, {CamFeatureText, 13108, 0, "cut-direction"}},
        {ADD_MICROJOINT, {CamFeatureText, 13220, 0, "microjoint-add"}},
        {EDIT_MICROJOINT, {CamFeatureText, 14190, 0, "microjoint-edit"}},
        {DELETE_MICROJOINT, {CamFeatureText, 13221, 0, "microjoint-delete"}},
        {ADD_CORNER, {CamFeatureText, 13230, 0, "corner-add"}},
        {EDIT_CORNER, {CamFeatureText, 13232, 0, "corner-edit"}},
        {DELETE_CORNER, {CamFeatureText, 13231, 0, "corner-delete"}},
    });
    return table;
}

const PlaceTable& LayoutPlaces()
{
    // The CAM rows reuse the cut-feature editor's names, such as 13103 for the lead, under the
    // sheet's own action ids and in a panel of their own. The interference check is a command of
    // the sheet host, and EditorActions adds its id separately.
    static const PlaceTable table = WithResets({
        {ADD_PARTPMT_FROM_DATACENTER, {AddPartText, 14701, 14750, "part-add-database"}},
        {ADD_PARTPMT_FROM_DXFDWG, {AddPartText, 14702, 14751, "part-add-drawing"}},
        {SELECT_PARTPMT, {EditLayoutText, 14710, 14760, "select"}},
        {SELECT_PARTINST, {EditLayoutText, 14508, 0, "select-instance"}},
        {SELECT_LOOPINST, {EditLayoutText, 14195, 14585, "select-loop"}},
        {DELETE_PARTPMT, {EditLayoutText, 14552, 14764, "delete"}},
        {ROTATE_PARTPMT, {EditLayoutText, 14556, 14767, "rotate"}},
        {MOVE_PARTPMT, {EditLayoutText, 14550, 14766, "move"}},
        {COPY_PARTPMT, {EditLayoutText, 14555, 14765, "copy"}},
        {GRID_PARTPMT, {EditLayoutText, 14713, 14762, "part-grid"}},
        {EXPLODE_GRID_PARTPMT, {EditLayoutText, 14714, 14763, "explode"}},
        {MEASURE_DISTANCE, {EditLayoutText, 14730, 14785, "measure"}},
        {EDIT_LOOPINST_LEAD, {EditCamText, 13103, 0, "lead"}},
        {ADJUST_LOOPINST_START_PT, {EditCamText, 13104, 0, "start-point"}},
        {ADJUST_LOOPINST_CUT_SIDE, {EditCamText, 13107, 0, "cut-side"}},
        {ADJUST_LOOPINST_CUT_DIR, {EditCamText, 13108, 0, "cut-direction"}},
        {ADD_LOOPINST_MICROJOINT, {EditCamText, 13220, 0, "microjoint-add"}},
        {EDIT_LOOPINST_MICROJOINT, {EditCamText, 14190, 0, "microjoint-edit"}},
        {DELETE_LOOPINST_MICROJOINT, {EditCamText, 13221, 0, "microjoint-delete"}},
        {ADD_LOOPINST_CORNER, {EditCamText, 13230, 0, "corner-add"}},
        {EDIT_LOOPINST_CORNER, {EditCamText, 13232, 0, "corner-edit"}},
        {DELETE_LOOPINST_CORNER, {EditCamText, 13231, 0, "corner-delete"}},
        {EDIT_LOOPINST_TOOL, {EditCamText, 13085, 0, "loop-tool"}},
        {SheetEditorHost::InterferenceAction, {EditCamText, 13102, 13322, "interference"}},
    });
    return table;
}

const PlaceTable& SequencePlaces()
{
    // Five panels come from this one table. Movement points and remnant cut-lines are sequence
    // actions too, but SheetEditCategory puts their panels on the CAM feature page, away from the
    // other three.
    static const PlaceTable table = {
        {SELECT_CUT_SEQUENCE, {SequenceText, 15715, 15900, "select"}},
        {DELETE_CUT_SEQUENCE, {SequenceText, 15714, 15906, "delete"}},
        {CHANGE_CUT_SEQUENCE_ORDER_1, {SequenceText, 15719, 15907, "sequence-order"}},
        {CHANGE_CUT_SEQUENCE_ORDER_2, {SequenceText, 15759, 15909, "sequence-order-after"}},
        {REPLACE_HOLE_CUT_SEQUENCE, {SequenceText, 15713, 15910, "sequence-replace-holes"}},
        {ADD_LOOP_SEQUENCE, {SequenceText, 15711, 15924, "sequence-add"}},
        {INSERT_LOOP_SEQUENCE, {SequenceText, 15712, 15923, "sequence-insert"}},
        {ADD_GRID_CUT_SEQUENCE, {SequenceText, 15763, 0, "sequence-grid"}},
        {REPLACE_AS_FLY_CUT_SEQUENCE, {SequenceText, 15764, 0, "sequence-fly-cut"}},
        {VIEW_CUT_SEQUENCE, {SequenceText, 15741, 0, "simulate"}},
        {ADD_BRIDGE_CUT_SEQUENCE, {BridgeText, 15716, 0, "bridge-add"}},
        {BREAK_BRIDGE_CUT_SEQUENCE, {BridgeText, 15717, 15973, "bridge-break"}},
        {CHANGE_BRIDGE_SEQUENCE_START_NODE, {BridgeText, 15758, 0, "bridge-start"}},
        {ADD_RESET_INSTRUCTION, {ChainText, 15730, 0, "reset-add"}},
        {DELETE_RESET_INSTRUCTION, {ChainText, 15731, 0, "reset-delete"}},
        {ADD_CHAIN_CUT_SEQUENCE, {ChainText, 15722, 0, "chain-add"}},
        {INSERT_CHAIN_CUT_NODE, {ChainText, 15760, 0, "chain-insert"}},
        {DELETE_CHAIN_CUT_NODE, {ChainText, 15762, 0, "chain-delete"}},
        {ADD_MOVE_PT, {MovePointText, 15720, 15962, "move-point-add"}},
        {DELETE_MOVE_PT, {MovePointText, 15721, 15960, "move-point-delete"}},
        {AUTO_REMNANT_CUTLINE, {RemnantLineText, 15727, 0, "remnant-line-auto"}},
        {ADD_REMNANT_CUTLINE, {RemnantLineText, 15728, 0, "remnant-line-add"}},
        {DELETE_REMNANT_CUTLINE, {RemnantLineText, 15729, 0, "remnant-line-delete"}},
        {SheetEditorHost::SortSequenceAction, {SequenceText, SortSequenceText, 16047, "sequence-sort"}},
    };
    return table;
}

const PlaceTable& Places(EditorKind editor)
{
    // Sequence leaves the switch so that the function ends in a return on every path; a value
    // outside the enumeration gets the sequence table as well.
    switch (editor) {
    case EditorKind::Geometry:
        return GeometryPlaces();
    case EditorKind::CutFeature:
        return CutFeaturePlaces();
    case EditorKind::Layout:
        return LayoutPlaces();
    case EditorKind::Sequence:
        break;
    }
    return SequencePlaces();
}

// The panel an action goes to when the layout does not know it: the editor's first panel.
int FallbackGroup(EditorKind editor)
{
    // The titles returned are ones the editors' tables use, so an unknown action joins a known
    // panel and follows it to its page.
    switch (editor) {
    case EditorKind::Geometry:
        return EditText;
    case EditorKind::CutFeature:
        return CamFeatureText;
    case EditorKind::Layout:
        return EditLayoutText;
    case EditorKind::Sequence:
        break;
    }
    return SequenceText;
}

// Puts the panels of the titles on the category's page of the title.
void PlaceOnPage(RibbonCategoryDef& category, std::initializer_list<int> panelTitles, int pageId)
{
    // Matches by title and touches only panels already in the category, so it has to run after
    // they are added. A title without a panel is ignored, and panels not listed keep their page.
    for (RibbonPanelDef& panel : category.panels)
        if (std::find(panelTitles.begin(), panelTitles.end(), panel.titleId) != panelTitles.end())
            panel.pageId = pageId;
}

// Leaves the button's own text unset: with a text id of 0 the caller has to fill it in, as Label
// falls back to it.
RibbonButtonDef Button(int command, int textId, int tipId, const char* icon)
{
    RibbonButtonDef button;
    button.command = command;
    button.textId = textId;
    button.tipId = tipId;
    button.icon = icon;
    return button;
}

// The editor's actions as panels, in the order of the panel titles' first appearance in the
// layout's table, each panel in the order of its table.
void AddEditorPanels(EditorKind editor, std::vector<RibbonPanelDef>& panels)
{
    const PlaceTable& places = Places(editor);
    std::vector<int> order; // panel titles, in the order of the table's rows
    // The map iterates by ascending action id, so the panel holding the editor's lowest placed id
    // comes first. Rows with groups 12190, 12190, 13106, 12190 give the order 12190, 13106.
    for (const auto& [id, place] : places)
        if (std::find(order.begin(), order.end(), place.group) == order.end())
            order.push_back(place.group);
    std::map<int, std::vector<RibbonButtonDef>> byGroup;
    for (int action : RibbonLayout::EditorActions(editor)) {
        // The editor goes into the command id because two editors can use one action number, as
        // the cut-feature and layout editors do for the resets.
        const int command = EditorCommandIds::MenuId(editor, action);
        const auto it = places.find(action);
        // An action without a row still gets a button, with the generic icon and a label made from
        // its number: action 77 reads "Action 77". So an id newer than the table remains
        // reachable.
        if (it == places.end()) {
            RibbonButtonDef unknown = Button(command, 0, 0, "action");
            unknown.text = "Action " + std::to_string(action);
            const int group = FallbackGroup(editor);
            // Without the title in the order, the loop below would not visit the group and the
            // button would be lost.
            if (std::find(order.begin(), order.end(), group) == order.end())
                order.push_back(group);
            byGroup[group].push_back(unknown);
            continue;
        }
        byGroup[it->second.group].push_back(Button(command, it->second.text, it->second.tip, it->second.icon));
    }
    for (int group : order) {
        // A title can have rows but no buttons, when the editor offers none of their actions; no
        // empty panel is made.
        auto found = byGroup.find(group);
        if (found == byGroup.end() || found->second.empty())
            continue;
        // Panels that share a title (two editors' "Edit") take each other's buttons.
        auto same = std::find_if(panels.begin(), panels.end(), [group](const RibbonPanelDef& p) {
            return p.titleId == group;
        });
        // Buttons join behind those already there. The panel keeps its position, so the editor
        // added first decides where it stands.
        if (same != panels.end())
            same->buttons.insert(same->buttons.end(), found->second.begin(), found->second.end());
        else
            panels.push_back(RibbonPanelDef{group, found->second});
    }
}

RibbonPanelDef ViewPanel()
{
    RibbonPanelDef view{ViewText,
                          {Button(ViewCommand::ZoomAll, 14515, 12640, "zoom-fit-best"),
                           Button(ViewCommand::ZoomIn, 14516, 12641, "zoom-in"),
                           Button(ViewCommand::ZoomOut, 14517, 12642, "zoom-out"),
                           Button(ViewCommand::ViewOffset, 14518, 0, "view-offset"),
                           Button(FrameworkCommand::Undo, 17131, 14165, "edit-undo"),
                           Button(FrameworkCommand::Redo, 17132, 14165, "edit-redo")}};
    // The default for a view panel; SheetEditCategory replaces it to keep the panel on one page.
    view.pageId = RibbonLayout::EveryPage;
    return view;
}

template <class Ids>
void Merge(std::set<int>& into, const Ids& ids)
{
    // Duplicate ids collapse in the set, so overlapping tables yield one button per action.
    into.insert(ids.begin(), ids.end());
}

void MergeResets(std::set<int>& into)
{
    for (const auto& [id, place] : ResetPlaces())
        into.insert(id);
}

} // namespace

std::string RibbonLayout::Text(int id)
{
    return TextById::Get(id);
}

std::string RibbonLayout::Label(const RibbonButtonDef& button)
{
    if (button.textId == 0)
        return button.text;
    // A command text of the framework is its prompt, a line break and its short name.
    const std::string text = Text(button.textId);
    // Takes what follows the last line break: in "Save the document\nSave" the break is at index
    // 17 and substr(18) gives "Save". A text without a break is used whole.
    const size_t lineBreak = text.rfind('\n');
    return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

std::vector<int> RibbonLayout::EditorActions(EditorKind editor)
{
    // An ordered set: the ids come out ascending, which sets the order of the buttons inside each
    // panel.
    std::set<int> ids;
    switch (editor) {
    case EditorKind::Geometry:
        Merge(ids, GeometryActionTable::DrawIds());
        Merge(ids, GeometryActionTable::EditIds());
        break;
    case EditorKind::CutFeature:
        Merge(ids, CutFeatureActionTable::Types());
        Merge(ids, CutFeatureActionTable::MissingTypes());
        MergeResets(ids);
        break;
    case EditorKind::Layout:
        Merge(ids, PartLayoutActionTable::AllCodes());
        MergeResets(ids);
        ids.insert(SheetEditorHost::InterferenceAction);
        break;
    case EditorKind::Sequence:
        Merge(ids, SequenceActionRegistry::TableIds());
        // The registry's program may be absent; then only the ids of TableIds and the sort command
        // are offered.
        if (const auto program = SequenceActionRegistry::Program())
            Merge(ids, program->Ids());
        ids.insert(SheetEditorHost::SortSequenceAction);
        break;
    }
    return {ids.begin(), ids.end()};
}

int RibbonLayout::ActionTextId(EditorKind editor, int actionId)
{
    const PlaceTable& places = Places(editor);
    const auto it = places.find(actionId);
    // 0 tells the caller that the action has no place, the same value Label takes as no text id.
    return it == places.end() ? 0 : it->second.text;
}

RibbonCategoryDef RibbonLayout::StartCategory()
{
    using namespace ProgramCommand;
    RibbonCategoryDef start{StartText, RibbonContext::None, {}};
    // NewPartDocFromDxfDwg stands in two panels under different names, 14122 and 14129; both
    // buttons send the same command. The panels name no page here, as this category is not spread
    // over several.
    start.panels = {
        {14121,
         {Button(OpenDataCenter, 14121, 14160, "data-center"), Button(NewPartDocFromDxfDwg, 14122, 14162, "document-open"),
          Button(DataImport, 14123, 14160, "data-import")}},
        {14125,
         {Button(NewTaskDoc, 14126, 14163, "task-empty-sheet"), Button(NewTaskDocFromNesting, 14127, 14164, "task-nesting"),
          Button(NewTaskDocFromCcdPhoto, 14132, 14164, "task-ccd")}},
        {14128, {Button(NewPartDocFromDxfDwg, 14129, 14162, "part-from-drawing"), Button(NewPartDoc, 14130, 14161, "part-empty")}},
        {14131,
         {Button(CamParam, 15003, 14170, "cam-param"), Button(Options, 14134, 14171, "preferences-system"),
          Button(DefaultTemplates, 14217, 0, "report-default"), Button(TemplateDesigner, 14218, 0, "report-design")}},
        {14140,
         {Button(MachinePage, 17011, 14172, "machine-library"), Button(ExpertPage, 17012, 14173, "expert-library"),
          Button(MaterialPage, 17013, 14174, "material-library")}},
        {14150,
         {Button(HelpVideo, 14151, 14180, "help-video"), Button(HelpFile, 14152, 14181, "help-browser"),
          Button(WebSite, 14153, 14182, "web-browser"), Button(About, 14155, 14184, "help-about")}},
    };
    return start;
}

RibbonCategoryDef RibbonLayout::PartEditCategory()
{
    RibbonCategoryDef part{PartEditText, RibbonContext::PartEdit, {}};
    // The order of these calls is the order of the panels: drawing and editing, cut features, CAM
    // data, view.
    AddEditorPanels(EditorKind::Geometry, part.panels);
    AddEditorPanels(EditorKind::CutFeature, part.panels);
    // The part's CAM data sets; the button reads as the dialog it opens.
    RibbonButtonDef addCamData = Button(PartView::AddCamDataCommand, 0, CamParamTipText, "cam-param");
    // Translated from the caption string, since the button has no text id. It is fixed when the
    // category is built, whereas texts given by id are looked up on each Label call.
    addCamData.text = MultiLanguageMgr::GetInstance()->TranslateString(std::string(AddCamDataCaption));
    part.panels.push_back({CamParamText, {addCamData}});
    part.panels.push_back(ViewPanel());
    // Runs last because it only reaches panels already added. The drawing and edit panels stay on
    // the category's own page, and the view panel on every page.
    PlaceOnPage(part, {CamFeatureText, ResetText, CamParamText}, CamFeaturePageText);
    return part;
}

RibbonCategoryDef RibbonLayout::SheetEditCategory(const std::vector<RibbonPaneDef>& panes)
{
    RibbonCategoryDef sheet{SheetEditText, RibbonContext::SheetEdit, {}};
    sheet.panels.push_back(
        {SheetText,
         {Button(TaskView::NewSheetCommand, 16511, 0, "sheet-new"),
          Button(TaskView::AutoSequenceCommand, 15703, 0, "sequence-auto"),
          Button(TaskView::ViewNcCommand, 18522, 18890, "nc-generate"),
          Button(TaskView::SendNcCommand, 14185, 0, "nc-send"),
          Button(TaskView::PreviewSheetReportCommand, 14215, 0, "report-preview"),
          Button(TaskView::PrintSheetReportCommand, 14216, 0, "document-print"),
          Button(TaskView::PreviewLabelsCommand, 14219, 0, "label-preview"),
          Button(TaskView::PrintLabelsCommand, 14220, 0, "label-print"),
          Button(TaskView::RemnantCommand, 14725, 14780, "remnant"),
          Button(TaskView::DeleteSheetCommand, 14186, 0, "sheet-delete")}});
    // Layout comes before sequence, and the pane loop below needs its "Add Part" panel to be there
    // already.
    AddEditorPanels(EditorKind::Layout, sheet.panels);
    AddEditorPanels(EditorKind::Sequence, sheet.panels);
    RibbonPanelDef paneToggles{PanesText, {}, PanesPageText};
    for (const RibbonPaneDef& pane : panes) {
        RibbonButtonDef toggle = Button(pane.command, 0, 0, "pane");
        // Panes come with a ready caption, so the text id stays 0 and Label returns this text.
        toggle.text = pane.caption;
        paneToggles.buttons.push_back(toggle);
        // Parts are added from the pane: its toggle stands by the add-part buttons too.
        if (pane.addsParts)
            for (RibbonPanelDef& panel : sheet.panels)
                if (panel.titleId == AddPartText)
                    panel.buttons.push_back(toggle);
    }
    // Without panes the panel is left out, but its page remains, because the view panel stands on
    // it.
    if (!paneToggles.buttons.empty())
        sheet.panels.push_back(paneToggles);
    // The sheet's pages are full: zoom and undo/redo stand beside the panes.
    sheet.panels.push_back(ViewPanel());
    sheet.panels.back().pageId = PanesPageText;
    // After both calls the pages are, in order, the category's own with the sheet, add-part and
    // layout panels, then CAM features, sequence and panes.
    PlaceOnPage(sheet, {EditCamText, ResetText, MovePointText, RemnantLineText}, EditCamFeaturePageText);
    PlaceOnPage(sheet, {SequenceText, BridgeText, ChainText}, SequencePageText);
    return sheet;
}

std::vector<RibbonCategoryDef> RibbonLayout::Categories(const std::vector<RibbonPaneDef>& panes)
{
    return {StartCategory(), PartEditCategory(), SheetEditCategory(panes)};
}

std::vector<int> RibbonLayout::Pages(const RibbonCategoryDef& category)
{
    // The category's own page comes first even if no panel is on it; the others follow in the
    // order of their first panels. The part category gives PartEditText and CamFeaturePageText:
    // its view panel, being on every page, adds none.
    std::vector<int> pages{category.titleId};
    for (const RibbonPanelDef& panel : category.panels)
        if (panel.pageId != 0 && panel.pageId != EveryPage &&
            std::find(pages.begin(), pages.end(), panel.pageId) == pages.end())
            pages.push_back(panel.pageId);
    return pages;
}

bool RibbonLayout::IsOnPage(const RibbonCategoryDef& category, const RibbonPanelDef& panel, int pageId)
{
    // A panel's page id of 0 stands for the category's own page, whose id is the category's title.
    // So a panel with 0 in the part category matches PartEditText and no other page.
    return panel.pageId == EveryPage || (panel.pageId == 0 ? category.titleId : panel.pageId) == pageId;
}

std::vector<RibbonButtonDef> RibbonLayout::QuickAccess()
{
    // Undo and redo use the same commands and texts as in ViewPanel, so both places act alike.
    return {Button(ProgramCommand::Save, 57603, 0, "document-save"),
            Button(ProgramCommand::SaveAs, 57604, 0, "document-save-as"),
            Button(FrameworkCommand::Undo, 17131, 14165, "edit-undo"),
            Button(FrameworkCommand::Redo, 17132, 14165, "edit-redo")};
}

} // namespace Quorvant
