#include "expertlib/ProductSwitch.h"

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
        std::lock_guard<std::mutex> lock(g_lock);
        reader = g_reader;
    }
    return reader ? reader() : false;
}

void ProductSwitch::SetShowAllLibItemsReader(Reader reader)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_reader = std::move(reader);
}

} // namespace Quorvant
