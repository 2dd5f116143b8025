#pragma once
// The picture frame of the static picture dialog: a white panel with a black frame showing
// the picture its source gives, decoded from memory and stretched over the whole panel
// (ImgDataDrawer); no picture, or bytes that do not decode, leave it empty.
#include "basedata/ImgData.h"
#include "uilib/ui/BufferedStatic.h"

#include <functional>

namespace Quorvant {
class ImgDataFrame : public BufferedStatic {
public:
    using Source = std::function<ImgDataPtr()>;

    ImgDataFrame(wxWindow* parent, wxWindowID id, Source source);

    void Draw(wxDC& dc, const wxSize& size) const override;

private:
    Source m_source;
};

} // namespace Quorvant
