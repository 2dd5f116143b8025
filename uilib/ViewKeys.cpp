/*
 * Hands out view keys from an atomic counter, starting at 1.
 */
#include "uilib/ViewKeys.h"

#include <atomic>

namespace Quorvant {

ViewKey ViewKeys::New()
{
    static std::atomic<ViewKey> last{kNone};
    return ++last;
}

} // namespace Quorvant
