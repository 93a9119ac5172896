#pragma once

#include <string>
#include <vector>

// Peak memory measured in a fresh process: this program started again with
// other arguments, reporting its own peak to a file.

// The peak resident set of this process in kilobytes, as the kernel counts it
// since the process started.
long OwnPeak();
// Runs this program with Arguments and reads the peak in kilobytes the child
// wrote to Report; -1 when it failed. The child reports its own peak: what
// wait4 tells would also count the parent's memory, which a spawned child
// shares until it starts the program.
long PeakOfChild(const std::vector<std::string>& Arguments, const std::string& Report);
