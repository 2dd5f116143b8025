/*
 * Code is generated by passing a macro E to the table: E receives a row's name, number, category
 * and field macro, and calls that field macro with its own F and L to emit something for each
 * field. The field macros below are built from small helpers that derive getter and attribute from
 * the field's name, and spell out F or L where these differ. Nothing here names a type directly;
 * the kinds get their meaning where the table is expanded.
 */
#pragma once
// The one table of the 44 recorded event kinds. It drives the event classes
// (TestCaseEvents.h), the enumeration of their type numbers, the script writer and reader,
// and the application's recording methods; nothing about an event is spelt twice.
//
// QV_TEST_CASE_EVENT_TABLE(E) calls, per event kind, in the order of the type numbers:
//     E(Name, TypeNumber, Category, FIELDS)
// where the class is Name##Event, the script element is Name, Category is a
// TestCaseEventCategory enumerator, and FIELDS(F, L) lists the fields after the comment in
// constructor, memory and script order:
//     F(Kind, Field, Getter, "Attribute")          one value, written as an attribute
//     L(Kind, Field, Getter, "Child", "ChildAttr")  a list, written as one child element
//                                                   per entry with one attribute
// Kind is one of the structs of TestCaseFieldKind.h.

#define QV_TEST_CASE_EVENT_TABLE(E)                                                            \
    E(SelectComboBoxItemOnDialog, 1, UserAction, QV_TCE_SelectComboBoxItemOnDialog)            \
    E(ClickButtonOnDialog, 2, UserAction, QV_TCE_ClickButtonOnDialog)                          \
    E(ClickButtonOnTaskManagementWidget, 3, UserAction, QV_TCE_ClickButtonOnTaskManagementWidget) \
    E(ClickCheckBoxOnDialog, 4, UserAction, QV_TCE_ClickCheckBoxOnDialog)                      \
    E(SelectTableRowOnDialog, 5, UserAction, QV_TCE_SelectTableRowOnDialog)                    \
    E(SelectTreeItemOnDialog, 6, UserAction, QV_TCE_SelectTreeItemOnDialog)                    \
    E(ModifyEditBoxContentOnDialog, 7, UserAction, QV_TCE_ModifyEditBoxContentOnDialog)        \
    E(ClickButtonOnMessageBox, 8, UserAction, QV_TCE_ClickButtonOnMessageBox)                  \
    E(ClickMenuButtonItemOnDialog, 9, UserAction, QV_TCE_ClickMenuButtonItemOnDialog)          \
    E(ModifyGridCellTextOnDialog, 10, UserAction, QV_TCE_ModifyGridCellTextOnDialog)           \
    E(ClickCheckBoxOfTableOnDialog, 11, UserAction, QV_TCE_ClickCheckBoxOfTableOnDialog)       \
    E(ClickNewOpenButtonOnStartPage, 12, UserAction, QV_TCE_ClickNewOpenButtonOnStartPage)     \
    E(ClickRadioButtonOnDialog, 13, UserAction, QV_TCE_ClickRadioButtonOnDialog)               \
    E(ClickConfigItemButtonOnParamConfigPage, 14, UserAction,                                  \
        QV_TCE_ClickConfigItemButtonOnParamConfigPage)                                         \
    E(ClickImageStaticOnDialog, 15, UserAction, QV_TCE_ClickImageStaticOnDialog)               \
    E(SelectTabCtrlTabOnDialog, 16, UserAction, QV_TCE_SelectTabCtrlTabOnDialog)               \
    E(LButtonDownOnDialog, 17, UserAction, QV_TCE_LButtonDownOnDialog)                         \
    E(SelectListBoxItemOnDialog, 18, UserAction, QV_TCE_SelectListBoxItemOnDialog)             \
    E(ClickColorButtonOnDialog, 19, UserAction, QV_TCE_ClickColorButtonOnDialog)               \
    E(ClickRecentDocButtonOnStartPage, 20, UserAction, QV_TCE_ClickRecentDocButtonOnStartPage) \
    E(DoubleClickTreeItemOnDialog, 21, UserAction, QV_TCE_DoubleClickTreeItemOnDialog)         \
    E(LButtonDownOnView, 100, UserAction, QV_TCE_LButtonDownOnView)                            \
    E(LButtonUpOnView, 101, UserAction, QV_TCE_LButtonUpOnView)                                \
    E(MoveMouseOnView, 102, UserAction, QV_TCE_MoveMouseOnView)                                \
    E(KeyDownOnView, 103, UserAction, QV_TCE_KeyDownOnView)                                    \
    E(MouseWheelOnView, 104, UserAction, QV_TCE_MouseWheelOnView)                              \
    E(MButtonDownOnView, 105, UserAction, QV_TCE_MButtonDownOnView)                            \
    E(ClickButtonOnRibbon, 200, UserAction, QV_TCE_ClickButtonOnRibbon)                        \
    E(PropertyChangedOfPropertyGridOnPanel, 201, UserAction,                                   \
        QV_TCE_PropertyChangedOfPropertyGridOnPanel)                                           \
    E(VerifyControlOnDialog, 400, ControlCheck, QV_TCE_VerifyControlOnDialog)                  \
    E(VerifyCloseButtonOfDocCanbePressed, 401, ControlCheck,                                   \
        QV_TCE_VerifyCloseButtonOfDocCanbePressed)                                             \
    E(VerifyEditBoxContentOnDialog, 402, ControlCheck, QV_TCE_VerifyEditBoxContentOnDialog)    \
    E(VerifyButtonOnRibbon, 403, ControlCheck, QV_TCE_VerifyButtonOnRibbon)                    \
    E(VerifyPartPlacementCountOnView, 500, DataCheck, QV_TCE_VerifyPartPlacementCountOnView)   \
    E(CloseDocument, 700, UserAction, QV_TCE_CloseDocument)                                    \
    E(AddDxfdwgToNestOnNestScheduleDialog, 701, UserAction,                                    \
        QV_TCE_AddDxfdwgToNestOnNestScheduleDialog)                                            \
    E(AddDxfdwgToMaterialLibOnDialog, 702, UserAction, QV_TCE_AddDxfdwgToMaterialLibOnDialog)  \
    E(AddDxfdwgToTaskOnTaskPartManagementDialog, 703, UserAction,                              \
        QV_TCE_AddDxfdwgToTaskOnTaskPartManagementDialog)                                      \
    E(UndoRedo, 704, UserAction, QV_TCE_UndoRedo)                                              \
    E(OpenDataCenterDialog, 705, UserAction, QV_TCE_OpenDataCenterDialog)                      \
    E(SaveCurrentDoc, 706, UserAction, QV_TCE_SaveCurrentDoc)                                  \
    E(SaveAsCurrentDoc, 707, UserAction, QV_TCE_SaveAsCurrentDoc)                              \
    E(ExecutePopupMenuCommandInDialog, 708, UserAction, QV_TCE_ExecutePopupMenuCommandInDialog) \
    E(ExecutePopupMenuCommandInView, 709, UserAction, QV_TCE_ExecutePopupMenuCommandInView)

