/*
 * Lists the parts found under a folder as rows and turns a row index back into the part's data id
 * for the preview and for adding. DisplayPartList comes first, since it keeps the editor and
 * configuration that Add uses. Each Fill replaces the rows, so a row index holds only until the
 * next one.
 */
#include "partlayout/panes/PartAddPresenter.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterManager.h"
#include "basedata/DataItem.h"
#include "part/PartLoader.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetMessageBox.h"

#include <exception>

namespace Quorvant {

void PartAddPresenter::DisplayPartList(boost::shared_ptr<PartLayoutEditor> editor, ParamConfigPtr config,
                                       FolderNodePtr folder)
{
    m_pEditor = std::move(editor);
    m_pConfig = std::move(config);
    m_pFolder = std::move(folder);
    // Without a folder a null result is passed on, which clears the rows of the earlier folder.
    Fill(m_pFolder ? DataCenterManager::SearchDataItem(m_pFolder, 1, DATANODE_PART, 0, "") : DataCenterItemListPtr());
}

void PartAddPresenter::Fill(const DataCenterItemListPtr& items)
{
    m_rows.clear();
    if (!items)
        return;
    for (const IDataCenterItemPtr& item : *items) {
        auto const data = boost::dynamic_pointer_cast<DataItem>(item);
        if (!data || data->IsFolder())
            continue;
        // Numbered by the rows kept, not by the item's place in the result, so a folder followed
        // by two parts gives 1 and 2.
        m_rows.push_back({data->GetDataID(), std::to_string(m_rows.size() + 1), data->GetName()});
    }
}

ImgDataPtr PartAddPresenter::Preview(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    try {
        const auto conn = DataBaseMgr::ConnectPartDB(m_rows[static_cast<size_t>(row)].dataId);
        return conn ? PartLoader::LoadPreviewData(conn) : ImgDataPtr();
    } catch (const std::exception&) {
        // A file that cannot be read shows no preview.
        return {};
    }
}

bool PartAddPresenter::Add(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        SheetMessageBox::Show(SelectPartText, MessageIcon::Warning);
        return false;
    }
    // Without a configuration the id passed on is -1.
    if (m_pEditor)
        m_pEditor->AddPartPmt(m_rows[static_cast<size_t>(row)].dataId, m_pConfig ? m_pConfig->GetID() : -1);
    return true;
}

} // namespace Quorvant
