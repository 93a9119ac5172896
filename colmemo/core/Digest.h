#pragma once

#include <cstdint>

// A 64-bit FNV-1a digest of the values added, byte by byte: cheap, and
// enough to tell a changed line or view from an unchanged one.
class TDigest {
  public:
    void Add(std::uint64_t Value) {
        for (int Byte = 0; Byte < 8; ++Byte, Value >>= 8) {
            FValue ^= Value & 0xFF;
            FValue *= 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return FValue; }

  private:
    std::uint64_t FValue = 14695981039346656037ull;
};
