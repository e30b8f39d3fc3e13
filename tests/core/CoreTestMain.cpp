/*
 * Calls the isolation step before GoogleTest reads its arguments and runs the tests.
 */
#include <gtest/gtest.h>

#include "common/Isolation.h"

int main(int argc, char** argv) {
    tessaro::test::IsolateFromTheUser();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
