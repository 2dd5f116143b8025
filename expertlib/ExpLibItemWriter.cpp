#include "expertlib/ExpLibItemWriter.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"

namespace Quorvant {

using namespace ExpLibStore;

bool ExpLibItemWriter::UpdateModifyDate(const DBConnectPtr& conn, int64_t itemID, int64_t modifyTime, int transaction)
{
    return Run(conn, transaction, "modify date", [&] {
        conn->ExecuteModify(std::string("update ") + ItemTable + " set modifyDate = " + SqlText::Id(modifyTime) +
                                " where id = " + SqlText::Id(itemID) + ";",
                            0);
    });
}

} // namespace Quorvant
