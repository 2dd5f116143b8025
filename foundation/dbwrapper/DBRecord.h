#pragma once
// One result row. A record holds its field list through a shared pointer: a copy of a
// record shares the list with the record it was copied from. A record lives on its own,
// independent of the query and the connection that produced it.
#include "dbwrapper/DBFieldList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class DBRecord {
public:
    // A new, empty field list.
    DBRecord();
    explicit DBRecord(boost::shared_ptr<DBFieldList> fields) : m_fields(std::move(fields)) {}

    const boost::shared_ptr<DBFieldList>& GetDBFieldList() const { return m_fields; }
    void SetDBFieldList(boost::shared_ptr<DBFieldList> fields) { m_fields = std::move(fields); }

private:
    boost::shared_ptr<DBFieldList> m_fields;
};

} // namespace Quorvant
