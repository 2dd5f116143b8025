/*
 * Both getters reduce what they draw to a hash and pass Lookup a lambda, which runs only when the
 * entity's slot holds no entry of the same hash and device size. Entity id and source together
 * form the slot, so a new result overwrites the stale one. The single instance holds the map,
 * unlocked.
 */
#include "reporttemplate/edit/TplImageCache.h"

#include <functional>
#include <string_view>

namespace Quorvant {

namespace {
constexpr size_t kMaxEntries = 1024;
} // namespace

TplImageCache& TplImageCache::GetInstance()
{
    static TplImageCache cache;
    return cache;
}

template <class Make>
TplImagePtr TplImageCache::Lookup(Slot slot, size_t hash, QvSize device, Make&& make)
{
    auto it = m_entries.find(slot);
    if (it != m_entries.end() && it->second.hash == hash && it->second.device == device)
        return it->second.image;
    // A null result is stored like any other, so a failed decode or rendering is not retried until
    // the hash or size changes.
    TplImagePtr image = make();
    // Entities that left every page keep their entries; a page's worth of them is far below
    // this bound, past which the cache starts again.
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    m_entries[slot] = Entry{hash, device, image};
    return image;
}

TplImagePtr TplImageCache::GetPicture(const StaticImgEntity& entity, QvSize device)
{
    const ImgDataPtr data = entity.GetImgData();
    if (!data || !data->GetData() || data->GetSize() <= 0)
        return TplImagePtr();
    // The view copies nothing; the local data pointer keeps the bytes alive while Lookup runs the
    // lambda.
    const std::string_view bytes(static_cast<const char*>(data->GetData()), static_cast<size_t>(data->GetSize()));
    return Lookup({entity.GetID(), Picture}, std::hash<std::string_view>()(bytes), device, [&] {
        ++m_decodeCount;
        const TplImagePtr decoded = TplImage::Decode(bytes.data(), bytes.size());
        return decoded ? decoded->Scaled(device) : decoded;
    });
}

TplImagePtr TplImageCache::GetBarCode(const BarCodeTplEntity& entity, int symbolHeight, QvSize device)
{
    const std::string content = entity.GetContent();
    if (content.empty())
        return TplImagePtr();
    const int kind = entity.GetBarCodeType();
    // Kind and symbol height must enter the hash, since Lookup compares only the device size
    // separately.
    const size_t hash = std::hash<std::string>()(content) ^ (std::hash<int>()(kind) * 31 + symbolHeight);
    return Lookup({entity.GetID(), BarCode}, hash, device, [&] {
        ++m_renderCount;
        BarCodeBitmap bitmap;
        if (!BarCodeHelper::DrawBarCode2Bitmap(static_cast<BARCODE_TYPE>(kind), content, symbolHeight, bitmap))
            return TplImagePtr();
        const TplImagePtr bars = TplImage::FromBarCode(bitmap);
        return bars ? bars->Scaled(device) : bars;
    });
}

} // namespace Quorvant
