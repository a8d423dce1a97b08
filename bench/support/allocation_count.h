#pragma once

// Heap allocations (operator new, every form) made by this program so far. The benchmarks link
// a replacement of the global operator new that counts them, so a benchmark can report how many
// its measured loop made.
long AllocationCount();
