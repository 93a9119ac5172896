#pragma once

#include <string>

#include "ConvertError.h"

// Base of the objects that can be copied from one another with Assign.
class TPersistent {
  public:
    virtual ~TPersistent() = default;
    virtual std::string ClassName() const = 0;

    // Copies Source into this object; the base accepts nothing.
    virtual void Assign(const TPersistent* Source) { AssignError(Source); }

  protected:
    [[noreturn]] void AssignError(const TPersistent* Source) const {
        const std::string from = Source ? Source->ClassName() : "nil";
        throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
    }
};
