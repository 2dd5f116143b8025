#pragma once
// Which view a viewport draws for, as the command lists know views: the host of a view
// registers its viewport with the view's key, and the editor's actions and panels tag their
// commands with it (EditorData). UI thread only.
#include "uilib/ViewKeys.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class ViewportKeys {
public:
    // Registers (or re-registers) the viewport under the key.
    static void Register(const boost::shared_ptr<GlViewPort>& viewPort, ViewKey key);
    // Forgets the viewport; nothing when it is not registered.
    static void Unregister(const boost::shared_ptr<GlViewPort>& viewPort);
    // The key of the viewport; ViewKeys::kNone when it has none (or is empty).
    static ViewKey KeyOf(const boost::shared_ptr<GlViewPort>& viewPort);
};

} // namespace Quorvant
