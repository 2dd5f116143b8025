// The version record, the accelerator table and the two toolbars of the main frame.
#include "resources/ResourceTables.h"

namespace {

const QvResVersion g_version = {QV_RES_ABI, "7.3.1.0", "7.3.1.0", 1033, 1252, "Quorvant", "Brantle"};

const QvResRecord g_versions[] = {
    {QV_RES_VERSION, 1, 1u, &g_version},
};

// Keys of the framework's own commands.
const QvResAccel g_accel128[] = {
    {QV_ACCEL_ALT, QV_KEY_BACK, 57643},  // undo
    {QV_ACCEL_CTRL, 'Z', 57643},         // undo
    {QV_ACCEL_CTRL, 'N', 57600},         // new
    {QV_ACCEL_CTRL, 'O', 57601},         // open
    {QV_ACCEL_CTRL, 'P', 57607},         // print
    {QV_ACCEL_CTRL, 'S', 57603},         // save
    {0, QV_KEY_F1 + 5, 57680},           // F6: next pane
    {QV_ACCEL_SHIFT, QV_KEY_F1 + 5, 57681}, // Shift+F6: previous pane
};

const QvResRecord g_accels[] = {
    {QV_RES_ACCEL, 128, sizeof g_accel128 / sizeof g_accel128[0], g_accel128},
};

// new, open, save | cut, copy, paste | print, about
const int g_toolbarButtons[] = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664};

const QvResToolbar g_toolbar128 = {16, 16, 128, sizeof g_toolbarButtons / sizeof g_toolbarButtons[0], g_toolbarButtons};
const QvResToolbar g_toolbar129 = {16, 16, 129, sizeof g_toolbarButtons / sizeof g_toolbarButtons[0], g_toolbarButtons};

const QvResRecord g_toolbars[] = {
    {QV_RES_TOOLBAR, 128, 1u, &g_toolbar128},
    {QV_RES_TOOLBAR, 129, 1u, &g_toolbar129},
};

} // namespace

namespace Quorvant::ResourceData {

Table Versions() { return {g_versions, sizeof g_versions / sizeof g_versions[0]}; }
Table Accelerators() { return {g_accels, sizeof g_accels / sizeof g_accels[0]}; }
Table Toolbars() { return {g_toolbars, sizeof g_toolbars / sizeof g_toolbars[0]}; }

} // namespace Quorvant::ResourceData
