/*
 * Defines the destructor through which connections are destroyed as DBConnect.
 */
#include "dbwrapper/DBConnect.h"

namespace Quorvant {

DBConnect::~DBConnect() = default;

} // namespace Quorvant
