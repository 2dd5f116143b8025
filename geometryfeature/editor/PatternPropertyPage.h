#pragma once
// What the pattern property panel shows, built without the toolkit: for one pattern its
// groups of rows, for any other count a header and one read-only row per pattern type.
#include "basedata/DataPropItem.h"

#include <string>
#include <vector>

namespace Quorvant {

struct PatternPropertyRow {
    enum class Kind { Plain, Number, Option };

    // The key under which the panel hands a change of this row back (PatternPropertyPresenter
    // ::OnPropertyChange).
    int key = -1;
    std::string caption;
    Kind kind = Kind::Plain;
    // The item behind the row: its value, format, options and flags.
    DataPropItem item;
    bool readOnly = false;
};

struct PatternPropertyGroup {
    int category = 0;
    std::string caption;
    std::vector<PatternPropertyRow> rows;
};

struct PatternPropertySummaryRow {
    std::string name;
    std::string count;
};

struct PatternPropertyPage {
    // One pattern: no header and its groups. Any other count: the header with the two
    // column titles and the summary rows (read-only).
    bool headerShown = false;
    std::string nameTitle;
    std::string valueTitle;
    std::vector<PatternPropertyGroup> groups;
    std::vector<PatternPropertySummaryRow> summary;
};

} // namespace Quorvant
