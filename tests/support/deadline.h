#pragma once

// How long a test waits for what it observes (a process that ends, a signal,
// a file that changes) before it fails: far longer than any of it takes,
// even on a machine busy with other work, so that only a hang runs into it.
constexpr int Deadline_Ms = 60'000;
