// Test helper of the steel tests: a part of a test that switches on state of
// the process which nothing clears (the profile-manager link turns the
// outline analysis of the thin-walled model on for good) runs in a child
// process, so that the tests after it still find the state off.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Runs body in the child and answers its exit code: 1 when an assertion of
// the test failed there, those failures written to the error stream, which
// the parent shows (the child's own reports are not forwarded).
template <class Body>
int run_in_child(Body& body)
{
    body();
    const testing::TestResult* r = testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < r->total_part_count(); ++i) {
        const testing::TestPartResult& p = r->GetTestPartResult(i);
        if (p.failed())
            std::fprintf(stderr, "%s:%d: Failure\n%s\n", p.file_name() ? p.file_name() : "?", p.line_number(),
                         p.message());
    }
    std::fflush(stderr);
    return testing::Test::HasFailure() ? 1 : 0;
}

// Runs body in a child process; the test fails unless the child exits with 0.
template <class Body>
void expect_in_child(Body body)
{
    EXPECT_EXIT(std::_Exit(run_in_child(body)), ::testing::ExitedWithCode(0), "");
}
