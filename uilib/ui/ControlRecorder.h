#pragma once
// The one routine by which the system's controls record a user's action on them while a UI
// test case is being recorded (run mode 1 of the application):
//   1. (the three buttons with a do-not-record switch stop here when it is set);
//   2. the recording hub of the program (ApplicationCore::GetCurrent), else warning 65452;
//   3. nothing outside run mode 1;
//   4. the control's direct parent must be a dialog of the system (IQvDialog), else the
//      control's own warning code and nothing;
//   5. the dialog's and the control's captions at the moment of the action;
//   6. the check event (VerifyControlOnDialog) where the control has one, then the action.
// The handlers that call it always let the event go on (Skip), so the dialog sees it as
// before: recording never changes what the control or the dialog do.
#include "uilib/ApplicationCore.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace Quorvant {

class IQvDialog;

// The comments of the recorded events, byte for byte: %s is replaced by the dialog caption,
// then by the control caption.
namespace RecordComment {
inline constexpr const char* ButtonCheck = "验证对话框[%s]上的按钮[%s]是否可被鼠标点到";
inline constexpr const char* ButtonClick = "点击对话框[%s]上的按钮[%s]";
inline constexpr const char* ColorButtonCheck = "验证对话框[%s]上的颜色按钮[%s]是否可被鼠标点到";
inline constexpr const char* ColorButtonClick = "点击对话框[%s]上的颜色按钮[%s]";
inline constexpr const char* CheckBoxCheck = "验证对话框[%s]上的复选框[%s]是否可被鼠标点到";
inline constexpr const char* CheckBoxClick = "点击对话框[%s]上的复选框[%s]";
inline constexpr const char* RadioCheck = "验证对话框[%s]上的单选按钮[%s]是否可被鼠标点到";
inline constexpr const char* RadioClick = "点击对话框[%s]上的单选按钮[%s]";
inline constexpr const char* EditCheck = "验证对话框[%s]上的编辑框是否可被鼠标点到";
inline constexpr const char* EditModify = "编辑对话框[%s]上的编辑框中的内容";
inline constexpr const char* ComboSelect = "选择组合框中的这个条目[%s]";
inline constexpr const char* ListBoxSelect = "选择列表控件的某一项";
inline constexpr const char* TabSelect = "选择标签控件的一个标签";
inline constexpr const char* PropertyChanged = "修改[%s]面板中[%s]属性组下[%s]属性的值。";
inline constexpr const char* MessageBoxClick = "点击消息提示对话框的按钮";
inline constexpr const char* RibbonClick = "点击[%s]ribbon按钮";
} // namespace RecordComment

// The warning codes of the controls whose parent is not a dialog of the system.
namespace RecordCode {
inline constexpr int Button = 68120;
inline constexpr int ColorButton = 21387;
inline constexpr int CheckBox = 65646; // check box, radio button and combo box
inline constexpr int ListBox = 647100; // list box and tab control
inline constexpr int EditBox = 32011;
inline constexpr int GridParent = 218769;
inline constexpr int PropertyWithoutGroup = 236984;
inline constexpr int PropertyValueType = 967458;
inline constexpr int PropertyNotFound = 476389;
} // namespace RecordCode

class ControlRecorder {
public:
    // What a dialog action appends, given the dialog's template id and the control's id.
    using DialogAction = std::function<void(ApplicationCore& hub, int templateId, int itemId)>;

    // Steps 2 and 3: the hub while the program records, else null.
    static ApplicationCore* RecordingHub();
    // Step 4: the direct parent of the control as a dialog of the system; null after warning
    // `code` when it is not one.
    static const IQvDialog* ParentDialog(const wxWindow* control, int code);

    // Steps 2 to 6 for a control with a check event: VerifyControlOnDialog with the check
    // comment, then `action`, which appends its event with the action comment (given).
    // `controlCaption` false leaves the control's caption out (the edit box).
    using CommentedAction = std::function<void(ApplicationCore& hub, int templateId, int itemId, const std::string& comment)>;
    static void RecordChecked(const wxWindow* control, int code, const char* checkFormat, const char* actionFormat,
        bool controlCaption, const CommentedAction& action);
    // Steps 2 to 4 and the action alone (combo box, list box, tab control).
    static void RecordAction(const wxWindow* control, int code, const DialogAction& action);

    // Verify + ClickButtonOnDialog of a push or bitmap button (code 68120).
    static void RecordButtonClick(const wxWindow* button);

    // The format with each %s replaced, in order, by the next value.
    static std::string Comment(const char* format, const std::vector<std::string>& values);
    static std::string Utf8(const wxString& text) { return text.utf8_string(); }
};

} // namespace Quorvant
