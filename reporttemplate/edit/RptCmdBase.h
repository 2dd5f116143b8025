#pragma once
// What every template command holds: one id (drawn at construction), its name, translated
// once when the command is made, and the view it was made in. Copies keep the id and share
// the lists and entities the command points to.
#include "basedata/QvData.h"
#include "reporttemplate/edit/IRptCmd.h"

namespace Quorvant {

class RptCmdBase : public QvData, public virtual IRptCmd {
public:
    RptCmdBase() = default;
    RptCmdBase(const RptCmdBase& other) = default;
    RptCmdBase& operator=(const RptCmdBase& other) = default;
    ~RptCmdBase() override = default;

    std::string GetCommandName() const override { return m_cmdName; }
    ViewKey GetView() const override { return m_view; }

protected:
    // Takes the view and the translated text of the string id.
    RptCmdBase(ViewKey view, int nameId);

private:
    std::string m_cmdName;
    ViewKey m_view = ViewKeys::kNone;
};

} // namespace Quorvant
