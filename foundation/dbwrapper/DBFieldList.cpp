/*
 * Searches a row's fields one by one; empty field pointers are skipped in both methods.
 */
#include "dbwrapper/DBFieldList.h"

#include "dbwrapper/DBException.h"

#include <cmath>

namespace Quorvant {

boost::shared_ptr<DBField> DBFieldList::GetFieldByName(std::string_view name) const
{
    for (const auto& field : *this)
        if (field && field->GetFieldName() == name)
            return field;
    return {};
}

// Throws at the first NaN or infinity. The kind is tested first, so integers and texts are never
// converted.
void DBFieldList::CheckFinite() const
{
    for (const auto& field : *this)
        if (field && field->GetFieldVal().vt() == VT_R8 && !std::isfinite(field->GetFieldVal().ToDouble()))
            throw DBException::BadValue("a real that is not finite cannot be written (column " +
                                        field->GetFieldName() + ")");
}

} // namespace Quorvant
