#pragma once

#include <QTest>

// Calls a helper that checks with QCOMPARE or QVERIFY, and ends the test
// function that called it as well when one of those checks failed: a
// failed check returns only from the helper.
#define VERIFY_IN(call)                                                                                                \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)
