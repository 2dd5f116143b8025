#pragma once

#include "geometrybase/IGeomVisualizer.h"

namespace Quorvant {

// The geometry visualiser of the programs: each scene is shown in a PolyViewDlg. Only the
// UI thread creates or shows the dialog. Show on the UI thread runs it modally; on any other
// thread it copies the scene, hands the copy to the UI thread (shown there modeless) and
// returns at once, so kernel code on a worker never waits for a window. Without a running
// wx application nothing is shown.
class PolyViewVisualizer : public IGeomVisualizer {
public:
    std::unique_ptr<IGeomScene> CreateScene(std::string const& title) override;

    // Installs the process's one instance; programs call it at start-up, after wx started.
    static void Install();
    // Removes it again, when it is the installed one; programs call it before wx stops.
    static void Uninstall();
    static PolyViewVisualizer& Instance();
};

} // namespace Quorvant
