#pragma once
// What the main frame's ribbon holds, as data: categories of panels of buttons, each button a
// menu id with its text and tip from the string table and its icon's name (RibbonIcons).
//
//  - Start: the program's commands (data center, new tasks and parts, configuration, the
//    libraries, help), shown always;
//  - Part Edit: every action of the geometry editor's tables and of the cut-feature editor's
//    table, grouped as the string table groups their names, with zoom and undo/redo; shown
//    while a part document is active, on two pages: "Part Edit" (drawing and editing the
//    geometry) and "CAM Feature" (the cutting features, their reset dialogs, the CAM data);
//  - Sheet Edit: every action of the sheet layout editor's creation table and of the sequence
//    editor's registry, the task view's commands, the pane toggles, zoom and undo/redo; shown
//    while a task document is active, on four pages: "Sheet Edit" (the sheet's commands,
//    adding parts, the add-part pane's toggle, placing parts), "Edit CAM Feature" (the
//    features of the loops on the sheet, the movement points and remnant cut-lines of the
//    cutting path), "Sequence" (the cutting order) and "Panes" (the docking panes' toggles
//    with zoom and undo/redo).
//
// A category's pages share its menu; each page fits a window 1280 pixels wide, so no button
// waits behind the ribbon's scroll arrows. Zoom and undo/redo stand on the part pages and the
// sheet's "Panes" page; the wheel zooms every view, the View menu and the quick-access bar
// have them on every page.
//
// The editors' buttons come from the editors' own tables, so an action that a table gains
// gets a button; an action whose name this layout does not know yet gets the text
// "Action <id>" in a panel of its editor (ActionTextId answers 0 for it), which the layout's
// table test reports.
#include "frame/ui/EditorCommandIds.h"

#include <string>
#include <vector>

namespace Quorvant {

struct RibbonButtonDef {
    int command = 0;
    int textId = 0;   // the label's string; 0: `text` holds it
    std::string text; // UTF-8, when textId is 0
    int tipId = 0;    // 0: no tip
    std::string icon; // RibbonIcons name
};

struct RibbonPanelDef {
    int titleId = 0;
    std::vector<RibbonButtonDef> buttons;
    // The page of its category the panel stands on, by the page's title; 0: the category's
    // own page; RibbonLayout::EveryPage: each page of the category.
    int pageId = 0;
};

enum class RibbonContext { None, PartEdit, SheetEdit };

struct RibbonCategoryDef {
    int titleId = 0;
    RibbonContext context = RibbonContext::None; // None: always shown
    std::vector<RibbonPanelDef> panels;
};

// A docking pane that a button of the Sheet Edit category shows and hides.
struct RibbonPaneDef {
    int command = 0;
    std::string caption; // UTF-8
    // The add-part pane's toggle also stands beside the add-part buttons.
    bool addsParts = false;
};

class RibbonLayout {
public:
    RibbonLayout() = delete;

    static constexpr int StartText = 14120;
    static constexpr int PartEditText = 14102;
    static constexpr int SheetEditText = 14103;
    // The contextual categories' further pages.
    static constexpr int CamFeaturePageText = 13010;     // "CAM Feature"
    static constexpr int EditCamFeaturePageText = 14720; // "Edit CAM Feature"
    static constexpr int SequencePageText = 15600;       // "Sequence"
    static constexpr int PanesPageText = 14188;          // "Panes"
    static constexpr int EveryPage = -1;

    static RibbonCategoryDef StartCategory();
    static RibbonCategoryDef PartEditCategory();
    static RibbonCategoryDef SheetEditCategory(const std::vector<RibbonPaneDef>& panes);
    // The three categories in the ribbon's order.
    static std::vector<RibbonCategoryDef> Categories(const std::vector<RibbonPaneDef>& panes);
    // The titles of the category's pages in the ribbon's order, its own first.
    static std::vector<int> Pages(const RibbonCategoryDef& category);
    // Whether the panel stands on the category's page of the title.
    static bool IsOnPage(const RibbonCategoryDef& category, const RibbonPanelDef& panel, int pageId);
    // The quick-access buttons: save, save as, undo, redo.
    static std::vector<RibbonButtonDef> QuickAccess();

    // The action ids of an editor's table(s), ascending.
    static std::vector<int> EditorActions(EditorKind editor);
    // The string of an action's name; 0 when the layout knows none.
    static int ActionTextId(EditorKind editor, int actionId);
    // The label of a button: its string's translation, or its own text.
    static std::string Label(const RibbonButtonDef& button);
    static std::string Text(int id);
};

} // namespace Quorvant
