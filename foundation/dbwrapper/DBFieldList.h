#pragma once
// The fields of one row in column order. Loaders read fields by column number (at, [],
// size); writers fill one with push_back, one field per column, before InsertRecord.
#include "dbwrapper/DBField.h"

#include <boost/shared_ptr.hpp>

#include <string_view>
#include <vector>

namespace Quorvant {

class DBFieldList : public std::vector<boost::shared_ptr<DBField>> {
public:
    using std::vector<boost::shared_ptr<DBField>>::vector;

    // The first field, in list order, whose name equals the argument exactly (letter case
    // counts); empty when none does.
    boost::shared_ptr<DBField> GetFieldByName(std::string_view name) const;

    // Raises a DBException (code 1002) when a field holds a real that is not finite:
    // such a value is never written. The connections check every row they insert.
    void CheckFinite() const;
};

} // namespace Quorvant