// Fields shared by most dialog events.
#define QV_TCE_DIALOG(F) F(Int, DialogTemplateID, GetDialogTemplateID, "DialogTemplateID")
// QV_TCE_INT(F, Index) becomes F(Int, Index, GetIndex, "Index"). Renaming a field therefore
// renames its getter and its script attribute too, and the reader then drops events from scripts
// that still have the old attribute.
#define QV_TCE_INT(F, Field) F(Int, Field, Get##Field, #Field)
// The generated getter returns a reference into the event, so it is valid only as long as the
// event lives.
#define QV_TCE_TEXT(F, Field) F(Text, Field, Get##Field, #Field)
// Used for mouse positions in a view; the click position in a dialog is kept in ints instead.
#define QV_TCE_DOUBLE(F, Field) F(Double, Field, Get##Field, #Field)
// Takes only L, since it adds a list and no single value. An element without children gives an
// empty list, which the reader accepts as complete.
#define QV_TCE_DXFDWG_PATHS(L) \
    L(TextList, DxfdwgFullPaths, GetDxfdwgFullPaths, "DxfdwgFullPath", "Path")

// The generated constructor takes (int DialogTemplateID, int ComboBoxID, int Index). As all three
// are ints, reordering them here still compiles at every call but changes what the arguments mean.
#define QV_TCE_SelectComboBoxItemOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, ComboBoxID) QV_TCE_INT(F, Index)
// L is unused but must stay a parameter, because E calls every field macro with both F and L.
#define QV_TCE_ClickButtonOnDialog(F, L) QV_TCE_DIALOG(F) QV_TCE_INT(F, ButtonID)
// The dialog is told by a flag and an index here, not by a template ID. The reader takes the flag
// as true only for the number 1.
#define QV_TCE_ClickButtonOnTaskManagementWidget(F, L)                          \
    F(Bool, IsTaskPartInfoDlg, GetIsTaskPartInfoDlg, "IsTaskPartInfoDlg")      \
    QV_TCE_INT(F, DialogIndex) QV_TCE_INT(F, ButtonID)
