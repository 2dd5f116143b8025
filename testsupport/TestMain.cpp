// GoogleTest main of the tests that need no display.
#include <gtest/gtest.h>

#include "testsupport/TestWatchdog.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Quorvant::Testing::WatchEveryTest();
    return RUN_ALL_TESTS();
}
