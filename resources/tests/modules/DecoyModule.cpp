// A stand-in resource module for the loading tests: its title string reads "decoy", and
// with QV_DECOY_ABI_OFFSET it claims an ABI that no loader accepts.
#include "foundation/utility/QvResourceApi.h"

#ifndef QV_DECOY_ABI_OFFSET
#define QV_DECOY_ABI_OFFSET 0
#endif

namespace {
const QvResVersion g_version = {QV_RES_ABI + QV_DECOY_ABI_OFFSET, "0.0.0.0", "0.0.0.0", 1033, 1252, "decoy", "decoy"};
const QvResRecord g_versionRecord = {QV_RES_VERSION, 1, 1u, &g_version};
const QvResRecord g_title = {QV_RES_STRING, 11501, 5u, "decoy"};
} // namespace

extern "C" const QvResRecord* QvResourceLookup(int kind, int id)
{
    if (kind == QV_RES_VERSION && id == 1)
        return &g_versionRecord;
    if (kind == QV_RES_STRING && id == 11501)
        return &g_title;
    return nullptr;
}
