#pragma once
// The pictures and bar codes of template entities, decoded or rendered once and kept for
// later paints: keyed by the entity's id, a hash of what is drawn and the device size, so a
// changed picture, content or zoom makes a new one. Only the newest entry of each entity is
// kept. What is kept is already stretched to the device size. UI thread only.
#include "reporttemplate/edit/TplImage.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "utility/QvRect.h"

#include <cstddef>
#include <map>
#include <tuple>

namespace Quorvant {

class TplImageCache {
public:
    static TplImageCache& GetInstance();

    // The entity's picture; empty when it has none or its bytes cannot be decoded (the
    // failure is kept too, so broken bytes are not decoded again).
    TplImagePtr GetPicture(const StaticImgEntity& entity, QvSize device);
    // The entity's content as a bar code of the symbol height; empty for an empty content or
    // one its kind cannot encode.
    TplImagePtr GetBarCode(const BarCodeTplEntity& entity, int symbolHeight, QvSize device);

    // How many pictures were decoded and bar codes rendered since the start.
    int GetDecodeCount() const { return m_decodeCount; }
    int GetRenderCount() const { return m_renderCount; }
    void Clear() { m_entries.clear(); }

private:
    TplImageCache() = default;

    enum Source : int { Picture = 0, BarCode = 1 };
    // Entity id and source; the entry's own key says what it was made of.
    using Slot = std::pair<int64_t, int>;
    struct Entry {
        size_t hash;
        QvSize device;
        TplImagePtr image;
    };
    template <class Make>
    TplImagePtr Lookup(Slot slot, size_t hash, QvSize device, Make&& make);

    std::map<Slot, Entry> m_entries;
    int m_decodeCount = 0;
    int m_renderCount = 0;
};

} // namespace Quorvant
