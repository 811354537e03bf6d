// Allocation control for the design tests: the test executable is linked with
// the Mem_* helpers wrapped (see design/CMakeLists.txt), so the tests can count
// the blocks that are alive and make the k-th next allocation fail.
#pragma once

// Makes the k-th allocation from now fail (k >= 1); 0 switches failing off.
void MemFail_Arm(int k);
// True when the armed failure has happened since the last MemFail_Arm.
bool MemFail_Hit();
// Number of Mem_* blocks alive now.
long MemFail_Live();
