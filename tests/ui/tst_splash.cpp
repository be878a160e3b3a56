// Runs the QML view tests in tests/ui/splash against the program's own QML module.

#include "quick_test_setup.h"

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/splash"
#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(splash, QuickTestSetup)
