#pragma once
// A transaction for the life of a scope: begun by the constructor, committed by Commit(),
// rolled back by the destructor when Commit() was not reached (a failure on the way
// threw). Writers run their statements inside one:
//
//     DBTransaction transaction(*connection);
//     connection->ExecuteModify(..., 0);
//     connection->InsertRecord(..., 0);
//     transaction.Commit();
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class DBTransaction {
public:
    explicit DBTransaction(DBConnect& connection);
    explicit DBTransaction(const boost::shared_ptr<DBConnect>& connection);
    ~DBTransaction();
    DBTransaction(const DBTransaction&) = delete;
    DBTransaction& operator=(const DBTransaction&) = delete;

    // Commits; a failing commit throws and the destructor rolls back.
    void Commit();
    // Rolls back now; the destructor then does nothing.
    void Rollback();

    // Runs the work in a transaction of its own when wrap is non-zero (committed when the
    // work returns, rolled back when it throws), or as it is when wrap is zero.
    template <class Work>
    static void RunWrapped(DBConnect& connection, int wrap, Work&& work)
    {
        if (!wrap) {
            work();
            return;
        }
        DBTransaction transaction(connection);
        work();
        transaction.Commit();
    }

private:
    DBConnect& m_connection;
    bool m_open = true;
};

} // namespace Quorvant
