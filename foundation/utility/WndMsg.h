#pragma once
#include <cstddef>

namespace Quorvant {

// The record that one program sends another (see ProcessMgr::SendCopyMsg and
// MessageListener): 520 bytes, carried unchanged.
struct WndMsg {
    // Codes.
    static constexpr int ShowYourself = 10900;
    static constexpr int ShowAndAct = 17080;
    // Arguments of ShowAndAct: the library that the receiving program opens.
    static constexpr int OpenMachineLib = 17011;
    static constexpr int OpenExpertLib = 17012;
    static constexpr int OpenMaterialLib = 17013;

    int code = 0;
    int argument = 0;
    // No code gives the payload a meaning yet; it arrives as it was sent.
    unsigned char payload[512] = {};
};

static_assert(sizeof(WndMsg) == 520, "the record between programs is 520 bytes");
static_assert(offsetof(WndMsg, code) == 0 && offsetof(WndMsg, argument) == 4 &&
                  offsetof(WndMsg, payload) == 8,
              "code, argument and payload keep their offsets");

} // namespace Quorvant
