#pragma once

#include <stdexcept>

// A text that does not convert to the value asked for.
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
