#pragma once
// Benchmark support: the databases of a temporary installation opened as the programs open
// them (the product path set to it, the two fixed folders made), and its Parts Library folder,
// where benchmarks store the parts that offset copies read back from their files. Throws when
// the databases do not open.
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/FolderNode.h"
#include "basedata/QvFolderHelper.h"
#include "testsupport/TempInstallation.h"

#include <stdexcept>

namespace Quorvant {

inline FolderNodePtr OpenPartsLibrary(const Testing::TempInstallation& install)
{
    QvFolderHelper::SetProductPath(install.Root());
    DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
    if (!mgr->InitDB().empty())
        throw std::runtime_error("the installation's databases do not open");
    const boost::shared_ptr<DBConnect> mainDB = mgr->GetMainDBConnect();
    DataCenterItemWriter::CheckWorkspaceFolder(mainDB);
    DataCenterItemWriter::CheckPartLibraryFolder(mainDB);
    return boost::dynamic_pointer_cast<FolderNode>(
        DataCenterItemLoader::LoadProductTree(mainDB)->GetSubItemList()->GetItemByID(
            DataCenterItemWriter::PartLibraryFolderID));
}

} // namespace Quorvant
