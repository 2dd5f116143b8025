#pragma once
// The NC program of a sheet once the driver produced it: the rows in program order, the
// simulation items that tie rows to drawable cut nodes, the driver's errors and the encoding
// of the machine's NC files (the code page the rows are saved in). A new object holds two
// empty list pointers (the generator sets both) and UTF-8; copies share both lists.
#include "machinelib/NCEncoding.h"
#include "postprocessor/DriverError.h"
#include "postprocessor/NCRow.h"
#include "postprocessor/NCSimItemList.h"

namespace Quorvant {

class NCCodeData {
public:
    void SetNCRowList(NCRowListPtr rows) { m_pNCRowList = std::move(rows); }
    const NCRowListPtr& GetNCRowList() const { return m_pNCRowList; }
    void SetNCSimItemList(NCSimItemListPtr items) { m_pNCSimItemList = std::move(items); }
    const NCSimItemListPtr& GetNCSimItemList() const { return m_pNCSimItemList; }

    void SetDriverErrors(DriverErrorList errors) { m_errors = std::move(errors); }
    const DriverErrorList& GetDriverErrors() const { return m_errors; }
    // True when the driver reported no error: the program is all the driver meant to write.
    bool IsComplete() const { return m_errors.IsEmpty(); }

    // The rows the user edited by hand.
    int GetEditedRowCount() const
    {
        int count = 0;
        if (m_pNCRowList)
            for (const NCRowPtr& row : *m_pNCRowList)
                count += row && row->IsEdited() ? 1 : 0;
        return count;
    }

    void SetNCCodePage(int codePage) { m_codePage = codePage; }
    int GetNCCodePage() const { return m_codePage; }

private:
    NCRowListPtr m_pNCRowList;
    NCSimItemListPtr m_pNCSimItemList;
    DriverErrorList m_errors;
    int m_codePage = NCEncoding::Utf8;
};

} // namespace Quorvant
