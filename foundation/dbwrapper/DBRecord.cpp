/*
 * Gives each default-built record a new field list, never a null one.
 */
#include "dbwrapper/DBRecord.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DBRecord::DBRecord() : m_fields(boost::make_shared<DBFieldList>()) {}

} // namespace Quorvant
