#ifndef QV_RESOURCE_API_H
#define QV_RESOURCE_API_H
/*
 * The C interface of the resource module, libQvResource.so.
 *
 * The module holds plain, read-only C data and exports exactly one function,
 * QvResourceLookup, which finds a resource by kind and number. Every resource is a record:
 * the common header below, whose `data` points at the payload of its kind. Programs load the
 * module with dlopen at start-up (see utility/ResourceModule.h); nothing links against it, and
 * no C++ type crosses this boundary.
 *
 * Compatibility: the version record (kind QV_RES_VERSION, id 1) starts with the ABI number.
 * A loader refuses a module whose number differs from QV_RES_ABI. Any change to a struct of
 * this header raises QV_RES_ABI; the first member of QvResVersion never moves.
 */

#ifdef __cplusplus
extern "C" {
#endif

#define QV_RES_ABI 2

/* The name under which the module exports its lookup. */
#define QV_RES_LOOKUP_SYMBOL "QvResourceLookup"

enum QvResKind {
    QV_RES_VERSION = 0,   /* id 1; data: QvResVersion; count 1 */
    QV_RES_STRING = 1,    /* data: const char[count + 1], UTF-8, 0-terminated; count: bytes */
    QV_RES_DIALOG = 2,    /* data: QvResDialog; count 1 */
    QV_RES_MENU = 3,      /* data: QvResMenuItem[count], the top-level items */
    QV_RES_ACCEL = 4,     /* data: QvResAccel[count] */
    QV_RES_TOOLBAR = 5,   /* data: QvResToolbar; count 1 */
    QV_RES_BITMAP = 6,    /* data: QvResImage[1] (PNG) */
    QV_RES_ICON = 7,      /* data: QvResImage[count] (PNG), one per size and depth */
    QV_RES_CURSOR = 8,    /* data: QvResImage[1] (PNG, with its hotspot) */
    QV_RES_ANIMATION = 9, /* data: QvResImage[1] (GIF) */
    QV_RES_DIALOG_HINTS = 10, /* id: a dialog template's; data: const char[count + 1], UTF-8,
                               * 0-terminated: the layout hints of resources/data/dialog-hints.txt
                               * for the template, one statement a line */
    QV_RES_KIND_COUNT = 11
};

/* The header of every resource. */
typedef struct QvResRecord {
    int kind;           /* enum QvResKind */
    int id;             /* the resource's number */
    unsigned int count; /* the size of the payload, in the unit its kind gives */
    const void* data;   /* the payload */
} QvResRecord;

/* Version record. */
typedef struct QvResVersion {
    int abi;                  /* QV_RES_ABI of the module's build; always the first member */
    const char* fileVersion;  /* "7.3.1.0" */
    const char* productVersion;
    int language;             /* 1033, English (United States) */
    int codePage;             /* 1252 */
    const char* productName;
    const char* companyName;
} QvResVersion;

/* Menu items. */
enum QvResMenuItemKind {
    QV_MENU_COMMAND = 0,   /* id and text */
    QV_MENU_SEPARATOR = 1, /* neither */
    QV_MENU_POPUP = 2      /* text (empty for an untitled one) and its items */
};

typedef struct QvResMenuItem {
    int kind;                            /* enum QvResMenuItemKind */
    int id;                              /* command id; 0 for separators and popups */
    const char* text;                    /* UTF-8; & marks the access key, \t the shortcut */
    unsigned int childCount;             /* items of a popup */
    const struct QvResMenuItem* children;
} QvResMenuItem;

/* Accelerator entries. Keys are virtual key codes: letters and digits as their upper-case
 * ASCII code ('N'), the others as below. */
enum QvResAccelFlags {
    QV_ACCEL_SHIFT = 1,
    QV_ACCEL_CTRL = 2,
    QV_ACCEL_ALT = 4
};

enum QvResKey {
    QV_KEY_BACK = 0x08,
    QV_KEY_TAB = 0x09,
    QV_KEY_RETURN = 0x0D,
    QV_KEY_ESCAPE = 0x1B,
    QV_KEY_DELETE = 0x2E,
    QV_KEY_F1 = 0x70 /* F1 to F12 follow: QV_KEY_F1 + n - 1 */
};

typedef struct QvResAccel {
    int flags;   /* QvResAccelFlags, or-ed */
    int key;     /* QvResKey or an upper-case letter or digit */
    int command; /* command id */
} QvResAccel;

/* Toolbars: buttons in order; command 0 is a separator. Button i (separators not counted)
 * shows cell i of the strip bitmap, cells of buttonWidth x buttonHeight from the left. */
typedef struct QvResToolbar {
    int buttonWidth;
    int buttonHeight;
    int bitmapId;
    unsigned int buttonCount;
    const int* commands;
} QvResToolbar;

/* Dialog templates. A template gives its window's kind, caption, size in dialog units and
 * font, and its controls in creation order, which is also their tab order. Positions of the
 * controls are not part of a template: the dialog builder lays them out. */
enum QvResDialogKind {
    QV_DIALOG_POPUP = 0, /* a top-level dialog window */
    QV_DIALOG_CHILD = 1  /* a page shown inside another window (property page, pane, panel) */
};

enum QvResControlKind {
    QV_CTL_BUTTON = 0,
    QV_CTL_DEFAULT_BUTTON = 1,
    QV_CTL_OWNER_DRAWN_BUTTON = 2,
    QV_CTL_CHECK_BOX = 3,
    QV_CTL_RADIO_BUTTON = 4,
    QV_CTL_GROUP_BOX = 5,
    QV_CTL_LABEL = 6,        /* left-aligned unless QV_CTL_ALIGN_RIGHT or QV_CTL_ALIGN_CENTRE */
    QV_CTL_EDIT = 7,
    QV_CTL_DROP_DOWN = 8,
    QV_CTL_COMBO_BOX = 9,
    QV_CTL_LIST_BOX = 10,
    QV_CTL_LIST_VIEW = 11,
    QV_CTL_TREE_VIEW = 12,
    QV_CTL_TAB = 13,
    QV_CTL_SLIDER = 14,
    QV_CTL_PROGRESS = 15,
    QV_CTL_FRAME = 16,       /* an empty rectangle where the code draws or places a window */
    QV_CTL_ICON = 17,        /* icon group imageId */
    QV_CTL_PICTURE = 18,     /* bitmap imageId (0: none) */
    QV_CTL_KIND_COUNT = 19
};

enum QvResControlFlags {
    QV_CTL_MULTILINE = 1,     /* edit boxes */
    QV_CTL_READONLY = 2,
    QV_CTL_DIGITS = 4,
    QV_CTL_PASSWORD = 8,
    QV_CTL_REPORT = 16,       /* list views: report view */
    QV_CTL_HIDDEN = 32,
    QV_CTL_DISABLED = 64,
    QV_CTL_ALIGN_RIGHT = 128, /* labels */
    QV_CTL_ALIGN_CENTRE = 256
};

typedef struct QvResControl {
    int id;                      /* -1 for an unnamed label, picture or group box */
    int kind;                    /* enum QvResControlKind */
    unsigned int flags;          /* QvResControlFlags, or-ed */
    const char* text;            /* UTF-8; null when the control has no text */
    int imageId;                 /* icons and pictures; 0 when none */
    unsigned int entryCount;     /* initial entries of a list, in order */
    const char* const* entries;
    unsigned int memberCount;    /* group boxes: ids of the controls the box frames (a hint) */
    const int* members;
} QvResControl;

/* A class of the system that creates a window on the template, and the part it belongs to. */
typedef struct QvResDialogClass {
    const char* name;
    const char* part;
} QvResDialogClass;

typedef struct QvResDialog {
    int kind;                    /* enum QvResDialogKind */
    const char* caption;         /* UTF-8; null when the template has none */
    int width;                   /* dialog units */
    int height;
    const char* fontName;        /* "MS Shell Dlg" unless the template names another */
    int fontSize;                /* points */
    unsigned int classCount;
    const QvResDialogClass* classes;
    unsigned int controlCount;
    const QvResControl* controls;
} QvResDialog;

/* Images: an encoded file and what its header says. */
enum QvResImageFormat {
    QV_IMAGE_PNG = 1,
    QV_IMAGE_GIF = 2
};

typedef struct QvResImage {
    int format;   /* enum QvResImageFormat */
    int width;
    int height;
    int depth;    /* bits per pixel: 1, 2, 4 or 8 with a palette, 24 RGB, 32 RGBA */
    int hotspotX; /* cursors only, else 0 */
    int hotspotY;
    unsigned int size;
    const unsigned char* bytes;
} QvResImage;

/* The one exported function: the record of a kind and id, or null when the module has none. */
typedef const QvResRecord* (*QvResourceLookupFn)(int kind, int id);
__attribute__((visibility("default"))) const QvResRecord* QvResourceLookup(int kind, int id);

#ifdef __cplusplus
}
#endif

#endif /* QV_RESOURCE_API_H */