// Carries no check state, unlike the click on a check box in a table.
#define QV_TCE_ClickCheckBoxOnDialog(F, L) QV_TCE_DIALOG(F) QV_TCE_INT(F, CheckBoxID)
// Single values and a list can be mixed in one row. Two children with Index 2 and 5 give the list
// {2, 5}, in script order and with duplicates kept.
#define QV_TCE_SelectTableRowOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, TableID) L(IntList, RowIndexs, GetRowIndexs, "RowIndex", "Index")
// Each path sits in the Path attribute of a child element, while a double click on a tree item has
// one Path on the event's own element.
#define QV_TCE_SelectTreeItemOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, TreeID)  \
    L(TextList, TreeItemPaths, GetTreeItemPaths, "ItemPath", "Path")
// The fields match those of VerifyEditBoxContentOnDialog, but this row is an action, so it is
// asked once and not repeated.
#define QV_TCE_ModifyEditBoxContentOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, EditBoxID) QV_TCE_TEXT(F, Content)
#define QV_TCE_ClickButtonOnMessageBox(F, L) QV_TCE_INT(F, ButtonID)
// MenuItemID is spelt out because its getter is GetMenuID, which QV_TCE_INT would have named
// GetMenuItemID.
#define QV_TCE_ClickMenuButtonItemOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, ButtonID) F(Int, MenuItemID, GetMenuID, "MenuItemID")
// Four ints precede the text, with the row before the column. Swapping those two compiles without
// a complaint.
#define QV_TCE_ModifyGridCellTextOnDialog(F, L)                                       \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, GridID) QV_TCE_INT(F, RowIndex) QV_TCE_INT(F, ColumnIndex) \
    QV_TCE_TEXT(F, CellContent)
// The status is an Int and not a Bool, so a 2 in the script stays 2 where a Bool would have turned
// it into false.
#define QV_TCE_ClickCheckBoxOfTableOnDialog(F, L)                                  \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, TableID) QV_TCE_INT(F, RowIndex)               \
    QV_TCE_INT(F, CheckStatusBeforeClick)
// The constructor takes an int and the member is unsigned, so -1 is stored as 4294967295 where
// unsigned has 32 bits.
#define QV_TCE_ClickNewOpenButtonOnStartPage(F, L) \
    F(UIntFromInt, NewOpenDocActionType, GetNewOpenDocActionType, "NewOpenDocActionType")
