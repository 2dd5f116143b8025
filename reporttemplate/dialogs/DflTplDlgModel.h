#pragma once
// What the default template dialog does, without its window: one choice of template for
// sheet reports, task reports and part labels, preselecting the configured default (or the
// first template of the kind), and OK storing the choices in the options file.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/model/ReportTplType.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant {

class DflTplDlgModel {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    struct Choice {
        tagReportTplType type;
        std::vector<std::pair<int64_t, std::string>> entries; // template id, name
        int selection = -1;
    };

    explicit DflTplDlgModel(DBConnectPtr conn = DBConnectPtr());

    // Combos 1356 (sheet), 1357 (task) and 1358 (label).
    void Open();
    std::array<Choice, 3>& Choices() { return m_choices; }
    // Sets every default that has a selection and writes the whole options to the options
    // file of the installation (or to the file given); false, with a message, when the file
    // cannot be written, and the defaults in memory are left as they were.
    bool Ok();
    bool Ok(const std::filesystem::path& optionFile);

private:
    DBConnectPtr m_conn;
    std::array<Choice, 3> m_choices;
};

} // namespace Quorvant
