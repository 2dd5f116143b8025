#pragma once
// What the new template page dialog does, without its window: the design configuration's
// paper size and margins shown in the display unit, the three page types, and OK building
// the page (new id, empty lists) from what the user gave. Nothing is stored here.
#include "reporttemplate/model/ReportTplPage.h"

#include <array>
#include <string>
#include <vector>

namespace Quorvant {

class NewTpPageDlgModel {
public:
    struct Fields {
        // "New Template Page" in the current language.
        std::string name;
        int typeIndex = 0;
        // Paper width, height, left, right, top, bottom margin in the display unit.
        std::array<double, 6> values{};
    };

    NewTpPageDlgModel();

    Fields& GetFields() { return m_fields; }
    int Digits() const;
    // Sheet Info, Task Job Info, Part Label Page: index 0, 1, 2 for the page types 2, 4, 6.
    std::vector<std::string> TypeNames() const;
    // Builds the page from the fields; zero lengths are accepted.
    ReportTplPagePtr Ok();
    ReportTplPagePtr GetReportTplPage() const { return m_page; }

private:
    Fields m_fields;
    int m_unit = 0;
    ReportTplPagePtr m_page;
};

} // namespace Quorvant
