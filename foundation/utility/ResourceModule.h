#pragma once
// The resource module of the process: libQvResource.so, which every program loads from its
// own folder at start-up (after reading its options, before loading translation data). Every
// library then takes its texts, dialog templates, menus, accelerators, toolbars and images
// from it by number.
//
// The module is data only; after Load the data are read-only and stay mapped until the
// process ends, so every lookup is safe from any thread. Without a module every lookup
// reports absent. The wxWidgets side (menus, toolbars, bitmaps ...) is utility/ui/ResourceUi.h.
#include "foundation/utility/QvResourceApi.h"

#include <span>
#include <string>

namespace Quorvant {

// A command's text split at its first line feed: the status-bar prompt and the tooltip.
struct CommandText {
    std::string prompt;
    std::string tooltip;
};

class ResourceModule {
public:
    // File name of the resource library, looked for in the program's folder only.
    static constexpr const char* LibraryName = "libQvResource.so";

    // Loads <folder>/libQvResource.so (the program's folder when empty) by absolute path,
    // never through the library search path, and makes it the resource module. A missing
    // file, a file that is not a loadable library, or a module of another ABI leaves the
    // process without resources: false, with one line naming the path and the reason on
    // standard error (also kept for LastError).
    static bool Load(const std::string& folder = std::string());
    static bool IsLoaded();
    // The absolute path of the loaded module, empty when none.
    static std::string ModulePath();
    // Why the last Load failed; empty after a successful one.
    static std::string LastError();
    // Leaves the process without resources. The module stays mapped (records handed out
    // earlier stay valid).
    static void Unload();

    // The record of a kind and id (QvResourceApi.h), or null when absent.
    static const QvResRecord* Find(int kind, int id);
    static const QvResVersion* Version();

    // The English text of a string id. False when the table has no such string; true with an
    // empty text for a string that is empty.
    static bool LoadString(int id, std::string& text);
    // "prompt\ntooltip" -> {prompt, tooltip}; a text without a line feed is all prompt.
    static CommandText SplitCommandText(const std::string& text);

    // A dialog template (kind, caption, size in dialog units, font, controls in tab order),
    // or null when absent. The window side is uilib/ui/DialogBuilder.h.
    static const QvResDialog* FindDialogTemplate(int id);

    // The top-level items of a menu; empty when absent.
    static std::span<const QvResMenuItem> FindMenu(int id);
    // The entries of an accelerator table; empty when absent.
    static std::span<const QvResAccel> FindAccelerators(int id);
    // A toolbar, or null.
    static const QvResToolbar* FindToolbar(int id);
    // The images of a bitmap, icon group, cursor or animation (one, except for icon groups);
    // empty when absent.
    static std::span<const QvResImage> FindImages(int kind, int id);
};

} // namespace Quorvant
