#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// Every run gets a private temporary root and its own user data folder, so tests never touch real user data.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestSupport::CreateRunRoot();
    TestSupport::ResetUserDataHome();
    int result = RUN_ALL_TESTS();
    TestSupport::RemoveRunRoot();
    return result;
}
