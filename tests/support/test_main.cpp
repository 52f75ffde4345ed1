/*
 * Starts the shared test run without a preparation step of its own.
 */
#include "support/test_run.h"

int main(int argc, char** argv) {
    return fake::run_tests(argc, argv);
}
