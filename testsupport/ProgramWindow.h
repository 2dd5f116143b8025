#pragma once
// Test-only: a program's window sized through the X server, as a desktop's window manager sizes
// a window it maximises. The test executable links X11.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/types.h>

namespace Quorvant::Testing {

// The program's main window (its largest mapped top-level window) moved to the origin and
// given the size by a request to the X server, as a desktop's window manager places a window it
// maximises (there is none on this X server). False when the program shows no window.
inline bool SizeProgramWindow(pid_t pid, int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0, area = 0;
    if (pidAtom != 0 && XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            XWindowAttributes attributes;
            const bool ours = XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                                 &items, &after, &value) == Success &&
                              value && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
            if (value)
                XFree(value);
            if (ours && XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                static_cast<unsigned>(attributes.width * attributes.height) > area) {
                area = static_cast<unsigned>(attributes.width * attributes.height);
                found = children[i];
            }
        }
        if (children)
            XFree(children);
    }
    if (found) {
        XMoveResizeWindow(display, found, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(display, False);
    }
    XCloseDisplay(display);
    return found != 0;
}

} // namespace Quorvant::Testing
