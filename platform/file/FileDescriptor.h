#pragma once

#include <unistd.h>

#include <utility>

// An open file descriptor (or -1), closed when it goes or is replaced;
// Release hands it on unclosed.
class TFileDescriptor {
  public:
    explicit TFileDescriptor(int Fd) : Fd(Fd) {}
    ~TFileDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    TFileDescriptor(TFileDescriptor&& Other) noexcept : Fd(Other.Release()) {}
    TFileDescriptor& operator=(TFileDescriptor&& Other) noexcept {
        Reset(Other.Release());
        return *this;
    }

    int Get() const { return Fd; }
    void Reset(int Other) {
        if (Fd >= 0) ::close(Fd);
        Fd = Other;
    }
    int Release() { return std::exchange(Fd, -1); }

  private:
    int Fd;
};
