/*
 * Answers the switch from an installed reader or the product options, with a mutex guarding the
 * reader.
 */
#include "expertlib/ProductSwitch.h"

#include "options/QVOptionInfo.h"

#include <mutex>

namespace Quorvant {

namespace {
std::mutex g_lock;
ProductSwitch::Reader g_reader;
} // namespace

bool ProductSwitch::ShowAllLibItems()
{
    ProductSwitch::Reader reader;
    {
        // Copied under the lock but called after its release, so a reader may itself install
        // another without deadlock.
        std::lock_guard<std::mutex> lock(g_lock);
        reader = g_reader;
    }
    if (reader)
        return reader();
    const auto product = QVOptionInfo::GetInstance()->GetProductParam();
    // Without product parameters the switch is off.
    return product && product->IsShowAllLibItem() != 0;
}

void ProductSwitch::SetShowAllLibItemsReader(Reader reader)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_reader = std::move(reader);
}

} // namespace Quorvant
