#pragma once
// What the add-part dialog does, without windows: the rows of the parts under a data-center
// folder (its sub-folders too; folders themselves are skipped), numbered from 1, each with its
// part's data id; the preview of a row's part read from its file; and adding the part of a
// row to the sheet (PartLayoutEditor::AddPartPmt with the sheet's configuration), or the
// warning 14580 "Please select part." without a row.
#include "basedata/DataCenterItemList.h"
#include "basedata/FolderNode.h"
#include "basedata/ImgData.h"
#include "expertlib/ParamConfig.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class PartLayoutEditor;

class PartAddPresenter {
public:
    static constexpr int SelectPartText = 14580;

    struct Row {
        int64_t dataId;
        std::string number;
        std::string name;
    };

    // Keeps the three and lists the parts under the folder.
    void DisplayPartList(boost::shared_ptr<PartLayoutEditor> editor, ParamConfigPtr config, FolderNodePtr folder);
    // Lists the data items of the result (a search's).
    void Fill(const DataCenterItemListPtr& items);

    const std::vector<Row>& Rows() const { return m_rows; }
    FolderNodePtr GetFolder() const { return m_pFolder; }
    // The stored preview of the row's part; empty without a row, a file or a preview.
    ImgDataPtr Preview(int row) const;
    // Adds the row's part (-1: no row); false when it warned instead.
    bool Add(int row);

private:
    boost::shared_ptr<PartLayoutEditor> m_pEditor;
    ParamConfigPtr m_pConfig;
    FolderNodePtr m_pFolder;
    std::vector<Row> m_rows;
};

} // namespace Quorvant
