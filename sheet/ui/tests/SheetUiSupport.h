#pragma once
// What the sheet's window tests share: a fixture base turned into a window test (wx asserts
// as failures, the resource module loaded once, the program's recording hub not recording).
#include "expertlib/ui/tests/ExpLibUiSupport.h"

#include <gtest/gtest.h>

namespace Quorvant::Testing {

template <class Base>
class WindowTestOf : public Base {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
};

} // namespace Quorvant::Testing
