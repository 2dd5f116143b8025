#pragma once
// The page of an expert library item (child template 39119): its name (1098) and comment
// (1049), which the user edits, its create (1054) and modify (1053) times as
// "%Y-%m-%d %H:%M:%S", and the name (1097) and comment (1046) of its machine, read-only.
// Leaving the name or comment edit puts a changed text into the item and marks it; an
// unchanged text leaves the item as it was. Storing is the caller's.
#include "expertlib/ExpertLibItem.h"
#include "uilib/ui/QVDialogPage.h"

class wxFocusEvent;

namespace Quorvant {

class ExpLibItemInfoPage : public QVDialogPage {
public:
    static constexpr int TemplateID = 39119;
    static constexpr int NameID = 1098;
    static constexpr int CommentID = 1049;
    static constexpr int CreateDateID = 1054;
    static constexpr int ModifyDateID = 1053;
    static constexpr int MachineNameID = 1097;
    static constexpr int MachineCommentID = 1046;

    explicit ExpLibItemInfoPage(wxWindow* parent);

    bool OnInitDialog() override;

    // Keeps the item (shared) and shows it.
    void DisplayExpLibItem(ExpertLibItemPtr item);
    // The item with the edits taken.
    ExpertLibItemPtr GetExpLibItem();
    // Shows the item's modify time again.
    void UpdateModifyDate();

private:
    void SetText(int id, const std::string& text);
    std::string Text(int id) const;
    void OnKillExpLibItemName(wxFocusEvent& event);
    void OnKillExpLibItemComment(wxFocusEvent& event);
    void TakeName();
    void TakeComment();

    ExpertLibItemPtr m_item;
};

} // namespace Quorvant
