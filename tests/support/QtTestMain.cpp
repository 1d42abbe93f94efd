// Entry point of the test executables that need a GUI: they run on Qt's
// offscreen platform unless told otherwise, so no display is needed.
#include "TApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // One application for the whole test program.
    TApplication application;
    Application->Initialize(argc, argv);
    return RUN_ALL_TESTS();
}
