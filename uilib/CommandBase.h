#pragma once
#include "uilib/ICommand.h"

namespace Quorvant {

// The common part of every command: its name, where it was made, and an id drawn from the
// id generator. Copies keep the id, so a copy is the same command for the lists.
class CommandBase : public virtual ICommand {
public:
    std::int64_t GetID() const override { return m_iID; }
    std::string GetCommandName() const override { return m_strCommandName; }
    EditorData GetEditorData() const override { return m_editorData; }

protected:
    // Draws the id; the subclass constructor sets the name and the editor data.
    CommandBase();
    CommandBase(std::string commandName, EditorData editorData);
    CommandBase(const CommandBase&) = default;
    CommandBase& operator=(const CommandBase&) = default;

    // Shown by the host for the command (the translated text of a string id).
    std::string m_strCommandName;
    EditorData m_editorData;
    std::int64_t m_iID;
};

} // namespace Quorvant
