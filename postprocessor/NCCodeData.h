#pragma once
// The NC program of a sheet once the driver produced it: the rows in program order, the
// simulation items that tie rows to drawable cut nodes, and the driver's errors. A new object
// holds two empty list pointers (the generator sets both); copies share both lists.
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

private:
    NCRowListPtr m_pNCRowList;
    NCSimItemListPtr m_pNCSimItemList;
    DriverErrorList m_errors;
};

} // namespace Quorvant
