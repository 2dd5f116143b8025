#pragma once
// Keeps a viewport's drawing state (colour, line width, line stipple, raster mode) for the
// life of the object and puts it back when it goes, so that a drawer can set its own state
// and leave the viewport as it found it.
#include "drawwrapper/RopMode.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class DrawStateSaver {
public:
    explicit DrawStateSaver(boost::shared_ptr<GlViewPort> viewPort);
    ~DrawStateSaver();
    DrawStateSaver(const DrawStateSaver&) = delete;
    DrawStateSaver& operator=(const DrawStateSaver&) = delete;

private:
    boost::shared_ptr<GlViewPort> m_viewPort;
    COLORREF m_color = 0;
    int m_width = 1;
    bool m_stippleOn = false;
    int m_stippleFactor = 1;
    unsigned short m_stipplePattern = 0xFFFF;
    tagRopMode m_rop = ROP_NORMAL;
};

} // namespace Quorvant
