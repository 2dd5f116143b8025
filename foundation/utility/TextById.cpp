/*
 * Answers text requests from a replaceable provider, or from built-in English when none is
 * installed.
 */
#include "utility/TextById.h"

#include <memory>
#include <mutex>

namespace Quorvant {

namespace {
std::mutex g_textLock;
std::shared_ptr<const TextById::Provider> g_provider;
} // namespace

std::string TextById::English(int id)
{
    switch (id) {
    case Yes: return "Yes";
    default: return std::string();
    }
}

std::string TextById::Get(int id)
{
    // This copy keeps the provider alive if SetProvider replaces it meanwhile, and lets it run
    // outside the lock, so it may call TextById itself.
    std::shared_ptr<const Provider> provider;
    {
        std::lock_guard<std::mutex> lock(g_textLock);
        provider = g_provider;
    }
    return provider ? (*provider)(id) : English(id);
}

void TextById::SetProvider(Provider provider)
{
    auto p = provider ? std::make_shared<const Provider>(std::move(provider)) : nullptr;
    std::lock_guard<std::mutex> lock(g_textLock);
    g_provider = std::move(p);
}

} // namespace Quorvant