#define QV_TCE_ClickRadioButtonOnDialog(F, L) QV_TCE_DIALOG(F) QV_TCE_INT(F, RadioButtonID)
#define QV_TCE_ClickConfigItemButtonOnParamConfigPage(F, L) QV_TCE_INT(F, ConfigItemButtonIndex)
#define QV_TCE_ClickImageStaticOnDialog(F, L) QV_TCE_DIALOG(F) QV_TCE_INT(F, StaticID)
#define QV_TCE_SelectTabCtrlTabOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, TabCtrlID) QV_TCE_INT(F, Index)
// The whole field name, suffix included, is also the attribute name in the script.
#define QV_TCE_LButtonDownOnDialog(F, L)                                   \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, ClickPositionX_basedDialogLeftTopPt) \
    QV_TCE_INT(F, ClickPositionY_basedDialogLeftTopPt)
// This has the same three-int shape as the combo box row, but the generated classes are unrelated
// types, so one cannot be passed for the other.
#define QV_TCE_SelectListBoxItemOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, ListBoxID) QV_TCE_INT(F, Index)
// The colour is read as a decimal number: a text such as 0xFF would stop at the x and give 0.
#define QV_TCE_ClickColorButtonOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, ButtonID) QV_TCE_INT(F, Color)
#define QV_TCE_ClickRecentDocButtonOnStartPage(F, L) QV_TCE_INT(F, ButtonIndex)
// The attribute is Path although the field is TreeItemPath, hence the spelt-out F.
#define QV_TCE_DoubleClickTreeItemOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, TreeID) F(Text, TreeItemPath, GetTreeItemPath, "Path")
// The flag is spelt out because its getter has an extra "Is", GetIsCtrlKeyDown, that the attribute
// lacks.
#define QV_TCE_LButtonDownOnView(F, L)                                       \
    QV_TCE_TEXT(F, ViewName) QV_TCE_DOUBLE(F, ClickPositionX) QV_TCE_DOUBLE(F, ClickPositionY) \
    F(Bool, CtrlKeyDown, GetIsCtrlKeyDown, "CtrlKeyDown")
// Reusing the button-down list keeps both events alike: a field added there appears here too, in a
// class of its own.
#define QV_TCE_LButtonUpOnView(F, L) QV_TCE_LButtonDownOnView(F, L)
// The constructor has the same parameter types as the one for a left button press, but the flag is
// about the middle button and not Ctrl.
#define QV_TCE_MoveMouseOnView(F, L)                                         \
    QV_TCE_TEXT(F, ViewName) QV_TCE_DOUBLE(F, MousePositionX) QV_TCE_DOUBLE(F, MousePositionY) \
    F(Bool, MButtonDown, GetIsMButtonDown, "MButtonDown")
#define QV_TCE_KeyDownOnView(F, L)                         \
    QV_TCE_TEXT(F, ViewName) QV_TCE_INT(F, VirtualKeyCode) \
    F(Bool, CtrlKeyDown, GetIsCtrlKeyDown, "CtrlKeyDown")
// The delta comes before the position, so the argument order differs from the other mouse events.
// Delta is both the kind and the field; the generated code qualifies the kind with its namespace,
// which keeps them apart.
#define QV_TCE_MouseWheelOnView(F, L)                          \
    QV_TCE_TEXT(F, ViewName) F(Delta, Delta, GetDelta, "Delta") \
    QV_TCE_DOUBLE(F, MousePositionX) QV_TCE_DOUBLE(F, MousePositionY)
#define QV_TCE_MButtonDownOnView(F, L) \
    QV_TCE_TEXT(F, ViewName) QV_TCE_DOUBLE(F, ClickPositionX) QV_TCE_DOUBLE(F, ClickPositionY)
// Unlike the dialog rows, the ID is unsigned in the constructor as well as in the member.
#define QV_TCE_ClickButtonOnRibbon(F, L) F(UInt, ButtonID, GetButtonID, "ButtonID")
// The value is carried as text whatever its type; BasicDataType travels beside it as a number.
// Three texts follow one another in this list apart from that number, so their order needs care.
#define QV_TCE_PropertyChangedOfPropertyGridOnPanel(F, L)                              \
    QV_TCE_INT(F, DockPanelID) QV_TCE_INT(F, PropertyGridID) QV_TCE_TEXT(F, GroupName) \
    QV_TCE_TEXT(F, PropertyName) F(BasicType, BasicDataType, GetBasicDataType, "BasicDataType") \
    QV_TCE_TEXT(F, PropertyValue)
