#pragma once

#include <stdexcept>

// A value that does not convert or assign to what was asked for; carries the
// message the user sees.
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
