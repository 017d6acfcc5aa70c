#pragma once
// The print scripts that only tests and benchmarks use (tests/data/print/
// *.script, compiled at build time into the qelt_test_scripts library): they
// join the program's scripts for this run.

namespace qelt {

void RegisterTestScripts();

}  // namespace qelt
