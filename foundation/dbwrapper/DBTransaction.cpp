#include "dbwrapper/DBTransaction.h"

#include "utility/MessageSink.h"

#include <exception>

namespace Quorvant {

DBTransaction::DBTransaction(DBConnect& connection) : m_connection(connection)
{
    m_connection.BeginTransaction();
}

DBTransaction::DBTransaction(const boost::shared_ptr<DBConnect>& connection) : DBTransaction(*connection) {}

DBTransaction::~DBTransaction()
{
    if (!m_open)
        return;
    try {
        m_connection.RollbackTransaction();
    } catch (const std::exception& e) {
        // A destructor must not throw; the failure that brought us here is on its way to
        // the caller already.
        MessageSink::WriteEventLog(std::string("rollback failed: ") + e.what());
    }
}

void DBTransaction::Commit()
{
    m_connection.CommitTransaction();
    m_open = false;
}

void DBTransaction::Rollback()
{
    m_open = false;
    m_connection.RollbackTransaction();
}

} // namespace Quorvant
