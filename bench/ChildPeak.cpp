/*
 * Reads this process's peak from the VmHWM line of /proc/self/status, and starts the same
 * executable again through /proc/self/exe for a figure from a fresh process. The report is read
 * only after the child has exited with status 0.
 */
#include "ChildPeak.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

extern char** environ;

long OwnPeak() {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmHWM:", 0) == 0) return std::stol(Line.substr(6));
    return -1;
}

long PeakOfChild(const std::vector<std::string>& Arguments, const std::string& Report) {
    std::string Self = "/proc/self/exe";
    std::vector<std::string> Held = Arguments;
    std::vector<char*> Pointers{Self.data()};
    for (std::string& Argument : Held) Pointers.push_back(Argument.data());
    Pointers.push_back(nullptr);
    pid_t Child = 0;
    if (posix_spawn(&Child, Self.c_str(), nullptr, nullptr, Pointers.data(), environ) != 0)
        return -1;
    int Status = 0;
    if (waitpid(Child, &Status, 0) != Child) return -1;
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) return -1;
    // Stays -1 when the report cannot be opened or is empty.
    long Peak = -1;
    std::ifstream(Report) >> Peak;
    return Peak;
}
