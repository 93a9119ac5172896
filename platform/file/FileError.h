#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

// The system's own words for an errno value, as the reason of an EFileError.
inline std::string SystemReason(int Errno) { return std::generic_category().message(Errno); }

// Pipes and devices are neither read nor replaced: they may never end, or
// give other bytes at every read.
inline constexpr const char* NotRegularFileReason = "it is not a regular file";

// A file that could not be read or written, with the message the user sees.
class EFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;

    // "Cannot open file %s", then ": " and the reason when one is known.
    static EFileError CannotOpen(const std::string& Path, const std::string& Reason = {}) {
        return EFileError(WithReason("Cannot open file " + Path, Reason));
    }
    // "Cannot create file %s", then ": " and the reason when one is known.
    static EFileError CannotCreate(const std::string& Path, const std::string& Reason = {}) {
        return EFileError(WithReason("Cannot create file " + Path, Reason));
    }
    static EFileError ExceedsCapacity() { return EFileError("Text exceeds memo capacity"); }

  private:
    static std::string WithReason(std::string Message, const std::string& Reason) {
        if (!Reason.empty()) Message += ": " + Reason;
        return Message;
    }
};
