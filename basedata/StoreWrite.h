#pragma once
// The one way a library's writer runs its statements: in one transaction of their own when
// wrap is set (in the caller's otherwise); on the first failure everything of the
// transaction is undone, an event-log warning "<subject> could not be written (<what>): ..."
// is written under the task name, and false is returned.
#include "basedata/LogMgr.h"
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <exception>
#include <string>

namespace Quorvant::StoreWrite {

template <class Work>
bool Run(const boost::shared_ptr<DBConnect>& connection, int wrap, const char* task, const char* subject,
         const char* what, Work&& work)
{
    if (!connection)
        return false;
    try {
        DBTransaction::RunWrapped(*connection, wrap, work);
        return true;
    } catch (const std::exception& e) {
        LogMgr::WriteWarning(task, std::string(subject) + " could not be written (" + what + "): " + e.what());
        return false;
    }
}

// "update <table> set name = '<name>', comment = '<comment>' where <key> = <id>;"
inline std::string NameAndCommentUpdate(const char* table, const char* key, int64_t id, const std::string& name,
                                        const std::string& comment)
{
    return std::string("update ") + table + " set name = " + SqlText::Text(name) + ", comment = " +
           SqlText::Text(comment) + " where " + key + " = " + SqlText::Id(id) + ";";
}

// "update <table> set modifyDate = <time> where <key> = <id>;"
inline std::string ModifyDateUpdate(const char* table, const char* key, int64_t id, int64_t modifyTime)
{
    return std::string("update ") + table + " set modifyDate = " + SqlText::Id(modifyTime) + " where " + key + " = " +
           SqlText::Id(id) + ";";
}

// The name and comment of a stored object (a library item, a template: anything with GetID,
// GetName, GetComment and SetModified) written over its row through the writer's run; the
// object is unmodified after a write that succeeded.
template <class Object, class Runner>
bool UpdateNameAndComment(const boost::shared_ptr<DBConnect>& connection, const char* table, Object* object,
                          Runner&& run)
{
    if (!object || !connection)
        return false;
    const bool done = run([&] {
        connection->ExecuteModify(
            NameAndCommentUpdate(table, "id", object->GetID(), object->GetName(), object->GetComment()), 0);
    });
    if (done)
        object->SetModified(0);
    return done;
}

} // namespace Quorvant::StoreWrite
