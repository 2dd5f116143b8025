/*
 * Wraps a group of writes in begin and commit; a false result and a standard exception both lead
 * to a rollback and to false for the caller.
 */
#include "views/InOneTransaction.h"

#include <exception>

namespace Quorvant {

bool InOneTransaction(const boost::shared_ptr<DBConnect>& conn, const std::function<bool()>& writes)
{
    bool written = false;
    try {
        conn->BeginTransaction();
        written = writes();
        if (written)
            conn->CommitTransaction();
        else
            conn->RollbackTransaction();
    } catch (const std::exception&) {
        conn->RollbackTransaction();
        written = false;
    }
    return written;
}

} // namespace Quorvant
