#pragma once
// Picture and device tests need a real window. On a developer's machine without
// a display they are skipped; under CI, which always runs them in a virtual frame
// buffer, a missing display is a failure, so these tests never pass by not running.
#include <cstdlib>

#include <gtest/gtest.h>

#define TVX_OPEN_TEST_WINDOW(display, options)                                                               \
    do {                                                                                                     \
        if (!(display).open(options)) {                                                                      \
            if (std::getenv("CI")) FAIL() << "no display under CI: run the tests inside xvfb-run";           \
            GTEST_SKIP() << "no display available (run under xvfb-run to include these tests)";              \
        }                                                                                                    \
    } while (false)