// Only the control is named; no expected state is carried.
#define QV_TCE_VerifyControlOnDialog(F, L) QV_TCE_DIALOG(F) QV_TCE_INT(F, ControlID)
#define QV_TCE_VerifyCloseButtonOfDocCanbePressed(F, L) QV_TCE_TEXT(F, DocumentName)
#define QV_TCE_VerifyEditBoxContentOnDialog(F, L) \
    QV_TCE_DIALOG(F) QV_TCE_INT(F, EditBoxID) QV_TCE_TEXT(F, Content)
#define QV_TCE_VerifyButtonOnRibbon(F, L) F(UInt, ButtonID, GetButtonID, "ButtonID")
// The expected count is the event's only field. This is the one DataCheck row, and the worker
// repeats it just as it does a ControlCheck.
#define QV_TCE_VerifyPartPlacementCountOnView(F, L) QV_TCE_INT(F, PartPlacementCount)
#define QV_TCE_CloseDocument(F, L) QV_TCE_TEXT(F, DocumentName)
// The list comes first, so the constructor takes the vector of paths before the text.
#define QV_TCE_AddDxfdwgToNestOnNestScheduleDialog(F, L) \
    QV_TCE_DXFDWG_PATHS(L) QV_TCE_TEXT(F, DataCenterPath)
// Here F is the unused parameter. The constructor has a single vector argument and is explicit, so
// a plain vector does not turn into an event by itself.
#define QV_TCE_AddDxfdwgToMaterialLibOnDialog(F, L) QV_TCE_DXFDWG_PATHS(L)
// Three texts follow the paths, and the compiler cannot tell them apart if a caller mixes them up.
#define QV_TCE_AddDxfdwgToTaskOnTaskPartManagementDialog(F, L)                       \
    QV_TCE_DXFDWG_PATHS(L) QV_TCE_TEXT(F, DataCenterPath) QV_TCE_TEXT(F, ExpertLibItemName) \
    QV_TCE_TEXT(F, ParamConfigName)
// One event serves both directions: IsUndo is 1 for undo, and any other number reads as false.
#define QV_TCE_UndoRedo(F, L) QV_TCE_TEXT(F, ViewName) F(Bool, IsUndo, GetIsUndo, "IsUndo")
// An empty list still needs its macro, since the row names it. The constructor then has no
// parameters, and the reader accepts the element without attributes.
#define QV_TCE_OpenDataCenterDialog(F, L)
#define QV_TCE_SaveCurrentDoc(F, L)
#define QV_TCE_SaveAsCurrentDoc(F, L)
// The dialog is identified by number, whereas the view in the next row is identified by its name.
#define QV_TCE_ExecutePopupMenuCommandInDialog(F, L) QV_TCE_DIALOG(F) QV_TCE_INT(F, CommandID)
#define QV_TCE_ExecutePopupMenuCommandInView(F, L) QV_TCE_TEXT(F, ViewName) QV_TCE_INT(F, CommandID)

// Helpers for code generated from the table: QV_TCE_DROP_FIRST(~ , a, b) gives a, b, so that
// a field macro may emit ", item" and the list still starts without a comma.
#define QV_TCE_DROP_FIRST(...) QV_TCE_DROP_FIRST_(__VA_ARGS__)
// The second step is needed because the commas appear only once the field macros are expanded.
// Called directly, this would see "~ FIELDS(...)" as one argument and drop everything; after
// expansion, "~ , int A, int B" leaves "int A, int B".
#define QV_TCE_DROP_FIRST_(first, ...) __VA_ARGS__
